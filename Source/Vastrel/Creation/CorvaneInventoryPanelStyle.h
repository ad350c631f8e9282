// The inventory panel's palette and brushes, shared by the panel, its cards and the drag decorator. Colours are
// sRGB RRGGBBAA strings decoded once; every brush is built on first use and kept for the process.
#pragma once

#include "Core/Math/LinearColor.h"
#include "UI/FontInfo.h"

struct FButtonStyle;
struct FSlateBrush;

namespace CorvaneInventoryPanel
{
const FLinearColor& TextPrimary();
const FLinearColor& TextSecondary();
const FLinearColor& Teal();
const FLinearColor& Accent();

const FSlateBrush* PanelBodyBrush();
const FSlateBrush* PanelGlowBrush();
const FSlateBrush* PanelShadowBrush();
const FSlateBrush* SectionBrush();
const FSlateBrush* CloseButtonBrush();
const FSlateBrush* CardBrush();
// Also the drag decorator's.
const FSlateBrush* CardHoveredBrush();
const FSlateBrush* CardBadgeBrush();
const FSlateBrush* EmptyCardBrush();
const FSlateBrush* StatusBrush();
// Normal, hovered and pressed faces; the content moves 1 unit right and down while pressed.
const FButtonStyle& AddButtonStyle();

FSlateFontInfo Regular(float Points);
FSlateFontInfo Bold(float Points);
} // namespace CorvaneInventoryPanel
