// The unit placement panel's palette: named colours, the static brushes and the scroll bar, slider and place
// button styles. Each static is built the first time it is asked for and lives until exit.

#include "Frame/CorvanePlayerController.h"
#include "Units/CorvaneUnitPanelStyle.h"
#include "Units/CorvaneUnitPlacementWidget.h"

#include "Core/Math/Color.h"
#include "UI/CoreStyle.h"

namespace CorvaneUnitPanel
{
// Reads eight hex digits as RRGGBBAA. The three colour channels are converted from sRGB to linear,
// so the result can stand beside the plain FLinearColor literals used further down.
FLinearColor HexColor(const char* Hex)
{
    const FColor Parsed = FColor::FromHex(FString(Hex));
    FLinearColor Linear = FLinearColor::FromSRGBColor(Parsed);
    // Alpha is coverage, not a colour, so it is scaled straight to 0..1 without the sRGB curve: F7
    // is 247, and 247 / 255 gives about 0.97.
    Linear.A = Parsed.A / 255.0f;
    return Linear;
}

const FLinearColor& TextPrimary()
{
    static const FLinearColor Color = HexColor("F1F3F6FF");
    return Color;
}

const FLinearColor& TextSecondary()
{
    static const FLinearColor Color = HexColor("AAB3C2FF");
    return Color;
}

const FLinearColor& TextMuted()
{
    static const FLinearColor Color = HexColor("707C94FF");
    return Color;
}

const FLinearColor& AccentMint()
{
    static const FLinearColor Color = HexColor("9CF3D4FF");
    return Color;
}

const FLinearColor& AccentTeal()
{
    static const FLinearColor Color = HexColor("6FE2D5FF");
    return Color;
}
} // namespace CorvaneUnitPanel

using CorvaneUnitPanel::HexColor;

namespace
{
// bFormation picks which controller field Value is compared with, since formations and behaviours
// are both plain integers. The same number can therefore be selected in one group and not in the
// other.
bool IsChoiceSelected(const TWeakObjectPtr<ACorvanePlayerController>& Owner, int32 Value, bool bFormation)
{
    const ACorvanePlayerController* Controller = Owner.Get();
    // Once the controller is gone nothing counts as selected, so the buttons fall back to their
    // normal brush and text colour.
    if (!Controller) return false;
    return (bFormation ? Controller->UnitPlacementFormation : Controller->UnitPlacementBehavior) == Value;
}
} // namespace

// --- brushes

const FSlateBrush* UCorvaneUnitPlacementWidget::GetPanelBodyBrush()
{
    // The arguments are fill, corner radius, outline colour and outline width. Hex values pass
    // through the sRGB conversion while bare FLinearColor numbers do not, so the two forms can't
    // be swapped digit for digit: the red byte 08 is 0.031 in sRGB but only about 0.0024 in
    // linear.
    static const FSlateRoundedBoxBrush Brush(HexColor("081020F7"), 30.0f, HexColor("9AB8E0C7"), 1.6f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetPanelGlowBrush()
{
    // A faint fill with a wide, translucent outline makes the soft edge. The corner radii step up
    // from 30 for the body to 34 here and 40 for the shadow, so changing one alone alters how the
    // layers' corners line up.
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.02f, 0.05f, 0.12f, 0.18f), 34.0f, FLinearColor(0.33f, 0.6f, 1.0f, 0.28f), 8.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetPanelShadowBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.0f, 0.0f, 0.0f, 0.62f), 40.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetOptionsColumnBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("0A1425E8"), 16.0f, HexColor("415E88A8"), 1.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetPreviewRowBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("111B2AD6"), 16.0f, HexColor("4C6E9CA8"), 1.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetStatusStripBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.006f, 0.014f, 0.04f, 0.92f), 8.0f, FLinearColor(0.3f, 0.88f, 0.96f, 0.72f), 1.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetCloseButtonBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.055f, 0.06f, 0.145f, 0.92f), 13.0f, FLinearColor(0.47f, 0.52f, 0.8f, 0.82f), 1.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetChoiceButtonNormalBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("111B30C2"), 6.0f, HexColor("425477AD"), 1.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetChoiceButtonSelectedBrush()
{
    // Keeps the radius and outline width of the normal brush, so selecting a choice changes its
    // colours but not its shape.
    static const FSlateRoundedBoxBrush Brush(HexColor("004D55E8"), 6.0f, HexColor("62EFE5FF"), 1.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetStepperBoxBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("121B33F0"), 9.0f, HexColor("455A7DB3"), 1.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetSliderTrackBrush()
{
    // Shares its radius of 4 with the fill brush, so the rounded ends of the two match.
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.12f, 0.17f, 0.25f, 0.94f), 4.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetSliderFillBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.2f, 0.95f, 0.9f, 0.98f), 4.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetToggleKnobBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.57f, 1.0f, 0.94f, 1.0f), 13.0f);
    return &Brush;
}

