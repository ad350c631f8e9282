/*
 * Lays children end to end along one axis, shifts them by a scroll offset and draws a draggable
 * bar along the far edge. Arrangement measures the content and records ContentLength and
 * ViewLength; the offset limit, bar visibility, wheel and drag depend on these, so input works
 * with the lengths of the last arrangement. Wheel and drag only change ScrollOffset, and the next
 * arrangement moves the children. A pending request to show a descendant is settled during
 * arrangement, which is repeated if the offset has to change.
 */
#include "UI/SScrollBox.h"

#include "UI/BrushPainter.h"
#include "UI/CoreStyle.h"
#include "UI/DrawList.h"
#include "UI/LayoutUtils.h"

void SScrollBox::Construct(const FArguments& InArgs)
{
    Orientation = InArgs._Orientation;
    // Kept as a pointer and read while painting, so a style supplied by the caller has to outlive
    // the box.
    BarStyle = InArgs._ScrollBarStyle ? InArgs._ScrollBarStyle : &FCoreStyle::Get().GetWidgetStyle<FScrollBarStyle>("ScrollBar");
    ScrollBarVisibility = InArgs._ScrollBarVisibility;
    bScrollBarAlwaysVisible = InArgs._ScrollBarAlwaysVisible;
    ScrollBarThickness = InArgs._ScrollBarThickness;
    ConsumeMouseWheel = InArgs._ConsumeMouseWheel;
    WheelScrollMultiplier = InArgs._WheelScrollMultiplier;
    // Children scrolled past the edges are still arranged, and clipping keeps them from drawing
    // outside the box.
    SetClipping(EWidgetClipping::ClipToBounds);
    AddSlots(InArgs._Slots);
}

float SScrollBox::GetScrollOffsetOfEnd() const
{
    // Content shorter than the view gives 0 instead of a negative limit, which keeps the clamps on
    // ScrollOffset in order.
    return float(FMath::Max(ContentLength - ViewLength, 0.0));
}

bool SScrollBox::IsScrollBarShown() const
{
    // The 0.01 tolerance stops rounding in the summed lengths from bringing up a bar when the
    // content just fits. The always-visible flag skips the length test but not the visibility
    // test.
    return ScrollBarVisibility.IsVisible() && (bScrollBarAlwaysVisible || ContentLength > ViewLength + 0.01);
}

float SScrollBox::GetBarThickness() const
{
    return ScrollBarThickness ? *ScrollBarThickness : BarStyle->Thickness;
}

FVector2D SScrollBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
    double AlongTotal = 0.0, AcrossMax = 0.0;
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FScrollSlot& Slot = Children[Index];
        if (!Slot.GetWidget() || Slot.GetWidget()->GetVisibility().IsCollapsed()) continue;
        const FVector2D Size = Slot.GetWidget()->GetDesiredSize() + Slot.SlotPadding.Get().GetDesiredSize();
        // Lengths add up along the scroll axis while only the widest child counts across it: three
        // unpadded 100x20 children in a vertical box ask for 100x60, plus the bar.
        AlongTotal += Along(Size);
        AcrossMax = FMath::Max(AcrossMax, Orientation == Orient_Horizontal ? Size.Y : Size.X);
    }
    // The bar is counted whenever its visibility allows it, even if the content fits, so the
    // desired size does not depend on an earlier arrangement.
    const double Bar = ScrollBarVisibility.IsVisible() ? GetBarThickness() : 0.0;
    return Orientation == Orient_Horizontal ? FVector2D(AlongTotal, AcrossMax + Bar) : FVector2D(AcrossMax + Bar, AlongTotal);
}

