// FCoreStyle: the engine's default look. Named brushes: "WhiteBrush" (solid white), "NoBorder" (nothing),
// "GenericWhiteBox". Widget styles by name: FButtonStyle "Button" and "NoBorder" (draws nothing, no
// padding), FSliderStyle "Slider", FScrollBarStyle "ScrollBar", FCheckBoxStyle "CheckBox",
// FEditableTextBoxStyle "NormalEditableTextBox", FTextBlockStyle "NormalText". An unknown name is misuse.
#pragma once

#include "UI/WidgetStyles.h"

class FCoreStyle
{
public:
    static const FCoreStyle& Get();
    // The default font's face at a point size (see FSlateFontInfo).
    static FSlateFontInfo GetDefaultFontStyle(FName Typeface, float Size);

    const FSlateBrush* GetBrush(FName Name) const;
    template <typename StyleType> const StyleType& GetWidgetStyle(FName Name) const;

private:
    FCoreStyle();
};

template <> const FButtonStyle& FCoreStyle::GetWidgetStyle<FButtonStyle>(FName Name) const;
template <> const FSliderStyle& FCoreStyle::GetWidgetStyle<FSliderStyle>(FName Name) const;
template <> const FScrollBarStyle& FCoreStyle::GetWidgetStyle<FScrollBarStyle>(FName Name) const;
template <> const FCheckBoxStyle& FCoreStyle::GetWidgetStyle<FCheckBoxStyle>(FName Name) const;
template <> const FEditableTextBoxStyle& FCoreStyle::GetWidgetStyle<FEditableTextBoxStyle>(FName Name) const;
template <> const FTextBlockStyle& FCoreStyle::GetWidgetStyle<FTextBlockStyle>(FName Name) const;
