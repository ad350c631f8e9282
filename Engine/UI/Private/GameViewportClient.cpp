/*
 * Runs the viewport's frame and shares input between widgets and the game. Tick rebuilds the draw
 * list and the hit-test list, painting from back to front; the input handlers then route against
 * the hit-test list that the last Tick left. Presses, wheel and keys go to the widgets first and
 * reach the game only if they are not taken. GameHeldKeys remembers which presses the game got, so
 * that it also gets their releases. What each side may receive is asked from the input target's
 * policy at each event.
 */
#include "UI/GameViewportClient.h"

#include "HitTestList.h"
#include "ToolTipPresenter.h"
#include "UI/Canvas.h"
#include "UI/DragDropOperation.h"
#include "UI/SlateApplication.h"
#include "UI/Widget.h"
#include "UI/WidgetComponent.h"

namespace
{
UGameViewportClient* ActiveViewport = nullptr;
} // namespace

UGameViewportClient::UGameViewportClient() : HitTestList(MakeUnique<FHitTestList>()), ToolTips(MakeUnique<FToolTipPresenter>()) {}

UGameViewportClient::~UGameViewportClient()
{
    // Cleared only if this is the active one, so that destroying an old viewport does not unset
    // its successor.
    if (ActiveViewport == this) ActiveViewport = nullptr;
}

void UGameViewportClient::BeginDestroy()
{
    if (ActiveViewport == this) ActiveViewport = nullptr;
    RemoveAllViewportWidgets();
}

UGameViewportClient* UGameViewportClient::GetActive()
{
    return ActiveViewport;
}

void UGameViewportClient::Activate()
{
    ActiveViewport = this;
    // Resets the shared application, which may still hold state from the viewport active before.
    FSlateApplication::Get().Reset();
    // The drag distance is in pixels and grows with the screen: 5 at a short side of 1080, 10 at
    // 2160.
    FSlateApplication::Get().DragTriggerDistance = 5.0f * GetDPIScale();
}

// --- size

void UGameViewportClient::SetViewportSize(const FIntPoint& InSize)
{
    // At least one pixel per side keeps the DPI scale above zero, as Tick divides by it.
    SizePixels = FIntPoint(FMath::Max(InSize.X, 1), FMath::Max(InSize.Y, 1));
    if (ActiveViewport == this) FSlateApplication::Get().DragTriggerDistance = 5.0f * GetDPIScale();
    if (InputTarget) InputTarget->OnViewportResized(SizePixels);
}

float UGameViewportClient::GetDPIScale() const
{
    // The shorter side always spans 1080 local units: 1280 by 720 gives about 0.667, so layers are
    // laid out at 1920 by 1080.
    return float(FMath::Min(SizePixels.X, SizePixels.Y)) / 1080.0f;
}

// --- layers

void UGameViewportClient::AddViewportWidgetContent(const TSharedRef<SWidget>& Widget, int32 ZOrder)
{
    checkf(Widget, "AddViewportWidgetContent needs a widget");
    // A widget already present keeps its old ZOrder; remove it first to change the order.
    if (HasViewportWidgetContent(Widget)) return;
    // Layers stays sorted by ascending ZOrder. Searching from the end puts a new layer after its
    // equals, and so on top of them: adding 5 to 0, 5, 5, 10 inserts at index 3.
    int32 Index = Layers.Num();
    while (Index > 0 && Layers[Index - 1].ZOrder > ZOrder) --Index;
    Layers.Insert({Widget, ZOrder}, Index);
}

bool UGameViewportClient::RemoveViewportWidgetContent(const TSharedPtr<SWidget>& Widget)
{
    return Layers.RemoveAll([&Widget](const FLayer& Layer) { return Layer.Widget == Widget; }) > 0;
}

void UGameViewportClient::RemoveAllViewportWidgets()
{
    // Emptied through a copy: a widget's release may come back here.
    TArray<FLayer> Removed = MoveTemp(Layers);
    Layers.Reset();
    // The widgets are let go here, when Layers is already empty, so a call back finds no layers.
    Removed.Reset();
}

