// UParticleSystemComponent: plays a UParticleSystem from its location. Spawning and moving happen in its tick
// (game time, so paused worlds stand still); particles live in world space once born, so a moving component
// leaves a trail. Randomness comes from the component's own stream (Seed), so runs repeat.
//
// Contracts: ActivateSystem(true) clears the live particles first; DeactivateSystem removes them at once (no
// fade-out). An inactive component, or one without a template, draws nothing.
#pragma once

#include "Core/Math/RandomStream.h"
#include "World/PrimitiveComponent.h"

class UParticleSystem;

struct FParticle
{
    FVector Location = FVector::ZeroVector;
    FVector Velocity = FVector::ZeroVector;
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float Size = 10.0f;
};

class UParticleSystemComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(UParticleSystemComponent, UPrimitiveComponent)

public:
    UParticleSystemComponent();

    // --- template
    void SetTemplate(UParticleSystem* NewTemplate);
    UParticleSystem* GetTemplate() const { return Template.Get(); }

    // --- playback
    void ActivateSystem(bool bReset = true);
    void DeactivateSystem();
    // Advances the particles by DeltaSeconds: what the tick does, callable without a world.
    void AdvanceParticles(float DeltaSeconds);
    const TArray<FParticle>& GetParticles() const { return Particles; }
    // The colour of a particle at its age (colour over life, fade and emissive scale applied).
    FLinearColor GetParticleColor(const FParticle& Particle) const;

    // --- lifecycle overrides
    void BeginPlay() override;
    void TickComponent(float DeltaSeconds) override;
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings (reflected)
    TObjectPtr<UParticleSystem> Template;
    int32 Seed = 0;

private:
    void Spawn(int32 Count);

    TArray<FParticle> Particles;
    float SpawnDebt = 0.0f;
    FRandomStream Random;
};
