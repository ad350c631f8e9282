/*
 * Brings the engine up around one world, steps it frame by frame and takes it down again. PreInit
 * settles the command line, paths, log and settings that Init reads; Init then builds platform,
 * renderer, viewport, world and game mode, with later steps relying on earlier ones. Run feeds a
 * measured or fixed delta to Tick, which carries input, world, widgets, picture and sound forward
 * in that order, until an exit is requested. Exit ends play if it began, then releases the parts,
 * users before what they use.
 */
#include "EngineLoop.h"

#include "Assets/AssetRegistry.h"
#include "Audio/AudioEngine.h"
#include "Assets/LevelLoader.h"
#include "Core/CommandLine.h"
#include "Core/ConsoleVariables.h"
#include "Core/ExitRequest.h"
#include "Core/Log.h"
#include "Core/Math/MathUtility.h"
#include "Core/Parse.h"
#include "Core/Paths.h"
#include "Core/PlatformTime.h"
#include "Framework/GameModeBase.h"
#include "Framework/PlayerController.h"
#include "Framework/PlayerViewportInput.h"
#include "Launch/Launch.h"
#include "Object/ObjectGlobals.h"
#include "Object/ObjectRegistry.h"
#include "Physics/PhysicsScene.h"
#include "Platform/InputMethodLocale.h"
#include "Platform/PlatformApplication.h"
#include "Platform/ViewportEventRouter.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "UI/GameViewportClient.h"
#include "UI/SlateApplication.h"
#include "World/World.h"

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogLaunch);

namespace
{
// A stalled frame (a debugger, a slow load) must not become one huge physics or timer step.
constexpr double MaxFrameDeltaSeconds = 0.25;
constexpr double HeadlessFrameSeconds = 1.0 / 60.0;
// The C library's own starting seed: without -RandSeed a run draws what a program that never seeds draws.
constexpr int32 DefaultRandSeed = 1;
} // namespace

FEngineLoop::FEngineLoop() = default;
FEngineLoop::~FEngineLoop() = default;

void FEngineLoop::PreInit(int32 ArgC, const char* const* ArgV, const FLaunchOptions& Options)
{
    FCommandLine::Set(ArgC, ArgV);
    const FString& CommandLine = FCommandLine::Get();

    // The log path below is built from the project folder, so the folder has to be set before the
    // log is opened.
    FPaths::SetProjectDir(Options.DefaultProjectDir);
    FLog::OpenFile(FPaths::Combine(FPaths::ProjectLogDir(), TEXT("Vastrel.log")));
    VASTREL_LOG(LogLaunch, Display, "Vastrel starting: %s", CommandLine);
    // Before the audio and render threads start: the environment is changed here or never.
    FInputMethodLocale::EnsureUtf8CharacterTypes();

    Settings = FLaunchSettings::FromCommandLine(CommandLine, Options.DefaultMapName);
    FConsoleManager::Get().ExecCommandsFromCommandLine(CommandLine);
}

bool FEngineLoop::Init()
{
    const FString ContentDir = FPaths::ProjectContentDir();
    // Checked before any subsystem starts, so a missing folder ends start-up before audio, window
    // or world exist.
    if (!FPaths::DirectoryExists(ContentDir))
    {
        VASTREL_LOG(LogLaunch, Error, "The content folder %s does not exist; Vastrel cannot start.", ContentDir);
        return false;
    }
    FAssetRegistry::Get().Install();
    FAudioEngine::Startup();
    StartRenderer();
    SeedSharedRandom();
    StartViewport();
    if (!LoadMap()) return false;
    // Finds the player through the game mode that LoadMap puts on the world, so it cannot run
    // earlier.
    ConnectPlayerToViewport();

    // Starts the frame clock after loading; otherwise the load time would count in the first
    // measured delta.
    LastFrameSeconds = FPlatformTime::Seconds();
    return true;
}

bool FEngineLoop::LoadMap()
{
    World = UWorld::CreateWorld(Settings.MapName);
    // Before the level's actors exist, so every primitive is mirrored as it registers.
    PhysicsScene = MakeUnique<FPhysicsScene>(World.Get());
    // A failure here leaves World and PhysicsScene set; Exit releases them, and skips EndPlay if
    // play never began.
    const FLevelLoadResult Result = FLevelLoader::Load(*World, Settings.MapName);
    if (!Result.bSuccess)
    {
        VASTREL_LOG(LogLaunch, Error, "Cannot start map \"%s\": %s", Settings.MapName, Result.Error);
        return false;
    }
    VASTREL_LOG(LogLaunch, Display, "Map %s loaded (%d actors)", Settings.MapName, Result.ActorCount);
    // The game mode comes last because the loaded level is what names its class.
    return StartGameMode(Result.GameModeClassPath);
}

