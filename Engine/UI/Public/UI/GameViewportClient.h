// UGameViewportClient: the game's screen for widgets. It holds the viewport's widget layers (each added at a
// z-order; higher draws on top and gets the pointer first, equal orders keep their adding order), the
// screen-space widget components and the HUD painters, and each frame (Tick) lays them out and paints them
// into its draw list, which the renderer draws last. Headless, the same happens without a renderer.
//
// Units: layers are laid out in slate units, the viewport's pixels divided by the UI scale, which is the
// shorter side over 1080 (a 1920x1080 window is 1.0, 3840x2160 is 2.0).
//
// Input from the platform arrives in pixels. Widgets have the first say (pointer events while the cursor
// shows, keys and text unless the policy keeps them from widgets); what they leave goes to the input target
// (the player controller) unless the policy is UI-only. A button press the game took also gives the game its
// release; a key likewise.
//
// The active viewport is the one UUserWidget::AddToViewport and widget components use.
#pragma once

#include "Core/Math/IntPoint.h"
#include "Input/InputKeyEventArgs.h"
#include "Object/Object.h"
#include "UI/DrawList.h"
#include "UI/ViewportInputTarget.h"

class FCanvas;
class FHitTestList;
class FToolTipPresenter;
class SWidget;
class UWidgetComponent;

class UGameViewportClient : public UObject
{
    VASTREL_CLASS(UGameViewportClient, UObject)

public:
    UGameViewportClient();
    ~UGameViewportClient() override;

    // --- the active viewport
    static UGameViewportClient* GetActive();
    // Makes this the active viewport and starts input afresh (no focus, capture or drag).
    void Activate();

    // --- size and scale
    void SetViewportSize(const FIntPoint& SizePixels);
    const FIntPoint& GetViewportSizePixels() const { return SizePixels; }
    void GetViewportSize(FVector2D& OutSize) const { OutSize = FVector2D(SizePixels); }
    // Shorter side / 1080.
    float GetDPIScale() const;

    // --- widget layers
    void AddViewportWidgetContent(const TSharedRef<SWidget>& Widget, int32 ZOrder = 0);
    // False when the widget is not a layer.
    bool RemoveViewportWidgetContent(const TSharedPtr<SWidget>& Widget);
    void RemoveAllViewportWidgets();
    bool HasViewportWidgetContent(const TSharedPtr<SWidget>& Widget) const;
    // The layer roots, bottom first.
    TArray<TSharedPtr<SWidget>> GetViewportWidgets() const;

    // --- screen-space widget components (drawn at their projected point, under the layers)
    void AddScreenSpaceWidget(UWidgetComponent* Component);
    void RemoveScreenSpaceWidget(UWidgetComponent* Component);

    // --- HUD painters (called each frame with a canvas of the whole viewport, before the layers paint)
    using FCanvasPainter = TFunction<void(FCanvas&)>;
    int32 AddCanvasPainter(FCanvasPainter Painter);
    void RemoveCanvasPainter(int32 Handle);

    // --- the game
    // Null: input the widgets leave goes nowhere. The target must outlive its registration.
    void SetInputTarget(IViewportInputTarget* Target);
    IViewportInputTarget* GetInputTarget() const { return InputTarget; }
    FViewportInputPolicy GetInputPolicy() const;
    bool ProjectWorldToScreen(const FVector& WorldLocation, FVector2D& OutPixels) const;
    bool IsMouseCursorVisible() const { return GetInputPolicy().bShowMouseCursor; }
    // A focused widget takes text: the platform should run its text input (and input method).
    bool IsTextInputActive() const;

    // --- frame
    // Lays out, ticks and paints every layer into the draw list.
    void Tick(float DeltaSeconds);
    const FDrawList& GetDrawList() const { return DrawList; }
    // The tool tip painted this frame (the hovered widget's ToolTipText, after a short rest); empty when none.
    FString GetShownToolTipText() const;
    uint64 GetFrameNumber() const { return FrameNumber; }

    // --- input from the platform (pixels); true when widgets or the game took it
    bool HandleMouseMove(const FVector2D& Position);
    // IE_Pressed, IE_Released or IE_DoubleClick (the second press of a double click, after its IE_Pressed).
    bool HandleMouseButton(const FKey& Button, EInputEvent Event, const FVector2D& Position);
    bool HandleMouseWheel(float Delta, const FVector2D& Position);
    // IE_Pressed, IE_Repeat or IE_Released.
    bool HandleKey(const FKey& Key, EInputEvent Event);
    bool HandleTextInput(const FString& Text);
    bool HandleTextComposition(const FString& Composition);
    void SetModifierKeys(const FModifierKeysState& Keys);

    // --- lifecycle overrides
    // Stops being the active viewport.
    void BeginDestroy() override;

private:
    struct FLayer
    {
        TSharedPtr<SWidget> Widget;
        int32 ZOrder = 0;
    };

    void PaintScreenSpaceWidgets(class FPaintArgs& Args, float Scale);
    bool ForwardKeyToGame(const FKey& Key, EInputEvent Event, float Amount = 1.0f);

    // --- state
    FIntPoint SizePixels = FIntPoint(1920, 1080);
    TArray<FLayer> Layers;
    TArray<TWeakObjectPtr<UWidgetComponent>> ScreenSpaceWidgets;
    TArray<TTuple<int32, FCanvasPainter>> CanvasPainters;
    int32 NextPainterHandle = 1;
    IViewportInputTarget* InputTarget = nullptr;
    FModifierKeysState ModifierKeys;
    FVector2D LastMousePosition = FVector2D::ZeroVector;
    // Buttons and keys whose press went to the game, so their release does too.
    TArray<FKey> GameHeldKeys;

    // --- per-frame results
    FDrawList DrawList;
    TUniquePtr<FHitTestList> HitTestList;
    TUniquePtr<FToolTipPresenter> ToolTips;
    uint64 FrameNumber = 0;
    double TimeSeconds = 0.0;
};
