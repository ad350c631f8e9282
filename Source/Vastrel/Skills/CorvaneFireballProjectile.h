// ACorvaneFireballProjectile: the love shot. A glowing heart that a unit throws on a parabolic arc to a landing
// point; its own Tick places it on the arc every frame with a sweep of its collision sphere (no movement
// component). At the first impact that is not on its owner it bursts into a cloud of small hearts in three
// colours, drawn by three instanced meshes, lit by a flash that fades over 1.15 s, and destroys itself 2.55 s
// after the impact. An 8 s life span ends a flight that never lands, without a burst.
//
// At most MaxLiveBurstHearts burst hearts exist in a world at once: a burst takes only what the other
// projectiles' bursts leave (their hearts stay counted until their projectile is gone).
#pragma once

#include "Skills/CorvaneImpactHeart.h"
#include "World/Actor.h"

class UInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UParticleSystem;
class UParticleSystemComponent;
class UPointLightComponent;
class UPrimitiveComponent;
class USphereComponent;
class UStaticMesh;
class UStaticMeshComponent;
class UWorld;

class ACorvaneFireballProjectile : public AActor
{
    VASTREL_CLASS(ACorvaneFireballProjectile, AActor)

public:
    ACorvaneFireballProjectile();

    static constexpr int32 MaxLiveBurstHearts = 240;
    static constexpr float BurstSeconds = 2.55f;

    // The heart count clamped to 1..60 and the burst scale to 0.25..1.5; only a burst still to come uses them.
    void SetImpactBurst(int32 HeartCount, float BurstScale);
    // SetImpactBurst on every projectile of World that is not being destroyed (the controller's love-shot
    // setters call it, so hearts in the air burst with the new values). Nothing without a world.
    static void ApplyImpactBurstToLiveProjectiles(const UWorld* World, int32 HeartCount, float BurstScale);
    // Plans the flight from the current location to Target: an apex ArcHeight (at least 1 cm) above the straight
    // line, flown in (distance + 2 x ArcHeight) / Speed seconds (Speed at least 1 cm/s, at least 0.1 s). A valid
    // Shooter becomes the owner and the sweep passes through it. Without a world the projectile is destroyed.
    void Launch(const FVector& Target, AActor* Shooter, float ArcHeight, float Speed);
    // The collision sphere's hit handler, also called by the flight step; the first impact that is not on the
    // owner counts, every later one does nothing. A zero impact point bursts at the actor, a zero normal round Up.
    void HandleImpact(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComponent, FVector NormalImpulse,
                      const FHitResult& Hit);

    // --- state (read by the burst budget of other projectiles and by tests)
    const TArray<FCorvaneImpactHeart>& GetImpactHearts() const { return ImpactHearts; }
    int32 GetImpactHeartCount() const { return ImpactHeartCount; }
    float GetImpactBurstScale() const { return ImpactBurstScale; }
    bool HasImpacted() const { return bImpacted; }
    float GetFlightDuration() const { return FlightDuration; }
    float GetArcHeight() const { return ArcHeight; }
    const FVector& GetLaunchStart() const { return LaunchStart; }
    const FVector& GetLaunchTarget() const { return LaunchTarget; }
    const FVector& GetBurstCenter() const { return BurstCenter; }
    const FVector& GetBurstNormal() const { return BurstNormal; }

    // --- components
    USphereComponent* GetCollisionSphere() const;
    UStaticMeshComponent* GetHeartCore() const;
    UPointLightComponent* GetHeartLight() const;
    UParticleSystemComponent* GetHeartFlightEffect() const;
    // The instanced mesh of burst colour 0, 1 or 2; null for any other index.
    UInstancedStaticMeshComponent* GetBurstHearts(int32 ColorIndex) const;

    // --- lifecycle overrides
    // Makes the burst materials and starts the trail.
    void BeginPlay() override;
    // The flight step until the impact, the burst step after it.
    void Tick(float DeltaSeconds) override;

private:
    void EnsureImpactMaterials();
    void TickFlight(float DeltaSeconds);
    void TickBurst(float DeltaSeconds);
    void SpawnImpactBurst(const FVector& Location, const FVector& Normal);
    void UpdateImpactHearts(float DeltaSeconds);
    // Burst hearts of every other live projectile of the world.
    int32 CountLiveBurstHeartsInWorld() const;
    FCorvaneBurstFrame GetBurstFrame() const;

    // --- reflected
    TObjectPtr<USphereComponent> CollisionSphere;
    TObjectPtr<UStaticMeshComponent> HeartCore;
    TObjectPtr<UPointLightComponent> HeartLight;
    TObjectPtr<UParticleSystemComponent> HeartFlightEffect;
    TObjectPtr<UInstancedStaticMeshComponent> PastelPinkHearts;
    TObjectPtr<UInstancedStaticMeshComponent> LavenderHearts;
    TObjectPtr<UInstancedStaticMeshComponent> PearlPinkHearts;
    TObjectPtr<UStaticMesh> HeartMesh;
    TObjectPtr<UParticleSystem> HeartFlightSystem;
    TObjectPtr<UMaterialInterface> ImpactEmissiveMaterialBase;
    TObjectPtr<UMaterialInstanceDynamic> PastelPinkMaterial;
    TObjectPtr<UMaterialInstanceDynamic> LavenderMaterial;
    TObjectPtr<UMaterialInstanceDynamic> PearlPinkMaterial;

    // --- state
    // Emptied at the start of a burst (capacity kept), never shrunk afterwards.
    TArray<FCorvaneImpactHeart> ImpactHearts;
    FVector BurstCenter = FVector::ZeroVector;
    FVector BurstNormal = FVector::UpVector;
    FVector BurstAxis1 = FVector::ForwardVector;
    FVector BurstAxis2 = FVector::RightVector;
    float ImpactElapsed = 0.0f;
    float FlightElapsed = 0.0f;
    float FlightDuration = 1.0f;
    float ArcHeight = 400.0f;
    int32 ImpactHeartCount = 20;
    float ImpactBurstScale = 0.5f;
    FVector LaunchStart = FVector::ZeroVector;
    FVector LaunchTarget = FVector::ZeroVector;
    bool bImpacted = false;
};
