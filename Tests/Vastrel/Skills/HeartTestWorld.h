// A headless world with collision for the heart projectile's tests: play has begun, the content assets load,
// and projectiles are fired the way the love-shot command fires them (deferred spawn, burst values, finish,
// launch). Time moves only through Tick.
#pragma once

#include "WorldFixture.h"

#include "Assets/AssetRegistry.h"
#include "Physics/PhysicsScene.h"
#include "Skills/CorvaneFireballProjectile.h"
#include "World/BoxComponent.h"

struct FHeartShot
{
    FVector Start = FVector(0.0, 0.0, 100.0);
    FVector Target = FVector(1000.0, 0.0, 100.0);
    float ArcHeight = 100.0f;
    float Speed = 1200.0f;
    int32 HeartCount = 20;
    float BurstScale = 0.5f;
    AActor* Shooter = nullptr;
};

class FHeartWorld
{
public:
    FHeartWorld() : Scene((FAssetRegistry::Get().Install(), World.Get())) { World->BeginPlay(); }

    ACorvaneFireballProjectile* Fire(const FHeartShot& Shot = {})
    {
        const FTransform SpawnTransform(FRotator::ZeroRotator, Shot.Start);
        ACorvaneFireballProjectile* Projectile =
            World->SpawnActorDeferred<ACorvaneFireballProjectile>(ACorvaneFireballProjectile::StaticClass(), SpawnTransform, Shot.Shooter);
        Projectile->SetImpactBurst(Shot.HeartCount, Shot.BurstScale);
        World->FinishSpawning(Projectile, SpawnTransform);
        Projectile->Launch(Shot.Target, Shot.Shooter, Shot.ArcHeight, Shot.Speed);
        return Projectile;
    }

    // A blocking box of WorldStatic (or WorldDynamic) type, or a pawn-type box the heart should pass through.
    AActor* AddBox(const char* Name, const FVector& Center, const FVector& HalfExtent, FName Profile = FName("BlockAll"))
    {
        AActor* Actor = World.Spawn<AActor>(FName(Name));
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor, UBoxComponent::StaticClass(), FName("Box"));
        Box->SetCollisionProfileName(Profile);
        Actor->SetRootComponent(Box);
        Box->RegisterComponent();
        Box->SetBoxExtent(HalfExtent);
        Actor->SetActorLocation(Center);
        return Actor;
    }

    void Tick(int32 Frames = 1, float DeltaSeconds = 1.0f / 60.0f) { World.Tick(DeltaSeconds, Frames); }
    // Ticks until the projectile has burst, at most MaxFrames; returns the frames it took (MaxFrames + 1 if not).
    int32 TickUntilImpact(const TWeakObjectPtr<ACorvaneFireballProjectile>& Projectile, int32 MaxFrames = 600)
    {
        for (int32 Frame = 1; Frame <= MaxFrames; ++Frame)
        {
            Tick();
            if (!Projectile.IsValid() || Projectile->HasImpacted()) return Frame;
        }
        return MaxFrames + 1;
    }

    UWorld* GetWorld() const { return World.Get(); }

    FWorldFixture World;
    FPhysicsScene Scene;
};

// A hit as the engine's sweep would report it.
inline FHitResult MakeImpactHit(const FVector& ImpactPoint, const FVector& ImpactNormal, AActor* HitActor = nullptr)
{
    FHitResult Hit;
    Hit.bBlockingHit = true;
    Hit.ImpactPoint = ImpactPoint;
    Hit.ImpactNormal = ImpactNormal;
    Hit.HitActor = HitActor;
    return Hit;
}
