/*
 * Flies a heart along a parabola worked out from elapsed time, then turns it into a timed burst of
 * instanced hearts. Launch stores the flight plan that TickFlight reads, so it has to run before
 * the first tick; otherwise the default plan moves the actor to an arc over the world origin. An
 * impact reaches HandleImpact from the sphere's hit event or from TickFlight, and the flag it sets
 * switches Tick over to TickBurst. SpawnImpactBurst then fills the heart records and their mesh
 * instances, which UpdateImpactHearts advances each frame until TickBurst destroys the actor.
 */
#include "Skills/CorvaneFireballProjectile.h"

#include "Object/ConstructorHelpers.h"
#include "Object/Property.h"
#include "Render/ParticleSystem.h"
#include "Render/ParticleSystemComponent.h"
#include "World/ActorIterator.h"
#include "World/HitResult.h"
#include "World/InstancedStaticMeshComponent.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PointLightComponent.h"
#include "World/SphereComponent.h"
#include "World/StaticMesh.h"
#include "World/World.h"

// The three colour materials carry the transient flag because EnsureImpactMaterials makes them at
// run time; the other members listed here are set in the constructor.
VASTREL_PROPERTIES(ACorvaneFireballProjectile, CollisionSphere, HeartCore, HeartLight, HeartFlightEffect, PastelPinkHearts, LavenderHearts,
                   PearlPinkHearts, HeartMesh, HeartFlightSystem, ImpactEmissiveMaterialBase, PastelPinkMaterial, LavenderMaterial,
                   PearlPinkMaterial)
