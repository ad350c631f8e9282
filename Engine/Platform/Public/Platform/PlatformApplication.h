// FPlatformApplication: the program's window and its events, or an offscreen context when there is no window.
//
// Contracts:
// - Create never fails for want of a display: without -Offscreen it tries an SDL window with a GL 3.3 core
//   context, and when there is no display (or the window cannot open) it falls back to the EGL offscreen
//   context, with a log line. Under -nullrhi it opens neither, and GetRenderContext is null.
// - PumpEvents is called once a frame on the game thread. Alt+Enter toggles full screen and is not reported.
//   Offscreen there are no events.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"
#include "Core/Templates.h"
#include "Platform/PlatformEvent.h"
#include "Platform/WindowSettings.h"

class IRenderContext;

class FPlatformApplication
{
public:
    static TUniquePtr<FPlatformApplication> Create(const FWindowSettings& Settings);
    virtual ~FPlatformApplication();
    // The application made last by Create and still alive (the game sets its window icon through it); null
    // before start-up and after shutdown.
    static FPlatformApplication* Get();

    // --- events
    // Appends this frame's events to OutEvents.
    virtual void PumpEvents(TArray<FPlatformEvent>& OutEvents) = 0;

    // --- window
    // Null under -nullrhi or when no GL context could be made at all.
    virtual IRenderContext* GetRenderContext() = 0;
    virtual bool IsOffscreen() const = 0;
    virtual void ToggleFullscreen() {}
    virtual bool IsFullscreen() const { return false; }
    // The .ico's largest image becomes the window icon (the window system scales it for small uses); false
    // (logged) when none decodes or there is no window.
    virtual bool SetWindowIcon(const FString& IcoPath) { return false; }
    // Relative mouse mode for mouse look: the cursor hides and motion keeps coming at the window's edge.
    virtual void SetMouseCaptured(bool bCaptured) {}

    // --- clipboard: the desktop's, shared with other programs; false without a window
    virtual bool HasClipboard() const { return false; }
    virtual void SetClipboardText(const FString& Text) {}
    // Empty when the clipboard holds no text.
    virtual FString GetClipboardText() const { return FString(); }

protected:
    FPlatformApplication() = default;

private:
    static TUniquePtr<FPlatformApplication> CreateFor(const FWindowSettings& Settings);
};