const FSlateBrush* UCorvaneUnitPlacementWidget::GetSectionDividerBrush()
{
    static const FSlateColorBrush Brush(FLinearColor(0.22f, 0.31f, 0.5f, 0.36f));
    return &Brush;
}

// --- brushes that follow the controller

const FSlateBrush* UCorvaneUnitPlacementWidget::GetPreviewToggleBrush(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // Both states use the same radius and outline width, so toggling the preview only recolours
    // the switch.
    static const FSlateRoundedBoxBrush On(FLinearColor(0.0f, 0.39f, 0.43f, 0.96f), 18.0f, FLinearColor(0.37f, 1.0f, 0.94f, 1.0f), 1.0f);
    static const FSlateRoundedBoxBrush Off(FLinearColor(0.055f, 0.07f, 0.12f, 0.96f), 18.0f, FLinearColor(0.28f, 0.34f, 0.49f, 0.78f), 1.0f);
    const ACorvanePlayerController* Controller = Owner.Get();
    // The null test belongs to the condition of the ?:, so a controller that no longer exists
    // shows the switch as off.
    return Controller && Controller->bUnitPlacementPreviewEnabled ? &On : &Off;
}

// Brush and text colour both ask IsChoiceSelected with the same arguments, so a button's
// background and label can't disagree about the selection.
const FSlateBrush* UCorvaneUnitPlacementWidget::GetChoiceButtonBrush(TWeakObjectPtr<ACorvanePlayerController> Owner, int32 Value, bool bFormation)
{
    return IsChoiceSelected(Owner, Value, bFormation) ? GetChoiceButtonSelectedBrush() : GetChoiceButtonNormalBrush();
}

FSlateColor UCorvaneUnitPlacementWidget::GetChoiceButtonTextColor(TWeakObjectPtr<ACorvanePlayerController> Owner, int32 Value, bool bFormation)
{
    return FSlateColor(IsChoiceSelected(Owner, Value, bFormation) ? CorvaneUnitPanel::AccentMint() : CorvaneUnitPanel::TextPrimary());
}

// --- widget styles

FScrollBarStyle UCorvaneUnitPlacementWidget::MakeUnitListScrollBarStyle()
{
    // The 20 unit image size matches the thickness of 20 set on the style below; change them
    // together.
    const FSlateRoundedBoxBrush Track(FLinearColor(0.05f, 0.10f, 0.17f, 0.90f), 10.0f, FLinearColor(0.18f, 0.28f, 0.42f, 0.48f), 1.0f, FVector2D(20.0, 20.0));
    // At 18 units wide the thumb leaves one unit of track on each side, and a radius of 9, half
    // the width, rounds its ends fully.
    const FSlateRoundedBoxBrush Thumb(FLinearColor(0.42f, 0.92f, 0.91f, 0.96f), 9.0f, FLinearColor(0.67f, 1.0f, 0.98f, 1.0f), 1.5f, FVector2D(18.0, 72.0));
    // Same size and radius as the normal thumb, so hovering brightens it without moving its edges.
    const FSlateRoundedBoxBrush HotThumb(FLinearColor(0.56f, 1.0f, 0.95f, 1.0f), 9.0f, FLinearColor(0.78f, 1.0f, 1.0f, 1.0f), 2.0f, FVector2D(18.0, 72.0));
    // Starting from the core style keeps its values for whatever is not overridden here.
    FScrollBarStyle Style = FCoreStyle::Get().GetWidgetStyle<FScrollBarStyle>("ScrollBar");
    Style.SetVerticalBackgroundImage(Track).SetVerticalTopSlotImage(Track).SetVerticalBottomSlotImage(Track);
    // Dragging uses the hovered look, so the thumb stays lit when the cursor slips off it during a
    // drag.
    Style.SetNormalThumbImage(Thumb).SetHoveredThumbImage(HotThumb).SetDraggedThumbImage(HotThumb).SetThickness(20.0f);
    return Style;
}

