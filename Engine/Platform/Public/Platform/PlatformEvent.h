// FPlatformEvent: one event of the window, translated to engine types (keys as FKey through FKeyCodeMap, text
// as FString, positions in window pixels with Y down). The frame loop routes them to widgets and input.
#pragma once

#include "Core/Math/IntPoint.h"
#include "Core/Math/Vector2D.h"
#include "Core/String.h"
#include "Input/InputKeyEventArgs.h"
#include "Input/Key.h"

enum class EPlatformEventKind : uint8
{
    Quit,
    WindowResized,
    FocusLost,
    FocusGained,
    KeyDown,
    KeyUp,
    // Committed text (after the input method, e.g. a finished Hangul syllable).
    TextInput,
    // Text the input method is still composing; empty when the composition ended.
    TextComposition,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
};

struct FPlatformEvent
{
    EPlatformEventKind Kind = EPlatformEventKind::Quit;
    // KeyDown/KeyUp/MouseButton*.
    FKey Key;
    // KeyDown: the system's auto-repeat, never a new press.
    bool bRepeat = false;
    // MouseButtonDown: the second press of a double click.
    bool bDoubleClick = false;
    FModifierKeysState Modifiers;
    // Mouse events: cursor position; MouseMove: the move (Y down).
    FVector2D Position = FVector2D::ZeroVector;
    FVector2D Delta = FVector2D::ZeroVector;
    // MouseWheel: notches, positive away from the user.
    float WheelDelta = 0.0f;
    FString Text;
    // WindowResized: the new drawable size.
    FIntPoint Size = FIntPoint::ZeroValue;
};
