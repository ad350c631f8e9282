// The events widgets receive: pointer (mouse buttons, movement, wheel), keys, characters, focus changes,
// capture loss and drag and drop. Positions are absolute (viewport pixels); widgets bring them into their own
// space with FGeometry::AbsoluteToLocal.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Vector2D.h"
#include "Input/InputKeyEventArgs.h"
#include "UI/SlateEnums.h"

class FDragDropOperation;

class FInputEvent
{
public:
    FInputEvent() = default;
    FInputEvent(const FModifierKeysState& InModifiers, bool bInRepeat) : Modifiers(InModifiers), bIsRepeat(bInRepeat) {}

    const FModifierKeysState& GetModifierKeys() const { return Modifiers; }
    bool IsShiftDown() const { return Modifiers.IsShiftDown(); }
    bool IsControlDown() const { return Modifiers.IsControlDown(); }
    bool IsAltDown() const { return Modifiers.IsAltDown(); }
    bool IsRepeat() const { return bIsRepeat; }

private:
    FModifierKeysState Modifiers;
    bool bIsRepeat = false;
};

class FPointerEvent : public FInputEvent
{
public:
    FPointerEvent() = default;
    FPointerEvent(const FVector2D& InScreenPosition, const FVector2D& InLastScreenPosition, const TArray<FKey>& InPressedButtons,
                  const FKey& InEffectingButton, float InWheelDelta, const FModifierKeysState& InModifiers)
        : FInputEvent(InModifiers, false), ScreenSpacePosition(InScreenPosition), LastScreenSpacePosition(InLastScreenPosition),
          PressedButtons(InPressedButtons), EffectingButton(InEffectingButton), WheelDelta(InWheelDelta) {}

    const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
    const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
    FVector2D GetCursorDelta() const { return ScreenSpacePosition - LastScreenSpacePosition; }
    // The button that went down or up in this event; the invalid key for moves and the wheel.
    const FKey& GetEffectingButton() const { return EffectingButton; }
    bool IsMouseButtonDown(const FKey& Button) const { return PressedButtons.Contains(Button); }
    const TArray<FKey>& GetPressedButtons() const { return PressedButtons; }
    // Notches: positive away from the user.
    float GetWheelDelta() const { return WheelDelta; }

private:
    FVector2D ScreenSpacePosition = FVector2D::ZeroVector;
    FVector2D LastScreenSpacePosition = FVector2D::ZeroVector;
    TArray<FKey> PressedButtons;
    FKey EffectingButton;
    float WheelDelta = 0.0f;
};

class FKeyEvent : public FInputEvent
{
public:
    FKeyEvent() = default;
    FKeyEvent(const FKey& InKey, const FModifierKeysState& InModifiers, bool bInRepeat) : FInputEvent(InModifiers, bInRepeat), Key(InKey) {}
    const FKey& GetKey() const { return Key; }

private:
    FKey Key;
};

// Committed text from the keyboard or the input method: one code point (a surrogate pair stays together).
class FCharacterEvent : public FInputEvent
{
public:
    FCharacterEvent() = default;
    FCharacterEvent(const FString& InCharacter, const FModifierKeysState& InModifiers) : FInputEvent(InModifiers, false), Character(InCharacter) {}
    const FString& GetCharacter() const { return Character; }

private:
    FString Character;
};

class FFocusEvent
{
public:
    FFocusEvent() = default;
    explicit FFocusEvent(EFocusCause InCause) : Cause(InCause) {}
    EFocusCause GetCause() const { return Cause; }

private:
    EFocusCause Cause = EFocusCause::SetDirectly;
};

struct FCaptureLostEvent
{
};

class FDragDropEvent : public FPointerEvent
{
public:
    FDragDropEvent(const FPointerEvent& Pointer, const TSharedPtr<FDragDropOperation>& InOperation) : FPointerEvent(Pointer), Operation(InOperation) {}

    const TSharedPtr<FDragDropOperation>& GetOperation() const { return Operation; }
    // The operation when it is a T (by FDragDropOperation::IsOfType), else null.
    template <typename T> TSharedPtr<T> GetOperationAs() const;

private:
    TSharedPtr<FDragDropOperation> Operation;
};
