/*
 * Lays out one child at its desired size and scales it through its geometry instead of resizing
 * it. Arrangement measures the child, derives a factor from the stretch mode and direction, and
 * aligns the scaled size in the box.
 */
#include "UI/SScaleBox.h"

#include "UI/LayoutUtils.h"

void SScaleBox::Construct(const FArguments& InArgs)
{
    Stretch = InArgs._Stretch;
    StretchDirection = InArgs._StretchDirection;
    UserSpecifiedScale = InArgs._UserSpecifiedScale;
    ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign)[InArgs._Content];
}

// For a space of 200x100 and content of 100x100 the ratios are 2 and 1, so ScaleToFit gives 1 and
// ScaleToFill gives 2.
float SScaleBox::ComputeScale(const FVector2D& Space, const FVector2D& Content) const
{
    // Content without extent on either axis would divide by zero below, so it keeps its natural
    // scale.
    if (Content.X <= 0.0 || Content.Y <= 0.0) return 1.0f;
    const double X = Space.X / Content.X;
    const double Y = Space.Y / Content.Y;
    double Scale = 1.0;
    switch (Stretch.Get())
    {
    case EStretch::None: Scale = 1.0; break;
    case EStretch::Fill:
    case EStretch::ScaleToFit: Scale = FMath::Min(X, Y); break;
    case EStretch::ScaleToFitX: Scale = X; break;
    case EStretch::ScaleToFitY: Scale = Y; break;
    case EStretch::ScaleToFill: Scale = FMath::Max(X, Y); break;
    case EStretch::UserSpecified: Scale = UserSpecifiedScale.Get(); break;
    }
    // The direction limit comes last, so it also bounds a user-specified scale: 1.5 with DownOnly
    // becomes 1.
    switch (StretchDirection.Get())
    {
    case EStretchDirection::DownOnly: Scale = FMath::Min(Scale, 1.0); break;
    case EStretchDirection::UpOnly: Scale = FMath::Max(Scale, 1.0); break;
    default: break;
    }
    return float(Scale);
}

void SScaleBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    SWidget* Child = ChildSlot.GetWidget();
    if (!Child) return;
    const FVector2D Content = Child->GetDesiredSize();
    LastScale = ComputeScale(AllottedGeometry.GetLocalSize(), Content);
    // Fill alignment has no meaning for a scaled child: it is centred.
    const EHorizontalAlignment HAlign = ChildSlot.HAlignment == HAlign_Fill ? HAlign_Center : ChildSlot.HAlignment;
    const EVerticalAlignment VAlign = ChildSlot.VAlignment == VAlign_Fill ? VAlign_Center : ChildSlot.VAlignment;
    const FVector2D Scaled = Content * LastScale;
    // Only the offsets are wanted from AlignAxis. The size it returns lands in Unused.
    double OffsetX = 0.0, OffsetY = 0.0, Unused = 0.0;
    const FVector2D Space = AllottedGeometry.GetLocalSize();
    LayoutUtils::AlignAxis(Space.X, 0.0, 0.0, Scaled.X, false, HAlign, OffsetX, Unused);
    LayoutUtils::AlignAxis(Space.Y, 0.0, 0.0, Scaled.Y, false, VAlign, OffsetY, Unused);
    // AlignAxis cuts the size to the space; a scaled child wider than the space starts at the aligned edge.
    if (Scaled.X > Space.X) OffsetX = HAlign == HAlign_Center ? (Space.X - Scaled.X) * 0.5 : (HAlign == HAlign_Right ? Space.X - Scaled.X : 0.0);
    // Centring a scaled size of 160 in a space of 100 gives -30, so the child sticks out by 30 at
    // both ends.
    if (Scaled.Y > Space.Y) OffsetY = VAlign == VAlign_Center ? (Space.Y - Scaled.Y) * 0.5 : (VAlign == VAlign_Bottom ? Space.Y - Scaled.Y : 0.0);
    // The child gets its unscaled size together with the factor. Passing Scaled here would apply
    // the factor twice.
    OutChildren.AddWidget(Child, AllottedGeometry.MakeChild(FVector2D(OffsetX, OffsetY), Content, LastScale));
}
