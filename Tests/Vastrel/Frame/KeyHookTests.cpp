// The key hook's routing, driven through InputKey: what it takes, what falls through to the bindings and the
// input state, and the screenshot toasts.
#include "FrameTestWorld.h"

#include "Frame/CorvaneScreenshotService.h"
#include "Input/InputChord.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <functional>

namespace
{
// Sends keys through the controller and checks three things: whether the press was handled,
// whether the engine's input state saw it, and what it changed. For screenshots this recorder
// stands in for the real request function and holds each request until Finish answers it, so a
// test decides when and in what order results arrive. FTestHome points the desktop lookup at a
// temporary folder and has to exist before the key is tapped. The last test leaves the recorder
// out and follows requests to a null renderer.
struct FFakeScreenshots
{
    struct FRequest
    {
        FString Path;
        bool bWithUI;
        FCorvaneScreenshotDone OnDone;
    };
    TArray<FRequest> Requests;

    FFakeScreenshots()
    {
        // The lambda holds this, so the object must stay alive and in place while the function is
        // installed; the destructor takes it out again.
        FCorvaneScreenshotService::SetRequestFunction([this](const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone) {
            Requests.Add(FRequest{Path, bWithUI, std::move(OnDone)});
        });
    }
    ~FFakeScreenshots() { FCorvaneScreenshotService::SetRequestFunction(nullptr); }