// Takes two passes, because the offset limit and the room left beside the bar depend on the total
// length, which must be known before the first child is placed. Although const, it updates
// ViewLength, ContentLength and ScrollOffset.
void SScrollBox::ArrangeAtOffset(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    const bool bHorizontal = Orientation == Orient_Horizontal;
    const FVector2D Size = AllottedGeometry.GetLocalSize();
    ViewLength = Along(Size);
    ContentLength = 0.0;
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FScrollSlot& Slot = Children[Index];
        if (Slot.GetWidget() && !Slot.GetWidget()->GetVisibility().IsCollapsed())
            ContentLength += Along(Slot.GetWidget()->GetDesiredSize() + Slot.SlotPadding.Get().GetDesiredSize());
    }
    // The content may have shrunk or the box grown since the offset was set. Clamping pulls the
    // view back to the new end.
    ScrollOffset = FMath::Clamp(ScrollOffset, 0.0f, GetScrollOffsetOfEnd());
    // IsScrollBarShown reads the lengths measured above, so this has to come after the first pass.
    const double Across = (bHorizontal ? Size.Y : Size.X) - (IsScrollBarShown() ? GetBarThickness() : 0.0);

    // Scrolling is a negative starting position: at offset 50, a first child of length 40 is
    // placed at -50 and the next at -10.
    double Position = -ScrollOffset;
    for (int32 Index = 0; Index < Children.Num(); ++Index)
    {
        const FScrollSlot& Slot = Children[Index];
        SWidget* Child = Slot.GetWidget();
        if (!Child || Child->GetVisibility().IsCollapsed()) continue;
        const FMargin Padding = Slot.SlotPadding.Get();
        const double Length = Along(Child->GetDesiredSize() + Padding.GetDesiredSize());
        const FVector2D SlotSize = bHorizontal ? FVector2D(Length, Across) : FVector2D(Across, Length);
        // The slot is exactly as long as the padded child, so Fill on the scroll axis yields the
        // desired length. Only the slot's alignment across that axis has an effect.
        const FAlignedArea Area = LayoutUtils::AlignChild(SlotSize, Child->GetDesiredSize(), Padding, bHorizontal ? HAlign_Fill : Slot.HAlignment,
                                                          bHorizontal ? Slot.VAlignment : VAlign_Fill);
        const FVector2D SlotOffset = bHorizontal ? FVector2D(Position, 0.0) : FVector2D(0.0, Position);
        OutChildren.AddWidget(Child, AllottedGeometry.MakeChild(SlotOffset + Area.Offset, Area.Size));
        Position += Length;
    }
}

void SScrollBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const
{
    ArrangeAtOffset(AllottedGeometry, OutChildren);
    if (PendingIntoView.expired()) return;
    const TOptional<float> Offset = FindOffsetShowingPending(AllottedGeometry, OutChildren);
    // The request is dropped whether or not the target was found, so it is tried in one
    // arrangement only and does not hold the view in place against later scrolling.
    PendingIntoView.reset();
    if (!Offset || *Offset == ScrollOffset) return;
    ScrollOffset = *Offset;
    // The entries hold positions for the old offset. Without the reset each child would be listed
    // twice.
    OutChildren.Reset();
    ArrangeAtOffset(AllottedGeometry, OutChildren);
}

namespace
{
// Depth first through the arranged tree below Arranged.
bool FindArrangedGeometry(const FArrangedChildren& Arranged, const SWidget* Target, FGeometry& OutGeometry)
{
    for (const FArrangedWidget& Child : Arranged)
    {
        if (Child.Widget == Target)
        {
            OutGeometry = Child.Geometry;
            return true;
        }
        // The list passed in holds one level only, so each deeper level is arranged on demand. The
        // cost grows with the branches visited before the match.
        FArrangedChildren Below;
        Child.Widget->ArrangeChildren(Child.Geometry, Below);
        if (FindArrangedGeometry(Below, Target, OutGeometry)) return true;
    }
    return false;
}
} // namespace

TOptional<float> SScrollBox::FindOffsetShowingPending(const FGeometry& AllottedGeometry, const FArrangedChildren& Arranged) const
{
    const TSharedPtr<SWidget> Target = PendingIntoView.lock();
    FGeometry Found;
    if (!Target || !FindArrangedGeometry(Arranged, Target.get(), Found)) return {};
    // Going through absolute space and back accounts for whatever nesting or scale lies between
    // the descendant and this box. The results are distances from the box's leading edge at the
    // current offset.
    const double Start = Along(AllottedGeometry.AbsoluteToLocal(Found.LocalToAbsolute(FVector2D::ZeroVector)));
    const double End = Along(AllottedGeometry.AbsoluteToLocal(Found.LocalToAbsolute(Found.GetLocalSize())));
    double Offset = ScrollOffset;
    // Scrolls forward by just the overshoot: with a view of 100, an offset of 20 and a target from
    // 130 to 150, the new offset is 70. A target already in view leaves the offset alone.
    if (End > ViewLength) Offset += End - ViewLength;
    // A descendant longer than the box shows its start.
    if (Start - (Offset - ScrollOffset) < 0.0) Offset = ScrollOffset + Start;
    return float(FMath::Clamp(Offset, 0.0, double(GetScrollOffsetOfEnd())));
}

