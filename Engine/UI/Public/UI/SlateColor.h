// FSlateColor: a colour given outright ("specified"), or the foreground colour its widget inherits.
#pragma once

#include "Core/Math/LinearColor.h"

class FSlateColor
{
public:
    FSlateColor() = default;
    FSlateColor(const FLinearColor& InColor) : Color(InColor), bUseForeground(false) {}
    FSlateColor(const FColor& InColor) : FSlateColor(FLinearColor(InColor)) {}
    static FSlateColor UseForeground() { return FSlateColor(); }

    bool IsColorSpecified() const { return !bUseForeground; }
    const FLinearColor& GetSpecifiedColor() const { return Color; }
    // The colour itself, or Foreground when this colour follows the foreground.
    const FLinearColor& GetColor(const FLinearColor& Foreground) const { return bUseForeground ? Foreground : Color; }
    bool operator==(const FSlateColor&) const = default;

private:
    FLinearColor Color = FLinearColor::White;
    bool bUseForeground = true;
};
