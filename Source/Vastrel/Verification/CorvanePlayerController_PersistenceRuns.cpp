// The persistence runs. The seed run changes the space in known ways (a displaced copy of a level actor with a
// fixed id, the source deleted, lighting turned far from its defaults, one key rebound) and saves it; the load
// run, in a new process, loads that slot and checks what must come back and what must not (the lighting is never
// saved nor touched by a load). The default-space package run counts the artwork of the level's installed space.
//
// Sections: seed values; seed run; load run; default-space package run.
#include "Core/FileHelper.h"
#include "Core/Paths.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Frame/CorvanePlayerController.h"
#include "Gameplay/GameplayStatics.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Persistence/CorvaneSpaceActors.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "Persistence/CorvaneSpaceSlots.h"
#include "Verification/CorvaneDefaultSpaceArtworkCount.h"
#include "Verification/CorvaneLightingSnapshot.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/StaticMeshActor.h"
#include "World/World.h"

namespace
{
// Both runs take the slot name from here, so the writer and the reader can't drift apart. A slot
// seeded under another name is not found by the load run.
const char* const SeedSlotName = "CorvaneSpace_AutomationRestart_v2";
// The link between the seeded copy and its saved record: FindSeedRecord and FindSeedCopy both
// match on this id.
constexpr FGuid SeedRuntimeId(0x2D6B9AC4u, 0x91D84361u, 0xB68F73E2u, 0x1694CA55u);
// Added in world space and not turned with the source: a source at (100, 100, 0) gives a copy at
// (237, 17, 29).
const FVector SeedOffset(137.0, -83.0, 29.0);
constexpr double SeedYawDegrees = 17.0;
// Half extents, as GetActorBounds reports them, so the accepted boxes have a longest side between
// 40 and 3000 units.
constexpr double MinSourceHalfExtent = 20.0;
constexpr double MaxSourceHalfExtent = 1500.0;
// Works in two opposite directions: the live lighting must stay within it of the earlier snapshot,
// while a saved value within it of a seed value counts as leaked.
constexpr float LightingTolerance = 0.1f;
constexpr int32 SeedFailedStatus = 2;
constexpr int32 LoadFailedStatus = 3;

// The lighting the seed sets and the load must neither save nor change.
FCorvaneSavedSettingsState MakeSeedLighting()
{
    // IsSeedLightingAbsentFrom fails on a single match, so each number here has to lie more than
    // 0.1 from what a save without the seed lighting holds.
    FCorvaneSavedSettingsState Seed;
    Seed.SunIntensityPercent = 177.0f;
    Seed.SunElevationDegrees = 17.0f;
    Seed.SunAzimuthDegrees = 271.0f;
    Seed.ShadowSourceAngleDegrees = 12.0f;
    Seed.SkyIntensityPercent = 73.0f;
    Seed.SkyTemperatureKelvin = 4200.0f;
    Seed.PostSaturationPercent = 33.0f;
    Seed.PostContrastPercent = 177.0f;
    Seed.PostGammaPercent = 73.0f;
    Seed.PostTemperatureAmount = -44.0f;
    Seed.PostTintAmount = 23.0f;
    Seed.bPostProcessEnabled = false;
    return Seed;
}
constexpr uint8 SeedShortcutAction = static_cast<uint8>(ECorvaneShortcutAction::UnitPlacement);

// One matching value is enough for false. A saved azimuth of 271.05 is 0.05 from the seed's 271
// and fails, while 271.2 passes.
bool IsSeedLightingAbsentFrom(const FCorvaneSavedSettingsState& Settings)
{
    const FCorvaneSavedSettingsState Seed = MakeSeedLighting();
    for (const FCorvaneLightingValue& Value : CorvaneLightingValues())
        if (FMath::Abs(Settings.*Value.Saved - Seed.*Value.Saved) <= LightingTolerance) return false;
    // The flag has no tolerance: the seed switches post-processing off, so the saved flag must be
    // on.
    return Settings.bPostProcessEnabled != Seed.bPostProcessEnabled;
}

// The first visible plain level mesh actor of a reasonable size (neither a speck nor the whole floor), else the
// first visible one.
AStaticMeshActor* ChooseSeedSource(UWorld* World)
{
    AStaticMeshActor* First = nullptr;
    for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
    {
        // Hiding is how the seed run deletes its source, so an actor that is hidden already could
        // not show that the deletion was saved.
        if (!IsPlainLevelStaticMeshActor(Actor) || Actor->IsHidden()) continue;
        if (!First) First = Actor;
        FVector Origin;
        FVector Extent;
        Actor->GetActorBounds(false, Origin, Extent);
        // Only the longest half axis counts: a thin wall of (5, 300, 200) passes with 300, a floor
        // of (4000, 4000, 10) is passed over.
        const double Largest = Extent.GetMax();
        if (Largest > MinSourceHalfExtent && Largest < MaxSourceHalfExtent) return Actor;
    }
    return First;
}

// The result points into Save.Actors, so it holds only while the save object lives and its array
// is unchanged; null when no record matches.
const FCorvaneSavedActorState* FindSeedRecord(const UCorvaneSpaceSaveGame& Save)
{
    return Save.Actors.FindByPredicate([](const FCorvaneSavedActorState& Record) { return Record.RuntimeId == SeedRuntimeId; });
}

// The load run isn't told which actor was deleted, so the first hidden record of a level actor
// stands for it.
const FCorvaneSavedActorState* FindHiddenLevelRecord(const UCorvaneSpaceSaveGame& Save)
{
    return Save.Actors.FindByPredicate([](const FCorvaneSavedActorState& Record) { return !Record.bRuntimeCreated && Record.bHidden; });
}

ACorvaneCreatedProp* FindSeedCopy(UWorld* World)
{
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World))
        if (Prop->RuntimeId == SeedRuntimeId) return Prop;
    return nullptr;
}

