// What the default-space package run counts: the frames of the world and the artwork they show, against the
// level's saved space, and the state file that records it.
#pragma once

#include "Core/String.h"

class ACorvanePlayerController;
class UCorvaneSpaceSaveGame;

struct FCorvaneDefaultSpaceArtworkCount
{
    bool bFileRead = false;
    int32 SavedActors = 0;
    int32 SavedFrameImages = 0;
    int32 Frames = 0;
    int32 RuntimeArtwork = 0;
    // Artwork whose file lies in the packaged folder of the default space.
    int32 BundledArtwork = 0;
    int32 MissingArtworkFiles = 0;
    bool bForceBundled = false;

    // Every frame mesh actor of the controller's world and what it shows; Saved is the slot as read (may be null).
    static FCorvaneDefaultSpaceArtworkCount Count(const ACorvanePlayerController& Controller, const UCorvaneSpaceSaveGame* Saved, bool bForceBundled);

    int32 GetBlankFrames() const;
    // The installed default space, whole: every saved photo shown, at least one blank frame, no file missing, and
    // with forced packaged images every photo from the packaged folder.
    bool Passes() const;
    // "Result=..\nSlot=..\nSavedActors=..\n..ForceBundled=..\n"
    FString MakeStateText(const FString& SlotName) const;
};
