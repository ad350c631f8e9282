// FSdlApplication: an SDL2 window with a GL 3.3 core context, and its events.
#pragma once

#include "Platform/PlatformApplication.h"
#include "Render/RenderContext.h"

struct SDL_Window;

class FSdlApplication : public FPlatformApplication, public IRenderContext
{
public:
    // Null (logged) when SDL video, the window or its context cannot start.
    static TUniquePtr<FSdlApplication> Create(const FWindowSettings& Settings);
    ~FSdlApplication() override;

    // --- lifecycle overrides: application
    void PumpEvents(TArray<FPlatformEvent>& OutEvents) override;
    IRenderContext* GetRenderContext() override { return this; }
    bool IsOffscreen() const override { return false; }
    void ToggleFullscreen() override;
    bool IsFullscreen() const override { return bFullscreen; }
    bool SetWindowIcon(const FString& IcoPath) override;
    void SetMouseCaptured(bool bCaptured) override;
    bool HasClipboard() const override { return true; }
    void SetClipboardText(const FString& Text) override;
    FString GetClipboardText() const override;

    // --- lifecycle overrides: render context
    bool MakeCurrent() override;
    void SwapBuffers() override;
    FIntPoint GetDrawableSize() const override;
    bool HasDefaultFramebuffer() const override { return true; }

private:
    FSdlApplication() = default;

    SDL_Window* Window = nullptr;
    void* GLContext = nullptr;
    bool bFullscreen = false;
};

// One SDL event as an engine event; false for events the engine does not use.
bool TranslateSdlEvent(const union SDL_Event& Event, FPlatformEvent& OutEvent);
