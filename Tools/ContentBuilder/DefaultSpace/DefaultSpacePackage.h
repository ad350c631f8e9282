// The museum's default space, built from the museum level and the frame-image manifest: the n-th manifest photo
// hangs in frame SM_Frame<n>, each such artwork gets a plaque of its own beside it (the level's plaque of that
// frame is put away), and every other frame stays blank.
#pragma once

#include "Core/String.h"

#include <string>

class UCorvaneSpaceSaveGame;

namespace DefaultSpace
{
// The package's location below the content folder.
inline constexpr const char* PackageRelativePath = "Corvane/DefaultSpace/CorvaneSpace_ModernArtMuseum_v2.sav";

struct FBuildResult
{
    UCorvaneSpaceSaveGame* Space = nullptr;
    // Says what is missing or wrong when Space is null.
    std::string Error;
};

// Reads <ContentDir>/Maps/ModernArtMuseum.json and <ContentDir>/Corvane/DefaultSpace/FrameImages/Manifest.tsv.
FBuildResult BuildDefaultSpace(const std::string& ContentDir);
} // namespace DefaultSpace
