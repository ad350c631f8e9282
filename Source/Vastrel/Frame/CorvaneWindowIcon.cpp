#include "Frame/CorvaneWindowIcon.h"

#include "Core/Paths.h"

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

// The engine's window (Platform module) has not landed yet: there is no window to give the icon to.
void ApplyMainWindowIcon() {} // waits for the engine's game window
void* GetMainWindowHandle() { return nullptr; } // waits for the engine's game window
void ClearViewportEnabledStats() {} // waits for the engine's game viewport