bool UGameViewportClient::HasViewportWidgetContent(const TSharedPtr<SWidget>& Widget) const
{
    return Layers.ContainsByPredicate([&Widget](const FLayer& Layer) { return Layer.Widget == Widget; });
}

TArray<TSharedPtr<SWidget>> UGameViewportClient::GetViewportWidgets() const
{
    TArray<TSharedPtr<SWidget>> Widgets;
    for (const FLayer& Layer : Layers) Widgets.Add(Layer.Widget);
    return Widgets;
}

// --- screen-space components and painters

void UGameViewportClient::AddScreenSpaceWidget(UWidgetComponent* Component)
{
    // Components are held weakly; PaintScreenSpaceWidgets drops those that have died.
    ScreenSpaceWidgets.AddUnique(Component);
}

void UGameViewportClient::RemoveScreenSpaceWidget(UWidgetComponent* Component)
{
    ScreenSpaceWidgets.Remove(TWeakObjectPtr<UWidgetComponent>(Component));
}

int32 UGameViewportClient::AddCanvasPainter(FCanvasPainter Painter)
{
    CanvasPainters.Add({NextPainterHandle, std::move(Painter)});
    // Returns the handle just stored and moves on to the next, so a removed painter's handle is
    // not given out again.
    return NextPainterHandle++;
}

void UGameViewportClient::RemoveCanvasPainter(int32 Handle)
{
    CanvasPainters.RemoveAll([Handle](const TTuple<int32, FCanvasPainter>& Entry) { return Entry.first == Handle; });
}

// --- the game

void UGameViewportClient::SetInputTarget(IViewportInputTarget* Target)
{
    InputTarget = Target;
    // Keys held for the old target are forgotten, so the new one does not get releases for presses
    // it never saw.
    GameHeldKeys.Reset();
    if (InputTarget) InputTarget->OnViewportResized(SizePixels);
}

FViewportInputPolicy UGameViewportClient::GetInputPolicy() const
{
    if (InputTarget) return InputTarget->GetInputPolicy();
    FViewportInputPolicy Policy;
    // Without a target there is no game to receive input; the other settings keep the policy's
    // defaults.
    Policy.bGameReceivesInput = false;
    return Policy;
}

bool UGameViewportClient::ProjectWorldToScreen(const FVector& WorldLocation, FVector2D& OutPixels) const
{
    // Without a target this returns false and leaves OutPixels untouched.
    return InputTarget && InputTarget->ProjectWorldToScreen(WorldLocation, OutPixels);
}

bool UGameViewportClient::IsTextInputActive() const
{
    return GetInputPolicy().bWidgetsReceiveKeys && FSlateApplication::Get().IsTextInputActive();
}

// --- frame

