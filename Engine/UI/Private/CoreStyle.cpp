/*
 * Supplies the built-in brushes, widget styles and default font from values fixed in code. Each
 * Make function fills one style; a GetWidgetStyle specialization keeps the result in a
 * function-local static and picks it by name. References and pointers handed out therefore stay
 * valid until the statics are destroyed at exit, and callers must not free them. An unlisted style
 * or brush name ends in UnknownStyle, while an unlisted typeface falls back to Regular.
 */
#include "UI/CoreStyle.h"

#include "UILog.h"

namespace
{
const FLinearColor ButtonFill(0.08f, 0.1f, 0.13f, 1.0f);
const FLinearColor ButtonOutline(0.3f, 0.35f, 0.42f, 1.0f);
// Shared by the button, slider, check box and text box styles, so a change here recolours all
// four.
const FLinearColor Accent(0.35f, 0.75f, 0.95f, 1.0f);

FButtonStyle MakeButtonStyle()
{
    FButtonStyle Style;
    Style.Normal = FSlateRoundedBoxBrush(ButtonFill, 4.0f, ButtonOutline, 1.0f);
    Style.Hovered = FSlateRoundedBoxBrush(FLinearColor(0.12f, 0.15f, 0.2f, 1.0f), 4.0f, Accent, 1.0f);
    Style.Pressed = FSlateRoundedBoxBrush(FLinearColor(0.05f, 0.06f, 0.08f, 1.0f), 4.0f, Accent, 1.0f);
    Style.Disabled = FSlateRoundedBoxBrush(FLinearColor(0.08f, 0.08f, 0.08f, 0.6f), 4.0f, ButtonOutline, 1.0f);
    Style.NormalPadding = FMargin(4.0f, 2.0f, 4.0f, 2.0f);
    // The top grows from 2 to 3 and the bottom shrinks from 2 to 1. The sum stays 4, so pressed
    // content moves down by one unit without the button changing size.
    Style.PressedPadding = FMargin(4.0f, 3.0f, 4.0f, 1.0f);
    return Style;
}

FButtonStyle MakeNoBorderStyle()
{
    FButtonStyle Style;
    // All four states get the same empty brush; the paddings are left at FButtonStyle's defaults.
    Style.Normal = Style.Hovered = Style.Pressed = Style.Disabled = FSlateNoResource();
    return Style;
}

FSliderStyle MakeSliderStyle()
{
    FSliderStyle Style;
    Style.NormalBarImage = Style.HoveredBarImage = FSlateColorBrush(FLinearColor::White);
    Style.DisabledBarImage = FSlateColorBrush(FLinearColor(0.4f, 0.4f, 0.4f, 1.0f));
    // The disabled thumb looks like the normal one, so the grey bar alone shows that a slider is
    // disabled.
    Style.NormalThumbImage = Style.DisabledThumbImage = FSlateRoundedBoxBrush(FLinearColor::White, 4.0f, FLinearColor::Transparent, 0.0f, FVector2D(8.0, 14.0));
    Style.HoveredThumbImage = FSlateRoundedBoxBrush(Accent, 4.0f, FLinearColor::Transparent, 0.0f, FVector2D(8.0, 14.0));
    Style.BarThickness = 2.0f;
    return Style;
}

FScrollBarStyle MakeScrollBarStyle()
{
    FScrollBarStyle Style;
    Style.HorizontalBackgroundImage = Style.VerticalBackgroundImage = FSlateRoundedBoxBrush(FLinearColor(0.0f, 0.0f, 0.0f, 0.25f), 4.0f);
    // The slots draw nothing, which leaves the background and the thumb as the visible parts.
    Style.VerticalTopSlotImage = Style.VerticalBottomSlotImage = FSlateNoResource();
    Style.HorizontalTopSlotImage = Style.HorizontalBottomSlotImage = FSlateNoResource();
    Style.NormalThumbImage = FSlateRoundedBoxBrush(FLinearColor(0.6f, 0.6f, 0.65f, 0.8f), 4.0f);
    // Dragging shares the hovered look, so the thumb does not dim if the pointer slips off it
    // during a drag.
    Style.HoveredThumbImage = Style.DraggedThumbImage = FSlateRoundedBoxBrush(FLinearColor(0.8f, 0.8f, 0.85f, 1.0f), 4.0f);
    Style.Thickness = 8.0f;
    return Style;
}

FCheckBoxStyle MakeCheckBoxStyle()
{
    FCheckBoxStyle Style;
    Style.BackgroundImage = FSlateRoundedBoxBrush(ButtonFill, 3.0f, ButtonOutline, 1.0f);
    // Unchecked adds nothing over the background box; the mark appears only with the checked
    // images.
    Style.UncheckedImage = Style.UncheckedHoveredImage = FSlateNoResource();
    Style.CheckedImage = Style.CheckedHoveredImage = FSlateRoundedBoxBrush(Accent, 2.0f);
    return Style;
}

FEditableTextBoxStyle MakeEditableTextBoxStyle()
{
    FEditableTextBoxStyle Style;
    Style.BackgroundImageNormal = FSlateRoundedBoxBrush(FLinearColor(0.04f, 0.05f, 0.07f, 0.95f), 4.0f, ButtonOutline, 1.0f);
    Style.BackgroundImageHovered = FSlateRoundedBoxBrush(FLinearColor(0.05f, 0.06f, 0.09f, 0.95f), 4.0f, Accent, 1.0f);
    // Focus differs from hover by full opacity and a thicker outline, 1.5 instead of 1.
    Style.BackgroundImageFocused = FSlateRoundedBoxBrush(FLinearColor(0.05f, 0.06f, 0.09f, 1.0f), 4.0f, Accent, 1.5f);
    Style.TextStyle.Font = FCoreStyle::GetDefaultFontStyle("Regular", 10.0f);
    return Style;
}

// Being noreturn lets the lookups below end on this call without returning a value. The
// unreachable marker relies on checkf(false) not coming back, so the check must stay fatal.
[[noreturn]] void UnknownStyle(const char* Kind, FName Name)
{
    checkf(false, "FCoreStyle has no %s named %s", Kind, Name.ToString().ToUtf8().c_str());
    __builtin_unreachable();
}
} // namespace

