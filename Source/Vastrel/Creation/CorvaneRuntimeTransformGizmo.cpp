// Sections: construction; what it shows; hit test.
#include "Creation/CorvaneRuntimeTransformGizmo.h"

#include "Object/ConstructorHelpers.h"
#include "Object/Property.h"
#include "World/HitResult.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

#include <limits>

VASTREL_PROPERTIES(ACorvaneRuntimeTransformGizmo, SceneRoot, MoveX, MoveY, MoveZ, MoveTipX, MoveTipY, MoveTipZ, RotateX, RotateY, RotateZ, ScaleX, ScaleY,
                   ScaleZ)

namespace
{
// These three tables share one index, 0 for X, 1 for Y and 2 for Z. The constructor,
// ApplyGizmoScale and GetHandles count the axes the same way, so the order must match everywhere.
const FVector AxisDirections[3] = {FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1)};
const ECorvaneGizmoAxis Axes[3] = {ECorvaneGizmoAxis::X, ECorvaneGizmoAxis::Y, ECorvaneGizmoAxis::Z};
const FLinearColor AxisColors[3] = {FLinearColor(0.94f, 0.16f, 0.14f, 1.0f), FLinearColor(0.20f, 0.82f, 0.24f, 1.0f), FLinearColor(0.16f, 0.48f, 1.0f, 1.0f)};

constexpr float HandleThickness = 4.0f;
constexpr float HoverSize = 1.8f;
// Sizes in centimetres at gizmo scale 1.
constexpr float ArrowGap = 8.0f;
constexpr float ArrowLength = 104.0f;
constexpr float CircleRadius = 88.0f;
constexpr int32 CircleSides = 72;
constexpr float BoxDistance = 107.0f;
constexpr float BoxSize = 18.0f;
// The engine's basic cone is 100 high and centred on its origin, so a TipHeight of 0.24 makes it
// 24 high. At distance 124 it runs from 112 to 136, and 112 is also ArrowGap plus ArrowLength.
constexpr float TipDistance = 124.0f;
constexpr float TipWidth = 0.16f;
constexpr float TipHeight = 0.24f;
constexpr float PixelTolerance = 12.0f;

void SetUpHandle(UGizmoBaseComponent& Handle, USceneComponent& Root, int32 Axis)
{
    Handle.SetupAttachment(&Root);
    Handle.Color = AxisColors[Axis];
    Handle.HoverSizeMultiplier = HoverSize;
    Handle.SetMobility(EComponentMobility::Movable);
    // The handles take no part in the world's collision; HitTest traces against each handle
    // component directly.
    Handle.SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Handle.SetGenerateOverlapEvents(false);
    Handle.SetCastShadow(false);
    Handle.bReceivesDecals = false;
}
} // namespace

// --- construction

ACorvaneRuntimeTransformGizmo::ACorvaneRuntimeTransformGizmo() : ViewContext(new FGizmoViewContext())
{
    // Nothing here runs by itself: mode, scale, view and highlighted axis change only when a
    // setter is called.
    PrimaryActorTick.bCanEverTick = false;
    SetActorEnableCollision(false);
    SceneRoot = CreateDefaultSubobject<USceneComponent>(FName("SceneRoot"));
    SceneRoot->SetMobility(EComponentMobility::Movable);
    SetRootComponent(SceneRoot.Get());

    // Looked up once per process; a missing asset leaves the tips bare.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> ConeMesh(TEXT("/Engine/BasicShapes/Cone.Cone"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> ConeMaterial(TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));

    TObjectPtr<UGizmoArrowComponent>* Arrows[3] = {&MoveX, &MoveY, &MoveZ};
    TObjectPtr<UStaticMeshComponent>* Tips[3] = {&MoveTipX, &MoveTipY, &MoveTipZ};
    TObjectPtr<UGizmoCircleComponent>* Circles[3] = {&RotateX, &RotateY, &RotateZ};
    TObjectPtr<UGizmoBoxComponent>* Boxes[3] = {&ScaleX, &ScaleY, &ScaleZ};
    const char* const AxisNames[3] = {"X", "Y", "Z"};
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const FString Suffix(AxisNames[Axis]);
        UGizmoArrowComponent* Arrow = CreateDefaultSubobject<UGizmoArrowComponent>(FName(FString("Move") + Suffix));
        SetUpHandle(*Arrow, *SceneRoot, Axis);
        Arrow->Direction = AxisDirections[Axis];
        Arrow->Thickness = HandleThickness;
        *Arrows[Axis] = Arrow;

        UStaticMeshComponent* Tip = CreateDefaultSubobject<UStaticMeshComponent>(FName(FString("MoveTip") + Suffix));
        Tip->SetupAttachment(SceneRoot.Get());
        Tip->SetMobility(EComponentMobility::Movable);
        Tip->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        Tip->SetGenerateOverlapEvents(false);
        Tip->SetCastShadow(false);
        Tip->bReceivesDecals = false;
        if (ConeMesh.Succeeded()) Tip->SetStaticMesh(ConeMesh.Object);
        if (ConeMaterial.Succeeded())
        {
            // Each tip gets its own instance, since tinting the shared base material would give
            // all three the same colour.
            UMaterialInstanceDynamic* Tint = Tip->CreateDynamicMaterialInstance(0, ConeMaterial.Object);
            if (Tint) Tint->SetVectorParameterValue(FName("Color"), AxisColors[Axis]);
        }
        *Tips[Axis] = Tip;

        UGizmoCircleComponent* Circle = CreateDefaultSubobject<UGizmoCircleComponent>(FName(FString("Rotate") + Suffix));
        SetUpHandle(*Circle, *SceneRoot, Axis);
        // The axis is the circle's normal, so the X circle lies in the YZ plane, around the axis
        // it stands for.
        Circle->Normal = AxisDirections[Axis];
        Circle->Thickness = HandleThickness;
        Circle->NumSides = CircleSides;
        *Circles[Axis] = Circle;

        // The box gets no direction or position here; ApplyGizmoScale places it along its axis.
        UGizmoBoxComponent* Box = CreateDefaultSubobject<UGizmoBoxComponent>(FName(FString("Scale") + Suffix));
        SetUpHandle(*Box, *SceneRoot, Axis);
        Box->LineThickness = HandleThickness;
        *Boxes[Axis] = Box;
    }
    // All nine handles share one view context, so a single SetView reaches them all. This has to
    // follow the loop, because GetHandles leaves out handles that do not exist yet.
    for (const FHandle& Handle : GetHandles()) Handle.Component->SetViewContext(ViewContext);
    // Called directly because SetGizmoScale and SetMode return early on an unchanged value, which
    // would leave the handles without their first sizes and visibility.
    ApplyGizmoScale();
    UpdateVisibility();
}

