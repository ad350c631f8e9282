// IViewportInputTarget: the game side of the viewport, normally the local player controller (see the
// Framework module's player viewport connection). The viewport gives widgets the first say and passes on
// what they leave, as its input policy allows.
#pragma once

#include "Core/Math/IntPoint.h"
#include "Core/Math/Vector.h"
#include "Core/Math/Vector2D.h"
#include "Input/InputKeyEventArgs.h"

// How input is shared between widgets and the game (from the controller's input mode and cursor flags).
struct FViewportInputPolicy
{
    // False in UI-only mode: the game gets nothing.
    bool bGameReceivesInput = true;
    // False in game-only mode: keys and text skip the widgets.
    bool bWidgetsReceiveKeys = true;
    // The cursor shows; widgets get pointer events only then.
    bool bShowMouseCursor = true;
    bool bEnableClickEvents = false;
    bool bEnableMouseOverEvents = false;
    bool operator==(const FViewportInputPolicy&) const = default;
};

class IViewportInputTarget
{
public:
    virtual ~IViewportInputTarget() = default;

    // --- what the widgets left (true when the game used it)
    virtual bool InputKey(const FInputKeyEventArgs& Args) = 0;
    // Position in viewport pixels, delta as on screen (Y down).
    virtual void InputMouseMoved(const FVector2D& Position, const FVector2D& ScreenDelta) = 0;
    // Where the pointer is, on every move and before the widgets see it, whoever then takes the move: the game's
    // mouse position always follows the pointer, though it sees no movement while widgets take it.
    virtual void InputMousePosition(const FVector2D& Position) {}
    // Notches, positive away from the user.
    virtual void InputMouseWheel(float Delta) = 0;

    // --- sharing and the world
    virtual FViewportInputPolicy GetInputPolicy() const = 0;
    // False when the point is behind the view.
    virtual bool ProjectWorldToScreen(const FVector& WorldLocation, FVector2D& OutPixels) const { return false; }
    virtual void OnViewportResized(const FIntPoint& SizePixels) {}
};
