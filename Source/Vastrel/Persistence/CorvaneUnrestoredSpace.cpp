/*
 * Carries records a load could not restore into the next save. AppendTo is const and copies, so
 * the same records can go into several saves until Empty or a new load replaces them.
 */
#include "Persistence/CorvaneUnrestoredSpace.h"

#include "Core/Paths.h"

namespace
{
bool IsSameFrame(const FCorvaneSavedFrameImageState& A, const FCorvaneSavedFrameImageState& B)
{
    // One valid id is enough to decide by id, so a frame with an id never matches one without,
    // even under the same actor name.
    if (A.RuntimeId.IsValid() || B.RuntimeId.IsValid()) return A.RuntimeId == B.RuntimeId;
    return A.ActorName == B.ActorName;
}

void AppendMissingFiles(const TArray<FString>& Carried, TArray<FString>& Files)
{
    for (const FString& File : Carried) FPaths::AddUniqueFile(Files, File);
}
} // namespace

void FCorvaneUnrestoredSpace::Empty()
{
    *this = FCorvaneUnrestoredSpace();
}

void FCorvaneUnrestoredSpace::AppendTo(UCorvaneSpaceSaveGame& Save) const
{
    Save.Actors.Append(Actors);
    Save.PlacedUnits.Append(PlacedUnits);
    for (const FCorvaneSavedFrameImageState& Record : FrameImages)
    {
        const bool bReplaced = Save.FrameImages.ContainsByPredicate([&Record](const FCorvaneSavedFrameImageState& Live) { return IsSameFrame(Live, Record); });
        if (!bReplaced) Save.FrameImages.Add(Record);
    }
    AppendMissingFiles(InventoryGlbFiles, Save.InventoryGlbFiles);
    Save.InventoryMapObjects.Append(InventoryMapObjects);
    AppendMissingFiles(PlaylistMp3Files, Save.Settings.PlaylistMp3Files);
}
