// FPlayerViewportInput: connects a player controller to the game viewport. What the widgets leave goes to the
// controller (InputKey, InputMouseMoved, InputMouseWheel); the controller's input mode and cursor flags decide
// how input is shared:
//   game only     widgets get no keys or text; the game gets everything else
//   game and UI   widgets first, then the game
//   UI only       widgets only
// Widgets see the pointer only while bShowMouseCursor is set. The viewport's size is written to the
// controller, and screen-space widget components project through the controller's view.
#pragma once

#include "Framework/InputMode.h"
#include "Object/Object.h"
#include "UI/ViewportInputTarget.h"

class APlayerController;
class UGameViewportClient;

class FPlayerViewportInput : public IViewportInputTarget
{
public:
    explicit FPlayerViewportInput(APlayerController* InController) : Controller(InController) {}
    ~FPlayerViewportInput() override { Disconnect(); }
    FPlayerViewportInput(const FPlayerViewportInput&) = delete;
    FPlayerViewportInput& operator=(const FPlayerViewportInput&) = delete;

    // --- connection (the viewport's input target while connected)
    void Connect(UGameViewportClient* InViewport);
    void Disconnect();

    // --- sharing
    static FViewportInputPolicy MakePolicy(const FInputModeSettings& Mode, bool bShowMouseCursor, bool bEnableClickEvents, bool bEnableMouseOverEvents);

    // --- IViewportInputTarget (a destroyed controller takes nothing)
    bool InputKey(const FInputKeyEventArgs& Args) override;
    void InputMouseMoved(const FVector2D& Position, const FVector2D& ScreenDelta) override;
    void InputMousePosition(const FVector2D& Position) override;
    void InputMouseWheel(float Delta) override;
    FViewportInputPolicy GetInputPolicy() const override;
    bool ProjectWorldToScreen(const FVector& WorldLocation, FVector2D& OutPixels) const override;
    void OnViewportResized(const FIntPoint& SizePixels) override;

private:
    TWeakObjectPtr<APlayerController> Controller;
    TWeakObjectPtr<UGameViewportClient> Viewport;
};
