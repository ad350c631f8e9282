/*
 * Turns raw key events into key state and into calls of bound handlers. InputKey records an event
 * at once and, when it counts, offers it to the components of the stack from first to last. Axis
 * movement is only added up until ProcessInputStack, called once per frame, turns it into that
 * frame's values and calls the axis handlers. Both paths respect consumed keys and bBlockInput,
 * but for events a binding must match to consume, while for axes its existence is enough.
 * KeyStates is the shared record behind both paths and the queries.
 */
#include "Input/PlayerInput.h"

#include "Input/InputComponent.h"

UPlayerInput::UPlayerInput() : Settings(FInputSettings::GetDefault()) {}

// --- events and frames

bool UPlayerInput::InputKey(const FInputKeyEventArgs& Args, const TArray<UInputComponent*>& Stack)
{
    // A copy, because RecordEvent may change the event type before it is dispatched.
    FInputKeyEventArgs Event = Args;
    return RecordEvent(Event) && Dispatch(Event, Stack);
}

// Updates the key's state and returns whether the event should be dispatched.
bool UPlayerInput::RecordEvent(FInputKeyEventArgs& InOutArgs)
{
    if (!InOutArgs.Key.IsValid()) return false;
    FKeyState& State = KeyStates.FindOrAdd(InOutArgs.Key);
    switch (InOutArgs.Event)
    {
    case IE_Axis:
        // Movements within a frame add up: 3 and then -1 leave 2. Handlers get the sum from
        // ProcessInputStack, so nothing is dispatched here.
        State.PendingAxis += InOutArgs.Amount;
        return false;
    case IE_Pressed:
        // A press of a key already down is a repeat, so Pressed bindings fire once per hold and
        // PressedFrame keeps the first press.
        if (State.bDown) InOutArgs.Event = IE_Repeat;
        else State.PressedFrame = FrameNumber;
        State.bDown = true;
        return true;
    case IE_DoubleClick:
        // A double click also stands for the press, since the release that follows is accepted
        // only for a key that is down.
        if (!State.bDown) State.PressedFrame = FrameNumber;
        State.bDown = true;
        return true;
    case IE_Repeat:
        return State.bDown;
    case IE_Released:
        // Drops a release without a press, such as the real one that arrives after
        // FlushPressedKeys has already released the key.
        if (!State.bDown) return false;
        State.bDown = false;
        State.ReleasedFrame = FrameNumber;
        return true;
    }
    return false;
}

bool UPlayerInput::Dispatch(const FInputKeyEventArgs& Args, const TArray<UInputComponent*>& Stack) const
{
    // A modifier counts as held if either the event or the recorded key state says so.
    const FModifierKeysState Held = Args.Modifiers.Union(GetModifierKeys());
    bool bFired = false;
    for (const UInputComponent* Component : Stack)
    {
        // Tested at each turn, since a handler of an earlier component may have destroyed this
        // one.
        if (!IsValid(Component)) continue;
        bool bConsumed = false;
        // Copies: a handler may bind, clear or possess, which changes the arrays being read.
        const TArray<TFunction<void()>> Handlers = MatchBindings(*Component, Args, Held, bConsumed);
        for (const TFunction<void()>& Handler : Handlers) Handler();
        bFired = bFired || !Handlers.IsEmpty();
        // A blocking component ends the walk even when nothing in it matched.
        if (bConsumed || Component->bBlockInput) break;
    }
    return bFired;
}

