// ACorvaneRuntimeTransformGizmo: the handles creation mode puts on the selected object: three arrows with cone
// tips for moving, three circles for rotating, three arrows ending in boxes for scaling, coloured by axis (X red,
// Y green, Z blue). It draws, answers which handle a ray hits and highlights the hovered or dragged axis; the
// creation-mode component decides where it stands, how large it is, which tool it shows and which axis is lit.
#pragma once

#include "Creation/CorvaneCreationTool.h"
#include "Render/GizmoComponents.h"
#include "World/Actor.h"

class UStaticMeshComponent;

class ACorvaneRuntimeTransformGizmo : public AActor
{
    VASTREL_CLASS(ACorvaneRuntimeTransformGizmo, AActor)

public:
    ACorvaneRuntimeTransformGizmo();

    static constexpr float MinGizmoScale = 0.25f;
    static constexpr float MaxGizmoScale = 8.0f;

    // --- what it shows
    // A new mode clears the hovered and active axis. SaveToInventory shows no handle.
    void SetMode(ECorvaneCreationTool NewMode);
    // Clamped to 0.25..8; a change of 0.01 or less is ignored.
    void SetGizmoScale(float Scale);
    // The active axis (a drag) outranks the hovered one in the highlight.
    void SetHoveredAxis(ECorvaneGizmoAxis Axis);
    void SetActiveAxis(ECorvaneGizmoAxis Axis);
    // The camera the handles are seen from, for their pixel-sized hit tolerance.
    void SetView(const FViewportProjection& View);

    // --- hit test
    // The nearest visible handle of the mode along RayStart..RayEnd: arrows (Translate), circles (Rotate), or
    // arrows then boxes (Scale). Ties keep the earlier handle. False with Axis None and Distance the largest
    // float when none is hit; the cone tips never count.
    bool HitTest(const FVector& RayStart, const FVector& RayEnd, ECorvaneGizmoAxis& OutAxis, float& OutDistance) const;

    ECorvaneCreationTool GetMode() const { return Mode; }
    ECorvaneGizmoAxis GetHoveredAxis() const { return HoveredAxis; }
    ECorvaneGizmoAxis GetActiveAxis() const { return ActiveAxis; }
    float GetGizmoScale() const { return GizmoScale; }

    // --- reflected components, in axis order X, Y, Z
    TObjectPtr<USceneComponent> SceneRoot;
    TObjectPtr<UGizmoArrowComponent> MoveX;
    TObjectPtr<UGizmoArrowComponent> MoveY;
    TObjectPtr<UGizmoArrowComponent> MoveZ;
    TObjectPtr<UStaticMeshComponent> MoveTipX;
    TObjectPtr<UStaticMeshComponent> MoveTipY;
    TObjectPtr<UStaticMeshComponent> MoveTipZ;
    TObjectPtr<UGizmoCircleComponent> RotateX;
    TObjectPtr<UGizmoCircleComponent> RotateY;
    TObjectPtr<UGizmoCircleComponent> RotateZ;
    TObjectPtr<UGizmoBoxComponent> ScaleX;
    TObjectPtr<UGizmoBoxComponent> ScaleY;
    TObjectPtr<UGizmoBoxComponent> ScaleZ;

private:
    void ApplyGizmoScale();
    void UpdateVisibility();
    void UpdateHighlight();
    struct FHandle
    {
        UGizmoBaseComponent* Component;
        ECorvaneGizmoAxis Axis;
    };
    // The live handles with their axes: arrows, then circles, then boxes, each X, Y, Z.
    TArray<FHandle> GetHandles() const;

    ECorvaneCreationTool Mode = ECorvaneCreationTool::Translate;
    ECorvaneGizmoAxis HoveredAxis = ECorvaneGizmoAxis::None;
    ECorvaneGizmoAxis ActiveAxis = ECorvaneGizmoAxis::None;
    float GizmoScale = 1.0f;
    TSharedPtr<FGizmoViewContext> ViewContext;
};
