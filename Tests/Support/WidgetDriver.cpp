/*
 * Feeds pointer, wheel, key and text input straight into the viewport client's handlers and paints
 * a frame afterwards, so the next call meets a freshly laid-out tree. A handler's result is stored
 * before that frame, so it reports the event and not the frame. Searches walk the live layers
 * again on every call and keep no cache. The pointer methods share Cursor, which decides whether a
 * move must come before a button or wheel event. The Slate application is shared by the process,
 * so destroying one driver also resets it for another that is still alive.
 */
#include "WidgetDriver.h"

#include "Object/ObjectGlobals.h"
#include "Object/ObjectRegistry.h"
#include "UI/DrawList.h"
#include "UI/GlyphRasterizer.h"
#include "UI/SlateApplication.h"

namespace
{
// Adds the parent before its children, so list order is depth first. Null layers and null children
// are skipped, which is why the finders can dereference every entry.
void Collect(SWidget* Widget, TArray<TSharedPtr<SWidget>>& Out)
{
    if (!Widget) return;
    Out.Add(Widget->AsShared());
    for (int32 Index = 0; Index < Widget->GetNumChildren(); ++Index) Collect(Widget->GetChildAt(Index), Out);
}
} // namespace

FWidgetDriver::FWidgetDriver(const FIntPoint& SizePixels) : ViewportClient(NewObject<UGameViewportClient>())
{
    // The size is set before the first frame, so that frame is already laid out at the requested
    // pixels.
    Viewport().SetViewportSize(SizePixels);
    Viewport().Activate();
    Tick();
}

FWidgetDriver::~FWidgetDriver()
{
    // The client may already be gone, so only its own cleanup depends on it; the Slate reset and
    // the collection run either way. Marking the client as garbage has to come before the
    // collection that is meant to free it.
    if (UGameViewportClient* Live = ViewportClient.Get())
    {
        Live->RemoveAllViewportWidgets();
        Live->MarkAsGarbage();
    }
    FSlateApplication::Get().Reset();
    FObjectRegistry::CollectGarbage();
}

void FWidgetDriver::SetViewportSize(const FIntPoint& SizePixels)
{
    Viewport().SetViewportSize(SizePixels);
    Tick();
}

void FWidgetDriver::Add(const TSharedRef<SWidget>& Widget, int32 ZOrder)
{
    Viewport().AddViewportWidgetContent(Widget, ZOrder);
    Tick();
}

void FWidgetDriver::Tick(float DeltaSeconds)
{
    Viewport().Tick(DeltaSeconds);
}

TArray<TSharedPtr<SWidget>> FWidgetDriver::FindAllWidgets() const
{
    TArray<TSharedPtr<SWidget>> All;
    for (const TSharedPtr<SWidget>& Layer : Viewport().GetViewportWidgets()) Collect(Layer.get(), All);
    return All;
}

TSharedPtr<SWidget> FWidgetDriver::FindByText(const FString& Text) const
{
    // A parent is listed before its children, so when both show the same text the parent is
    // returned.
    for (const TSharedPtr<SWidget>& Widget : FindAllWidgets())
    {
        if (Widget->GetDisplayString() == Text) return Widget;
    }
    return nullptr;
}

TSharedPtr<SWidget> FWidgetDriver::FindByTag(FName Tag) const
{
    for (const TSharedPtr<SWidget>& Widget : FindAllWidgets())
    {
        if (Widget->GetTag() == Tag) return Widget;
    }
    return nullptr;
}

FSlateRect FWidgetDriver::RectOf(const TSharedPtr<SWidget>& Widget)
{
    checkf(Widget, "FWidgetDriver: no widget to locate");
    return Widget->GetPaintSpaceGeometry().GetRenderBoundingRect();
}

FVector2D FWidgetDriver::CenterOf(const TSharedPtr<SWidget>& Widget)
{
    const FSlateRect Rect = RectOf(Widget);
    // A rectangle from (100, 40) to (300, 80) gives (100, 40) + (200, 40) * 0.5 = (200, 60).
    return Rect.GetTopLeft() + Rect.GetSize() * 0.5;
}