// Collects all matches first, then keeps those with the most modifiers. With Ctrl held, bindings
// to Z (0) and Ctrl+Z (1) both match and only the second fires. Ties all fire, key bindings before
// action bindings.
TArray<TFunction<void()>> UPlayerInput::MatchBindings(const UInputComponent& Component, const FInputKeyEventArgs& Args,
                                                      const FModifierKeysState& Held, bool& bOutConsumed) const
{
    struct FMatch
    {
        const FInputActionHandler* Handler;
        int32 Modifiers;
        bool bConsume;
    };
    TArray<FMatch> Matches;
    // Below 0, the count of a plain key, so that a chord without modifiers can still win.
    int32 MostModifiers = -1;
    auto Consider = [&](const FInputActionHandler& Handler, int32 Modifiers, bool bConsume) {
        if (Modifiers < 0) return;
        Matches.Add({&Handler, Modifiers, bConsume});
        MostModifiers = FMath::Max(MostModifiers, Modifiers);
    };
    for (const FInputKeyBinding& Binding : Component.KeyBindings)
        if (Binding.KeyEvent == Args.Event && Binding.Chord.IsSatisfiedBy(Args.Key, Held))
            Consider(Binding.Handler, Binding.Chord.NumModifiers(), Binding.bConsumeInput);
    for (const FInputActionBinding& Binding : Component.ActionBindings)
        if (Binding.KeyEvent == Args.Event) Consider(Binding.Handler, MatchAction(Binding.ActionName, Args, Held), Binding.bConsumeInput);

    TArray<TFunction<void()>> Handlers;
    bOutConsumed = false;
    for (const FMatch& Match : Matches)
        if (Match.Modifiers == MostModifiers)
        {
            // A binding with an empty handler calls nothing but can still consume the event.
            if (*Match.Handler) Handlers.Add(*Match.Handler);
            bOutConsumed = bOutConsumed || Match.bConsume;
        }
    return Handlers;
}

// Returns the highest modifier count among the action's chords that match, or -1 for none, which
// Consider discards.
int32 UPlayerInput::MatchAction(FName ActionName, const FInputKeyEventArgs& Args, const FModifierKeysState& Held) const
{
    int32 Best = -1;
    for (const FInputActionKeyMapping& Mapping : Settings.GetActionMappings())
        if (Mapping.ActionName == ActionName && Mapping.Chord.IsSatisfiedBy(Args.Key, Held))
            Best = FMath::Max(Best, Mapping.Chord.NumModifiers());
    return Best;
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& Stack)
{
    ++FrameNumber;
    for (auto& [Key, State] : KeyStates)
    {
        // Movement of 4 with a sensitivity of 0.5 reads as 2 this frame. Clearing the pending sum
        // makes a resting mouse read 0 in the next.
        State.FrameAxis = State.PendingAxis * Settings.GetAxisSensitivity(Key);
        State.PendingAxis = 0.0f;
    }

    // Handlers are copied and called after all sampling, so they may change bindings without
    // disturbing the loops, and no handler affects another's value this frame.
    TArray<TTuple<FInputAxisHandler, float>> Calls;
    TArray<FKey> BlockedKeys;
    bool bBlocked = false;
    for (UInputComponent* Component : Stack)
    {
        if (!IsValid(Component)) continue;
        for (FInputAxisBinding& Binding : Component->AxisBindings)
        {
            // Bindings below a blocking component are still called, with 0, so their handlers see
            // the input stop.
            Binding.AxisValue = bBlocked ? 0.0f : SampleAxis(Binding.AxisName, BlockedKeys);
            Calls.Add({Binding.Handler, Binding.AxisValue});
        }
        for (FInputAxisKeyBinding& Binding : Component->AxisKeyBindings)
        {
            Binding.AxisValue = bBlocked || BlockedKeys.Contains(Binding.AxisKey) ? 0.0f : GetKeyValue(Binding.AxisKey);
            Calls.Add({Binding.Handler, Binding.AxisValue});
        }
        // Comes after the component's own sampling, so its consumed keys read 0 only for the
        // components below.
        AddConsumedKeys(*Component, BlockedKeys);
        bBlocked = bBlocked || Component->bBlockInput;
    }
    for (const auto& [Handler, Value] : Calls)
        if (Handler) Handler(Value);
}