VASTREL_PROPERTY_FLAGS(ACorvaneFireballProjectile, PastelPinkMaterial, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(ACorvaneFireballProjectile, LavenderMaterial, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(ACorvaneFireballProjectile, PearlPinkMaterial, EPropertyFlags::Transient)

namespace
{
// The span also runs on during the burst, so a burst plays in full only if the impact comes within
// 8 - 2.55 = 5.45 s.
constexpr float LifeSpanSeconds = 8.0f;
constexpr float FlightLightIntensity = 10500.0f;
// Both the value set at impact and the base that TickBurst scales down, so the fade starts without
// a jump.
constexpr float FlashIntensity = 18500.0f;
// 1 / 1.15 s: the flash fades out linearly over 1.15 s.
constexpr float FlashFadePerSecond = 0.86956525f;
// Centimetres along the normal from the impact point to the burst centre, not multiplied by the
// burst scale.
constexpr double BurstLift = 12.0;
constexpr float CoreSpinDegreesPerSecond = 150.0f;

struct FBurstColor
{
    // Becomes the object name of the material instance. Its outer is the projectile, so the three
    // names must differ from each other but may repeat on other projectiles.
    const char* MaterialName;
    FLinearColor Color;
};
// The row number is the colour index, so the order must match GetBurstHearts and the mesh table in
// the constructor.
const FBurstColor BurstColors[3] = {
    {"HeartImpact_PastelPink", FLinearColor(6.0f, 1.8f, 4.2f, 1.0f)},
    {"HeartImpact_Lavender", FLinearColor(3.4f, 2.1f, 6.5f, 1.0f)},
    {"HeartImpact_PearlPink", FLinearColor(7.0f, 3.8f, 6.0f, 1.0f)},
};

// Burst hearts and the core only show; they never collide or cast shadows.
void MakeDecorative(UStaticMeshComponent& Mesh, UStaticMesh* HeartMesh)
{
    Mesh.SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Mesh.SetGenerateOverlapEvents(false);
    Mesh.SetCastShadow(false);
    if (HeartMesh) Mesh.SetStaticMesh(HeartMesh);
}

// The rotation of a direction: its pitch and yaw, roll 0.
FRotator Facing(const FVector& Direction)
{
    return Direction.Rotation();
}
} // namespace

ACorvaneFireballProjectile::ACorvaneFireballProjectile()
{
    PrimaryActorTick.bCanEverTick = true;
    // Ticking after physics lets the sweep meet moving bodies where this frame's simulation left
    // them.
    PrimaryActorTick.TickGroup = ETickingGroup::PostPhysics;
    InitialLifeSpan = LifeSpanSeconds;

    // The finders are function statics, so the lookups run in the first construction and later
    // projectiles reuse the results.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> HeartMeshAsset(TEXT("/Game/LoveFX/Meshes/SM_Heart.SM_Heart"));
    static ConstructorHelpers::FObjectFinder<UParticleSystem> FlightSystemAsset(TEXT("/Game/LoveFX/FX/NS_Love_Single_3.NS_Love_Single_3"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> EmissiveAsset(
        TEXT("/Engine/EngineMaterials/EmissiveMeshMaterial.EmissiveMeshMaterial"));
    HeartMesh = HeartMeshAsset.Object;
    HeartFlightSystem = FlightSystemAsset.Object;
    ImpactEmissiveMaterialBase = EmissiveAsset.Object;

    CollisionSphere = CreateDefaultSubobject<USphereComponent>(FName("CollisionSphere"));
    SetRootComponent(CollisionSphere.Get());
    CollisionSphere->InitSphereRadius(28.0f);
    CollisionSphere->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    CollisionSphere->SetCollisionObjectType(ECC_WorldDynamic);
    // The blanket ignore must come first, because it overwrites every channel. The two calls after
    // it then reopen world static and world dynamic as the only blocking channels.
    CollisionSphere->SetCollisionResponseToAllChannels(ECR_Ignore);
    CollisionSphere->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
    CollisionSphere->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
    CollisionSphere->SetGenerateOverlapEvents(false);
    CollisionSphere->OnComponentHit.AddDynamic(this, &ACorvaneFireballProjectile::HandleImpact);

    HeartCore = CreateDefaultSubobject<UStaticMeshComponent>(FName("HeartCore"));
    HeartCore->SetupAttachment(CollisionSphere.Get());
    HeartCore->SetRelativeScale3D(FVector(0.72));
    MakeDecorative(*HeartCore, HeartMesh.Get());

    HeartFlightEffect = CreateDefaultSubobject<UParticleSystemComponent>(FName("HeartFlightEffect"));
    HeartFlightEffect->SetupAttachment(CollisionSphere.Get());
    HeartFlightEffect->SetRelativeScale3D(FVector(0.62));
    HeartFlightEffect->bAutoActivate = true;
    if (HeartFlightSystem) HeartFlightEffect->SetTemplate(HeartFlightSystem.Get());

    // Pairs each member with its component name in colour order, so index 0 here is the mesh
    // GetBurstHearts(0) returns.
    TObjectPtr<UInstancedStaticMeshComponent>* BurstMeshes[3] = {&PastelPinkHearts, &LavenderHearts, &PearlPinkHearts};
    const char* BurstMeshNames[3] = {"PastelPinkHearts", "LavenderHearts", "PearlPinkHearts"};
    for (int32 Color = 0; Color < 3; ++Color)
    {
        UInstancedStaticMeshComponent* Hearts = CreateDefaultSubobject<UInstancedStaticMeshComponent>(FName(BurstMeshNames[Color]));
        Hearts->SetupAttachment(CollisionSphere.Get());
        MakeDecorative(*Hearts, HeartMesh.Get());
        *BurstMeshes[Color] = Hearts;
    }

    HeartLight = CreateDefaultSubobject<UPointLightComponent>(FName("HeartLight"));
    HeartLight->SetupAttachment(CollisionSphere.Get());
    HeartLight->SetLightColor(FLinearColor(1.0f, 0.025f, 0.52f, 1.0f), true);
    HeartLight->SetIntensity(FlightLightIntensity);
    HeartLight->SetAttenuationRadius(620.0f);
    HeartLight->SetCastShadows(false);
}

USphereComponent* ACorvaneFireballProjectile::GetCollisionSphere() const { return CollisionSphere.Get(); }
UStaticMeshComponent* ACorvaneFireballProjectile::GetHeartCore() const { return HeartCore.Get(); }
UPointLightComponent* ACorvaneFireballProjectile::GetHeartLight() const { return HeartLight.Get(); }
UParticleSystemComponent* ACorvaneFireballProjectile::GetHeartFlightEffect() const { return HeartFlightEffect.Get(); }

// The callers here use the result without a null check. That holds because they loop over 0..2 or
// pass a heart's ColorIndex, which is made with % 3.
UInstancedStaticMeshComponent* ACorvaneFireballProjectile::GetBurstHearts(int32 ColorIndex) const
{
    switch (ColorIndex)
    {
    case 0: return PastelPinkHearts.Get();
    case 1: return LavenderHearts.Get();
    case 2: return PearlPinkHearts.Get();
    default: return nullptr;
    }
}

// --- settings and launch

void ACorvaneFireballProjectile::SetImpactBurst(int32 HeartCount, float BurstScale)
{
    ImpactHeartCount = FMath::Clamp(HeartCount, 1, 60);
    // GetBurstFrame reads this scale again on each burst frame, but AdvanceImpactHeart does not
    // use it, so a change after the impact leaves flying hearts alone.
    ImpactBurstScale = FMath::Clamp(BurstScale, 0.25f, 1.5f);
}

void ACorvaneFireballProjectile::ApplyImpactBurstToLiveProjectiles(const UWorld* World, int32 HeartCount, float BurstScale)
{
    for (ACorvaneFireballProjectile* Projectile : TActorRange<ACorvaneFireballProjectile>(World)) Projectile->SetImpactBurst(HeartCount, BurstScale);
}

void ACorvaneFireballProjectile::Launch(const FVector& Target, AActor* Shooter, float InArcHeight, float Speed)
{
    if (!GetWorld())
    {
        Destroy();
        return;
    }
    if (IsValid(Shooter))
    {
        // HandleImpact compares the hit actor with the owner, so this line guards the thrower even
        // when a hit on them is reported despite the ignore below.
        SetOwner(Shooter);
        CollisionSphere->IgnoreActorWhenMoving(Shooter, true);
    }
    LaunchStart = GetActorLocation();
    LaunchTarget = Target;
    ArcHeight = FMath::Max(InArcHeight, 1.0f);
    // Restarts the flight clock but not bImpacted, so a projectile that has burst does not fly
    // again.
    FlightElapsed = 0.0f;
    // Distance plus the climb and the fall is an upper bound on the arc's length, so the heart
    // averages a little less than Speed. A target 1000 cm away with ArcHeight 200 and Speed 1000
    // gives 1400 cm and 1.4 s.
    const float PathLength = static_cast<float>((Target - LaunchStart).Size() + 2.0 * ArcHeight);
    // The two lower limits keep this division finite and the duration above zero, since TickFlight
    // divides by it.
    FlightDuration = FMath::Max(PathLength / FMath::Max(Speed, 1.0f), 0.1f);
    // This is TickFlight's tangent at Alpha 0, so the heart does not snap round on its first step.
    SetActorRotation(Facing((Target - LaunchStart) + FVector::UpVector * (4.0 * ArcHeight)));
}

// --- lifecycle

void ACorvaneFireballProjectile::BeginPlay()
{
    Super::BeginPlay();
    // Prepares the materials ahead of the impact; the repeated call in SpawnImpactBurst covers a
    // burst that finds them not yet made.
    EnsureImpactMaterials();
    if (HeartFlightEffect && HeartFlightSystem) HeartFlightEffect->ActivateSystem(true);
}

void ACorvaneFireballProjectile::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // An impact inside TickFlight leaves the first burst step to the next tick.
    if (bImpacted) TickBurst(DeltaSeconds);
    else TickFlight(DeltaSeconds);
}

void ACorvaneFireballProjectile::EnsureImpactMaterials()
{
    // The pink material doubles as the marker for work already done.
    if (!ImpactEmissiveMaterialBase || PastelPinkMaterial) return;
    TObjectPtr<UMaterialInstanceDynamic>* Materials[3] = {&PastelPinkMaterial, &LavenderMaterial, &PearlPinkMaterial};
    for (int32 Color = 0; Color < 3; ++Color)
    {
        UMaterialInstanceDynamic* Material =
            UMaterialInstanceDynamic::Create(ImpactEmissiveMaterialBase.Get(), this, FName(BurstColors[Color].MaterialName));
        if (!Material) continue;
        // Both parameter names get the same colour, so it does not matter which of the two the
        // base material reads.
        Material->SetVectorParameterValue(FName("Color"), BurstColors[Color].Color);
        Material->SetVectorParameterValue(FName("EmissiveColor"), BurstColors[Color].Color);
        *Materials[Color] = Material;
        GetBurstHearts(Color)->SetMaterial(0, Material);
    }
}

// --- flight

void ACorvaneFireballProjectile::TickFlight(float DeltaSeconds)
{
    FlightElapsed += DeltaSeconds;
    // Clamping makes a long last frame end exactly on the target, where the arc term below is
    // zero.
    const double Alpha = FMath::Clamp(FlightElapsed / FlightDuration, 0.0f, 1.0f);
    const FVector Line = LaunchTarget - LaunchStart;
    // The factor 4 makes ArcHeight the peak: with ArcHeight 200 the heart is 150 cm above the line
    // at Alpha 0.25 and 200 cm at 0.5.
    const FVector Position = LaunchStart + Line * Alpha + FVector::UpVector * (4.0 * ArcHeight * Alpha * (1.0 - Alpha));
    // The derivative of the position by Alpha. Its upward part is zero at the apex and negative
    // after it, so the heart noses down.
    const FVector Tangent = Line + FVector::UpVector * (4.0 * ArcHeight * (1.0 - 2.0 * Alpha));

    FHitResult SweepHit;
    // A blocked sweep fires the sphere's hit event first; the call below then finds the impact taken.
    SetActorLocationAndRotation(Position, Facing(Tangent), true, &SweepHit);
    // The roll builds up in the core's own relative rotation, so the actor rotation rewritten
    // above does not undo it.
    HeartCore->AddLocalRotation(FRotator(0.0, 0.0, CoreSpinDegreesPerSecond * DeltaSeconds));

    if (SweepHit.bBlockingHit)
    {
        HandleImpact(CollisionSphere.Get(), SweepHit.GetActor(), SweepHit.GetComponent(), FVector::ZeroVector, SweepHit);
    }
    else if (Alpha >= 1.0)
    {
        // Nothing was struck on the way, so a hit is made up at the target with an upward normal.
        // A target at the world origin still works: the zero point falls back to the actor's
        // location, which is the same place.
        FHitResult Landing;
        Landing.ImpactPoint = LaunchTarget;
        Landing.ImpactNormal = FVector::UpVector;
        HandleImpact(CollisionSphere.Get(), nullptr, nullptr, FVector::ZeroVector, Landing);
    }
}

// --- impact and burst

void ACorvaneFireballProjectile::HandleImpact(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComponent,
                                              FVector NormalImpulse, const FHitResult& Hit)
{
    // Only a real actor can be the thrower: a landing without an actor always counts, also without an owner.
    if (bImpacted || (OtherActor && OtherActor == GetOwner())) return;
    // Set before the actor moves or anything spawns, so a further hit raised by the steps below
    // returns at once.
    bImpacted = true;
    CollisionSphere->SetCollisionEnabled(ECollisionEnabled::NoCollision);

    const FVector Location = Hit.ImpactPoint.IsNearlyZero(1e-4) ? GetActorLocation() : Hit.ImpactPoint;
    const FVector Normal = Hit.ImpactNormal.IsNearlyZero(1e-4) ? FVector::UpVector : Hit.ImpactNormal.GetSafeNormal(1e-8);
    // Brings the attached light and burst meshes to the impact before instances are added to them.
    SetActorLocation(Location);

    HeartCore->SetVisibility(false, true);
    HeartFlightEffect->DeactivateSystem();
    HeartLight->SetLightColor(FLinearColor(0.66f, 0.34f, 1.0f, 1.0f), true);
    HeartLight->SetIntensity(FlashIntensity);
    HeartLight->SetAttenuationRadius(1450.0f);

    ImpactElapsed = 0.0f;
    SpawnImpactBurst(Location, Normal);
}

void ACorvaneFireballProjectile::TickBurst(float DeltaSeconds)
{
    ImpactElapsed += DeltaSeconds;
    UpdateImpactHearts(DeltaSeconds);
    // Halfway through the fade, at 0.575 s, the factor is 0.5 and the intensity 9250. The light is
    // dark from 1.15 s on while the hearts play out.
    HeartLight->SetIntensity(FlashIntensity * FMath::Clamp(1.0f - FlashFadePerSecond * ImpactElapsed, 0.0f, 1.0f));
    // The longest-lived heart is a ring heart with 0.30 s delay and 2.05 s life. It ends at 2.35
    // s, before the actor goes, so longer lifetimes need a larger BurstSeconds.
    if (ImpactElapsed >= BurstSeconds) Destroy();
}

int32 ACorvaneFireballProjectile::CountLiveBurstHeartsInWorld() const
{
    int32 Live = 0;
    // Projectiles still in flight have an empty array and add nothing.
    for (const ACorvaneFireballProjectile* Projectile : TActorRange<ACorvaneFireballProjectile>(GetWorld()))
        Live += Projectile->ImpactHearts.Num();
    return Live;
}

FCorvaneBurstFrame ACorvaneFireballProjectile::GetBurstFrame() const
{
    FCorvaneBurstFrame Frame;
    Frame.Center = BurstCenter;
    Frame.Normal = BurstNormal;
    Frame.Axis1 = BurstAxis1;
    Frame.Axis2 = BurstAxis2;
    Frame.Scale = ImpactBurstScale;
    return Frame;
}

void ACorvaneFireballProjectile::SpawnImpactBurst(const FVector& Location, const FVector& Normal)
{
    // Without a mesh there are no hearts, but TickBurst still fades the flash and destroys the
    // actor.
    if (!GetWorld() || !HeartMesh) return;
    EnsureImpactMaterials();

    BurstNormal = Normal.IsNearlyZero(1e-4) ? FVector::UpVector : Normal.GetSafeNormal(1e-8);
    // Needs the unit normal from the line above; the two axes span the plane in which the hearts
    // fan out.
    BurstNormal.FindBestAxisVectors(BurstAxis1, BurstAxis2);
    BurstCenter = Location + BurstNormal * BurstLift;
    // Records and instances are emptied together, because each record's InstanceIndex points into
    // its colour's mesh.
    ImpactHearts.Reset();
    for (int32 Color = 0; Color < 3; ++Color) GetBurstHearts(Color)->ClearInstances();

    // This projectile's own hearts were just emptied, so it counts for nothing here.
    const int32 Count = FMath::Min(ImpactHeartCount, FMath::Max(0, MaxLiveBurstHearts - CountLiveBurstHeartsInWorld()));
    // With 230 hearts live elsewhere and 20 wanted, Count is 10 and splits 6/3/1. With the budget
    // used up it is 0, and only the flash shows.
    const FCorvaneBurstSplit Split = SplitImpactHearts(Count);
    const FCorvaneBurstFrame Frame = GetBurstFrame();
    auto AddHeart = [this](FCorvaneImpactHeart Heart) {
        // Scale 0 until the heart's first update.
        Heart.InstanceIndex = GetBurstHearts(Heart.ColorIndex)->AddInstance(FTransform(Heart.Rotation, Heart.Position, FVector::ZeroVector), true);
        ImpactHearts.Add(Heart);
    };
    // The order of the three loops decides which random numbers each heart gets, so swapping them
    // changes a seeded burst.
    for (int32 Index = 0; Index < Split.Spray; ++Index) AddHeart(MakeSprayHeart(Frame, Index));
    for (int32 Index = 0; Index < Split.Ring; ++Index) AddHeart(MakeRingHeart(Frame, Index, Split.Ring));
    for (int32 Index = 0; Index < Split.Fountain; ++Index) AddHeart(MakeFountainHeart(Frame, Index, Split.Fountain));
}

void ACorvaneFireballProjectile::UpdateImpactHearts(float DeltaSeconds)
{
    const FCorvaneBurstFrame Frame = GetBurstFrame();
    for (FCorvaneImpactHeart& Heart : ImpactHearts)
    {
        float Scale = 0.0f;
        // A waiting heart keeps the zero scale it was added with, so it stays unseen until its
        // delay is over.
        if (!AdvanceImpactHeart(Heart, Frame, DeltaSeconds, Scale)) continue;
        GetBurstHearts(Heart.ColorIndex)->UpdateInstanceTransform(Heart.InstanceIndex, FTransform(Heart.Rotation, Heart.Position, FVector(Scale)), true);
    }
}
