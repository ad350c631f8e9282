// The persistence runs: the default-space package run counts the artwork of the level's installed space.
#include "Core/FileHelper.h"
#include "Core/Paths.h"
#include "Frame/CorvanePlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "Persistence/CorvaneSpaceSlots.h"
#include "Verification/CorvaneDefaultSpaceArtworkCount.h"
#include "Verification/CorvaneVerificationHarness.h"

void ACorvanePlayerController::DefaultSpacePackageVerify()
{
    const FString SlotName = MakeSpaceSlotName(UGameplayStatics::GetCurrentLevelName(this, true));
    const UCorvaneSpaceSaveGame* Saved = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(SlotName, 0));
    const FCorvaneDefaultSpaceArtworkCount Count =
        FCorvaneDefaultSpaceArtworkCount::Count(*this, Saved, HasCorvaneVerifySwitch("CorvaneForceBundledFrameImages"));

    const FString StatePath = FPaths::Combine(MakeCorvaneVerifyFolder(CorvaneVerifyFolderName), FString("DefaultSpacePackageVerify.txt"));
    // The file helper logs a failed write with its path; the run goes on to report its counts.
    FFileHelper::SaveStringToFile(Count.MakeStateText(SlotName), StatePath);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("DEFAULT_SPACE_PACKAGE", Count.Passes(),
                                                  FString::Printf("SavedActors=%d SavedFrameImages=%d RuntimeArtwork=%d BlankFrames=%d",
                                                                  Count.SavedActors, Count.SavedFrameImages, Count.RuntimeArtwork,
                                                                  Count.GetBlankFrames())));

    EnsureQuickAccessWidget();
    CaptureVerificationScreenshot(FString("DefaultSpaceArtwork"));
    QuitIfCorvaneSwitch("CorvaneDefaultSpacePackageVerifyQuit");
}
