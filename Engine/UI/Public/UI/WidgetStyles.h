// Widget styles: the brushes, colours and fonts a widget kind draws with. Each starts from the engine's
// defaults (FCoreStyle) and the game overrides members.
#pragma once

#include "Core/Math/Vector2D.h"
#include "UI/FontInfo.h"
#include "UI/SlateBrush.h"

// Each setter copies its argument into the member and returns the style itself, so one expression
// can build a whole style: FTextBlockStyle().SetFont(Font).SetShadowOffset(Offset). Changing the
// argument afterwards does not change the style.
struct FTextBlockStyle
{
    FSlateFontInfo Font;
    FSlateColor ColorAndOpacity = FSlateColor(FLinearColor::White);
    // A shadow needs both this offset and a colour: with the default transparent
    // ShadowColorAndOpacity, an offset alone shows nothing.
    FVector2D ShadowOffset = FVector2D::ZeroVector;
    FLinearColor ShadowColorAndOpacity = FLinearColor::Transparent;

    FTextBlockStyle& SetFont(const FSlateFontInfo& InFont) { Font = InFont; return *this; }
    FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColor) { ColorAndOpacity = InColor; return *this; }
    FTextBlockStyle& SetShadowOffset(const FVector2D& InOffset) { ShadowOffset = InOffset; return *this; }
    FTextBlockStyle& SetShadowColorAndOpacity(const FLinearColor& InColor) { ShadowColorAndOpacity = InColor; return *this; }
};

// One brush per button state. The states are independent, so overriding Normal leaves the other
// three as they were.
struct FButtonStyle
{
    FSlateBrush Normal;
    FSlateBrush Hovered;
    FSlateBrush Pressed;
    FSlateBrush Disabled;
    // Space around the content while not pressed, and while pressed (content shifts by the difference).
    FMargin NormalPadding;
    // Keep the sums equal to the normal padding if the button must not change size. For example,
    // top 4 and bottom 4 going to top 5 and bottom 3 still adds up to 8, and the content moves
    // down by 1.
    FMargin PressedPadding;

    FButtonStyle& SetNormal(const FSlateBrush& Brush) { Normal = Brush; return *this; }
    FButtonStyle& SetHovered(const FSlateBrush& Brush) { Hovered = Brush; return *this; }
    FButtonStyle& SetPressed(const FSlateBrush& Brush) { Pressed = Brush; return *this; }
    FButtonStyle& SetDisabled(const FSlateBrush& Brush) { Disabled = Brush; return *this; }
    FButtonStyle& SetNormalPadding(const FMargin& Padding) { NormalPadding = Padding; return *this; }
    FButtonStyle& SetPressedPadding(const FMargin& Padding) { PressedPadding = Padding; return *this; }
};

// Bar and thumb have separate brushes for the same three states, so a new look for one state
// usually means setting a pair.
struct FSliderStyle
{
    FSlateBrush NormalBarImage;
    FSlateBrush HoveredBarImage;
    FSlateBrush DisabledBarImage;
    FSlateBrush NormalThumbImage;
    FSlateBrush HoveredThumbImage;
    FSlateBrush DisabledThumbImage;
    float BarThickness = 2.0f;

    FSliderStyle& SetNormalBarImage(const FSlateBrush& Brush) { NormalBarImage = Brush; return *this; }
    FSliderStyle& SetHoveredBarImage(const FSlateBrush& Brush) { HoveredBarImage = Brush; return *this; }
    FSliderStyle& SetDisabledBarImage(const FSlateBrush& Brush) { DisabledBarImage = Brush; return *this; }
    FSliderStyle& SetNormalThumbImage(const FSlateBrush& Brush) { NormalThumbImage = Brush; return *this; }
    FSliderStyle& SetHoveredThumbImage(const FSlateBrush& Brush) { HoveredThumbImage = Brush; return *this; }
    FSliderStyle& SetDisabledThumbImage(const FSlateBrush& Brush) { DisabledThumbImage = Brush; return *this; }
    // The thickness is stored as given, with no range check.
    FSliderStyle& SetBarThickness(float Thickness) { BarThickness = Thickness; return *this; }
};

// The chained setters cover the vertical images, the thumb and the thickness; the horizontal
// images are assigned directly to the members.
struct FScrollBarStyle
{
    FSlateBrush HorizontalBackgroundImage;
    FSlateBrush VerticalBackgroundImage;
    FSlateBrush VerticalTopSlotImage;
    FSlateBrush VerticalBottomSlotImage;
    FSlateBrush HorizontalTopSlotImage;
    FSlateBrush HorizontalBottomSlotImage;
    FSlateBrush NormalThumbImage;
    FSlateBrush HoveredThumbImage;
    FSlateBrush DraggedThumbImage;
    float Thickness = 8.0f;

    FScrollBarStyle& SetVerticalBackgroundImage(const FSlateBrush& Brush) { VerticalBackgroundImage = Brush; return *this; }
    FScrollBarStyle& SetVerticalTopSlotImage(const FSlateBrush& Brush) { VerticalTopSlotImage = Brush; return *this; }
    FScrollBarStyle& SetVerticalBottomSlotImage(const FSlateBrush& Brush) { VerticalBottomSlotImage = Brush; return *this; }
    FScrollBarStyle& SetNormalThumbImage(const FSlateBrush& Brush) { NormalThumbImage = Brush; return *this; }
    FScrollBarStyle& SetHoveredThumbImage(const FSlateBrush& Brush) { HoveredThumbImage = Brush; return *this; }
    FScrollBarStyle& SetDraggedThumbImage(const FSlateBrush& Brush) { DraggedThumbImage = Brush; return *this; }
    FScrollBarStyle& SetThickness(float InThickness) { Thickness = InThickness; return *this; }
};

// There are no setters here, so members are assigned directly. Hovering has its own image for each
// checked state, so a changed hover look needs both.
struct FCheckBoxStyle
{
    FSlateBrush UncheckedImage;
    FSlateBrush UncheckedHoveredImage;
    FSlateBrush CheckedImage;
    FSlateBrush CheckedHoveredImage;
    FSlateBrush BackgroundImage;
    FVector2D BoxSize = FVector2D(18.0, 18.0);
};

struct FEditableTextBoxStyle
{
    FSlateBrush BackgroundImageNormal;
    FSlateBrush BackgroundImageHovered;
    FSlateBrush BackgroundImageFocused;
    // This is a nested style with its own setters. They return the FTextBlockStyle, so a chain
    // begun on it cannot continue with members of the box.
    FTextBlockStyle TextStyle;
    FSlateColor HintColor = FSlateColor(FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
    FLinearColor CaretColor = FLinearColor::White;
    // An alpha of 0.6 lets what lies behind show through: blended over white, red becomes 0.2 *
    // 0.6 + 1.0 * 0.4 = 0.52.
    FLinearColor SelectionColor = FLinearColor(0.2f, 0.45f, 0.9f, 0.6f);
    // The two values are horizontal and vertical: 8 on the left and right, 4 at the top and
    // bottom, so 16 is added to the width and 8 to the height.
    FMargin Padding = FMargin(8.0f, 4.0f);
};
