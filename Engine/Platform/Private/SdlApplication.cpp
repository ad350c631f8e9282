/*
 * Runs the application in an SDL window with an OpenGL 3.3 core context. Create starts SDL video,
 * sets the GL attributes, then opens the window and the context; the destructor undoes this in
 * reverse, also for a half-built object. PumpEvents drains SDL's queue into platform events,
 * keeping Alt+Enter for itself to switch full screen.
 */
#include "SdlApplication.h"

#include "Platform/WindowIcon.h"
#include "PlatformLog.h"

#include <SDL.h>

TUniquePtr<FSdlApplication> FSdlApplication::Create(const FWindowSettings& Settings)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        VASTREL_LOG(LogPlatform, Warning, "SDL video cannot start: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own targets; the window only needs colour.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // Created only after SDL video has started, so each later return on failure lets the
    // destructor balance that start exactly once.
    TUniquePtr<FSdlApplication> App(new FSdlApplication());
    App->bFullscreen = !Settings.bWindowed;
    Uint32 Flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (App->bFullscreen) Flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string Title = Settings.Title.ToUtf8();
    // Without a window manager nobody honours the full-screen request, so the window itself is made as large as
    // the screen, at its corner; with one, the request does the same.
    int X = SDL_WINDOWPOS_CENTERED, Y = SDL_WINDOWPOS_CENTERED;
    FIntPoint Size = Settings.Size;
    SDL_DisplayMode Desktop;
    // If the desktop size cannot be read, the requested size and centred position stay, and the
    // full-screen flag alone does the work.
    if (App->bFullscreen && SDL_GetDesktopDisplayMode(0, &Desktop) == 0 && Desktop.w > 0 && Desktop.h > 0)
    {
        X = Y = 0;
        Size = FIntPoint(Desktop.w, Desktop.h);
    }
    App->Window = SDL_CreateWindow(Title.c_str(), X, Y, Size.X, Size.Y, Flags);
    if (!App->Window)
    {
        VASTREL_LOG(LogPlatform, Warning, "SDL cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    App->GLContext = SDL_GL_CreateContext(App->Window);
    if (!App->GLContext)
    {
        VASTREL_LOG(LogPlatform, Warning, "SDL cannot make a GL 3.3 core context: %s", SDL_GetError());
        return nullptr;
    }
    // Makes swaps wait for the vertical refresh. It acts on the current context, which is the one
    // just created.
    SDL_GL_SetSwapInterval(1);
    // Typed characters arrive as text events only while text input is on.
    SDL_StartTextInput();
    // The size the picture is drawn and laid out at, not the one asked for.
    const FIntPoint Drawn = App->GetDrawableSize();
    VASTREL_LOG(LogPlatform, Display, "Window %dx%d (%s) on %s.", Drawn.X, Drawn.Y, App->bFullscreen ? "full screen" : "windowed", SDL_GetCurrentVideoDriver());
    return App;
}

FSdlApplication::~FSdlApplication()
{
    // The context goes before its window, and the video subsystem last. The null checks cover a
    // Create that stopped early.
    if (GLContext) SDL_GL_DeleteContext(GLContext);
    if (Window) SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void FSdlApplication::PumpEvents(TArray<FPlatformEvent>& OutEvents)
{
    SDL_Event Event;
    while (SDL_PollEvent(&Event))
    {
        const bool bAltEnter = Event.type == SDL_KEYDOWN && Event.key.keysym.sym == SDLK_RETURN && (Event.key.keysym.mod & KMOD_ALT);
        if (bAltEnter)
        {
            // Holding the keys sends repeats, which would flip the mode back and forth; they are
            // swallowed without toggling.
            if (!Event.key.repeat) ToggleFullscreen();
            continue;
        }
        FPlatformEvent Translated;
        // Events that have no translation are dropped here.
        if (TranslateSdlEvent(Event, Translated)) OutEvents.Add(MoveTemp(Translated));
    }
}

void FSdlApplication::ToggleFullscreen()
{
    // Flipped first so that the call below asks for the new mode, and flipped back if SDL refuses,
    // keeping the flag in line with the window.
    bFullscreen = !bFullscreen;
    if (SDL_SetWindowFullscreen(Window, bFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        VASTREL_LOG(LogPlatform, Warning, "Full screen cannot be switched: %s", SDL_GetError());
        bFullscreen = !bFullscreen;
    }
}

bool FSdlApplication::SetWindowIcon(const FString& IcoPath)
{
    const TArray<FIconImage> Images = FWindowIcon::ReadIcoFile(IcoPath);
    const FIconImage* Largest = FWindowIcon::FindLargest(Images);
    if (!Largest)
    {
        VASTREL_LOG(LogPlatform, Warning, "No icon image in %s.", IcoPath);
        return false;
    }
    // The surface borrows the pixels instead of copying them, so Images must outlive it. Rows are
    // tightly packed at four bytes a pixel: a 32-pixel-wide icon has a pitch of 128.
    SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8*>(Largest->Pixels.GetData()), Largest->Width, Largest->Height, 32,
                                                              Largest->Width * 4, SDL_PIXELFORMAT_BGRA32);
    if (!Surface) return false;
    SDL_SetWindowIcon(Window, Surface);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(Surface);
    return true;
}

void FSdlApplication::SetMouseCaptured(bool bCaptured)
{
    // Relative mode hides the cursor and reports motion even when it would have hit the screen's
    // edge.
    SDL_SetRelativeMouseMode(bCaptured ? SDL_TRUE : SDL_FALSE);
}

void FSdlApplication::SetClipboardText(const FString& Text)
{
    if (SDL_SetClipboardText(Text.ToUtf8().c_str()) != 0) VASTREL_LOG(LogPlatform, Warning, "Clipboard not set: %s", SDL_GetError());
}

FString FSdlApplication::GetClipboardText() const
{
    char* Text = SDL_GetClipboardText();
    // Copied before the release below, since SDL allocated the text and needs it returned through
    // SDL_free.
    const FString Result = Text ? FString(Text) : FString();
    SDL_free(Text);
    return Result;
}

bool FSdlApplication::MakeCurrent()
{
    return SDL_GL_MakeCurrent(Window, GLContext) == 0;
}

void FSdlApplication::SwapBuffers()
{
    SDL_GL_SwapWindow(Window);
}

FIntPoint FSdlApplication::GetDrawableSize() const
{
    int Width = 0, Height = 0;
    // Measured in pixels, which on a high-DPI screen can exceed the window's size in screen
    // coordinates.
    SDL_GL_GetDrawableSize(Window, &Width, &Height);
    return FIntPoint(Width, Height);
}
