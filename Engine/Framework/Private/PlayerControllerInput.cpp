// The input-stack part of APlayerController.
#include "Framework/Pawn.h"
#include "Framework/PlayerController.h"
#include "Input/InputComponent.h"
#include "Input/PlayerInput.h"
#include "Object/ObjectGlobals.h"

#include <algorithm>

namespace
{
UInputComponent* MakeInputComponent(AActor* Owner, const char* Name)
{
    // The component belongs to the actor whose input it binds, and RF_Transient keeps it out of
    // saved data.
    UInputComponent* Component = NewObject<UInputComponent>(Owner, FName(Name), RF_Transient);
    Component->RegisterComponent();
    return Component;
}
} // namespace

// --- set-up

void APlayerController::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // The order matters: SetupInputComponent is where subclasses bind keys, so InputComponent must
    // exist by then.
    PlayerInput = NewObject<UPlayerInput>(this, FName("PlayerInput"), RF_Transient);
    InputComponent = MakeInputComponent(this, "PC_InputComponent0");
    SetupInputComponent();
    SpawnPlayerCameraManager();
}

void APlayerController::SetupPawnInput(APawn* InPawn)
{
    // Each possession gets a fresh component, and OnUnPossess destroys it, so bindings do not pile
    // up when a pawn is possessed again. It is stored before the set-up call, so overrides can
    // also reach it through the pawn.
    InPawn->InputComponent = MakeInputComponent(InPawn, "PawnInputComponent0");
    InPawn->SetupPlayerInputComponent(InPawn->InputComponent.Get());
}

void APlayerController::OnUnPossess()
{
    Super::OnUnPossess();
    // The hook runs before the pawn is let go, so GetPawn still gives the pawn being left. Null is
    // tolerated.
    APawn* Current = GetPawn();
    if (UInputComponent* PawnInput = Current ? Current->InputComponent.Get() : nullptr) PawnInput->DestroyComponent();
    // Cleared so that the pawn does not keep pointing at the destroyed component.
    if (Current) Current->InputComponent = nullptr;
}

// --- the stack

void APlayerController::PushInputComponent(UInputComponent* Component)
{
    if (!IsValid(Component)) return;
    // Removing earlier entries first keeps each component in the list once. Pushing it again moves
    // it to the end, which BuildInputStack reads first.
    PushedInputComponents.RemoveAll([Component](const TWeakObjectPtr<UInputComponent>& Each) { return Each == Component; });
    PushedInputComponents.Add(Component);
}

bool APlayerController::PopInputComponent(UInputComponent* Component)
{
    // True only if the component had been pushed. The controller's own and the pawn's components
    // are not in this list, so they cannot be popped here.
    return PushedInputComponents.RemoveAll([Component](const TWeakObjectPtr<UInputComponent>& Each) { return Each == Component; }) > 0;
}

// Builds a new array on each call, so pushes, pops, possession and priority changes show up in the
// next event without any cache to refresh.
TArray<UInputComponent*> APlayerController::BuildInputStack() const
{
    TArray<UInputComponent*> Stack;
    auto AddLive = [&Stack](UInputComponent* Component) {
        // Weak entries of destroyed components can remain in PushedInputComponents; this check
        // skips them, and null ones too.
        if (IsValid(Component)) Stack.Add(Component);
    };
    AddLive(InputComponent.Get());
    // Walks backwards so that the last pushed comes first.
    for (int32 Index = PushedInputComponents.Num() - 1; Index >= 0; --Index) AddLive(PushedInputComponents[Index].Get());
    if (const APawn* Controlled = GetPawn()) AddLive(Controlled->InputComponent.Get());
    // The sort must be stable, because the order of adding decides among equal priorities. With
    // the controller at 0, A pushed at 0, then B at 1, and the pawn at 0, the list starts as
    // controller, B, A, pawn and ends as B, controller, A, pawn.
    std::stable_sort(Stack.begin(), Stack.end(), [](const UInputComponent* A, const UInputComponent* B) { return A->Priority > B->Priority; });
    return Stack;
}

// --- events

bool APlayerController::InputKey(const FInputKeyEventArgs& Params)
{
    UPlayerInput* Input = GetPlayerInput();
    // The result tells the caller whether the key was used; without a player input it is false and
    // no stack is built.
    return Input && Input->InputKey(Params, BuildInputStack());
}

void APlayerController::InputMouseMoved(const FVector2D& Position, const FVector2D& ScreenDelta)
{
    // The position is stored before the axis events go out, so code reacting to them reads the new
    // cursor position.
    if (UPlayerInput* Input = GetPlayerInput()) Input->SetMousePosition(Position);
    // A zero component sends no event, so a position-only update causes no look movement.
    if (ScreenDelta.X != 0.0) InputKey(FInputKeyEventArgs(EKeys::MouseX, IE_Axis, static_cast<float>(ScreenDelta.X)));
    // Screen Y grows downwards and MouseY upwards: a move of 5 pixels up arrives as -5 and is sent
    // as 5.
    if (ScreenDelta.Y != 0.0) InputKey(FInputKeyEventArgs(EKeys::MouseY, IE_Axis, static_cast<float>(-ScreenDelta.Y)));
}

void APlayerController::InputMouseWheel(float Delta)
{
    if (Delta == 0.0f) return;
    InputKey(FInputKeyEventArgs(EKeys::MouseWheelAxis, IE_Axis, Delta));
    // The size of the delta travels only in the axis event; a delta of 3 still gives one press and
    // one release.
    const FKey Notch = Delta > 0.0f ? EKeys::MouseScrollUp : EKeys::MouseScrollDown;
    InputKey(FInputKeyEventArgs(Notch, IE_Pressed));
    InputKey(FInputKeyEventArgs(Notch, IE_Released));
}

void APlayerController::ProcessPlayerInput(float DeltaSeconds)
{
    if (UPlayerInput* Input = GetPlayerInput()) Input->ProcessInputStack(BuildInputStack());
}

void APlayerController::FlushPressedKeys()
{
    // The current stack goes along so that the release bindings can be found and fired.
    if (UPlayerInput* Input = GetPlayerInput()) Input->FlushPressedKeys(BuildInputStack());
}

// --- state

UPlayerInput* APlayerController::GetPlayerInput() const
{
    return PlayerInput.Get();
}

bool APlayerController::IsInputKeyDown(const FKey& Key) const
{
    const UPlayerInput* Input = GetPlayerInput();
    return Input && Input->IsPressed(Key);
}

bool APlayerController::WasInputKeyJustPressed(const FKey& Key) const
{
    const UPlayerInput* Input = GetPlayerInput();
    return Input && Input->WasJustPressed(Key);
}

bool APlayerController::WasInputKeyJustReleased(const FKey& Key) const
{
    const UPlayerInput* Input = GetPlayerInput();
    return Input && Input->WasJustReleased(Key);
}

bool APlayerController::GetMousePosition(float& LocationX, float& LocationY) const
{
    FVector2D Position;
    const UPlayerInput* Input = GetPlayerInput();
    // On failure the outputs keep the caller's values, so callers should initialize them or test
    // the result.
    if (!Input || !Input->GetMousePosition(Position)) return false;
    LocationX = static_cast<float>(Position.X);
    LocationY = static_cast<float>(Position.Y);
    return true;
}

void APlayerController::GetInputMouseDelta(float& DeltaX, float& DeltaY) const
{
    const UPlayerInput* Input = GetPlayerInput();
    const FVector2D Delta = Input ? Input->GetMouseDelta() : FVector2D();
    DeltaX = static_cast<float>(Delta.X);
    DeltaY = static_cast<float>(Delta.Y);
}