void SScrollBox::GetThumb(double Length, double& OutStart, double& OutLength) const
{
    // The lower bound of 1 avoids a division by zero when the box is empty.
    const double Content = FMath::Max(ContentLength, 1.0);
    // The thumb takes the same share of the track as the view takes of the content: 200 long with
    // 800 of content gives 50. It is not allowed below 16, or below the whole track if that is
    // shorter, so it stays large enough to grab.
    OutLength = FMath::Clamp(Length * Length / Content, FMath::Min(Length, 16.0), Length);
    const double End = GetScrollOffsetOfEnd();
    // The offset is spread over the track the thumb leaves free. With a track of 200, a thumb of
    // 50 and a limit of 600, offset 300 puts the thumb at 75.
    OutStart = End > 0.0 ? (Length - OutLength) * ScrollOffset / End : 0.0;
}

void SScrollBox::OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const
{
    // Children go first so that the bar is painted after them.
    PaintChildren(Args, AllottedGeometry, Style, bParentEnabled);
    if (!IsScrollBarShown()) return;
    const bool bHorizontal = Orientation == Orient_Horizontal;
    const FVector2D Size = AllottedGeometry.GetLocalSize();
    const double Thickness = GetBarThickness();
    const FVector2D TrackOffset = bHorizontal ? FVector2D(0.0, Size.Y - Thickness) : FVector2D(Size.X - Thickness, 0.0);
    const FVector2D TrackSize = bHorizontal ? FVector2D(Size.X, Thickness) : FVector2D(Thickness, Size.Y);
    FBrushPainter::Paint(Args.DrawList, AllottedGeometry.MakeChild(TrackOffset, TrackSize),
                         bHorizontal ? &BarStyle->HorizontalBackgroundImage : &BarStyle->VerticalBackgroundImage, Style);
    double Start = 0.0, Length = 0.0;
    GetThumb(Along(Size), Start, Length);
    const FVector2D ThumbOffset = TrackOffset + (bHorizontal ? FVector2D(Start, 0.0) : FVector2D(0.0, Start));
    const FVector2D ThumbSize = bHorizontal ? FVector2D(Length, Thickness) : FVector2D(Thickness, Length);
    const FSlateBrush* Thumb = bDraggingThumb ? &BarStyle->DraggedThumbImage : (IsHovered() ? &BarStyle->HoveredThumbImage : &BarStyle->NormalThumbImage);
    FBrushPainter::Paint(Args.DrawList, AllottedGeometry.MakeChild(ThumbOffset, ThumbSize), Thumb, Style);
}

FReply SScrollBox::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (ConsumeMouseWheel == EConsumeMouseWheel::Never) return FReply::Unhandled();
    const float Before = ScrollOffset;
    // A positive wheel delta scrolls towards the start.
    ScrollOffset = FMath::Clamp(ScrollOffset - MouseEvent.GetWheelDelta() * WheelScrollMultiplier, 0.0f, GetScrollOffsetOfEnd());
    const bool bMoved = ScrollOffset != Before;
    // At either end nothing moves, and unless the mode is Always the event stays unhandled, so an
    // enclosing scroll box can take it.
    return bMoved || ConsumeMouseWheel == EConsumeMouseWheel::Always ? FReply::Handled() : FReply::Unhandled();
}

FReply SScrollBox::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsScrollBarShown()) return FReply::Unhandled();
    const FVector2D Local = MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition());
    const FVector2D Size = MyGeometry.GetLocalSize();
    // The whole strip counts, so a press on the track beside the thumb starts a drag too.
    const bool bOnBar = Orientation == Orient_Horizontal ? Local.Y >= Size.Y - GetBarThickness() : Local.X >= Size.X - GetBarThickness();
    if (!bOnBar) return FReply::Unhandled();
    bDraggingThumb = true;
    // Moves are measured from the offset and pointer position at the press. The thumb therefore
    // does not jump to the pointer, and rounding does not build up over many events.
    DragStartOffset = ScrollOffset;
    DragStartPointer = Along(Local);
    return FReply::Handled().CaptureMouse(AsShared());
}

FReply SScrollBox::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (!bDraggingThumb || !HasMouseCapture()) return FReply::Unhandled();
    double Start = 0.0, Length = 0.0;
    GetThumb(ViewLength, Start, Length);
    // Reverses the mapping in GetThumb: with a view of 200, a thumb of 50 and a limit of 600,
    // moving the pointer by 15 scrolls by 60. The minimum of 1 covers a thumb that fills the
    // track.
    const double Travel = FMath::Max(ViewLength - Length, 1.0);
    const double Moved = Along(MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition())) - DragStartPointer;
    ScrollOffset = float(FMath::Clamp(DragStartOffset + Moved * GetScrollOffsetOfEnd() / Travel, 0.0, double(GetScrollOffsetOfEnd())));
    return FReply::Handled();
}

FReply SScrollBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
    if (!bDraggingThumb || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
    return FReply::Handled().ReleaseMouseCapture();
}
