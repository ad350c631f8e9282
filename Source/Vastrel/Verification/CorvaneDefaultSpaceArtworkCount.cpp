/*
 * Tallies saved actors and images from the slot, then walks the world's static mesh actors and
 * sorts the frames by the artwork they show. Count fills the record once; the verdict and the
 * state text are derived from those numbers alone. A missing slot or world leaves its counts at
 * zero, which fails the verdict.
 */
#include "Verification/CorvaneDefaultSpaceArtworkCount.h"

#include "Core/FileManager.h"
#include "Frame/CorvanePlayerController.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/StaticMeshActor.h"
#include "World/World.h"

namespace
{
constexpr int32 MinSavedActors = 31;
constexpr int32 PackageFrameImages = 28;
} // namespace

FCorvaneDefaultSpaceArtworkCount FCorvaneDefaultSpaceArtworkCount::Count(const ACorvanePlayerController& Controller, const UCorvaneSpaceSaveGame* Saved,
                                                                         bool bForceBundled)
{
    FCorvaneDefaultSpaceArtworkCount Result;
    Result.bForceBundled = bForceBundled;
    if (Saved)
    {
        Result.bFileRead = true;
        Result.SavedActors = Saved->Actors.Num();
        Result.SavedFrameImages = Saved->FrameImages.Num();
    }
    const UWorld* World = Controller.GetWorld();
    if (!World) return Result;
    for (AStaticMeshActor* Actor : World->GetAllActorsOfClass<AStaticMeshActor>())
    {
        if (!Controller.IsFrameActor(Actor)) continue;
        ++Result.Frames;
        const FString Source = Controller.GetFrameImageSource(Actor);
        // A frame without a source stays in Frames only, which is how GetBlankFrames finds it by
        // subtraction.
        if (Source.IsEmpty()) continue;
        ++Result.RuntimeArtwork;
        if (Source.Contains(FString("/Corvane/DefaultSpace/FrameImages/"), ESearchCase::IgnoreCase)) ++Result.BundledArtwork;
        // A zero-length file counts as missing too. The same picture may already have counted as
        // bundled, since that test reads only the path.
        if (FFileManager::Get().FileSize(Source) < 1) ++Result.MissingArtworkFiles;
    }
    return Result;
}

int32 FCorvaneDefaultSpaceArtworkCount::GetBlankFrames() const
{
    return Frames > RuntimeArtwork ? Frames - RuntimeArtwork : 0;
}

bool FCorvaneDefaultSpaceArtworkCount::Passes() const
{
    // With 31 actors, 28 saved images, 30 frames and 28 showing artwork, two frames are blank and
    // this passes if no file is missing; 28 frames would leave none blank and fail.
    return bFileRead && SavedActors >= MinSavedActors && SavedFrameImages == PackageFrameImages && RuntimeArtwork == SavedFrameImages &&
           GetBlankFrames() >= 1 && MissingArtworkFiles == 0 && (!bForceBundled || BundledArtwork == RuntimeArtwork);
}

FString FCorvaneDefaultSpaceArtworkCount::MakeStateText(const FString& SlotName) const
{
    return FString::Printf("Result=%s\nSlot=%s\nSavedActors=%d\nSavedFrameImages=%d\nRuntimeArtwork=%d\nBundledArtwork=%d\nBlankFrames=%d\n"
                           "MissingArtworkFiles=%d\nForceBundled=%s\n",
                           Passes() ? "PASS" : "FAIL", SlotName, SavedActors, SavedFrameImages, RuntimeArtwork, BundledArtwork, GetBlankFrames(),
                           MissingArtworkFiles, CorvaneVerifyFlag(bForceBundled));
}
