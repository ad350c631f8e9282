// UWidgetComponent: a user widget that belongs to a place in the world.
// - Screen space: drawn on the viewport at the component's projected location, at its draw size (or the
//   widget's desired size with bDrawAtDesiredSize), the pivot (0..1 of that size) on the projected point.
//   The component registers with the active viewport when play begins and leaves it when play ends.
// - World space: the renderer draws the widget into a texture of DrawSize pixels (PaintToDrawList gives the
//   draw list for it) and shows the texture on a quad centred on the component (pivot), facing its +X axis,
//   one centimetre per pixel; two-sided when bTwoSided.
// The widget comes from SetWidget, or is created from the widget class when play begins (InitWidget).
#pragma once

#include "Core/Math/IntPoint.h"
#include "UI/DrawList.h"
#include "UI/UserWidget.h"
#include "World/PrimitiveComponent.h"

class FPaintArgs;

enum class EWidgetSpace : uint8 { World, Screen };

class UWidgetComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(UWidgetComponent, UPrimitiveComponent)

public:
    UWidgetComponent();

    // --- the widget
    void SetWidgetClass(UClass* InWidgetClass) { WidgetClass = InWidgetClass; }
    UClass* GetWidgetClass() const { return WidgetClass; }
    // The component holds the widget's tree while it draws it, so the tree is built once, not every frame.
    void SetWidget(UUserWidget* InWidget);
    UUserWidget* GetUserWidgetObject() const { return Widget.Get(); }
    UUserWidget* GetWidget() const { return Widget.Get(); }
    // Creates the widget from the class when there is none yet (owned by the owner's first player, if any).
    void InitWidget();

    // --- placement
    void SetWidgetSpace(EWidgetSpace InSpace);
    EWidgetSpace GetWidgetSpace() const { return Space; }
    void SetDrawSize(const FVector2D& Size) { DrawSize = FIntPoint(int32(Size.X), int32(Size.Y)); }
    const FIntPoint& GetDrawSize() const { return DrawSize; }
    void SetDrawAtDesiredSize(bool bInDrawAtDesiredSize) { bDrawAtDesiredSize = bInDrawAtDesiredSize; }
    bool GetDrawAtDesiredSize() const { return bDrawAtDesiredSize; }
    void SetPivot(const FVector2D& InPivot) { Pivot = InPivot; }
    const FVector2D& GetPivot() const { return Pivot; }
    void SetTwoSided(bool bInTwoSided) { bTwoSided = bInTwoSided; }
    bool GetTwoSided() const { return bTwoSided; }
    void SetTintColorAndOpacity(const FLinearColor& Tint) { TintColorAndOpacity = Tint; }
    const FLinearColor& GetTintColorAndOpacity() const { return TintColorAndOpacity; }

    // --- drawing
    // World space: lays the widget out at DrawSize and paints it into OutList at one pixel per slate unit.
    void PaintToDrawList(FDrawList& OutList, float DeltaSeconds);
    // Screen space, for the viewport: paints the widget with its pivot at Pixels.
    void PaintAt(FPaintArgs& Args, const FVector2D& Pixels, float Scale);

    // --- lifecycle overrides
    // Creates the widget and, in screen space, registers with the active viewport.
    void BeginPlay() override;
    // Leaves the viewport.
    void EndPlay(EEndPlayReason Reason) override;

private:
    void UpdateRegistration();
    SWidget& GetSlateRoot();

    UClass* WidgetClass = nullptr;
    TObjectPtr<UUserWidget> Widget;
    TSharedPtr<SWidget> SlateRoot;
    EWidgetSpace Space = EWidgetSpace::World;
    FIntPoint DrawSize = FIntPoint(500, 500);
    FVector2D Pivot = FVector2D(0.5, 0.5);
    FLinearColor TintColorAndOpacity = FLinearColor::White;
    bool bDrawAtDesiredSize = false;
    bool bTwoSided = false;
    bool bRegistered = false;
    double WorldPaintTime = 0.0;
};
