// Particle playback on game time: spawning, ageing, colour over life, activation with reset and deactivation.
#include "Render/ParticleSystem.h"
#include "Render/ParticleSystemComponent.h"

#include "Object/ObjectGlobals.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

namespace
{
struct FParticleFixture
{
    // Declared before System, whose initializer already needs the world.
    FWorldFixture World;
    UParticleSystem* System = NewObject<UParticleSystem>(World.Get());
    UParticleSystemComponent* Component = nullptr;

    // Equal ends in the lifetime and speed ranges and a cone of 0 leave nothing to chance, so
    // tests can expect exact counts and paths.
    FParticleFixture()
    {
        System->SpawnRate = 10.0f;
        System->Lifetime = FVector2D(1.0, 1.0);
        System->Speed = FVector2D(100.0, 100.0);
        System->ConeAngle = 0.0f;
        System->Color = FLinearColor(1, 0, 0, 1);
        System->EndColor = FLinearColor(0, 0, 1, 1);
        AActor* Owner = World.Spawn<AActor>();
        Component = NewObject<UParticleSystemComponent>(Owner);
        Owner->SetRootComponent(Component);
        Component->SetTemplate(System);
        Component->RegisterComponent();
    }
};
} // namespace

TEST(ParticleSystem, SpawnsAtTheRateAndRetiresAtTheEndOfLife)
{
    FParticleFixture F;
    struct FStep
    {
        float Delta;
        int32 Alive;
    };
    // 10 per second, each living 1 s: the population grows to 10 and stays there.
    const FStep Steps[] = {{0.25f, 2}, {0.25f, 5}, {0.5f, 10}, {0.5f, 10}};
    // The first 0.25 s is worth 2.5 particles. Two appear and the half carries over, which is why
    // the second step reaches 5 and not 4. In the last step 5 retire while 5 spawn.
    for (const FStep& Step : Steps)
    {
        F.Component->AdvanceParticles(Step.Delta);
        EXPECT_EQ(F.Component->GetParticles().Num(), Step.Alive);
    }
    // Cone 0 along +Z at 100 cm/s: the oldest particle is below 100 cm up.
    for (const FParticle& Particle : F.Component->GetParticles())
    {
        EXPECT_NEAR(Particle.Location.X, 0.0, 1e-6);
        EXPECT_LE(Particle.Location.Z, 100.0 + 1e-6);
    }
}

TEST(ParticleSystem, ColourMovesOverLifeAndFades)
{
    FParticleFixture F;
    FParticle Particle;
    // The particle's own 2 s sets the pace, not the template's 1 s, so age 1 is halfway.
    Particle.Lifetime = 2.0f;
    struct FCase
    {
        float Age;
        FLinearColor Expected;
    };
    const FCase Cases[] = {{0.0f, FLinearColor(1, 0, 0, 1)}, {1.0f, FLinearColor(0.5f, 0, 0.5f, 0.5f)}, {2.0f, FLinearColor(0, 0, 1, 0)}};
    for (const FCase& Case : Cases)
    {
        // Alpha falls from 1 to 0 over life although both template colours have alpha 1.
        Particle.Age = Case.Age;
        EXPECT_TRUE(F.Component->GetParticleColor(Particle).Equals(Case.Expected, 1e-4f)) << Case.Age;
    }
}

TEST(ParticleSystem, ActivationResetsAndDeactivationClearsAtOnce)
{
    FParticleFixture F;
    F.System->BurstCount = 3;
    F.Component->AdvanceParticles(0.5f);
    // 10 per second for 0.5 s: the burst of 3 is not part of advancing.
    ASSERT_EQ(F.Component->GetParticles().Num(), 5);

    F.Component->ActivateSystem(true);
    // The 5 old particles are gone and the burst is there before any time passes; without the
    // reset there would be 8.
    EXPECT_EQ(F.Component->GetParticles().Num(), 3);

    F.Component->DeactivateSystem();
    EXPECT_FALSE(F.Component->IsActive());
    EXPECT_TRUE(F.Component->GetParticles().IsEmpty());
    // An active system would spawn 10 in this second.
    F.Component->AdvanceParticles(1.0f);
    EXPECT_TRUE(F.Component->GetParticles().IsEmpty());
}