FCoreStyle::FCoreStyle() = default;

const FCoreStyle& FCoreStyle::Get()
{
    // Built on the first call; the language guarantees that one thread does this while others
    // wait.
    static const FCoreStyle Style;
    return Style;
}

FSlateFontInfo FCoreStyle::GetDefaultFontStyle(FName Typeface, float Size)
{
    // Only the two names are accepted. Asking for "Light" at size 12 logs a warning and yields
    // Regular at size 12, so a wrong typeface costs the look and not the run.
    if (Typeface != FName("Regular") && Typeface != FName("Bold"))
    {
        VASTREL_LOG(LogUI, Warning, "The default font has no typeface %s; using Regular", Typeface);
        Typeface = FName("Regular");
    }
    return FSlateFontInfo(Typeface, Size);
}

const FSlateBrush* FCoreStyle::GetBrush(FName Name) const
{
    // Static because their addresses are returned: repeated lookups of one name give the same
    // pointer, and the result is never null.
    static const FSlateColorBrush White(FLinearColor::White);
    static const FSlateNoResource None;
    static const FSlateRoundedBoxBrush WhiteBox(FLinearColor::White, 0.0f);
    if (Name == FName("WhiteBrush")) return &White;
    if (Name == FName("NoBorder")) return &None;
    if (Name == FName("GenericWhiteBox")) return &WhiteBox;
    UnknownStyle("brush", Name);
}

template <> const FButtonStyle& FCoreStyle::GetWidgetStyle<FButtonStyle>(FName Name) const
{
    // The first call builds both styles, whichever name is asked for; later calls only compare
    // names.
    static const FButtonStyle Button = MakeButtonStyle();
    static const FButtonStyle NoBorder = MakeNoBorderStyle();
    if (Name == FName("Button")) return Button;
    if (Name == FName("NoBorder")) return NoBorder;
    UnknownStyle("button style", Name);
}

template <> const FSliderStyle& FCoreStyle::GetWidgetStyle<FSliderStyle>(FName Name) const
{
    static const FSliderStyle Slider = MakeSliderStyle();
    if (Name == FName("Slider")) return Slider;
    UnknownStyle("slider style", Name);
}

template <> const FScrollBarStyle& FCoreStyle::GetWidgetStyle<FScrollBarStyle>(FName Name) const
{
    static const FScrollBarStyle ScrollBar = MakeScrollBarStyle();
    if (Name == FName("ScrollBar")) return ScrollBar;
    UnknownStyle("scroll bar style", Name);
}

template <> const FCheckBoxStyle& FCoreStyle::GetWidgetStyle<FCheckBoxStyle>(FName Name) const
{
    static const FCheckBoxStyle CheckBox = MakeCheckBoxStyle();
    if (Name == FName("CheckBox")) return CheckBox;
    UnknownStyle("check box style", Name);
}

template <> const FEditableTextBoxStyle& FCoreStyle::GetWidgetStyle<FEditableTextBoxStyle>(FName Name) const
{
    static const FEditableTextBoxStyle TextBox = MakeEditableTextBoxStyle();
    if (Name == FName("NormalEditableTextBox")) return TextBox;
    UnknownStyle("editable text box style", Name);
}

template <> const FTextBlockStyle& FCoreStyle::GetWidgetStyle<FTextBlockStyle>(FName Name) const
{
    // Uses the same font and size as the editable text box style, so plain and editable text match
    // by default. Change both together to keep that.
    static const FTextBlockStyle Text = FTextBlockStyle().SetFont(GetDefaultFontStyle("Regular", 10.0f));
    if (Name == FName("NormalText")) return Text;
    UnknownStyle("text style", Name);
}