void UGameViewportClient::Tick(float DeltaSeconds)
{
    FSlateApplication& Application = FSlateApplication::Get();
    FrameNumber = Application.BeginFrame();
    TimeSeconds += DeltaSeconds;
    // Both lists are emptied before anything paints; hits left from the last frame would otherwise
    // answer for widgets that have moved or gone.
    DrawList.Reset();
    HitTestList->Reset();

    const float Scale = GetDPIScale();
    // Layers work in local units, and the root's scale turns them back into pixels.
    const FVector2D LayerSize = FVector2D(SizePixels) / Scale;
    const FGeometry Root = FGeometry::MakeRoot(LayerSize, Scale);
    FPaintArgs Args(DrawList, HitTestList.get(), FrameNumber, TimeSeconds, DeltaSeconds);

    if (!CanvasPainters.IsEmpty())
    {
        // The canvas gets the size in pixels, not in the layers' local units.
        FCanvas Canvas(DrawList, FVector2D(SizePixels));
        // Called from a copy, so a painter may add or remove painters while it runs.
        const TArray<TTuple<int32, FCanvasPainter>> Painters = CanvasPainters;
        for (const TTuple<int32, FCanvasPainter>& Painter : Painters) Painter.second(Canvas);
    }
    PaintScreenSpaceWidgets(Args, Scale);
    // A layer's tick may add or remove layers: paint what was there when the frame began.
    const TArray<FLayer> Painted = Layers;
    for (const FLayer& Layer : Painted)
    {
        // The prepass comes first because Paint arranges children by the desired sizes it
        // computes.
        Layer.Widget->SlatePrepass(Scale);
        Layer.Widget->Paint(Args, Root, FWidgetStyle(), true);
    }
    // Floating widgets paint on top and take no input.
    FPaintArgs OverlayArgs(DrawList, nullptr, FrameNumber, TimeSeconds, DeltaSeconds);
    if (const TSharedPtr<FDragDropOperation>& Operation = Application.GetDragDroppingContent())
    {
        if (const TSharedPtr<SWidget>& Decorator = Operation->GetDecorator())
        {
            Decorator->SlatePrepass(Scale);
            // The cursor is in pixels and the offset in local units: a cursor at (300, 150) with
            // scale 1.5 becomes (200, 100) before DecoratorOffset is added.
            const FVector2D At = Application.GetCursorPos() / Scale + Operation->DecoratorOffset;
            Decorator->Paint(OverlayArgs, Root.MakeChild(At, Decorator->GetDesiredSize()), FWidgetStyle(), true);
        }
    }
    ToolTips->Paint(OverlayArgs, Root, Scale, DeltaSeconds);
    // Comes last, once all widgets of this frame number have painted.
    Application.OnPaintFinished(FrameNumber);
}

FString UGameViewportClient::GetShownToolTipText() const
{
    return ToolTips->GetShownText();
}

void UGameViewportClient::PaintScreenSpaceWidgets(FPaintArgs& Args, float Scale)
{
    // Removing dead components first lets the loop below use Weak.Get() without a null check.
    ScreenSpaceWidgets.RemoveAll([](const TWeakObjectPtr<UWidgetComponent>& Weak) { return !Weak.Get(); });
    for (const TWeakObjectPtr<UWidgetComponent>& Weak : ScreenSpaceWidgets)
    {
        UWidgetComponent* Component = Weak.Get();
        FVector2D Pixels;
        // Skips hidden components and those whose location the game cannot project; without an
        // input target, none are painted.
        if (!Component->IsVisible() || !ProjectWorldToScreen(Component->GetComponentLocation(), Pixels)) continue;
        Component->PaintAt(Args, Pixels, Scale);
    }
}

// --- input

bool UGameViewportClient::ForwardKeyToGame(const FKey& Key, EInputEvent Event, float Amount)
{
    if (!InputTarget || !GetInputPolicy().bGameReceivesInput) return false;
    // A press counts as held even if the target then returns false from InputKey. A repeat or
    // double click leaves the list unchanged.
    if (Event == IE_Pressed) GameHeldKeys.AddUnique(Key);
    if (Event == IE_Released) GameHeldKeys.Remove(Key);
    return InputTarget->InputKey(FInputKeyEventArgs(Key, Event, Amount, ModifierKeys));
}

bool UGameViewportClient::HandleMouseMove(const FVector2D& Position)
{
    const FVector2D Delta = Position - LastMousePosition;
    // Updated on every move, even one the widgets keep, so the game sees no jump afterwards: 100
    // to 110 under capture, then 115, gives it a delta of 5, not 15.
    LastMousePosition = Position;
    FSlateApplication& Application = FSlateApplication::Get();
    const FViewportInputPolicy Policy = GetInputPolicy();
    // Before the widgets, so that a widget asking the game where the pointer is gets this move's answer.
    if (InputTarget && Policy.bGameReceivesInput) InputTarget->InputMousePosition(Position);
    // With the cursor hidden the widgets are not asked at all, and the move goes to the game if it
    // receives input.
    const bool bHandled = Policy.bShowMouseCursor && Application.RouteMouseMove(*HitTestList, Position);
    // While a widget holds the pointer (capture, drag and drop) the game does not see it move.
    const bool bWidgetsOwnPointer = Application.GetMouseCaptor() || Application.IsDragDropping();
    if (bHandled || bWidgetsOwnPointer || !InputTarget || !Policy.bGameReceivesInput) return bHandled;
    InputTarget->InputMouseMoved(Position, Delta);
    return true;
}