void ExitWithVerdict(const char* QuitSwitch, bool bPassed, int32 FailedStatus)
{
    if (HasCorvaneVerifySwitch(QuitSwitch)) RequestCorvaneVerifyExitWithStatus(bPassed ? 0 : FailedStatus);
}
} // namespace

// --- seed run

void ACorvanePlayerController::PersistenceSeed()
{
    CurrentSpaceSlotName = FString(SeedSlotName);
    // Comes before the source is chosen, because ChooseSeedSource reads the visibility and bounds
    // of the level's actors.
    RestoreBaselineActorStates();
    UWorld* World = GetWorld();
    AStaticMeshActor* Source = World ? ChooseSeedSource(World) : nullptr;
    ACorvaneCreatedProp* Copy = Source ? World->SpawnActor<ACorvaneCreatedProp>(ACorvaneCreatedProp::StaticClass(), Source->GetActorTransform()) : nullptr;
    const bool bCopied = Copy && Copy->CopyFromActor(Source);
    bool bSaved = false;
    // Without a copy the source stays visible, nothing is saved and the Copy and Saved checks
    // fail.
    if (bCopied)
    {
        const FTransform From = Source->GetActorTransform();
        // The yaw stands on the right of the product, so it is applied first: the copy turns about
        // the source's own up axis even when the source is tilted.
        const FQuat Turned = From.GetRotation() * FQuat(FVector::UpVector, FMath::DegreesToRadians(SeedYawDegrees));
        Copy->SetActorTransform(FTransform(Turned, From.GetLocation() + SeedOffset, From.GetScale3D()));
        // Has to be set before SaveSpace, or the record would not carry the id that the load run
        // searches for.
        Copy->RuntimeId = SeedRuntimeId;
        // What creation mode's delete does.
        Source->SetActorHiddenInGame(true);
        // The load run checks both halves of the deletion, the hidden flag and the missing
        // collision.
        Source->SetActorEnableCollision(false);
        // Applied before the save on purpose: if saving did take in the lighting, these values
        // would be in the slot and LightingNotSaved would catch them.
        ApplyLightingSnapshot(MakeSeedLighting(), *this);
        ShortcutBindings.Add(SeedShortcutAction, EKeys::J);
        bSaved = SaveSpace(CurrentSpaceSlotName, false);
    }
    else if (Copy)
    {
        // The actor was spawned but its copy failed, so it must not stay in the level.
        Copy->Destroy();
    }

    FCorvaneVerifyChecks Checks;
    Checks.Check("Source", Source != nullptr);
    Checks.Check("Copy", bCopied);
    Checks.Check("Saved", bSaved);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("PERSISTENCE_SEED", Checks.Passed(),
                                                  FString::Printf("Slot=%s Source=%s RuntimeId=%s%s", CurrentSpaceSlotName, CorvaneVerifyNameOf(Source),
                                                                  SeedRuntimeId.ToString(), Checks.FailedField())));
    ExitWithVerdict("CorvanePersistenceSeedQuit", Checks.Passed(), SeedFailedStatus);
}