    // Writes the file (or not) and reports, as the renderer does after the frame.
    void Finish(int32 Index, bool bWrite)
    {
        const FRequest& Request = Requests[Index];
        // The temporary stream closes at the end of this statement, so the file is complete before
        // OnDone runs.
        if (bWrite) std::ofstream(Request.Path.ToUtf8(), std::ios::binary) << "PNG";
        Request.OnDone(Request.Path, bWrite);
    }
};

// A home folder of its own, with an XDG desktop entry pointing into it.
struct FTestHome
{
    // One folder per process: ctest runs the cases of this file side by side.
    std::filesystem::path Home = std::filesystem::temp_directory_path() / ("VastrelFrameHome_" + std::to_string(getpid()));
    // Copied into a string before the constructor body changes HOME, since a pointer from getenv
    // may not survive setenv.
    std::string OldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    explicit FTestHome(bool bXdgEntry)
    {
        std::filesystem::remove_all(Home);
        std::filesystem::create_directories(Home / "config");
        // $HOME is written literally and left for the reader to expand. The Schreibtisch folder
        // itself is not created here.
        if (bXdgEntry) std::ofstream(Home / "config" / "user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
        setenv("HOME", Home.string().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (Home / "config").string().c_str(), 1);
    }
    ~FTestHome()
    {
        setenv("HOME", OldHome.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(Home);
    }
};

// Empty both when there is no widget yet and when the widget shows no message.
FString StatusText(const FFrameWorld& Frame)
{
    return Frame.Controller->QuickAccessWidget ? Frame.Controller->QuickAccessWidget->GetStatusText().ToString() : FString();
}

struct FRouteCase
{
    const char* Name;
    std::function<void(FFrameWorld&)> Setup;
    FInputChord Chord;
    // The result of the whole key call, not of the hook alone: F is passed on by the hook and
    // still counts as handled, because a binding takes it.
    bool bExpectHandled;
    // Whether the key reached the engine's input state (fell through the hook).
    bool bExpectReachedEngine;
    std::function<void(FFrameWorld&)> Check;
};
} // namespace

TEST(FrameKeyHook, RoutingTable)
{
    const auto Nothing = [](FFrameWorld&) {};
    const auto OpenMenu = [](FFrameWorld& F) { F.Controller->bSystemMenuOpen = true; };
    // One binds the controlled character when it runs, so a null pointer shows that the shortcut
    // did not run.
    const auto NotBound = [](FFrameWorld& F) { EXPECT_EQ(F.Controller->ControlledCharacter, nullptr); };
    const auto Bound = [](FFrameWorld& F) { EXPECT_NE(F.Controller->ControlledCharacter, nullptr); };
    // Shift is ignored for a shortcut while Ctrl makes it a different chord. Action 0 is the one
    // on key One by default, so binding it to K must make K work and leave One to the engine. An
    // open menu alone lets One through; only a pending capture swallows it.
    const FRouteCase Cases[] = {
        {"One runs character mode", Nothing, FInputChord(EKeys::One), true, false, Bound},
        {"Shift+One still runs it", Nothing, FInputChord(EKeys::One, true, false, false), true, false, Bound},
        {"Ctrl+One is no shortcut", Nothing, FInputChord(EKeys::One, false, true, false), false, true, NotBound},
        {"a rebound action answers to its new key", [](FFrameWorld& F) { F.Controller->ShortcutBindings.Add(0, EKeys::K); },
         FInputChord(EKeys::K), true, false, Bound},
        {"and no longer to its default key", [](FFrameWorld& F) { F.Controller->ShortcutBindings.Add(0, EKeys::K); }, FInputChord(EKeys::One), false,
         true, NotBound},
        {"the menu open without capture lets shortcuts reach the engine", OpenMenu, FInputChord(EKeys::One), false, true, NotBound},
        {"a capture takes every key", [](FFrameWorld& F) { F.Controller->bSystemMenuOpen = true;
             F.Controller->PendingShortcutCapture = ECorvaneShortcutAction::Skill; },
         FInputChord(EKeys::One), true, false, NotBound},
        {"Ctrl+S saves and goes no further", Nothing, FInputChord(EKeys::S, false, true, false), true, false, Nothing},
        {"S alone falls through", Nothing, FInputChord(EKeys::S), false, true, Nothing},
        {"Esc is taken", Nothing, FInputChord(EKeys::Escape), true, false, Nothing},
        {"Esc is taken with the menu open", OpenMenu, FInputChord(EKeys::Escape), true, false, Nothing},
        {"F reaches the camera binding", Nothing, FInputChord(EKeys::F), true, true,
         [](FFrameWorld& F) { EXPECT_FLOAT_EQ(F.Controller->ArmSmoothTime, 0.2f); }},
        {"Scroll Lock is taken", Nothing, FInputChord(EKeys::ScrollLock), true, false, Nothing},
    };
    for (const FRouteCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new world for each row keeps rebindings, the menu flag and a pending capture from
        // leaking into the next one.
        FFrameWorld Frame;
        // Started without the character-mode frame, so a shortcut's bind is visible.
        Frame.GetWorld()->BeginPlay();
        Case.Setup(Frame);
        // No tick may come between this tap and the next check, because a just-pressed state lasts
        // only for the current frame.
        EXPECT_EQ(Frame.Input->TapChord(Case.Chord), Case.bExpectHandled);
        // Only a press the hook passed on is recorded by the engine's input state.
        EXPECT_EQ(Frame.Controller->WasInputKeyJustPressed(Case.Chord.Key), Case.bExpectReachedEngine);
        Case.Check(Frame);
    }
}

TEST(FrameKeyHook, LoadingOverlaySwallowsEveryKey)
{
    FFrameWorldOptions Options;
    Options.MapName = FString("Modular_Pellory_Map");
    // Replaces the default -nullrhi, which would keep the overlay away; the switch that holds the
    // start-up load is still appended.
    Options.CommandLine = FString();
    Options.FloorTopZ = 2066.0;
    FFrameWorld Frame(Options);
    FFakeScreenshots Screenshots;
    Frame.Start();
    ASSERT_TRUE(Frame.Controller->LoadingOverlay);
    for (const FKey& Key : {EKeys::ScrollLock, EKeys::Escape, EKeys::C, EKeys::F, EKeys::W})
    {
        EXPECT_TRUE(Frame.Input->Press(Key));
        // A true result alone would not prove the key was swallowed, since a bound key such as F
        // also returns true after reaching the engine.
        EXPECT_FALSE(Frame.Controller->IsInputKeyDown(Key));
        Frame.Input->Release(Key);
    }
    EXPECT_EQ(Screenshots.Requests.Num(), 0);
    // F sets this to 0.2 in the routing table, so an unchanged 0.24 shows that the camera binding
    // did not run.
    EXPECT_FLOAT_EQ(Frame.Controller->ArmSmoothTime, 0.24f);
}

TEST(FrameKeyHook, ScreenshotToastFollowsTheWrittenFile)
{
    // Declared before the world so that the changed environment is in place for the world's whole
    // life and is restored after it.
    FTestHome Home(true);
    FFrameWorld Frame;
    FFakeScreenshots Screenshots;
    Frame.Start();
    Frame.Input->Tap(EKeys::ScrollLock);
    Frame.Input->Tap(EKeys::ScrollLock);
    ASSERT_EQ(Screenshots.Requests.Num(), 2);
    const FString Desktop = FString((Home.Home / "Schreibtisch").string().c_str());
    for (const auto& Request : Screenshots.Requests)
    {
        EXPECT_TRUE(Request.Path.StartsWith(Desktop + FString("/ModernArtMuseum_Screenshot_"))) << Request.Path.ToUtf8();
        EXPECT_TRUE(Request.bWithUI);
    }
    // Two in flight never share a file, also within one millisecond.
    EXPECT_FALSE(Screenshots.Requests[0].Path.Equals(Screenshots.Requests[1].Path));
    // Nothing is announced before a file exists.
    EXPECT_TRUE(StatusText(Frame).IsEmpty());

    // Answered out of order on purpose: the later request succeeds first, then the earlier one
    // fails, and the message follows the latest answer.
    Screenshots.Finish(1, true);
    EXPECT_EQ(StatusText(Frame), FString("스크린샷이 바탕화면에 저장되었습니다"));
    Screenshots.Finish(0, false);
    EXPECT_EQ(StatusText(Frame), FString("스크린샷 저장에 실패했습니다"));
    EXPECT_TRUE(Frame.Controller->ScreenshotPath.IsEmpty());
}

TEST(FrameKeyHook, ScreenshotWithoutDesktopFails)
{
    struct FCase
    {
        const char* Name;
        bool bXdgEntry;
        bool bBlockDesktop;
        const char* ExpectedStart;
    };
    const FCase Cases[] = {
        {"no XDG entry falls back to ~/Desktop", false, false, "/Desktop/ModernArtMuseum_Screenshot_"},
        {"a desktop that cannot be made fails", false, true, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FTestHome Home(Case.bXdgEntry);
        // A plain file where the folder should be.
        if (Case.bBlockDesktop) std::ofstream(Home.Home / "Desktop") << "file";
        FFrameWorld Frame;
        FFakeScreenshots Screenshots;
        Frame.Start();
        Frame.Input->Tap(EKeys::ScrollLock);
        if (!Case.ExpectedStart)
        {
            // The failure is announced without any call to Finish, because no request was ever
            // made.
            EXPECT_EQ(Screenshots.Requests.Num(), 0);
            EXPECT_EQ(StatusText(Frame), FString("스크린샷을 저장할 바탕화면 폴더를 찾지 못했습니다"));
            continue;
        }
        ASSERT_EQ(Screenshots.Requests.Num(), 1);
        EXPECT_TRUE(Screenshots.Requests[0].Path.StartsWith(FString(Home.Home.string().c_str()) + FString(Case.ExpectedStart)));
    }
}

TEST(FrameScreenshots, RequestsGoToTheActiveRendererAndEachIsReported)
{
    FFrameWorld Frame;
    Frame.Start();
    FRendererOptions Options;
    Options.bNullRHI = true;
    // Creating the renderer is enough to make it the active one; the service is not told about it
    // here.
    TUniquePtr<FRenderer> Renderer = FRenderer::Create(Options);
    TArray<FString> Reports;
    const auto Report = [&Reports](const FString& Path, bool bWritten) { Reports.Add(Path + (bWritten ? FString(" written") : FString(" failed"))); };

    FCorvaneScreenshotService::Request(FString("/tmp/a.png"), true, Report);
    FCorvaneScreenshotService::Request(FString("/tmp/b.png"), false, Report);
    // Request only queues while a renderer exists, so no report may come before a frame is
    // rendered.
    EXPECT_EQ(Renderer->GetNumPendingScreenshots(), 2);
    EXPECT_TRUE(Reports.IsEmpty());
    // The null renderer serves them after its frame, as not written.
    Renderer->RenderFrame(*Frame.GetWorld(), FSceneView::FromWorld(*Frame.GetWorld()), nullptr);
    ASSERT_EQ(Reports.Num(), 2);
    EXPECT_EQ(Reports[0], FString("/tmp/a.png failed"));
    EXPECT_EQ(Reports[1], FString("/tmp/b.png failed"));

    // Without a renderer the answer comes at once.
    Renderer.reset();
    FCorvaneScreenshotService::Request(FString("/tmp/c.png"), true, Report);
    ASSERT_EQ(Reports.Num(), 3);
    EXPECT_EQ(Reports[2], FString("/tmp/c.png failed"));
}
