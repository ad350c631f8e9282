/*
 * Simulates point particles on the CPU in world space. BeginPlay or ActivateSystem spawns the
 * template's burst, then the tick ages and moves the live particles, drops the expired ones and
 * spawns new ones from a fractional debt. The particle array, that debt and the random stream are
 * the shared state, and reseeding the stream from Seed makes the effect repeat for the same calls
 * and frame times. Colour and bounds are derived from the particles on demand.
 */
#include "Render/ParticleSystemComponent.h"

#include "Render/ParticleSystem.h"

namespace
{
// A bad template must not flood the frame.
constexpr int32 MaxParticles = 4096;

// ConeDegrees is the half angle, so 90 covers a hemisphere and 180 the whole sphere. Drawing the
// cosine evenly between 1 and CosMax spreads directions evenly over the cap; drawing the angle
// evenly would bunch them around the axis. A zero axis falls back to +Z.
FVector RandomDirectionInCone(FRandomStream& Random, const FVector& Axis, float ConeDegrees)
{
    const FVector Forward = Axis.GetSafeNormal().IsNearlyZero() ? FVector(0, 0, 1) : Axis.GetSafeNormal();
    const double CosMax = FMath::Cos(FMath::DegreesToRadians(FMath::Clamp(ConeDegrees, 0.0f, 180.0f)));
    const double CosTheta = 1.0 - Random.GetFraction() * (1.0 - CosMax);
    const double SinTheta = FMath::Sqrt(FMath::Max(0.0, 1.0 - CosTheta * CosTheta));
    const double Phi = Random.GetFraction() * 2.0 * PI;
    // The helper must not be parallel to Forward, or the cross product below would vanish; steep
    // axes use +X instead of +Z.
    const FVector Helper = FMath::Abs(Forward.Z) < 0.9 ? FVector(0, 0, 1) : FVector(1, 0, 0);
    const FVector Right = FVector::CrossProduct(Helper, Forward).GetSafeNormal();
    const FVector Up = FVector::CrossProduct(Forward, Right);
    return Forward * CosTheta + (Right * FMath::Cos(Phi) + Up * FMath::Sin(Phi)) * SinTheta;
}

// A reversed range collapses to its X: (5, 2) gives 5.
float RandomIn(FRandomStream& Random, const FVector2D& Range)
{
    return Random.FRandRange(static_cast<float>(Range.X), static_cast<float>(FMath::Max(Range.X, Range.Y)));
}
} // namespace

UParticleSystemComponent::UParticleSystemComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    CastShadow = false;
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

// Live particles go because their colour is read from the current template, not stored with them.
// No burst is spawned here.
void UParticleSystemComponent::SetTemplate(UParticleSystem* NewTemplate)
{
    Template = NewTemplate;
    Particles.Reset();
    SpawnDebt = 0.0f;
    MarkRenderStateDirty();
}

void UParticleSystemComponent::ActivateSystem(bool bReset)
{
    if (bReset)
    {
        Particles.Reset();
        SpawnDebt = 0.0f;
        Random.Initialize(Seed);
    }
    Activate(bReset);
    // Without bReset the burst joins the particles that are still alive.
    if (Template) Spawn(Template->BurstCount);
}

void UParticleSystemComponent::DeactivateSystem()
{
    Deactivate();
    Particles.Reset();
    SpawnDebt = 0.0f;
}

void UParticleSystemComponent::BeginPlay()
{
    Super::BeginPlay();
    Random.Initialize(Seed);
    if (IsActive() && Template) Spawn(Template->BurstCount);
}

void UParticleSystemComponent::TickComponent(float DeltaSeconds)
{
    Super::TickComponent(DeltaSeconds);
    AdvanceParticles(DeltaSeconds);
}

void UParticleSystemComponent::AdvanceParticles(float DeltaSeconds)
{
    const UParticleSystem* System = Template.Get();
    if (!System || !IsActive() || DeltaSeconds <= 0.0f) return;
    // Runs backwards so that removal can swap in the last particle: that one has already been
    // advanced this tick, so nothing is skipped or moved twice.
    for (int32 Index = Particles.Num() - 1; Index >= 0; --Index)
    {
        FParticle& Particle = Particles[Index];
        Particle.Age += DeltaSeconds;
        if (Particle.Age >= Particle.Lifetime)
        {
            Particles[Index] = Particles[Particles.Num() - 1];
            Particles.RemoveAt(Particles.Num() - 1);
            continue;
        }
        Particle.Velocity += System->Acceleration * DeltaSeconds;
        Particle.Location += Particle.Velocity * DeltaSeconds;
    }
    // The fraction carries over between ticks: a rate of 30 at 1/60 s adds 0.5 a tick, so one
    // particle appears every second tick.
    SpawnDebt += FMath::Max(System->SpawnRate, 0.0f) * DeltaSeconds;
    const int32 Count = static_cast<int32>(SpawnDebt);
    SpawnDebt -= static_cast<float>(Count);
    Spawn(Count);
}

void UParticleSystemComponent::Spawn(int32 Count)
{
    const UParticleSystem* System = Template.Get();
    if (!System) return;
    const FTransform& Transform = GetComponentTransform();
    // Particles over the cap are dropped, not postponed, since the caller has already paid them
    // off the debt.
    for (int32 Index = 0; Index < Count && Particles.Num() < MaxParticles; ++Index)
    {
        FParticle& Particle = Particles.AddDefaulted_GetRef();
        Particle.Location = Transform.GetLocation();
        const FVector Direction = Transform.TransformVectorNoScale(RandomDirectionInCone(Random, System->Direction, System->ConeAngle));
        Particle.Velocity = Direction * RandomIn(Random, System->Speed);
        // The floor keeps the age ratio in GetParticleColor from dividing by zero.
        Particle.Lifetime = FMath::Max(RandomIn(Random, System->Lifetime), 0.01f);
        Particle.Size = RandomIn(Random, System->Size);
    }
}

FLinearColor UParticleSystemComponent::GetParticleColor(const FParticle& Particle) const
{
    const UParticleSystem* System = Template.Get();
    if (!System) return FLinearColor::Transparent;
    const float Life = FMath::Clamp(Particle.Age / Particle.Lifetime, 0.0f, 1.0f);
    FLinearColor Color = System->Color + (System->EndColor - System->Color) * Life;
    const float Alpha = Color.A * (System->bFadeOut ? 1.0f - Life : 1.0f);
    Color = Color * System->EmissiveScale;
    // The emissive scale has multiplied alpha too, so the faded alpha worked out before it is put
    // back.
    Color.A = Alpha;
    return Color;
}

FBoxSphereBounds UParticleSystemComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    // Starting from the component's own location gives an empty system a valid box, which is then
    // padded by the largest particle size.
    FBox Box(LocalToWorld.GetLocation(), LocalToWorld.GetLocation());
    for (const FParticle& Particle : Particles) Box += Particle.Location;
    const double Padding = Template ? FMath::Max(Template->Size.X, Template->Size.Y) : 10.0;
    const FVector Extent = Box.GetExtent() + FVector(Padding);
    return FBoxSphereBounds(Box.GetCenter(), Extent, Extent.Size());
}
