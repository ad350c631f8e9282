/*
 * Runs the two passes over the widget tree. SlatePrepass measures from the leaves up, then Paint
 * goes from the root down with the allotted geometry, ticking, registering for hits and drawing.
 * Opacity and enabled state pass down by value, while the clip and the hit-test flag sit in the
 * shared paint arguments and must be restored on the way out.
 */
#include "UI/Widget.h"

#include "HitTestList.h"
#include "UI/DrawList.h"
#include "UI/SlateApplication.h"

void SWidget::BaseConstruct(const FWidgetCommonArguments& Args)
{
    Visibility = Args._Visibility;
    EnabledState = Args._IsEnabled;
    ToolTipText = Args._ToolTipText;
    Tag = Args._Tag;
    RenderTransform = Args._RenderTransform;
    RenderOpacity = Args._RenderOpacity;
    Clipping = Args._Clipping;
}

void SWidget::SlatePrepass(float LayoutScaleMultiplier)
{
    // A collapsed widget takes no space and its subtree is not measured, so the children keep
    // their previous sizes.
    if (GetVisibility().IsCollapsed())
    {
        DesiredSize = FVector2D::ZeroVector;
        return;
    }
    // Children go first, since ComputeDesiredSize may read their sizes.
    for (int32 Index = 0; Index < GetNumChildren(); ++Index)
    {
        if (SWidget* Child = GetChildAt(Index)) Child->SlatePrepass(LayoutScaleMultiplier);
    }
    DesiredSize = ComputeDesiredSize(LayoutScaleMultiplier);
}

void SWidget::Paint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& InheritedStyle, bool bParentEnabled)
{
    const EVisibility MyVisibility = GetVisibility();
    // An early return here also skips Tick and leaves the last paint geometry and frame as they
    // were.
    if (!MyVisibility.IsVisible()) return;

    const FGeometry Geometry = RenderTransform ? AllottedGeometry.WithRenderTransform(*RenderTransform) : AllottedGeometry;
    PaintGeometry = Geometry;
    LastPaintFrame = Args.Frame;
    Tick(Geometry, Args.CurrentTime, Args.DeltaTime);

    FWidgetStyle Style = InheritedStyle;
    // Opacities multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    Style.Opacity *= RenderOpacity;
    const bool bEnabled = bParentEnabled && IsEnabled();
    const bool bClip = Clipping == EWidgetClipping::ClipToBounds;
    // Pushed before the hit-test entry is made, so the widget's own clip limits its hit area too.
    if (bClip) Args.DrawList.PushClip(Geometry.GetRenderBoundingRect());

    const bool bParentHitTestable = Args.bHitTestable;
    if (Args.HitTestList && bParentHitTestable && MyVisibility.IsHitTestVisible())
    {
        const FSlateRect* Clip = Args.DrawList.GetCurrentClip();
        const FSlateRect Drawn = Geometry.GetRenderBoundingRect();
        Args.HitTestList->Add(*this, Clip ? Drawn.IntersectionWith(*Clip) : Drawn);
    }
    Args.bHitTestable = bParentHitTestable && MyVisibility.AreChildrenHitTestVisible();
    OnPaint(Args, Geometry, Style, bEnabled);
    // Siblings are painted with the same Args, so they must find the parent's value again.
    Args.bHitTestable = bParentHitTestable;

    if (bClip) Args.DrawList.PopClip();
}

void SWidget::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    PaintChildren(Args, AllottedGeometry, Style, bParentEnabled);
}

void SWidget::PaintChildren(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    // Borrowed from Args; the release waits until after the loop because the children's Paint
    // calls borrow lists while this one is still being read.
    FArrangedChildren& Arranged = Args.AcquireArrangedChildren();
    ArrangeChildren(AllottedGeometry, Arranged);
    for (const FArrangedWidget& Child : Arranged) Child.Widget->Paint(Args, Child.Geometry, Style, bParentEnabled);
    Args.ReleaseArrangedChildren();
}

bool SWidget::HasMouseCapture() const
{
    return FSlateApplication::Get().GetMouseCaptor().get() == this;
}

bool SWidget::HasKeyboardFocus() const
{
    return FSlateApplication::Get().GetKeyboardFocusedWidget().get() == this;
}

bool SWidget::HasFocusedDescendants() const
{
    for (TSharedPtr<SWidget> Walk = FSlateApplication::Get().GetKeyboardFocusedWidget(); Walk; Walk = Walk->GetParentWidget())
    {
        // The walk starts at the focused widget itself, so a widget that has the focus counts as
        // well.
        if (Walk.get() == this) return true;
    }
    return false;
}
