/*
 * Each frame Paint asks for the hovered widget that owns a tool tip, counts how long that owner
 * has stayed the same, and paints one reused border and label near the cursor once the delay has
 * passed. The owner, the rest time and the suppression carry over between frames, so the delay is
 * right when Paint runs once a frame.
 */
#include "ToolTipPresenter.h"

#include "Core/Math/MathUtility.h"
#include "UI/CoreStyle.h"
#include "UI/Geometry.h"
#include "UI/PaintArgs.h"
#include "UI/SBorder.h"
#include "UI/STextBlock.h"
#include "UI/SlateApplication.h"

namespace
{
// Below and right of the cursor's tip, clear of the arrow.
const FVector2D CursorOffset(12.0, 18.0);
const FSlateRoundedBoxBrush BoxBrush(FLinearColor(0.02f, 0.025f, 0.035f, 0.92f), 4.0f, FLinearColor(1.0f, 1.0f, 1.0f, 0.18f), 1.0f);
} // namespace

FToolTipPresenter::FToolTipPresenter()
{
    Box = SNew(SBorder).BorderImage(&BoxBrush).Padding(FMargin(8.0f, 5.0f))
          [SAssignNew(Label, STextBlock).Font(FCoreStyle::GetDefaultFontStyle("Regular", 11)).ColorAndOpacity(FLinearColor(0.92f, 0.93f, 0.95f, 1.0f))];
}

bool FToolTipPresenter::IsPointerBusy() const
{
    const FSlateApplication& Application = FSlateApplication::Get();
    return !Application.GetPressedMouseButtons().IsEmpty() || Application.GetMouseCaptor() || Application.IsDragDropping();
}

void FToolTipPresenter::Paint(FPaintArgs& Args, const FGeometry& Root, float Scale, float DeltaSeconds)
{
    const TSharedPtr<SWidget> Hovered = FSlateApplication::Get().FindHoveredToolTipOwner();
    if (Hovered != Owner.lock())
    {
        Owner = Hovered;
        RestSeconds = 0.0f;
        bSuppressed = false;
    }
    RestSeconds += DeltaSeconds;
    // Suppression latches: releasing the button does not bring the tip back, a change of owner
    // does.
    bSuppressed |= IsPointerBusy();
    bShown = Hovered && !bSuppressed && RestSeconds >= ShowDelaySeconds;
    if (!bShown) return;

    Label->SetText(Hovered->GetToolTipText());
    // Needs the new text first, since the clamping below uses the size measured here.
    Box->SlatePrepass(Scale);
    const FVector2D Size = Box->GetDesiredSize();
    const FVector2D Layer = Root.GetLocalSize();
    // Pixels to layer units: at Scale 2 a cursor at (200, 100) gives (112, 68).
    FVector2D At = FSlateApplication::Get().GetCursorPos() / Scale + CursorOffset;
    // The outer Max wins for a box larger than the layer, so its left and top edges stay in view.
    At.X = FMath::Max(0.0, FMath::Min(At.X, Layer.X - Size.X));
    At.Y = FMath::Max(0.0, FMath::Min(At.Y, Layer.Y - Size.Y));
    Box->Paint(Args, Root.MakeChild(At, Size), FWidgetStyle(), true);
}

FString FToolTipPresenter::GetShownText() const
{
    return bShown && Label ? Label->GetText().ToString() : FString();
}
