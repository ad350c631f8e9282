// Window settings from the command line, and which context the platform gives for them. Every case here runs
// without a display: the window path falls back to offscreen.
#include "Platform/PlatformApplication.h"
#include "Render/RenderContext.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(WindowSettings, ReadsSizeAndSwitches)
{
    struct FCase
    {
        const char* CommandLine;
        FIntPoint Size;
        bool bWindowed;
        bool bOffscreen;
        bool bNullRHI;
    };
    const FCase Cases[] = {
        {"Map", FIntPoint(1280, 720), false, false, false},
        {"Map -ResX=640 -ResY=360 -windowed", FIntPoint(640, 360), true, false, false},
        {"Map -offscreen -NullRHI", FIntPoint(1280, 720), false, true, true},
        {"Map -ResX=0 -ResY=99999", FIntPoint(1280, 720), false, false, false},
        {"Map -OffscreenX -windowedmode", FIntPoint(1280, 720), false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.CommandLine);
        const FWindowSettings Settings = FWindowSettings::FromCommandLine(FString(Case.CommandLine));
        EXPECT_EQ(Settings.Size, Case.Size);
        EXPECT_EQ(Settings.bWindowed, Case.bWindowed);
        EXPECT_EQ(Settings.bOffscreen, Case.bOffscreen);
        EXPECT_EQ(Settings.bNullRHI, Case.bNullRHI);
    }
}

TEST(PlatformApplication, RunsOffscreenWithoutADisplayAndHasNoContextUnderNullRHI)
{
    // As on a machine without a display, whatever this one has.
    const char* Display = std::getenv("DISPLAY");
    const std::string Saved = Display ? Display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    struct FCase
    {
        const char* CommandLine;
        bool bContext;
    };
    const FCase Cases[] = {
        {"Map -ResX=320 -ResY=200", true},
        {"Map -Offscreen -ResX=320 -ResY=200", true},
        {"Map -nullrhi", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.CommandLine);
        TUniquePtr<FPlatformApplication> App = FPlatformApplication::Create(FWindowSettings::FromCommandLine(FString(Case.CommandLine)));
        ASSERT_NE(App, nullptr);
        EXPECT_EQ(FPlatformApplication::Get(), App.get());
        EXPECT_TRUE(App->IsOffscreen());
        // Text boxes keep their own clipboard when there is no desktop to share one with.
        EXPECT_FALSE(App->HasClipboard());
        TArray<FPlatformEvent> Events;
        App->PumpEvents(Events);
        EXPECT_TRUE(Events.IsEmpty());
        IRenderContext* Context = App->GetRenderContext();
        EXPECT_EQ(Context != nullptr, Case.bContext);
        if (Context)
        {
            EXPECT_TRUE(Context->MakeCurrent());
            EXPECT_EQ(Context->GetDrawableSize(), FIntPoint(320, 200));
            EXPECT_FALSE(Context->HasDefaultFramebuffer());
        }
        App.reset();
        EXPECT_EQ(FPlatformApplication::Get(), nullptr);
    }
    if (!Saved.empty()) setenv("DISPLAY", Saved.c_str(), 1);
}
