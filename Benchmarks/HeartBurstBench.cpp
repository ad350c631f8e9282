// The love shot at its worst case: twelve units fire at once, so twelve bursts of 20 hearts fill the world's
// budget of 240. Reports the cost of one frame of all twelve bursts (every heart moved and its instance
// updated) and of making one burst of 20.

#include "Assets/AssetRegistry.h"
#include "Core/Paths.h"
#include "Object/ObjectRegistry.h"
#include "Skills/CorvaneFireballProjectile.h"
#include "World/HitResult.h"
#include "World/SphereComponent.h"
#include "World/World.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int32 Shots = 12;
constexpr float FrameSeconds = 1.0f / 60.0f;

UWorld* MakeWorld()
{
    FPaths::SetProjectDir(FString(VASTREL_SOURCE_DIR));
    FAssetRegistry::Get().Install();
    UWorld* World = UWorld::CreateWorld(FString("HeartBurstBench"));
    World->BeginPlay();
    return World;
}

ACorvaneFireballProjectile* Spawn(UWorld& World, const FVector& Location)
{
    return World.SpawnActor<ACorvaneFireballProjectile>(Location, FRotator::ZeroRotator);
}

// A landing on flat ground where the projectile stands: the burst of its default 20 hearts.
void Land(ACorvaneFireballProjectile& Projectile)
{
    FHitResult Hit;
    Hit.ImpactPoint = Projectile.GetActorLocation();
    Hit.ImpactNormal = FVector::UpVector;
    Projectile.HandleImpact(Projectile.GetCollisionSphere(), nullptr, nullptr, FVector::ZeroVector, Hit);
}

void FreeWorld(UWorld* World)
{
    World->EndPlay(EEndPlayReason::Quit);
    for (AActor* Actor : World->GetAllActorsOfClass<AActor>()) Actor->Destroy();
    World->MarkAsGarbage();
    FObjectRegistry::CollectGarbage();
}

// Twelve full bursts ticked frame after frame; the bursts are made again (outside the timing) before they end.
void BM_TwelveBurstsOneFrame(benchmark::State& State)
{
    UWorld* World = MakeWorld();
    int32 Frame = 0;
    for (auto _ : State)
    {
        if (Frame % 120 == 0)
        {
            State.PauseTiming();
            for (AActor* Actor : World->GetAllActorsOfClass<ACorvaneFireballProjectile>()) Actor->Destroy();
            World->Tick(0.0f);
            for (int32 Shot = 0; Shot < Shots; ++Shot)
            {
                ACorvaneFireballProjectile* Projectile = Spawn(*World, FVector(300.0 * Shot, 0.0, 1.0));
                Land(*Projectile);
                // Without the heart mesh there would be no burst to measure.
                if (Projectile->GetImpactHearts().Num() != 20) State.SkipWithError("no burst: the heart mesh did not load");
            }
            State.ResumeTiming();
        }
        World->Tick(FrameSeconds);
        ++Frame;
    }
    State.SetItemsProcessed(State.iterations() * Shots * 20);
    FreeWorld(World);
}
BENCHMARK(BM_TwelveBurstsOneFrame)->Unit(benchmark::kMicrosecond);

// One burst of 20 made at the impact (spawning the projectile is outside the timing).
void BM_MakeOneBurst(benchmark::State& State)
{
    UWorld* World = MakeWorld();
    for (auto _ : State)
    {
        State.PauseTiming();
        ACorvaneFireballProjectile* Projectile = Spawn(*World, FVector(0.0, 0.0, 1.0));
        State.ResumeTiming();
        Land(*Projectile);
        State.PauseTiming();
        Projectile->Destroy();
        World->Tick(0.0f);
        State.ResumeTiming();
    }
    FreeWorld(World);
}
BENCHMARK(BM_MakeOneBurst)->Unit(benchmark::kMicrosecond);
} // namespace