const FScrollBarStyle& UCorvaneUnitPlacementWidget::GetUnitListScrollBarStyle()
{
    // Being local to the function, the style is built on first use and not during static
    // initialisation, so FCoreStyle is not asked for before the program has started up.
    static const FScrollBarStyle Style = MakeUnitListScrollBarStyle();
    return Style;
}

FSliderStyle UCorvaneUnitPlacementWidget::MakeSliderStyle()
{
    // The bar is invisible: the panel draws its own track and fill under the slider.
    FSlateColorBrush Bar(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f));
    // A radius of 13 on a 26 unit square makes a circle, so radius and size have to change
    // together.
    const FSlateRoundedBoxBrush Thumb(FLinearColor(0.55f, 1.0f, 0.95f, 1.0f), 13.0f, FLinearColor(0.77f, 1.0f, 1.0f, 1.0f), 2.0f, FVector2D(26.0, 26.0));
    // Still a circle, 15 on 30, that grows by two units on each side when hovered.
    const FSlateRoundedBoxBrush HotThumb(FLinearColor(0.68f, 1.0f, 0.97f, 1.0f), 15.0f, FLinearColor(0.82f, 1.0f, 1.0f, 1.0f), 3.0f, FVector2D(30.0, 30.0));
    FSliderStyle Style = FCoreStyle::Get().GetWidgetStyle<FSliderStyle>("Slider");
    Style.SetNormalBarImage(Bar).SetHoveredBarImage(Bar).SetDisabledBarImage(Bar);
    // A disabled slider keeps the normal thumb, so the thumb alone does not show that it is
    // disabled.
    Style.SetNormalThumbImage(Thumb).SetDisabledThumbImage(Thumb).SetHoveredThumbImage(HotThumb).SetBarThickness(0.0f);
    return Style;
}

const FSliderStyle& UCorvaneUnitPlacementWidget::GetSliderStyle()
{
    static const FSliderStyle Style = MakeSliderStyle();
    return Style;
}

const FButtonStyle& UCorvaneUnitPlacementWidget::GetPlaceButtonStyle()
{
    // The lambda runs once, in the initialiser, which lets the style be assembled step by step and
    // still be const afterwards.
    static const FButtonStyle Style = [] {
        FButtonStyle Built = FCoreStyle::Get().GetWidgetStyle<FButtonStyle>("Button");
        // The three states share a radius of 17 and differ in colour and outline width: 1.8 at
        // rest, 2.2 hovered, 1.4 pressed.
        Built.SetNormal(FSlateRoundedBoxBrush(FLinearColor(0.07f, 0.38f, 0.52f, 0.96f), 17.0f, FLinearColor(0.64f, 1.0f, 0.94f, 1.0f), 1.8f));
        Built.SetHovered(FSlateRoundedBoxBrush(FLinearColor(0.09f, 0.48f, 0.58f, 1.0f), 17.0f, FLinearColor(0.76f, 1.0f, 0.96f, 1.0f), 2.2f));
        Built.SetPressed(FSlateRoundedBoxBrush(FLinearColor(0.045f, 0.31f, 0.40f, 1.0f), 17.0f, FLinearColor(0.48f, 0.86f, 0.84f, 0.92f), 1.4f));
        // The two units of top padding push the label down while the button is held, which gives
        // the press its movement.
        Built.SetNormalPadding(FMargin(0.0f)).SetPressedPadding(FMargin(0.0f, 2.0f, 0.0f, 0.0f));
        return Built;
    }();
    return Style;
}
