/*
 * Supplies the inventory panel's colours, box brushes, button style and fonts through plain
 * functions. Colours and brushes sit in function-local statics, so they are made on the first call
 * and what is returned stays valid until the process ends. That matters for the brushes, because
 * Slate widgets keep the pointer and not a copy. Teal feeds several outlines, so changing it also
 * changes the hovered card, the status strip and the add button.
 */
#include "Creation/CorvaneInventoryPanelStyle.h"

#include "Core/Math/Color.h"
#include "UI/CoreStyle.h"
#include "UI/SlateBrush.h"
#include "UI/WidgetStyles.h"

namespace CorvaneInventoryPanel
{
namespace
{
// The string needs all eight digits, alpha last. FromSRGBColor converts red, green and blue to
// linear values but just scales alpha: F8 is 248, which gives 248 / 255, about 0.97.
FLinearColor Hex(const char* Value) { return FLinearColor::FromSRGBColor(FColor::FromHex(FString(Value))); }

} // namespace

const FLinearColor& TextPrimary()
{
    // Built at the first call rather than at program start, so a static in another source file can
    // use it without depending on initialisation order.
    static const FLinearColor Color = Hex("F4F2EDFF");
    return Color;
}
const FLinearColor& TextSecondary()
{
    static const FLinearColor Color = Hex("AAB2BEFF");
    return Color;
}
const FLinearColor& Teal()
{
    static const FLinearColor Color = Hex("75E6DAFF");
    return Color;
}
const FLinearColor& Accent()
{
    static const FLinearColor Color = Hex("F0BC6EFF");
    return Color;
}

// Expands to one function with its own static brush. The commas inside FVector4(...) and Hex(...)
// are protected by their parentheses, so they do not split the macro's arguments. A new brush
// needs a line here and a declaration in the header.
#define CORVANE_INVENTORY_BRUSH(Name, Fill, Radius, Outline, Width) \
    const FSlateBrush* Name()                                        \
    {                                                                \
        static const FSlateRoundedBoxBrush Brush(Fill, Radius, Outline, Width); \
        return &Brush;                                               \
    }

// The four radii run clockwise from the top left. The badge brush uses 13, 13, 0, 0 to round its
// top corners and stay square where it meets the card's title row.
CORVANE_INVENTORY_BRUSH(PanelBodyBrush, Hex("09111FF8"), FVector4(28.0, 28.0, 28.0, 28.0), Hex("D0AE79D0"), 1.5f)
CORVANE_INVENTORY_BRUSH(PanelGlowBrush, FLinearColor(0.08f, 0.045f, 0.015f, 0.24f), FVector4(30.0, 30.0, 30.0, 30.0), FLinearColor(0.94f, 0.62f, 0.22f, 0.33f), 7.0f)
CORVANE_INVENTORY_BRUSH(PanelShadowBrush, FLinearColor(0.0f, 0.0f, 0.0f, 0.64f), FVector4(34.0, 34.0, 34.0, 34.0), FLinearColor::Transparent, 0.0f)
CORVANE_INVENTORY_BRUSH(SectionBrush, Hex("111B2BE8"), FVector4(16.0, 16.0, 16.0, 16.0), Hex("52647FA8"), 1.0f)
CORVANE_INVENTORY_BRUSH(CloseButtonBrush, Hex("2D3144E8"), FVector4(10.0, 10.0, 10.0, 10.0), Hex("A9B1C5B8"), 1.0f)
CORVANE_INVENTORY_BRUSH(CardBrush, Hex("0D1728F2"), FVector4(15.0, 15.0, 15.0, 15.0), Hex("596B87B5"), 1.0f)
CORVANE_INVENTORY_BRUSH(CardHoveredBrush, Hex("14263AF8"), FVector4(15.0, 15.0, 15.0, 15.0), Teal(), 2.0f)
CORVANE_INVENTORY_BRUSH(CardBadgeBrush, Hex("152A3DDD"), FVector4(13.0, 13.0, 0.0, 0.0), FLinearColor::Transparent, 0.0f)
CORVANE_INVENTORY_BRUSH(EmptyCardBrush, Hex("0C1524B8"), FVector4(16.0, 16.0, 16.0, 16.0), Hex("45577190"), 1.0f)
CORVANE_INVENTORY_BRUSH(StatusBrush, Hex("0B1A28F2"), FVector4(12.0, 12.0, 12.0, 12.0), Teal(), 1.2f)
#undef CORVANE_INVENTORY_BRUSH

const FButtonStyle& AddButtonStyle()
{
    // The disabled face repeats the normal one, so the add button's box looks the same while an
    // import keeps it disabled.
    static const FButtonStyle Style = FButtonStyle()
                                          .SetNormal(FSlateRoundedBoxBrush(Hex("113442F2"), 14.0f, Teal(), 1.4f))
                                          .SetHovered(FSlateRoundedBoxBrush(Hex("155263FA"), 14.0f, Hex("A4FFF4FF"), 1.8f))
                                          .SetPressed(FSlateRoundedBoxBrush(Hex("0B2634FF"), 14.0f, Teal(), 1.2f))
                                          .SetDisabled(FSlateRoundedBoxBrush(Hex("113442F2"), 14.0f, Teal(), 1.4f))
                                          .SetNormalPadding(FMargin(0.0f))
                                          .SetPressedPadding(FMargin(1.0f, 1.0f, 0.0f, 0.0f));
    return Style;
}

// Returned by value and built anew on each call, unlike the brushes, so a caller may change its
// copy.
FSlateFontInfo Regular(float Points) { return FCoreStyle::GetDefaultFontStyle(FName("Regular"), Points); }
FSlateFontInfo Bold(float Points) { return FCoreStyle::GetDefaultFontStyle(FName("Bold"), Points); }
} // namespace CorvaneInventoryPanel
