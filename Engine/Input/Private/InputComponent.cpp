/*
 * Stores input bindings in four arrays, one per kind, which UPlayerInput reads as a friend. Each
 * Bind function appends an entry and returns a reference into its array. UPlayerInput writes the
 * sampled AxisValue back into the axis entries, and the two getters return it.
 */
#include "Input/InputComponent.h"

// --- binding

FInputActionBinding& UInputComponent::BindAction(FName ActionName, EInputEvent KeyEvent, FInputActionHandler Handler)
{
    // UPlayerInput only records axis events and does not dispatch them, so a binding for IE_Axis
    // would never fire.
    checkf(KeyEvent != IE_Axis, "BindAction: axis values go to BindAxis");
    return ActionBindings[ActionBindings.Add({ActionName, KeyEvent, MoveTemp(Handler)})];
}

FInputKeyBinding& UInputComponent::BindKey(const FInputChord& Chord, EInputEvent KeyEvent, FInputActionHandler Handler)
{
    checkf(KeyEvent != IE_Axis, "BindKey: axis values go to BindAxisKey");
    return KeyBindings[KeyBindings.Add({Chord, KeyEvent, MoveTemp(Handler)})];
}

FInputAxisBinding& UInputComponent::BindAxis(FName AxisName, FInputAxisHandler Handler)
{
    return AxisBindings[AxisBindings.Add({AxisName, MoveTemp(Handler)})];
}

FInputAxisKeyBinding& UInputComponent::BindAxisKey(const FKey& AxisKey, FInputAxisHandler Handler)
{
    return AxisKeyBindings[AxisKeyBindings.Add({AxisKey, MoveTemp(Handler)})];
}

// --- queries and removal

float UInputComponent::GetAxisValue(FName AxisName) const
{
    // The first binding of the name answers. It holds 0 until the next ProcessInputStack samples
    // it.
    const FInputAxisBinding* Binding = AxisBindings.FindByPredicate([AxisName](const FInputAxisBinding& Each) { return Each.AxisName == AxisName; });
    return Binding ? Binding->AxisValue : 0.0f;
}

float UInputComponent::GetAxisKeyValue(const FKey& AxisKey) const
{
    const FInputAxisKeyBinding* Binding = AxisKeyBindings.FindByPredicate([&AxisKey](const FInputAxisKeyBinding& Each) { return Each.AxisKey == AxisKey; });
    return Binding ? Binding->AxisValue : 0.0f;
}

void UInputComponent::ClearActionBindings()
{
    ActionBindings.Empty();
    KeyBindings.Empty();
}