bool FEngineLoop::StartGameMode(const FString& GameModeClassPath)
{
    // A level that names no class gets the plain AGameModeBase; a named class that cannot be
    // loaded as a game mode stops start-up instead of falling back.
    UClass* GameModeClass = GameModeClassPath.IsEmpty() ? AGameModeBase::StaticClass() : LoadClass<AGameModeBase>(nullptr, GameModeClassPath);
    if (!GameModeClass)
    {
        VASTREL_LOG(LogLaunch, Error, "Cannot start map \"%s\": its game mode class %s is not a game mode.", Settings.MapName, GameModeClassPath);
        return false;
    }
    FActorSpawnParameters Parameters;
    Parameters.ObjectFlags = RF_Transient;
    AGameModeBase* GameMode = Cast<AGameModeBase>(World->SpawnActor(GameModeClass, FTransform::Identity, Parameters));
    if (!GameMode)
    {
        VASTREL_LOG(LogLaunch, Error, "Cannot start map \"%s\": the game mode could not be spawned.", Settings.MapName);
        return false;
    }
    // Registered before InitGame and StartPlay, so code they run can already find the game mode
    // through the world.
    World->SetAuthGameMode(GameMode);
    GameMode->InitGame(Settings.MapName, FCommandLine::Get());
    GameMode->StartPlay();
    return true;
}

int32 FEngineLoop::Run()
{
    // The request is tested only between frames, so a quit that arrives during Tick still lets
    // that frame finish.
    while (!FExitRequest::IsRequested())
    {
        const double FrameStart = FPlatformTime::Seconds();
        const float Delta = NextFrameDelta();
        Tick(Delta);
        ElapsedSeconds += Delta;
        // Counts summed frame deltas, not wall time: at -FixedFPS=4 and -ExitAfterSeconds=1 the
        // run ends after 4 frames, however long they took. A limit of 0 still runs one frame, and
        // a negative one means no limit.
        if (Settings.ExitAfterSeconds >= 0.0 && ElapsedSeconds >= Settings.ExitAfterSeconds)
        {
            TakeExitScreenshot();
            VASTREL_LOG(LogLaunch, Display, "Exiting after %.2f s as asked.", ElapsedSeconds);
            FExitRequest::Request(0);
        }
        ThrottleHeadlessFrame(FrameStart);
    }
    return FExitRequest::GetExitCode();
}

float FEngineLoop::NextFrameDelta()
{
    const double Now = FPlatformTime::Seconds();
    // A 2 s stall counts as 0.25 s, so game time falls behind real time and is not caught up
    // later.
    const double Measured = FMath::Min(Now - LastFrameSeconds, MaxFrameDeltaSeconds);
    LastFrameSeconds = Now;
    // The fixed step ignores the measurement altogether: 50 gives 0.02 s whatever the frame really
    // took.
    return static_cast<float>(Settings.FixedFPS > 0 ? 1.0 / Settings.FixedFPS : Measured);
}

void FEngineLoop::Tick(float DeltaSeconds)
{
    // Input goes first so the world tick of the same frame reacts to it; drawing follows both
    // ticks so the picture shows their result.
    PumpPlatformEvents();
    World->Tick(DeltaSeconds);
    Viewport->Tick(DeltaSeconds);
    RenderFrame();
    // The audio device runs on game time, so playback positions follow the world, paused or not.
    FAudioEngine::Get().Update(DeltaSeconds);
}

void FEngineLoop::SeedSharedRandom() const
{
    // After the audio and window libraries have started: the sound server's client seeds rand() from the
    // system's entropy when it makes its runtime folder (a fresh home), which made every run draw differently.
    FMath::RandInit(Settings.RandSeed ? *Settings.RandSeed : DefaultRandSeed);
}

void FEngineLoop::StartRenderer()
{
    const FWindowSettings WindowSettings = FWindowSettings::FromCommandLine(FCommandLine::Get());
    // Created before the renderer, which takes its render context from it.
    Platform = FPlatformApplication::Create(WindowSettings);
    FRendererOptions Options;
    Options.bNullRHI = Settings.bNullRHI;
    Options.Context = Platform->GetRenderContext();
    Options.NullViewportSize = WindowSettings.Size;
    Renderer = FRenderer::Create(Options);
}

