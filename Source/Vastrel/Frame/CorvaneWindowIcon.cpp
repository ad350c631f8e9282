#include "Frame/CorvaneWindowIcon.h"

#include "Core/Log.h"
#include "Core/Paths.h"
#include "Platform/PlatformApplication.h"

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneWindow);

namespace
{
// Set once the window took the icon; a failed try is repeated at the next call.
bool bIconApplied = false;
} // namespace

FString FindMainWindowIconPath()
{
    const FString Candidates[] = {
        FPaths::Combine(FPaths::ProjectContentDir(), FString("Branding/SolmaroIcon.ico")),
        FPaths::Combine(FPaths::ProjectDir(), FString("Build/Windows/Application.ico")),
        FPaths::Combine(FPaths::ProjectContentDir(), FString("Branding/ArdevinIcon.ico")),
    };
    for (const FString& Candidate : Candidates)
    {
        if (FPaths::FileExists(Candidate)) return FPaths::ConvertRelativePathToFull(Candidate);
    }
    return FString();
}

void ApplyMainWindowIcon()
{
    FPlatformApplication* Application = FPlatformApplication::Get();
    if (bIconApplied || !Application || Application->IsOffscreen()) return;
    const FString IconPath = FindMainWindowIconPath();
    if (IconPath.IsEmpty())
    {
        VASTREL_LOG(LogCorvaneWindow, Warning, "No brand icon file found; the window keeps the system icon.");
        return;
    }
    bIconApplied = Application->SetWindowIcon(IconPath);
}

void* GetMainWindowHandle()
{
    ApplyMainWindowIcon();
    FPlatformApplication* Application = FPlatformApplication::Get();
    return Application && !Application->IsOffscreen() ? Application : nullptr;
}

// The engine's viewport keeps no list of on-screen statistics (its statistics go to the log), so a fresh start
// has none on screen; nothing is left to clear.
void ClearViewportEnabledStats() {}