// --- load run

void ACorvanePlayerController::PersistenceLoadVerify()
{
    CurrentSpaceSlotName = FString(SeedSlotName);
    // Has to precede LoadSpace, since it is the reference for LightingUntouched.
    const FCorvaneSavedSettingsState Before = TakeLightingSnapshot(*this);
    const bool bLoaded = LoadSpace(CurrentSpaceSlotName);
    // The slot is read a second time, directly, so the checks compare the live world with the
    // stored records and not just with LoadSpace's own result.
    const UCorvaneSpaceSaveGame* Saved = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(CurrentSpaceSlotName, 0));

    const FCorvaneSavedActorState* SeedRecord = Saved ? FindSeedRecord(*Saved) : nullptr;
    const FCorvaneSavedActorState* HiddenRecord = Saved ? FindHiddenLevelRecord(*Saved) : nullptr;
    const ACorvaneCreatedProp* Copy = FindSeedCopy(GetWorld());
    const AStaticMeshActor* HiddenSource = HiddenRecord ? FindLevelStaticMeshActorByName(GetWorld(), FName(HiddenRecord->ActorName)) : nullptr;

    FCorvaneVerifyChecks Checks;
    Checks.Check("Loaded", bLoaded && Saved);
    // Compared with the stored record and not with the seed constants, so this shows that the load
    // reproduced the file.
    Checks.Check("CopyTransform", SeedRecord && Copy && AreSpaceTransformsEqual(Copy->GetActorTransform(), SeedRecord->Transform));
    Checks.Check("SourceDeleted", HiddenSource && HiddenSource->IsHidden() && !HiddenSource->GetActorEnableCollision());
    Checks.Check("LightingUntouched", IsSameLighting(Before, TakeLightingSnapshot(*this), LightingTolerance));
    // Looks at the file, where the check before it looks at the running world; either could fail
    // alone.
    Checks.Check("LightingNotSaved", Saved && IsSeedLightingAbsentFrom(Saved->Settings));
    Checks.Check("ShortcutJ", GetShortcutKey(ECorvaneShortcutAction::UnitPlacement) == EKeys::J);
    // The seed run doesn't rebind this action, so it shows that loading one changed key left
    // another in place.
    Checks.Check("InventoryI", GetShortcutKey(ECorvaneShortcutAction::Inventory) == EKeys::I);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("PERSISTENCE_LOAD_VERIFY", Checks.Passed(),
                                                  FString::Printf("Slot=%s Copy=%s HiddenSource=%s%s", CurrentSpaceSlotName, CorvaneVerifyNameOf(Copy),
                                                                  CorvaneVerifyNameOf(HiddenSource), Checks.FailedField())));
    ExitWithVerdict("CorvanePersistenceLoadVerifyQuit", Checks.Passed(), LoadFailedStatus);
}

// --- default-space package run

void ACorvanePlayerController::DefaultSpacePackageVerify()
{
    const FString SlotName = MakeSpaceSlotName(UGameplayStatics::GetCurrentLevelName(this, true));
    // Null when the level has no slot; the count receives it as it is.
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
    // No status is passed here, unlike in ExitWithVerdict, so the outcome is read from the result
    // line.
    QuitIfCorvaneSwitch("CorvaneDefaultSpacePackageVerifyQuit");
}