bool UGameViewportClient::HandleMouseButton(const FKey& Button, EInputEvent Event, const FVector2D& Position)
{
    FSlateApplication& Application = FSlateApplication::Get();
    const bool bCursor = GetInputPolicy().bShowMouseCursor;
    if (Event == IE_Released)
    {
        // The game had the press, so it gets the release even over a widget. The widgets are told
        // as well, but their answer does not hold it back.
        if (GameHeldKeys.Contains(Button))
        {
            if (bCursor) Application.RouteMouseButtonUp(*HitTestList, Position, Button);
            return ForwardKeyToGame(Button, IE_Released);
        }
        // The game never had this press, so the release ends with the widgets.
        return bCursor && Application.RouteMouseButtonUp(*HitTestList, Position, Button);
    }
    if (Event == IE_DoubleClick)
    {
        if (bCursor && Application.RouteMouseDoubleClick(*HitTestList, Position, Button)) return true;
        return ForwardKeyToGame(Button, IE_DoubleClick);
    }
    // Any other event is treated as a press. One taken by a widget is not recorded in
    // GameHeldKeys, so its release will not reach the game either.
    if (bCursor && Application.RouteMouseButtonDown(*HitTestList, Position, Button)) return true;
    return ForwardKeyToGame(Button, IE_Pressed);
}

bool UGameViewportClient::HandleMouseWheel(float Delta, const FVector2D& Position)
{
    if (GetInputPolicy().bShowMouseCursor && FSlateApplication::Get().RouteMouseWheel(*HitTestList, Position, Delta)) return true;
    if (!InputTarget || !GetInputPolicy().bGameReceivesInput) return false;
    InputTarget->InputMouseWheel(Delta);
    return true;
}

bool UGameViewportClient::HandleKey(const FKey& Key, EInputEvent Event)
{
    FSlateApplication& Application = FSlateApplication::Get();
    const bool bWidgets = GetInputPolicy().bWidgetsReceiveKeys;
    if (Event == IE_Released)
    {
        const bool bWidgetHandled = bWidgets && Application.RouteKeyUp(Key);
        // Checked after the widgets have had the release and regardless of their answer, so a key
        // pressed in the game does not stick when focus moves to a widget.
        if (GameHeldKeys.Contains(Key)) return ForwardKeyToGame(Key, IE_Released);
        return bWidgetHandled;
    }
    if (bWidgets && Application.RouteKeyDown(Key, Event == IE_Repeat)) return true;
    // A repeat of a key the widgets took stays with the widgets.
    if (Event == IE_Repeat && !GameHeldKeys.Contains(Key)) return false;
    // Reached by a press no widget took, or by a repeat of a key the game already holds.
    return ForwardKeyToGame(Key, Event);
}

bool UGameViewportClient::HandleTextInput(const FString& Text)
{
    return GetInputPolicy().bWidgetsReceiveKeys && FSlateApplication::Get().RouteTextInput(Text);
}

bool UGameViewportClient::HandleTextComposition(const FString& Composition)
{
    return GetInputPolicy().bWidgetsReceiveKeys && FSlateApplication::Get().RouteTextComposition(Composition);
}

void UGameViewportClient::SetModifierKeys(const FModifierKeysState& Keys)
{
    // Kept here for the events ForwardKeyToGame builds and passed on for the widgets' own, so both
    // sides see the same modifiers.
    ModifierKeys = Keys;
    FSlateApplication::Get().SetModifierKeys(Keys);
}
