// What one input event carries to APlayerController::InputKey: the key, what happened to it, an amount and the
// modifier keys the platform saw held.
//
// Events from the platform: a key or button going down is IE_Pressed, its auto-repeat IE_Repeat (never a
// second IE_Pressed), going up IE_Released. The second click of a double click is IE_Pressed followed by
// IE_DoubleClick, so press bindings see every click. Mouse axes (MouseX, MouseY, MouseWheelAxis) come as IE_Axis
// with the movement in Amount; a wheel notch is also MouseScrollUp or MouseScrollDown pressed then released.
#pragma once

#include "Input/Key.h"

enum EInputEvent : uint8
{
    IE_Pressed,
    IE_Released,
    IE_Repeat,
    IE_DoubleClick,
    IE_Axis
};

const char* LexToString(EInputEvent Event);

struct FModifierKeysState
{
    bool bLeftShift = false;
    bool bRightShift = false;
    bool bLeftControl = false;
    bool bRightControl = false;
    bool bLeftAlt = false;
    bool bRightAlt = false;

    bool IsShiftDown() const { return bLeftShift || bRightShift; }
    bool IsControlDown() const { return bLeftControl || bRightControl; }
    bool IsAltDown() const { return bLeftAlt || bRightAlt; }
    // Held in either state.
    FModifierKeysState Union(const FModifierKeysState& Other) const;
    bool operator==(const FModifierKeysState&) const = default;
};

struct FInputKeyEventArgs
{
    FKey Key;
    EInputEvent Event = IE_Pressed;
    // 1 for a button event; the movement for IE_Axis (pixels for MouseX/MouseY, notches for the wheel).
    float Amount = 1.0f;
    FModifierKeysState Modifiers;
    bool bIsGamepad = false;

    FInputKeyEventArgs() = default;
    FInputKeyEventArgs(const FKey& InKey, EInputEvent InEvent, float InAmount = 1.0f, const FModifierKeysState& InModifiers = {})
        : Key(InKey), Event(InEvent), Amount(InAmount), Modifiers(InModifiers) {}
};