TArray<FWidgetDriver::FTextInk> FWidgetDriver::PaintedTextInk() const
{
    TArray<FTextInk> Runs;
    const FDrawList& List = Viewport().GetDrawList();
    for (const FDrawElement& Element : List.GetElements())
    {
        if (Element.Kind != EDrawElementKind::Text || Element.NumGlyphs == 0) continue;
        // The pen comes from the run's first glyph even when that glyph has no bitmap, so it can
        // lie left of the ink.
        FTextInk Run{List.GetGlyphs()[Element.FirstGlyph].Position, FSlateRect()};
        bool bAnyInk = false;
        for (int32 Index = Element.FirstGlyph; Index < Element.FirstGlyph + Element.NumGlyphs; ++Index)
        {
            const FDrawGlyph& Glyph = List.GetGlyphs()[Index];
            const FGlyphBitmap& Bitmap = FGlyphRasterizer::GetGlyph(Element.FontFaceId, Element.FontPixelSize, Glyph.GlyphIndex, Element.OutlineWidth);
            // A glyph with an empty bitmap, such as a space, must not stretch the box; a run made
            // only of such glyphs is left out of the result.
            if (Bitmap.Width == 0 || Bitmap.Height == 0) continue;
            // The bitmap offset is relative to the pen: a pen at (100, 50) with offset (1, -12)
            // and an 8 by 12 bitmap covers (101, 38) to (109, 50).
            const FVector2D TopLeft = Glyph.Position + FVector2D(Bitmap.OffsetX, Bitmap.OffsetY);
            const FSlateRect Box = FSlateRect::FromPointAndExtent(TopLeft, FVector2D(Bitmap.Width, Bitmap.Height));
            // The first box replaces the default rectangle instead of being merged with it, which
            // would pull the default's corners into the ink.
            Run.Ink = bAnyInk ? FSlateRect(FMath::Min(Run.Ink.Left, Box.Left), FMath::Min(Run.Ink.Top, Box.Top), FMath::Max(Run.Ink.Right, Box.Right),
                                           FMath::Max(Run.Ink.Bottom, Box.Bottom))
                              : Box;
            bAnyInk = true;
        }
        if (bAnyInk) Runs.Add(Run);
    }
    return Runs;
}

bool FWidgetDriver::MoveTo(const FVector2D& Position)
{
    Cursor = Position;
    const bool bHandled = Viewport().HandleMouseMove(Position);
    Tick();
    return bHandled;
}

bool FWidgetDriver::Press(const FVector2D& Position, const FKey& Button)
{
    // A fresh driver's cursor is at (0, 0), so a first press there sends no move event.
    if (Position != Cursor) MoveTo(Position);
    const bool bHandled = Viewport().HandleMouseButton(Button, IE_Pressed, Position);
    Tick();
    return bHandled;
}

bool FWidgetDriver::Release(const FVector2D& Position, const FKey& Button)
{
    if (Position != Cursor) MoveTo(Position);
    const bool bHandled = Viewport().HandleMouseButton(Button, IE_Released, Position);
    Tick();
    return bHandled;
}

bool FWidgetDriver::Click(const FVector2D& Position, const FKey& Button)
{
    const bool bHandled = Press(Position, Button);
    Release(Position, Button);
    return bHandled;
}

bool FWidgetDriver::DoubleClick(const FVector2D& Position)
{
    Click(Position);
    Press(Position);
    // The event order is press, release, press, double click, release. No frame runs between the
    // double click and the release, and only the double click's own result is returned.
    const bool bHandled = Viewport().HandleMouseButton(EKeys::LeftMouseButton, IE_DoubleClick, Position);
    Release(Position);
    return bHandled;
}

void FWidgetDriver::Drag(const FVector2D& From, const FVector2D& To, int32 Steps, const FKey& Button)
{
    Press(From, Button);
    // Starts at 1 because Press already put the cursor at From. From (0, 0) to (80, 0) in 8 steps
    // moves to x = 10, 20, up to 80. With zero steps the loop is skipped and Release makes the
    // single move to To.
    for (int32 Step = 1; Step <= Steps; ++Step) MoveTo(From + (To - From) * (double(Step) / Steps));
    Release(To, Button);
}

bool FWidgetDriver::Wheel(const FVector2D& Position, float Delta)
{
    if (Position != Cursor) MoveTo(Position);
    const bool bHandled = Viewport().HandleMouseWheel(Delta, Position);
    Tick();
    return bHandled;
}

bool FWidgetDriver::Key(const FKey& InKey, const FModifierKeysState& Modifiers)
{
    // The modifiers stay on the viewport until they are replaced, so they are cleared after the
    // release; a later KeyDown would otherwise still carry them. This also clears modifiers a test
    // had set on the viewport itself.
    Viewport().SetModifierKeys(Modifiers);
    const bool bHandled = KeyDown(InKey);
    KeyUp(InKey);
    Viewport().SetModifierKeys(FModifierKeysState());
    return bHandled;
}

bool FWidgetDriver::KeyDown(const FKey& InKey, bool bRepeat)
{
    const bool bHandled = Viewport().HandleKey(InKey, bRepeat ? IE_Repeat : IE_Pressed);
    Tick();
    return bHandled;
}

bool FWidgetDriver::KeyUp(const FKey& InKey)
{
    const bool bHandled = Viewport().HandleKey(InKey, IE_Released);
    Tick();
    return bHandled;
}

bool FWidgetDriver::TypeText(const FString& Text)
{
    const bool bHandled = Viewport().HandleTextInput(Text);
    Tick();
    return bHandled;
}

bool FWidgetDriver::Compose(const FString& Composition)
{
    const bool bHandled = Viewport().HandleTextComposition(Composition);
    Tick();
    return bHandled;
}
