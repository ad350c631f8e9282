// What a paint pass carries down the tree: the draw list, the hit-test list it fills, the frame's time and
// scratch storage for arranging children (reused frame after frame, so a steady frame allocates nothing).
#pragma once

#include "Core/Array.h"
#include "Core/Templates.h"
#include "Core/Math/LinearColor.h"
#include "UI/Geometry.h"

class FDrawList;
class FHitTestList;
class SWidget;

struct FArrangedWidget
{
    SWidget* Widget = nullptr;
    FGeometry Geometry;
};

class FArrangedChildren
{
public:
    // Collapsed widgets are left out, so panels may add every child.
    void AddWidget(SWidget* Widget, const FGeometry& Geometry);
    void Reset() { Widgets.Reset(); }
    int32 Num() const { return Widgets.Num(); }
    const FArrangedWidget& operator[](int32 Index) const { return Widgets[Index]; }
    auto begin() const { return Widgets.begin(); }
    auto end() const { return Widgets.end(); }

private:
    TArray<FArrangedWidget> Widgets;
};

struct FWidgetStyle
{
    // Product of the render opacities on the way down.
    float Opacity = 1.0f;
    FLinearColor ForegroundColor = FLinearColor::White;
    FLinearColor Apply(const FLinearColor& Color) const { return Color.CopyWithNewOpacity(Color.A * Opacity); }
};

class FPaintArgs
{
public:
    FPaintArgs(FDrawList& InDrawList, FHitTestList* InHitTestList, uint64 InFrame, double InCurrentTime, float InDeltaTime)
        : DrawList(InDrawList), HitTestList(InHitTestList), Frame(InFrame), CurrentTime(InCurrentTime), DeltaTime(InDeltaTime) {}

    FDrawList& DrawList;
    // Null when the paint is not for input (a widget component's texture).
    FHitTestList* HitTestList;
    uint64 Frame;
    double CurrentTime;
    float DeltaTime;

    // --- scratch (one arranged-children list per depth of the paint recursion)
    FArrangedChildren& AcquireArrangedChildren();
    void ReleaseArrangedChildren() { --ScratchDepth; }

    // --- hit testing state of the recursion (set and restored by SWidget::Paint)
    bool bHitTestable = true;

private:
    TArray<TUniquePtr<FArrangedChildren>> Scratch;
    int32 ScratchDepth = 0;
};
