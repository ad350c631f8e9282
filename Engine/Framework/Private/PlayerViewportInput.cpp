/*
 * Links a game viewport to a player controller. Connect makes this object the viewport's input
 * target; keys, mouse events and resizes then pass on to the controller, and projection queries
 * are answered from its view. The controller is looked up again on each call, so once it is gone
 * events are dropped, key and projection calls return false, and the policy shuts off game input.
 */
#include "Framework/PlayerViewportInput.h"

#include "Framework/PlayerController.h"
#include "UI/GameViewportClient.h"

void FPlayerViewportInput::Connect(UGameViewportClient* InViewport)
{
    // Releases the previous viewport first, so it does not keep sending input here. Connecting
    // null therefore just disconnects.
    Disconnect();
    Viewport = InViewport;
    if (InViewport) InViewport->SetInputTarget(this);
}

void FPlayerViewportInput::Disconnect()
{
    UGameViewportClient* Current = Viewport.Get();
    // Clears the target only while it is still this object, so a target that has since taken over
    // the viewport is left in place.
    if (Current && Current->GetInputTarget() == this) Current->SetInputTarget(nullptr);
    Viewport = nullptr;
}

FViewportInputPolicy FPlayerViewportInput::MakePolicy(const FInputModeSettings& Mode, bool bShowMouseCursor, bool bEnableClickEvents,
                                                      bool bEnableMouseOverEvents)
{
    FViewportInputPolicy Policy;
    // GameOnly gives the game input and widgets no keys, UIOnly the reverse, and GameAndUI gives
    // both.
    Policy.bGameReceivesInput = Mode.Kind != EInputModeKind::UIOnly;
    Policy.bWidgetsReceiveKeys = Mode.Kind != EInputModeKind::GameOnly;
    Policy.bShowMouseCursor = bShowMouseCursor;
    Policy.bEnableClickEvents = bEnableClickEvents;
    Policy.bEnableMouseOverEvents = bEnableMouseOverEvents;
    return Policy;
}

FViewportInputPolicy FPlayerViewportInput::GetInputPolicy() const
{
    const APlayerController* Live = Controller.Get();
    if (!Live)
    {
        // Only game input is switched off; the other fields keep the defaults of
        // FViewportInputPolicy.
        FViewportInputPolicy Policy;
        Policy.bGameReceivesInput = false;
        return Policy;
    }
    // Read from the controller on each request, so a changed input mode or cursor flag counts from
    // the next one.
    return MakePolicy(Live->GetInputMode(), Live->bShowMouseCursor, Live->bEnableClickEvents, Live->bEnableMouseOverEvents);
}

bool FPlayerViewportInput::InputKey(const FInputKeyEventArgs& Args)
{
    APlayerController* Live = Controller.Get();
    return Live && Live->InputKey(Args);
}

void FPlayerViewportInput::InputMouseMoved(const FVector2D& Position, const FVector2D& ScreenDelta)
{
    if (APlayerController* Live = Controller.Get()) Live->InputMouseMoved(Position, ScreenDelta);
}

void FPlayerViewportInput::InputMousePosition(const FVector2D& Position)
{
    // No delta: the position alone, no look movement.
    if (APlayerController* Live = Controller.Get()) Live->InputMouseMoved(Position, FVector2D::ZeroVector);
}

void FPlayerViewportInput::InputMouseWheel(float Delta)
{
    if (APlayerController* Live = Controller.Get()) Live->InputMouseWheel(Delta);
}

bool FPlayerViewportInput::ProjectWorldToScreen(const FVector& WorldLocation, FVector2D& OutPixels) const
{
    const APlayerController* Live = Controller.Get();
    return Live && Live->ProjectWorldLocationToScreen(WorldLocation, OutPixels);
}

void FPlayerViewportInput::OnViewportResized(const FIntPoint& SizePixels)
{
    // The controller's projections use this size, so screen positions match the viewport's pixels
    // after a resize.
    if (APlayerController* Live = Controller.Get()) Live->SetViewportSize(SizePixels);
}
