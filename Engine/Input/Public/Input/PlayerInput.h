// UPlayerInput: the player's key state and the dispatch of events and axes down an input stack (an array of
// input components, the first one highest). The player controller owns one and hands it its stack.
//
// Key state rules, so that the platform's quirks never reach bindings:
// - a press of a key already held is a repeat (auto-repeat never looks like a new press);
// - a repeat or release of a key not held is dropped (after FlushPressedKeys, the platform's late release);
// - a double click marks its key held when the press before it was missed;
// - events for keys the engine does not know are dropped.
// A modifier counts as held for chords when the event says so or the key state holds its key.
#pragma once

#include "Core/Map.h"
#include "Core/Math/Vector2D.h"
#include "Input/InputSettings.h"
#include "Object/Object.h"

class UInputComponent;

class UPlayerInput : public UObject
{
    VASTREL_CLASS(UPlayerInput, UObject)

public:
    // Starts with the project's mappings (FInputSettings::GetDefault()).
    UPlayerInput();

    // --- mappings
    void SetSettings(const FInputSettings& InSettings) { Settings = InSettings; }
    const FInputSettings& GetSettings() const { return Settings; }

    // --- events and frames
    // Records the event, then sends it down Stack; true when a binding fired. IE_Axis events only add to the
    // key's movement of the frame and fire nothing.
    bool InputKey(const FInputKeyEventArgs& Args, const TArray<UInputComponent*>& Stack);
    // Once a frame: the movement gathered since the last call becomes this frame's, every axis binding down
    // Stack is sampled, then called.
    void ProcessInputStack(const TArray<UInputComponent*>& Stack);
    // Lets go of every held key and of the movement not yet processed. The release bindings fire now; the
    // platform's own release that comes later is dropped.
    void FlushPressedKeys(const TArray<UInputComponent*>& Stack);

    // --- key state
    bool IsPressed(const FKey& Key) const;
    // From the press (release) to the end of the frame whose ProcessInputStack comes after it.
    bool WasJustPressed(const FKey& Key) const;
    bool WasJustReleased(const FKey& Key) const;
    // An axis key's movement in the last processed frame times its sensitivity; for a button 1 while held, else 0.
    float GetKeyValue(const FKey& Key) const;
    FModifierKeysState GetModifierKeys() const;

    // --- mouse
    void SetMousePosition(const FVector2D& Position);
    // False until the platform gave a position.
    bool GetMousePosition(FVector2D& OutPosition) const;
    // MouseX and MouseY of the last processed frame, sensitivity applied; Y is positive when the mouse moves up.
    FVector2D GetMouseDelta() const { return {GetKeyValue(EKeys::MouseX), GetKeyValue(EKeys::MouseY)}; }

private:
    struct FKeyState
    {
        bool bDown = false;
        int64 PressedFrame = INT64_MIN / 2;
        int64 ReleasedFrame = INT64_MIN / 2;
        float PendingAxis = 0.0f;
        float FrameAxis = 0.0f;
    };

    // Applies the event to the key state; false when it goes no further. May turn a press into a repeat.
    bool RecordEvent(FInputKeyEventArgs& InOutArgs);
    bool Dispatch(const FInputKeyEventArgs& Args, const TArray<UInputComponent*>& Stack) const;
    // The handlers of Component that Args fires; empty when none. bOutConsumed: one of them consumes.
    TArray<TFunction<void()>> MatchBindings(const UInputComponent& Component, const FInputKeyEventArgs& Args, const FModifierKeysState& Held,
                                            bool& bOutConsumed) const;
    // The best number of modifiers among the action's mappings that Args satisfies; -1 when none does.
    int32 MatchAction(FName ActionName, const FInputKeyEventArgs& Args, const FModifierKeysState& Held) const;
    float SampleAxis(FName AxisName, const TArray<FKey>& BlockedKeys) const;
    void AddConsumedKeys(const UInputComponent& Component, TArray<FKey>& InOutBlockedKeys) const;
    const FKeyState* FindState(const FKey& Key) const { return KeyStates.Find(Key); }
    bool IsRecent(int64 Frame) const { return Frame >= FrameNumber - 1; }

    FInputSettings Settings;
    TMap<FKey, FKeyState> KeyStates;
    // Counts ProcessInputStack calls; events are stamped with it.
    int64 FrameNumber = 0;
    FVector2D MousePosition;
    bool bHasMousePosition = false;
};
