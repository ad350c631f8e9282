// The selection rectangle.

#include "Units/CorvaneSelectionHUD.h"

#include "Frame/CorvanePlayerController.h"

#include <algorithm>

namespace
{
// Asks the owning player controller for two opposite corners each time the HUD draws and, when it
// supplies them, fills the rectangle between them and strokes its four edges on top.
const FLinearColor MarqueeFill(0.04f, 0.72f, 1.0f, 0.1f);
const FLinearColor MarqueeFrame(0.15f, 0.9f, 1.0f, 0.95f);
constexpr float MarqueeFrameThickness = 2.0f;
} // namespace

void ACorvaneSelectionHUD::DrawHUD()
{
    Super::DrawHUD();
    const ACorvanePlayerController* Controller = Cast<ACorvanePlayerController>(GetOwningPlayerController());
    FVector2D CornerA;
    FVector2D CornerB;
    if (!Controller || !Controller->GetSelectionMarquee(CornerA, CornerB)) return;
    // The corners can come in either order, so each axis is sorted: (300, 50) and (100, 200) give
    // a minimum of (100, 50) and a size of 200 x 150. Unsorted, the size could turn negative.
    const float MinX = static_cast<float>(std::min(CornerA.X, CornerB.X));
    const float MinY = static_cast<float>(std::min(CornerA.Y, CornerB.Y));
    const float MaxX = static_cast<float>(std::max(CornerA.X, CornerB.X));
    const float MaxY = static_cast<float>(std::max(CornerA.Y, CornerB.Y));
    DrawRect(MarqueeFill, MinX, MinY, MaxX - MinX, MaxY - MinY);
    DrawLine(MinX, MinY, MaxX, MinY, MarqueeFrame, MarqueeFrameThickness);
    DrawLine(MaxX, MinY, MaxX, MaxY, MarqueeFrame, MarqueeFrameThickness);
    DrawLine(MaxX, MaxY, MinX, MaxY, MarqueeFrame, MarqueeFrameThickness);
    DrawLine(MinX, MaxY, MinX, MinY, MarqueeFrame, MarqueeFrameThickness);
}
