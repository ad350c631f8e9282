// FToolTipPresenter: shows the tool tip of the deepest hovered widget that has one, once the pointer has rested
// on it for ShowDelaySeconds, next to the cursor and inside the viewport. A press, a capture or a drag hides it
// until the pointer moves on to another widget.
#pragma once

#include "Core/Math/Vector2D.h"
#include "Core/Templates.h"

class FGeometry;
class FPaintArgs;
class SBorder;
class STextBlock;
class SWidget;

class FToolTipPresenter
{
public:
    static constexpr float ShowDelaySeconds = 0.5f;

    FToolTipPresenter();

    // After the layers are painted, once a frame; Root is the whole viewport layer, Args paint for no input.
    void Paint(FPaintArgs& Args, const FGeometry& Root, float Scale, float DeltaSeconds);
    // The text on screen this frame; empty when no tool tip shows.
    FString GetShownText() const;

private:
    bool IsPointerBusy() const;

    TWeakPtr<SWidget> Owner;
    float RestSeconds = 0.0f;
    bool bSuppressed = false;
    bool bShown = false;
    TSharedPtr<SBorder> Box;
    TSharedPtr<STextBlock> Label;
};
