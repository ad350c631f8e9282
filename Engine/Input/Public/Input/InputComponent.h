// UInputComponent: the bindings of one actor in the player's input stack. Bind actions and axes by the names
// of Content/Config/Input.ini, or keys and chords directly; handlers are lambdas or methods of a UObject
// (a method binding does nothing once its object is destroyed).
//
// Contracts:
// - A binding consumes its key unless bConsumeInput is set false: an event that fired a consuming binding goes
//   no further down the stack, and a key with a consuming binding here reads 0 in the axes of components below.
//   All matching bindings of one component fire, in binding order.
// - Axis bindings are called every frame (ProcessPlayerInput), also with 0, after the value is sampled.
// - The Bind functions return the new binding for adjustments (bConsumeInput); the reference is valid until the
//   next binding is added.
#pragma once

#include "Input/InputChord.h"
#include "World/ActorComponent.h"

#include <type_traits>

class UPlayerInput;

using FInputActionHandler = TFunction<void()>;
using FInputAxisHandler = TFunction<void(float)>;

struct FInputActionBinding
{
    FName ActionName;
    EInputEvent KeyEvent = IE_Pressed;
    FInputActionHandler Handler;
    bool bConsumeInput = true;
};

struct FInputKeyBinding
{
    FInputChord Chord;
    EInputEvent KeyEvent = IE_Pressed;
    FInputActionHandler Handler;
    bool bConsumeInput = true;
};

struct FInputAxisBinding
{
    FName AxisName;
    FInputAxisHandler Handler;
    bool bConsumeInput = true;
    // The value sampled in the last ProcessPlayerInput.
    float AxisValue = 0.0f;
};

struct FInputAxisKeyBinding
{
    FKey AxisKey;
    FInputAxisHandler Handler;
    bool bConsumeInput = true;
    float AxisValue = 0.0f;
};

class UInputComponent : public UActorComponent
{
    VASTREL_CLASS(UInputComponent, UActorComponent)

public:
    UInputComponent() = default;

    // --- actions (names from the action mappings)
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, FInputActionHandler Handler);
    template <typename UserClass, typename MethodClass>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UserClass* Object, void (MethodClass::*Method)())
    {
        return BindAction(ActionName, KeyEvent, MethodHandler(Object, Method));
    }

    // --- keys and chords
    FInputKeyBinding& BindKey(const FInputChord& Chord, EInputEvent KeyEvent, FInputActionHandler Handler);
    template <typename UserClass, typename MethodClass>
    FInputKeyBinding& BindKey(const FInputChord& Chord, EInputEvent KeyEvent, UserClass* Object, void (MethodClass::*Method)())
    {
        return BindKey(Chord, KeyEvent, MethodHandler(Object, Method));
    }

    // --- axes (names from the axis mappings) and axis keys (a key's own value: 1 or 0, or a mouse movement)
    FInputAxisBinding& BindAxis(FName AxisName, FInputAxisHandler Handler);
    template <typename UserClass, typename MethodClass>
    FInputAxisBinding& BindAxis(FName AxisName, UserClass* Object, void (MethodClass::*Method)(float))
    {
        return BindAxis(AxisName, MethodHandler(Object, Method));
    }
    FInputAxisKeyBinding& BindAxisKey(const FKey& AxisKey, FInputAxisHandler Handler);
    template <typename UserClass, typename MethodClass>
    FInputAxisKeyBinding& BindAxisKey(const FKey& AxisKey, UserClass* Object, void (MethodClass::*Method)(float))
    {
        return BindAxisKey(AxisKey, MethodHandler(Object, Method));
    }

    // --- queries and removal
    // The value the first binding of AxisName sampled in the last frame; 0 when the axis is not bound here.
    float GetAxisValue(FName AxisName) const;
    float GetAxisKeyValue(const FKey& AxisKey) const;
    // Removes the action and key bindings; axis bindings stay.
    void ClearActionBindings();

    // --- stack settings
    // Higher goes first among the components the controller stacks (its own, pushed ones, the pawn's).
    int32 Priority = 0;
    // Nothing reaches the components below this one.
    bool bBlockInput = false;

private:
    friend class UPlayerInput;

    template <typename UserClass, typename MethodClass, typename... Args>
    static TFunction<void(Args...)> MethodHandler(UserClass* Object, void (MethodClass::*Method)(Args...))
    {
        static_assert(std::is_base_of_v<UObject, UserClass> && std::is_base_of_v<MethodClass, UserClass>,
                      "input bindings call methods of the UObject they are given");
        return [Weak = TWeakObjectPtr<UserClass>(Object), Method](Args... Values) {
            if (UserClass* Live = Weak.Get()) (Live->*Method)(Values...);
        };
    }

    TArray<FInputActionBinding> ActionBindings;
    TArray<FInputKeyBinding> KeyBindings;
    TArray<FInputAxisBinding> AxisBindings;
    TArray<FInputAxisKeyBinding> AxisKeyBindings;
};