void FEngineLoop::StartViewport()
{
    // Before the map: the game's widgets are added to the viewport from BeginPlay.
    Viewport = NewObject<UGameViewportClient>(nullptr, FName("GameViewport"), RF_Transient);
    Viewport->Activate();
    Viewport->SetViewportSize(Renderer->GetViewportSize());
    // Text boxes copy and paste through the desktop's clipboard when there is a window.
    if (Platform->HasClipboard())
    {
        // The handlers capture a plain pointer that does not keep the platform alive, so Exit
        // clears them before it destroys the platform.
        FPlatformApplication* Desktop = Platform.get();
        FSlateApplication::Get().SetClipboardHandlers([Desktop](const FString& Text) { Desktop->SetClipboardText(Text); },
                                                      [Desktop] { return Desktop->GetClipboardText(); });
    }
}

void FEngineLoop::ConnectPlayerToViewport()
{
    const AGameModeBase* GameMode = World->GetAuthGameMode<AGameModeBase>();
    APlayerController* Player = GameMode ? GameMode->GetFirstPlayerController() : nullptr;
    // A game without a first player still runs; PlayerInput just stays empty.
    if (!Player) return;
    PlayerInput = MakeUnique<FPlayerViewportInput>(Player);
    PlayerInput->Connect(Viewport.Get());
}

void FEngineLoop::PumpPlatformEvents()
{
    TArray<FPlatformEvent> Events;
    Platform->PumpEvents(Events);
    // This local hides the member of the same name: events go to whichever viewport is active, and
    // are dropped when there is none.
    UGameViewportClient* Viewport = UGameViewportClient::GetActive();
    for (const FPlatformEvent& Event : Events)
    {
        // Quit does not cut the batch short; events queued after it are still routed.
        if (Event.Kind == EPlatformEventKind::Quit) FExitRequest::Request(0);
        else if (Viewport) FViewportEventRouter::Route(Event, *Viewport);
    }
    // Passed on every frame, so a change in the renderer's size reaches the widgets before they
    // tick.
    if (Viewport) Viewport->SetViewportSize(Renderer->GetViewportSize());
}

void FEngineLoop::RenderFrame()
{
    const UGameViewportClient* Viewport = UGameViewportClient::GetActive();
    Renderer->RenderFrame(*World, FSceneView::FromWorld(*World), Viewport ? &Viewport->GetDrawList() : nullptr);
}

void FEngineLoop::TakeExitScreenshot()
{
    if (Settings.EngineScreenshotPath.IsEmpty()) return;
    Renderer->RequestScreenshot(Settings.EngineScreenshotPath, true, [](const FScreenshotResult& Result) {
        if (!Result.bSuccess) VASTREL_LOG(LogLaunch, Error, "The exit screenshot %s was not written: %s", Result.Path, Result.Error);
    });
    // Draws once more without ticking, so the screenshot shows the world as the last frame left
    // it.
    RenderFrame();
}

void FEngineLoop::ThrottleHeadlessFrame(double FrameStartSeconds) const
{
    // Fixed-step runs go as fast as they can: they are measured in game time, not wall time.
    if (Settings.FixedFPS > 0 || !Settings.bNullRHI) return;
    // Sleeps off what is left of about 16.7 ms: a frame that took 5 ms waits about 11.7 ms, one
    // that took 20 ms does not wait.
    const double Remaining = HeadlessFrameSeconds - (FPlatformTime::Seconds() - FrameStartSeconds);
    if (Remaining > 0.0) FPlatformProcess::Sleep(static_cast<float>(Remaining));
}

void FEngineLoop::Exit()
{
    if (UWorld* Current = World.Get())
    {
        // Play ends while physics, viewport and renderer still exist, since EndPlay code may reach
        // for them.
        if (Current->HasBegunPlay()) Current->EndPlay(EEndPlayReason::Quit);
    }
    // Built on the player and connected to the viewport, so it goes before both; the physics scene
    // likewise goes before its world.
    PlayerInput.reset();
    PhysicsScene.reset();
    World = nullptr;
    Viewport = nullptr;
    // Released before the platform that supplied its render context.
    Renderer.reset();
    FSlateApplication::Get().SetClipboardHandlers(nullptr, nullptr);
    Platform.reset();
    // Runs after the loop has dropped its own references to the world and viewport objects.
    FObjectRegistry::Shutdown();
    FAudioEngine::Shutdown();
    VASTREL_LOG(LogLaunch, Display, "Vastrel stopped.");
    // Closed last so the messages of the shutdown steps above can still reach the file.
    FLog::CloseFile();
}