TArray<ACorvaneRuntimeTransformGizmo::FHandle> ACorvaneRuntimeTransformGizmo::GetHandles() const
{
    // The axis comes from the position in this array: RotateZ has index 5, and 5 % 3 = 2 gives Z.
    // A new kind of handle must therefore be added as a group of three in X, Y, Z order. The cones
    // are not in it, so they are neither highlighted nor hit.
    const UGizmoBaseComponent* const All[9] = {MoveX.Get(), MoveY.Get(), MoveZ.Get(), RotateX.Get(), RotateY.Get(), RotateZ.Get(), ScaleX.Get(), ScaleY.Get(), ScaleZ.Get()};
    TArray<FHandle> Handles;
    for (int32 Index = 0; Index < 9; ++Index)
        if (All[Index]) Handles.Add(FHandle{const_cast<UGizmoBaseComponent*>(All[Index]), Axes[Index % 3]});
    return Handles;
}

// --- what it shows

void ACorvaneRuntimeTransformGizmo::SetMode(ECorvaneCreationTool NewMode)
{
    // Setting the same mode again keeps the hovered and active axis. A real change drops both, as
    // the handle they referred to may no longer be shown.
    if (NewMode == Mode) return;
    Mode = NewMode;
    HoveredAxis = ECorvaneGizmoAxis::None;
    ActiveAxis = ECorvaneGizmoAxis::None;
    ApplyGizmoScale();
    UpdateVisibility();
    UpdateHighlight();
}

void ACorvaneRuntimeTransformGizmo::SetGizmoScale(float Scale)
{
    const float Clamped = FMath::Clamp(Scale, MinGizmoScale, MaxGizmoScale);
    // The comparison is with the last applied scale: from 1.0 a step to 1.005 is ignored, but
    // small steps in one direction add up and get through once they exceed 0.01. Clamping first
    // means that values beyond a limit cause no further work once the limit is reached.
    if (FMath::Abs(Clamped - GizmoScale) <= 0.01f) return;
    GizmoScale = Clamped;
    ApplyGizmoScale();
}

void ACorvaneRuntimeTransformGizmo::SetHoveredAxis(ECorvaneGizmoAxis Axis)
{
    if (Axis == HoveredAxis) return;
    HoveredAxis = Axis;
    UpdateHighlight();
}

void ACorvaneRuntimeTransformGizmo::SetActiveAxis(ECorvaneGizmoAxis Axis)
{
    if (Axis == ActiveAxis) return;
    ActiveAxis = Axis;
    UpdateHighlight();
}

void ACorvaneRuntimeTransformGizmo::SetView(const FViewportProjection& View)
{
    ViewContext->SetView(View);
}