// Sums scale times value without clamping: W at 1 and S at -1 held together give 0, and two held
// keys of scale 1 give 2.
float UPlayerInput::SampleAxis(FName AxisName, const TArray<FKey>& BlockedKeys) const
{
    float Value = 0.0f;
    for (const FInputAxisKeyMapping& Mapping : Settings.GetAxisMappings())
        if (Mapping.AxisName == AxisName && !BlockedKeys.Contains(Mapping.Key)) Value += Mapping.Scale * GetKeyValue(Mapping.Key);
    return Value;
}

// Only the chord's key is blocked, whatever its modifiers: a consuming Ctrl+S binding silences S
// for the axes below even while Ctrl is up.
void UPlayerInput::AddConsumedKeys(const UInputComponent& Component, TArray<FKey>& InOutBlockedKeys) const
{
    for (const FInputKeyBinding& Binding : Component.KeyBindings)
        if (Binding.bConsumeInput) InOutBlockedKeys.AddUnique(Binding.Chord.Key);
    for (const FInputAxisKeyBinding& Binding : Component.AxisKeyBindings)
        if (Binding.bConsumeInput) InOutBlockedKeys.AddUnique(Binding.AxisKey);
    for (const FInputActionBinding& Binding : Component.ActionBindings)
        if (Binding.bConsumeInput)
            for (const FInputActionKeyMapping& Mapping : Settings.GetActionMappings())
                if (Mapping.ActionName == Binding.ActionName) InOutBlockedKeys.AddUnique(Mapping.Chord.Key);
    for (const FInputAxisBinding& Binding : Component.AxisBindings)
        if (Binding.bConsumeInput)
            for (const FInputAxisKeyMapping& Mapping : Settings.GetAxisMappings())
                if (Mapping.AxisName == Binding.AxisName) InOutBlockedKeys.AddUnique(Mapping.Key);
}

void UPlayerInput::FlushPressedKeys(const TArray<UInputComponent*>& Stack)
{
    TArray<FKey> Released;
    for (auto& [Key, State] : KeyStates)
    {
        State.PendingAxis = 0.0f;
        if (!State.bDown) continue;
        State.bDown = false;
        State.ReleasedFrame = FrameNumber;
        Released.Add(Key);
    }
    // Dispatched after the loop, so every key is already up when the first handler runs, and a
    // handler that feeds in new events cannot change KeyStates during the walk.
    for (const FKey& Key : Released) Dispatch(FInputKeyEventArgs(Key, IE_Released, 0.0f), Stack);
}

// --- key state

bool UPlayerInput::IsPressed(const FKey& Key) const
{
    const FKeyState* State = FindState(Key);
    return State && State->bDown;
}

// Looks at the frame of the press, not at bDown, so a quick tap already released is still seen.
bool UPlayerInput::WasJustPressed(const FKey& Key) const
{
    const FKeyState* State = FindState(Key);
    return State && IsRecent(State->PressedFrame);
}

bool UPlayerInput::WasJustReleased(const FKey& Key) const
{
    const FKeyState* State = FindState(Key);
    return State && IsRecent(State->ReleasedFrame);
}

// Axis keys give this frame's scaled movement, other keys 1 while down. A key without any event so
// far gives 0.
float UPlayerInput::GetKeyValue(const FKey& Key) const
{
    const FKeyState* State = FindState(Key);
    if (!State) return 0.0f;
    if (Key.IsAxis1D()) return State->FrameAxis;
    return State->bDown ? 1.0f : 0.0f;
}

FModifierKeysState UPlayerInput::GetModifierKeys() const
{
    return {IsPressed(EKeys::LeftShift), IsPressed(EKeys::RightShift), IsPressed(EKeys::LeftControl),
            IsPressed(EKeys::RightControl), IsPressed(EKeys::LeftAlt), IsPressed(EKeys::RightAlt)};
}

// --- mouse

void UPlayerInput::SetMousePosition(const FVector2D& Position)
{
    MousePosition = Position;
    bHasMousePosition = true;
}

bool UPlayerInput::GetMousePosition(FVector2D& OutPosition) const
{
    // Until a first position is set, OutPosition is left as the caller had it.
    if (!bHasMousePosition) return false;
    OutPosition = MousePosition;
    return true;
}
