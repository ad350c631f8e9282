// The move destination marker.

#include "Units/CorvaneMoveDestinationMarker.h"

#include "Core/Math/MathUtility.h"
#include "Object/ConstructorHelpers.h"
#include "Object/Property.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/MaterialInterface.h"
#include "World/SceneComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

#include <cmath>

VASTREL_PROPERTIES(ACorvaneMoveDestinationMarker, SceneRoot, MarkerDisc, MarkerBaseMaterial, MarkerMaterial)
VASTREL_PROPERTY_FLAGS(ACorvaneMoveDestinationMarker, MarkerMaterial, EPropertyFlags::Transient)

namespace
{
// The engine's basic cylinder is 100 units high, so this Z scale gives a disc 2.5 cm thick;
// hovering at 3 cm, its underside stays 1.75 cm above the point.
constexpr double DiscHeight = 0.025;
constexpr double HoverHeight = 3.0;
// 2.7 pulses a second.
constexpr double PulseRadiansPerSecond = 16.964602;
// With the swing below, the disc's scale runs between 0.88 and 1.18.
constexpr double PulseBaseScale = 1.03;
constexpr double PulseScaleSwing = 0.15;
// 0.625 * 1.6 s = 1, so the fade completes just as LifeSeconds runs out; change the two together.
constexpr double FadePerSecond = 0.625;
} // namespace

ACorvaneMoveDestinationMarker::ACorvaneMoveDestinationMarker()
{
    PrimaryActorTick.bCanEverTick = true;
    SetActorEnableCollision(false);
    SceneRoot = CreateDefaultSubobject<USceneComponent>(FName("SceneRoot"));
    SetRootComponent(SceneRoot.Get());

    MarkerDisc = CreateDefaultSubobject<UStaticMeshComponent>(FName("MarkerDisc"));
    MarkerDisc->SetupAttachment(SceneRoot.Get());
    MarkerDisc->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    MarkerDisc->SetGenerateOverlapEvents(false);
    MarkerDisc->SetCastShadow(false);
    // Holds only until the first tick, which sets its own scale.
    MarkerDisc->SetRelativeScale3D(FVector(1.15, 1.15, DiscHeight));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> DiscMesh(TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    if (DiscMesh.Succeeded()) MarkerDisc->SetStaticMesh(DiscMesh.Object);
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> Emissive(TEXT("/Engine/EngineMaterials/EmissiveMeshMaterial.EmissiveMeshMaterial"));
    MarkerBaseMaterial = Emissive.Object;
}

void ACorvaneMoveDestinationMarker::SetMarkerLocation(const FVector& Point)
{
    SetActorLocation(Point + FVector(0.0, 0.0, HoverHeight));
}

void ACorvaneMoveDestinationMarker::BeginPlay()
{
    Super::BeginPlay();
    // Without the base material MarkerMaterial stays null; Tick then skips the colours but still
    // pulses and ends the marker.
    if (!MarkerBaseMaterial) return;
    MarkerMaterial = UMaterialInstanceDynamic::Create(MarkerBaseMaterial.Get(), this);
    MarkerDisc->SetMaterial(0, MarkerMaterial.Get());
}

void ACorvaneMoveDestinationMarker::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    MarkerAge += DeltaSeconds;
    const double Pulse = std::sin(PulseRadiansPerSecond * MarkerAge);
    const double Scale = PulseBaseScale + PulseScaleSwing * Pulse;
    MarkerDisc->SetRelativeScale3D(FVector(Scale, Scale, DiscHeight));
    if (MarkerMaterial)
    {
        // Squaring keeps the disc bright early and drops it late: at 0.8 s Faded is 0.5 and Fade
        // still 0.75, at 1.6 s Fade is 0.
        const float Faded = FMath::Clamp(static_cast<float>(FadePerSecond * MarkerAge), 0.0f, 1.0f);
        const float Fade = 1.0f - Faded * Faded;
        // Swings between 1.4 and 2.4 in step with the size, so the disc is brightest when it is
        // widest.
        const float Glow = static_cast<float>(1.9 + 0.5 * Pulse);
        MarkerMaterial->SetVectorParameterValue(FName("Color"), FLinearColor(0.03f, 1.0f, 0.16f, Fade));
        MarkerMaterial->SetVectorParameterValue(FName("EmissiveColor"), FLinearColor(0.03f * Glow, Glow, 0.16f * Glow, Fade * Glow));
    }
    if (MarkerAge >= LifeSeconds) Destroy();
}
