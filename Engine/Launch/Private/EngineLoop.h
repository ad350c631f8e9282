// FEngineLoop: start-up, one frame at a time, and shutdown of the engine around one world.
#pragma once

#include "Core/String.h"
#include "Core/Templates.h"
#include "Launch/LaunchSettings.h"
#include "Object/ObjectPtr.h"

class FPhysicsScene;
class FPlayerViewportInput;
class FPlatformApplication;
class FRenderer;
class UGameViewportClient;
class UWorld;
struct FLaunchOptions;

class FEngineLoop
{
public:
    // Out of line: the renderer and platform types are only known in the .cpp.
    FEngineLoop();
    ~FEngineLoop();

    // Command line, paths, log file and console variables. Never fails.
    void PreInit(int32 ArgC, const char* const* ArgV, const FLaunchOptions& Options);
    // Loads the map and starts play. False, after one error line saying why, when the program cannot start.
    bool Init();
    // Runs frames until something asks to exit; returns the exit status.
    int32 Run();
    void Exit();

private:
    bool LoadMap();
    bool StartGameMode(const FString& GameModeClassPath);
    // The frame's game delta: exactly 1/FixedFPS, or the real time since the last frame (capped).
    float NextFrameDelta();
    void Tick(float DeltaSeconds);
    // The window (or offscreen context) and the renderer for it; the null renderer under -nullrhi.
    void StartRenderer();
    // -RandSeed, or the C library's default, once the libraries that touch rand() have started.
    void SeedSharedRandom() const;
    // The widget layers and UI scale of the screen, and the local player taking what widgets leave.
    void StartViewport();
    void ConnectPlayerToViewport();
    // Quit ends the loop; the rest goes to the active game viewport.
    void PumpPlatformEvents();
    void RenderFrame();
    // Writes -EngineScreenshot (with the UI) from one more frame before a timed exit.
    void TakeExitScreenshot();
    // Without a renderer to pace frames, sleeps so that a free-running headless loop stays near 60 frames/s.
    void ThrottleHeadlessFrame(double FrameStartSeconds) const;

    FLaunchSettings Settings;
    TObjectPtr<UWorld> World;
    TUniquePtr<FPlatformApplication> Platform;
    TUniquePtr<FRenderer> Renderer;
    TUniquePtr<FPhysicsScene> PhysicsScene;
    TObjectPtr<UGameViewportClient> Viewport;
    TUniquePtr<FPlayerViewportInput> PlayerInput;
    double LastFrameSeconds = 0.0;
    // Frame time run so far; counts while paused too, so a paused world cannot hold a timed run open.
    double ElapsedSeconds = 0.0;
};
