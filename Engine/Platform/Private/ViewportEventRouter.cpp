/*
 * Turns each platform event into one call on the viewport and passes back whether it was taken,
 * holding no state of its own. A double click is the exception, with two calls for one event.
 */
#include "Platform/ViewportEventRouter.h"

#include "UI/GameViewportClient.h"

bool FViewportEventRouter::Route(const FPlatformEvent& Event, UGameViewportClient& Viewport)
{
    Viewport.SetModifierKeys(Event.Modifiers);
    switch (Event.Kind)
    {
    case EPlatformEventKind::KeyDown: return Viewport.HandleKey(Event.Key, Event.bRepeat ? IE_Repeat : IE_Pressed);
    case EPlatformEventKind::KeyUp: return Viewport.HandleKey(Event.Key, IE_Released);
    case EPlatformEventKind::TextInput: return Viewport.HandleTextInput(Event.Text);
    case EPlatformEventKind::TextComposition: return Viewport.HandleTextComposition(Event.Text);
    case EPlatformEventKind::MouseMove: return Viewport.HandleMouseMove(Event.Position);
    case EPlatformEventKind::MouseButtonDown:
    {
        // The result is kept rather than returned at once, so the double click is still sent when
        // the press was taken; either one being taken counts for the whole event.
        const bool bPressed = Viewport.HandleMouseButton(Event.Key, IE_Pressed, Event.Position);
        // The second press of a double click is a press followed by the double click.
        const bool bDouble = Event.bDoubleClick && Viewport.HandleMouseButton(Event.Key, IE_DoubleClick, Event.Position);
        return bPressed || bDouble;
    }
    case EPlatformEventKind::MouseButtonUp: return Viewport.HandleMouseButton(Event.Key, IE_Released, Event.Position);
    case EPlatformEventKind::MouseWheel: return Viewport.HandleMouseWheel(Event.WheelDelta, Event.Position);
    // Quit, resize and focus events end here as not taken.
    default: return false;
    }
}
