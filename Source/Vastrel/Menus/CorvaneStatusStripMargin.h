// Where the panels' status strips stand at the bottom centre of the screen. The quick-access toast takes the same
// place, so while it shows a strip stands just above it instead of under it; otherwise 34 above the bottom edge.
#pragma once

#include "Object/ObjectPtr.h"
#include "UI/Attribute.h"
#include "UI/Margin.h"

class ACorvanePlayerController;

namespace CorvaneStatusStrip
{
constexpr float BottomMargin = 34.0f;
// Between the toast's top and a strip's bottom.
constexpr float GapAboveToast = 12.0f;

// A strip's slot margin, Horizontal on either side; re-read every frame. The panels paint after the quick-access
// bar, so the toast's size is the one of the same frame.
TAttribute<FMargin> MarginAtBottomCentre(TWeakObjectPtr<ACorvanePlayerController> Owner, float Horizontal);
} // namespace CorvaneStatusStrip
