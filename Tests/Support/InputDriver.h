// Drives a player controller the way the platform does: every key and mouse event goes through its InputKey
// (so a game's key hook sees it), mouse motion and the wheel through InputMouseMoved and InputMouseWheel.
// Nothing here advances time; tick the world (or call ProcessPlayerInput) to let axes see held keys and moves.
#pragma once

#include "Framework/PlayerController.h"
#include "Input/InputChord.h"

class FInputDriver
{
public:
    explicit FInputDriver(APlayerController* InController) : Controller(InController) {}

    // --- keys and buttons (each returns what InputKey returned)
    bool Press(const FKey& Key, const FModifierKeysState& Modifiers = {}) { return Send(Key, IE_Pressed, Modifiers); }
    bool Release(const FKey& Key, const FModifierKeysState& Modifiers = {}) { return Send(Key, IE_Released, Modifiers); }
    bool Repeat(const FKey& Key, const FModifierKeysState& Modifiers = {}) { return Send(Key, IE_Repeat, Modifiers); }
    // Press then release; true when either fired a binding.
    bool Tap(const FKey& Key, const FModifierKeysState& Modifiers = {})
    {
        const bool bPressed = Press(Key, Modifiers);
        return Release(Key, Modifiers) || bPressed;
    }
    // The second click of a double click: pressed, double click, released.
    bool DoubleClick(const FKey& Button)
    {
        const bool bPressed = Press(Button);
        const bool bDouble = Send(Button, IE_DoubleClick, {});
        return Release(Button) || bPressed || bDouble;
    }
    // Holds the chord's modifiers (left ones) as real key presses, taps the key, then lets the modifiers go;
    // returns what the key's press returned.
    bool TapChord(const FInputChord& Chord)
    {
        const TArray<FKey> Modifiers = ModifierKeysOf(Chord);
        for (const FKey& Modifier : Modifiers) Press(Modifier);
        const bool bFired = Press(Chord.Key);
        Release(Chord.Key);
        for (int32 Index = Modifiers.Num() - 1; Index >= 0; --Index) Release(Modifiers[Index]);
        return bFired;
    }

    // --- mouse
    // Moves the cursor by a screen delta (Y down) from the last position given here.
    void MoveMouse(double DeltaX, double DeltaY)
    {
        Position += FVector2D(DeltaX, DeltaY);
        Controller->InputMouseMoved(Position, FVector2D(DeltaX, DeltaY));
    }
    // Puts the cursor at a position without a movement.
    void SetMousePosition(const FVector2D& NewPosition)
    {
        Position = NewPosition;
        Controller->InputMouseMoved(Position, FVector2D());
    }
    // Notches > 0 scroll up, one wheel event each.
    void Wheel(int32 Notches)
    {
        for (int32 Step = 0; Step < (Notches < 0 ? -Notches : Notches); ++Step) Controller->InputMouseWheel(Notches > 0 ? 1.0f : -1.0f);
    }
    // A raw axis value (IE_Axis) for any axis key.
    void Axis(const FKey& Key, float Amount) { Controller->InputKey(FInputKeyEventArgs(Key, IE_Axis, Amount)); }

private:
    bool Send(const FKey& Key, EInputEvent Event, const FModifierKeysState& Modifiers)
    {
        return Controller->InputKey(FInputKeyEventArgs(Key, Event, 1.0f, Modifiers));
    }

    static TArray<FKey> ModifierKeysOf(const FInputChord& Chord)
    {
        TArray<FKey> Keys;
        if (Chord.bCtrl) Keys.Add(EKeys::LeftControl);
        if (Chord.bShift) Keys.Add(EKeys::LeftShift);
        if (Chord.bAlt) Keys.Add(EKeys::LeftAlt);
        return Keys;
    }

    APlayerController* Controller;
    FVector2D Position;
};