void ACorvaneRuntimeTransformGizmo::ApplyGizmoScale()
{
    // Every size is worked out from its constant and not from the present value, so repeated calls
    // do not build up. At scale 2 the arrow has gap 16 and length 208, the box stands at 214 and
    // the hit tolerance is 24 pixels.
    const float S = GizmoScale;
    UGizmoArrowComponent* const Arrows[3] = {MoveX.Get(), MoveY.Get(), MoveZ.Get()};
    UStaticMeshComponent* const Tips[3] = {MoveTipX.Get(), MoveTipY.Get(), MoveTipZ.Get()};
    UGizmoCircleComponent* const Circles[3] = {RotateX.Get(), RotateY.Get(), RotateZ.Get()};
    UGizmoBoxComponent* const Boxes[3] = {ScaleX.Get(), ScaleY.Get(), ScaleZ.Get()};
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        Arrows[Axis]->Gap = ArrowGap * S;
        Arrows[Axis]->Length = ArrowLength * S;
        Arrows[Axis]->PixelHitDistanceThreshold = PixelTolerance * S;
        Circles[Axis]->Radius = CircleRadius * S;
        Circles[Axis]->PixelHitDistanceThreshold = PixelTolerance * S;
        Boxes[Axis]->Origin = AxisDirections[Axis] * (BoxDistance * S);
        Boxes[Axis]->Dimensions = FVector(BoxSize * S);
        Boxes[Axis]->PixelHitDistanceThreshold = PixelTolerance * S;
        // The cone's tip is its +Z end; turn +Z onto the axis.
        Tips[Axis]->SetRelativeLocation(AxisDirections[Axis] * (TipDistance * S));
        Tips[Axis]->SetRelativeRotation(FQuat::FindBetweenNormals(FVector(0, 0, 1), AxisDirections[Axis]).Rotator());
        Tips[Axis]->SetRelativeScale3D(FVector(TipWidth * S, TipWidth * S, TipHeight * S));
    }
}

void ACorvaneRuntimeTransformGizmo::UpdateVisibility()
{
    // The arrows stay on for scaling, where they run towards the boxes, while the cones belong to
    // moving alone. A tool other than these three hides everything.
    const bool bArrows = Mode == ECorvaneCreationTool::Translate || Mode == ECorvaneCreationTool::Scale;
    const bool bTips = Mode == ECorvaneCreationTool::Translate;
    const bool bCircles = Mode == ECorvaneCreationTool::Rotate;
    const bool bBoxes = Mode == ECorvaneCreationTool::Scale;
    for (USceneComponent* Arrow : {MoveX.Get(), MoveY.Get(), MoveZ.Get()}) Arrow->SetVisibility(bArrows, true);
    for (USceneComponent* Tip : {MoveTipX.Get(), MoveTipY.Get(), MoveTipZ.Get()}) Tip->SetVisibility(bTips, true);
    for (USceneComponent* Circle : {RotateX.Get(), RotateY.Get(), RotateZ.Get()}) Circle->SetVisibility(bCircles, true);
    for (USceneComponent* Box : {ScaleX.Get(), ScaleY.Get(), ScaleZ.Get()}) Box->SetVisibility(bBoxes, true);
}

void ACorvaneRuntimeTransformGizmo::UpdateHighlight()
{
    // The active axis wins over the hovered one: with X active and the cursor over Y, only X is
    // lit. All handles of the axis get the state, hidden ones included.
    const ECorvaneGizmoAxis Shown = ActiveAxis != ECorvaneGizmoAxis::None ? ActiveAxis : HoveredAxis;
    for (const FHandle& Handle : GetHandles()) Handle.Component->UpdateHoverState(Shown != ECorvaneGizmoAxis::None && Handle.Axis == Shown);
}

// --- hit test

bool ACorvaneRuntimeTransformGizmo::HitTest(const FVector& RayStart, const FVector& RayEnd, ECorvaneGizmoAxis& OutAxis, float& OutDistance) const
{
    OutAxis = ECorvaneGizmoAxis::None;
    // Starting at the largest float lets the first hit count. On a miss the value stays there, so
    // the distance means something only when the result is true.
    OutDistance = std::numeric_limits<float>::max();
    // These flags are wider than those in UpdateVisibility: in a tool that is not moving, rotating
    // or scaling, arrows and boxes pass here, and the IsVisible test below is what drops them.
    const bool bArrows = Mode != ECorvaneCreationTool::Rotate;
    const bool bCircles = Mode == ECorvaneCreationTool::Rotate;
    const bool bBoxes = Mode != ECorvaneCreationTool::Translate && Mode != ECorvaneCreationTool::Rotate;
    const FCollisionQueryParams Params(FName("CorvaneRuntimeGizmo"), true);
    for (const FHandle& Handle : GetHandles())
    {
        const bool bCandidate = Handle.Component->IsA<UGizmoArrowComponent>() ? bArrows : Handle.Component->IsA<UGizmoCircleComponent>() ? bCircles : bBoxes;
        if (!bCandidate || !Handle.Component->IsVisible()) continue;
        FHitResult Hit;
        // Only a strictly nearer hit replaces the last one, so on a tie the handle that comes
        // first in GetHandles stays. While scaling, an arrow and its box may both be hit, but they
        // give the same axis.
        if (Handle.Component->LineTraceComponent(Hit, RayStart, RayEnd, Params) && Hit.Distance < OutDistance)
        {
            OutDistance = Hit.Distance;
            OutAxis = Handle.Axis;
        }
    }
    return OutAxis != ECorvaneGizmoAxis::None;
}
