// What the last load of a space could not bring back (a model or photo file missing, a class that no longer
// resolves, a playlist file gone). Every later save writes these records again unchanged, so one start without
// the file loses nothing; the next load replaces them.
#pragma once

#include "Persistence/CorvaneSpaceSaveGame.h"

struct FCorvaneUnrestoredSpace
{
    TArray<FCorvaneSavedActorState> Actors;
    TArray<FCorvaneSavedUnitState> PlacedUnits;
    TArray<FCorvaneSavedFrameImageState> FrameImages;
    TArray<FString> InventoryGlbFiles;
    TArray<FCorvaneSavedInventoryActor> InventoryMapObjects;
    TArray<FString> PlaylistMp3Files;

    void Empty();
    // Appends the records to a save being written. A frame record gives way to a live record of the same frame
    // (a photo the user put in since); file lists get the paths they do not yet hold (same path or same file),
    // after the live ones, so saved playlist indices stay as they are.
    void AppendTo(UCorvaneSpaceSaveGame& Save) const;
};
