// SDL events to engine events. SDL's key codes and scan codes are the codes FKeyCodeMap reads.
#include "Input/KeyCodeMap.h"
#include "SdlApplication.h"

#include <SDL.h>

namespace
{
// Left and right keys stay apart, and bits such as Caps Lock or Num Lock are dropped because no
// field takes them here.
FModifierKeysState ModifiersOf(Uint16 Mod)
{
    FModifierKeysState State;
    State.bLeftShift = Mod & KMOD_LSHIFT;
    State.bRightShift = Mod & KMOD_RSHIFT;
    State.bLeftControl = Mod & KMOD_LCTRL;
    State.bRightControl = Mod & KMOD_RCTRL;
    State.bLeftAlt = Mod & KMOD_LALT;
    State.bRightAlt = Mod & KMOD_RALT;
    return State;
}

// The key code follows the keyboard layout, so it is tried first; the scan code names the physical
// position and serves only when the map has no key for the code.
FKey KeyOf(const SDL_Keysym& Symbol)
{
    const FKey ByCode = FKeyCodeMap::FromKeyCode(Symbol.sym);
    return ByCode.IsValid() ? ByCode : FKeyCodeMap::FromScanCode(Symbol.scancode);
}

bool TranslateWindowEvent(const SDL_WindowEvent& Window, FPlatformEvent& Out)
{
    switch (Window.event)
    {
    // SDL sends this for every change of size, whether the user or the program made it, so one
    // case covers both.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Out.Kind = EPlatformEventKind::WindowResized;
        Out.Size = FIntPoint(Window.data1, Window.data2);
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: Out.Kind = EPlatformEventKind::FocusLost; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Out.Kind = EPlatformEventKind::FocusGained; return true;
    default: return false;
    }
}
} // namespace

// Only the fields that belong to the event's kind are written, and some are written even when the
// result is false. Pass a fresh event each time and drop it on false, or values from an earlier
// event remain in it.
bool TranslateSdlEvent(const SDL_Event& Event, FPlatformEvent& Out)
{
    switch (Event.type)
    {
    case SDL_QUIT: Out.Kind = EPlatformEventKind::Quit; return true;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(Event.window, Out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Out.Kind = Event.type == SDL_KEYDOWN ? EPlatformEventKind::KeyDown : EPlatformEventKind::KeyUp;
        Out.Key = KeyOf(Event.key.keysym);
        Out.bRepeat = Event.key.repeat != 0;
        Out.Modifiers = ModifiersOf(Event.key.keysym.mod);
        // A key that neither lookup knows is dropped here, after Out has been partly filled.
        return Out.Key.IsValid();
    case SDL_TEXTINPUT:
        Out.Kind = EPlatformEventKind::TextInput;
        Out.Text = FString(Event.text.text);
        return true;
    case SDL_TEXTEDITING:
        Out.Kind = EPlatformEventKind::TextComposition;
        Out.Text = FString(Event.edit.text);
        return true;
    case SDL_MOUSEMOTION:
        Out.Kind = EPlatformEventKind::MouseMove;
        Out.Position = FVector2D(Event.motion.x, Event.motion.y);
        Out.Delta = FVector2D(Event.motion.xrel, Event.motion.yrel);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        Out.Kind = Event.type == SDL_MOUSEBUTTONDOWN ? EPlatformEventKind::MouseButtonDown : EPlatformEventKind::MouseButtonUp;
        Out.Key = FKeyCodeMap::FromMouseButton(Event.button.button);
        // SDL counts clicks on releases too, hence the test for a press. A third quick click
        // arrives with a count of 3 and is a plain press again.
        Out.bDoubleClick = Event.type == SDL_MOUSEBUTTONDOWN && Event.button.clicks == 2;
        Out.Position = FVector2D(Event.button.x, Event.button.y);
        // SDL's button event carries no modifiers, so the current keyboard state is asked for
        // instead.
        Out.Modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
        return Out.Key.IsValid();
    case SDL_MOUSEWHEEL:
        Out.Kind = EPlatformEventKind::MouseWheel;
        // The precise value keeps fractions of a notch from smooth wheels and touchpads; when it
        // is zero the whole-notch count is used. A purely sideways turn is still reported, with a
        // delta of 0.
        Out.WheelDelta = Event.wheel.preciseY != 0.0f ? Event.wheel.preciseY : static_cast<float>(Event.wheel.y);
        if (Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) Out.WheelDelta = -Out.WheelDelta;
        // The pointer's place, so the widget under it (a scroll box) gets the turn before the game does.
        Out.Position = FVector2D(Event.wheel.mouseX, Event.wheel.mouseY);
        return true;
    default: return false;
    }
}
