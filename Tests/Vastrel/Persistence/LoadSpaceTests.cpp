// Loading a space: what comes back from a saved slot, which files are refused, the version migrations, the range
// checks on saved numbers, the records kept for the next save when they cannot come back, and what a load
// clears.
#include "PersistenceTestWorld.h"

#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Menus/CorvaneShortcutAction.h"
#include "Object/Class.h"
#include "Object/Property.h"
#include "Persistence/CorvaneSpaceMigration.h"
#include "Units/CorvaneModelAvatars.h"
#include "World/ActorIterator.h"
#include "World/SpringArmComponent.h"
#include "World/TextRenderActor.h"

#include <limits>
#include <utility>

using namespace PersistenceTest;

namespace
{
// A space of the test level, written straight into its slot.
UCorvaneSpaceSaveGame* NewSpace(const char* MapName = "FrameTestMap")
{
    // The format version stays at the class default. Tests about versions set their own before
    // they write the file.
    UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()));
    Save->MapName = MapName;
    return Save;
}

// Goes around the controller's own save, so a test can store values and versions that a normal
// save would not produce. A failed ASSERT_TRUE leaves only this function and the calling test runs
// on, although it is marked as failed.
void Write(const FPersistenceWorld& World, UCorvaneSpaceSaveGame* Save)
{
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, World.Slot(), 0));
}

// The smallest record of a cube created at run time. Tests change single fields of it, so what a
// load does with the record can be put down to that field.
FCorvaneSavedActorState PropRecord(const char* Name, const FVector& Location)
{
    FCorvaneSavedActorState Record;
    Record.ActorName = Name;
    Record.bRuntimeCreated = true;
    Record.StaticMeshPath = FSoftObjectPath(CubePath);
    Record.Transform = FTransform(Location);
    return Record;
}

// Counts whatever the actor range yields, without asking whether a prop is being destroyed. The
// test that expects a load to remove a prop therefore ticks once before it counts.
int32 CountProps(const FPersistenceWorld& World)
{
    int32 Count = 0;
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World.GetWorld())) Count += Prop ? 1 : 0;
    return Count;
}

ACorvaneCreatedProp* FindProp(const FPersistenceWorld& World, const char* Name)
{
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World.GetWorld()))
        if (Prop->GetName() == FString(Name)) return Prop;
    return nullptr;
}
} // namespace

// A save game of another class that even names the level.
class UPersistenceTestOtherSaveGame : public USaveGame
{
    VASTREL_CLASS(UPersistenceTestOtherSaveGame, USaveGame)

public:
    // The same name that NewSpace gives a proper space. A refusal can then only come from the
    // class of the saved object, not from a level that does not match.
    FString MapName = FString("FrameTestMap");
};
VASTREL_PROPERTIES(UPersistenceTestOtherSaveGame, MapName)

TEST(PersistenceLoad, ASavedSpaceComesBackAndLoadingTwiceGivesTheSameSpace)
{
    FPersistenceWorld World;
    AStaticMeshActor* Moved = World.AddLevelActor("SM_Moved", FVector(0.0, 500.0, 0.0));
    AStaticMeshActor* Hidden = World.AddLevelActor("SM_Hidden", FVector(0.0, -500.0, 0.0));
    AStaticMeshActor* Deleted = World.AddLevelActor("SM_Deleted", FVector(500.0, 0.0, 0.0));
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    Moved->SetActorLocation(FVector(10.0, 520.0, 0.0));
    Hidden->SetActorHiddenInGame(true);
    // Hidden and without collision together stand for a level actor the user has deleted, while
    // the actor above is merely hidden and keeps its collision.
    Deleted->SetActorHiddenInGame(true);
    Deleted->SetActorEnableCollision(false);
    ACorvaneCreatedProp* Plaque = World.AddProp("SM_Lable910001_User", FVector(40.0, 40.0, 40.0));
    Plaque->ConfigurePlaque(FString("제목"), FString("설명"));
    // Copied now because the plaque object need not outlive a load. Afterwards the prop is looked
    // up by name and its id is compared with this one.
    const FGuid PlaqueId = Plaque->GetRuntimeId();
    ACorvaneModel3Avatar* Unit = World.World.Spawn<ACorvaneModel3Avatar>(FName("Unit"), FTransform(FVector(300.0, 300.0, 100.0)));
    // The only group in the save, so the next free number after a load has to be 5 + 1 = 6.
    Unit->PlacementGroupId = 5;
    Unit->bWanderingEnabled = false;
    Pc.ShortcutBindings.Add(4, EKeys::L);
    Pc.SetJumpHeightMeters(6.0f);
    Pc.SetTimePreset(2);
    World.Character->SetActorLocation(FVector(-200.0, 0.0, 100.0));
    Pc.DesiredArmLength = 2000.0f;
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));

    // The second round repeats the load on a world that was itself loaded. Props or units that a
    // load adds without removing the earlier ones would then show up as a count of two.
    for (int32 Round = 0; Round < 2; ++Round)
    {
        SCOPED_TRACE(Round);
        // Everything moves away from the saved space before each load.
        Moved->SetActorLocation(FVector(999.0, 0.0, 0.0));
        Hidden->SetActorHiddenInGame(false);
        // Not in the save, so the load has to remove it. The count of one below covers this as
        // well as a doubled plaque.
        World.AddProp("Stray");
        // Overwrites the saved L with K for action 4, the Skill action that is read back below, so
        // finding L there proves that the load wrote the binding.
        Pc.ShortcutBindings.Add(4, EKeys::K);
        Pc.SetJumpHeightMeters(2.0f);
        World.Character->SetActorLocation(FVector(700.0, 700.0, 100.0));
        World.Tick(1);

        ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
        World.Tick(1);
        EXPECT_NEAR(Moved->GetActorLocation().X, 10.0, 1e-6);
        EXPECT_TRUE(Hidden->IsHidden());
        EXPECT_TRUE(Deleted->IsHidden());
        EXPECT_FALSE(Deleted->GetActorEnableCollision());
        EXPECT_EQ(CountProps(World), 1);
        ACorvaneCreatedProp* Restored = FindProp(World, "SM_Lable910001_User");
        ASSERT_NE(Restored, nullptr);
        EXPECT_EQ(Restored->RuntimeId, PlaqueId);
        EXPECT_TRUE(Restored->bPlaque);
        EXPECT_EQ(Restored->PlaqueTitle, FString("제목"));
        EXPECT_NEAR(Restored->GetActorLocation().Z, 40.0, 1e-6);
        TArray<ACorvaneWanderingAvatar*> Units;
        // Takes in all units of the world, not only those in a group, so a leftover unit without a
        // group would be noticed too.
        for (ACorvaneWanderingAvatar* Each : TActorRange<ACorvaneWanderingAvatar>(World.GetWorld())) Units.Add(Each);
        ASSERT_EQ(Units.Num(), 1);
        EXPECT_EQ(Units[0]->PlacementGroupId, 5);
        EXPECT_FALSE(Units[0]->bWanderingEnabled);
        EXPECT_EQ(Pc.NextUnitGroupId, 6);
        EXPECT_EQ(Pc.GetShortcutKey(ECorvaneShortcutAction::Skill), EKeys::L);
        EXPECT_FLOAT_EQ(Pc.JumpHeightMeters, 6.0f);
        EXPECT_EQ(Pc.TimePreset, 2);
        EXPECT_NEAR(World.Character->GetActorLocation().X, -200.0, 1e-3);
        // The saved 2000 lies inside the range from 300 to 25000 that a load allows, so it comes
        // back unchanged.
        EXPECT_FLOAT_EQ(Pc.DesiredArmLength, 2000.0f);
        EXPECT_EQ(Str(Pc.SystemMenuMessage), FString("저장된 공간을 불러왔습니다."));
        EXPECT_FALSE(Pc.IsSpaceSaveBlocked());
    }
}

// Each case gets a new world, since a refused load also ends the wait for the startup load and
// that can be seen only once. The slot is filled after the start, so LoadSpace is the call that
// meets the bad file.
TEST(PersistenceLoad, FilesThatAreNotASpaceOfThisLevelAreRefusedAndChangeNothing)
{
    const struct
    {
        const char* Name;
        std::function<void(const FPersistenceWorld&)> WriteSlot;
    } Cases[] = {
        {"no slot", [](const FPersistenceWorld&) {}},
        {"another level", [](const FPersistenceWorld& W) { Write(W, NewSpace("ModernArtMuseum")); }},
        {"another class", [](const FPersistenceWorld& W) {
             ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UPersistenceTestOtherSaveGame>(), W.Slot(), 0));
         }},
        {"a damaged file", [](const FPersistenceWorld& W) {
             // Six bytes cannot hold a whole space, so reading has to fail cleanly and must not go
             // on with a half-filled object.
             ASSERT_TRUE(FSaveGameSlots::WriteSlot(W.Slot(), TArray<uint8>{'V', 'S', 'A', 'V', 1, 0}));
         }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FPersistenceWorld World;
        World.Start();
        // The last check of the loop depends on this. If no load were pending, saves would be free
        // anyway and the refusal would not have shown that it ends the wait.
        ASSERT_TRUE(World.Pc().bStartupSpaceLoadPending);
        // The prop and the message are markers: a load that starts to clear the level or report a
        // result before it has checked the file would change one of them.
        ACorvaneCreatedProp* Prop = World.AddProp("Kept");
        World.Pc().SystemMenuMessage = FText::FromString(FString("before"));
        Case.WriteSlot(World);
        EXPECT_FALSE(World.Pc().LoadSpace(World.Slot()));
        EXPECT_TRUE(IsValid(Prop));
        EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("before"));
        // Nothing to wait for: saves are free again.
        EXPECT_FALSE(World.Pc().IsSpaceSaveBlocked());
    }
}

// A refused newer file is first copied to a second slot, so the save that follows can replace the
// slot without losing the user's space.
TEST(PersistenceLoad, ANewerSpaceIsRefusedAndCopiedAsideBeforeASaveReplacesIt)
{
    FPersistenceWorld World;
    World.Start();
    UCorvaneSpaceSaveGame* Newer = NewSpace();
    // Saves here write version 12, so one step above it must already be enough for a refusal.
    Newer->FormatVersion = 13;
    // A record that could be loaded as it stands. Should any of the file be applied in spite of
    // its version, this prop would appear.
    Newer->Actors = {PropRecord("FromTheFuture", FVector::ZeroVector)};
    Write(World, Newer);
    // The raw bytes, so the copy has to be the file itself. Reading it and writing it again could
    // drop fields that this version does not know.
    TArray<uint8> Original;
    ASSERT_TRUE(FSaveGameSlots::ReadSlot(World.Slot(), Original));
    const FString Backup = World.Slot() + FString("_NewerVersionBackup");

    EXPECT_FALSE(World.Pc().LoadSpace(World.Slot()));
    EXPECT_EQ(FindProp(World, "FromTheFuture"), nullptr);
    TArray<uint8> Kept;
    ASSERT_TRUE(FSaveGameSlots::ReadSlot(Backup, Kept));
    EXPECT_EQ(Kept, Original);
    EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString::Printf("더 새로운 버전(형식 13)으로 저장된 공간이라 불러오지 않았습니다. 원본은 %s에 보관했습니다.",
                                                                 FSaveGameSlots::GetSlotPath(Backup)));
    EXPECT_EQ(World.ToastText(), FString("새 버전의 공간이라 불러오지 않았습니다"));

    // The save replaces the slot; the copy stays as it was.
    UCorvaneSpaceSaveGame* Saved = World.SaveAndRead();
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->FormatVersion, 12);
    // Read a second time after the save: the slot now holds a version 12 space, and that must not
    // have found its way into the copy.
    ASSERT_TRUE(FSaveGameSlots::ReadSlot(Backup, Kept));
    EXPECT_EQ(Kept, Original);
    // The copy lives in a slot of its own, so it is removed here and cannot be found by a later
    // run.
    UGameplayStatics::DeleteGameInSlot(Backup, 0);
}

// The other half of the rule above: as long as no copy exists, the slot must not be overwritten,
// not even by a save the user asks for. The block ends the write failures, and the next save
// catches up on the copy.
TEST(PersistenceLoad, ANewerSpaceThatCannotBeCopiedIsNeverReplacedBySaves)
{
    FPersistenceWorld World;
    World.Start();
    UCorvaneSpaceSaveGame* Newer = NewSpace();
    Newer->FormatVersion = 40;
    Write(World, Newer);
    TArray<uint8> Original;
    ASSERT_TRUE(FSaveGameSlots::ReadSlot(World.Slot(), Original));
    const FString Backup = World.Slot() + FString("_NewerVersionBackup");
    {
        FFailingSlotWrites Failing;
        EXPECT_FALSE(World.Pc().LoadSpace(World.Slot()));
        EXPECT_EQ(Str(World.Pc().SystemMenuMessage),
                  FString("더 새로운 버전(형식 40)으로 저장된 공간이라 불러오지 않았습니다. 원본을 따로 보관하지 못해 이 슬롯에는 저장하지 않습니다."));
        // With writes failing this save could not succeed in any case. The message checked next is
        // what shows that it stopped because of the missing copy and not at the slot itself.
        EXPECT_FALSE(World.Pc().SaveSpaceToCurrentSlot(true));
        EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("더 새로운 버전의 공간을 보관하지 못해 이 슬롯에 저장하지 않았습니다."));
        EXPECT_EQ(World.ToastText(), FString("더 새로운 버전의 공간을 보관하지 못해 이 슬롯에 저장하지 않았습니다."));
    }
    TArray<uint8> Now;
    ASSERT_TRUE(FSaveGameSlots::ReadSlot(World.Slot(), Now));
    // Checked once writes work again: the slot still has its old bytes, and no half-written copy
    // is lying beside it.
    EXPECT_EQ(Now, Original);
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(Backup, 0));

    // Once the copy can be written, the next save makes it first and then replaces the slot.
    ASSERT_TRUE(World.Pc().SaveSpaceToCurrentSlot(false));
    // The copy equals the bytes from before the save, so it must have been taken before the slot
    // was replaced. In the other order it would hold the version 12 space.
    ASSERT_TRUE(FSaveGameSlots::ReadSlot(Backup, Now));
    EXPECT_EQ(Now, Original);
    UCorvaneSpaceSaveGame* Saved = World.ReadSlot();
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->FormatVersion, 12);
    UGameplayStatics::DeleteGameInSlot(Backup, 0);
}

TEST(PersistenceLoad, OlderVersionsMigrateTheirShortcutsAndPlaylist)
{
    const struct
    {
        int32 Version;
        const char* Keys;
    } Cases[] = {
        // Saved: CreationMode M, Inventory N, FrameMaker P, Skill I, Lighting J.
        {0, "One C U I K J F7 G"},
        {3, "One C U I K J F7 G"},
        {4, "One C U N I J F7 G"},
        {6, "One C U N I J F7 G"},
        {7, "One C U N I J F7 P"},
        {9, "One C U N I J F7 P"},
        {10, "One M U N I J F7 P"},
        {12, "One M U N I J F7 P"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Version);
        FPersistenceWorld World;
        World.StartPastStartupLoad();
        UCorvaneSpaceSaveGame* Save = NewSpace();
        Save->FormatVersion = Case.Version;
        const std::pair<uint8, const char*> Saved[] = {{1, "M"}, {3, "N"}, {7, "P"}, {4, "I"}, {5, "J"}};
        for (const auto& [Action, Key] : Saved)
        {
            FCorvaneSavedShortcutState& Record = Save->Shortcuts.AddDefaulted_GetRef();
            Record.Action = Action;
            Record.KeyName = FName(Key);
        }
        // Stored as 0 in every case, and the load must turn it into 2 for versions below 10 and
        // leave it at 0 from 10 on.
        Save->Settings.PlaylistPlaybackMode = 0;
        Write(World, Save);
        ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
        std::string Keys;
        // Joins the eight keys with spaces into one string, so a failure shows the whole row and
        // not just one binding.
        for (uint8 Action = 0; Action < 8; ++Action)
            Keys += (Action ? " " : "") + World.Pc().GetShortcutKey(static_cast<ECorvaneShortcutAction>(Action)).ToString().ToUtf8();
        EXPECT_EQ(Keys, Case.Keys);
        EXPECT_EQ(World.Pc().PlaylistPlaybackMode, Case.Version < 10 ? 2 : 0);
    }
    // In version 9 index 2 moves up by the last argument, 2 + 9 = 11, while 0 stays 0. From
    // version 10 on the index is taken as it is.
    EXPECT_EQ(MigratePlaylistIndex(9, 2, 9), 11);
    EXPECT_EQ(MigratePlaylistIndex(9, 0, 9), 0);
    EXPECT_EQ(MigratePlaylistIndex(10, 2, 9), 2);
}

// Every bad value sits beside good ones, and the load as a whole must still succeed: it drops what
// it cannot use, counts it and reports the number.
TEST(PersistenceLoad, SavedNumbersAreRangeCheckedAndSkippedRecordsCounted)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    UCorvaneSpaceSaveGame* Save = NewSpace();
    FCorvaneSavedActorState Good = PropRecord("Good", FVector(1.0, 2.0, 3.0));
    FCorvaneSavedActorState NotANumber = PropRecord("NotANumber", FVector(NaN, 0.0, 0.0));
    FCorvaneSavedActorState Huge = PropRecord("Huge", FVector::ZeroVector);
    // Only one axis is out of range, so checking a single axis or an average of the three would
    // not be enough.
    Huge.Transform.SetScale3D(FVector(1.0, 1.0e6, 1.0));
    FCorvaneSavedActorState FarAway = PropRecord("FarAway", FVector(0.0, 0.0, 1.0e12));
    FCorvaneSavedActorState OutsideClass = PropRecord("OutsideClass", FVector::ZeroVector);
    // Shaped like a path on disk and not like a class of the game. The record must be dropped and
    // not fall back to a plain cube prop, although its mesh path is fine.
    OutsideClass.ActorClassPath = FSoftObjectPath("/etc/passwd");
    Save->Actors = {Good, NotANumber, Huge, FarAway, OutsideClass};
    FCorvaneSavedUnitState Unit;
    Unit.UnitClassPath = "/Script/Vastrel.ACorvaneModel3Avatar";
    Unit.Transform = FTransform(FQuat(NaN, 0.0, 0.0, 1.0), FVector::ZeroVector);
    Unit.PlacementGroupId = 2;
    Save->PlacedUnits = {Unit};
    // The player's place is valid and adds nothing to the count. It is there so that the camera
    // distance saved with it is looked at.
    Save->bHasPlayerTransform = true;
    Save->PlayerTransform = FTransform(FVector(100.0, 0.0, 100.0));
    Save->CameraDistance = std::numeric_limits<float>::infinity();
    Write(World, Save);

    ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
    EXPECT_NE(FindProp(World, "Good"), nullptr);
    EXPECT_EQ(CountProps(World), 1);
    // Four of the five actor records, the unit with a NaN in its rotation and the infinite camera
    // distance: 4 + 1 + 1 = 6.
    EXPECT_EQ(World.Pc().SkippedSavedRecordCount, 6);
    // An infinite distance is treated as unusable and ends at 300. Plain clamping would have given
    // the upper limit, 25000.
    EXPECT_FLOAT_EQ(World.Pc().DesiredArmLength, 300.0f);
    EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("저장된 공간을 불러왔습니다. 값이 올바르지 않은 저장 항목 6개는 건너뛰었습니다."));
}

TEST(PersistenceLoad, TheCameraDistanceIsClampedAndTheLightingNeverApplied)
{
    const struct
    {
        // Distances from 300 to 25000 pass, both ends included: 100 becomes 300, 30000 becomes
        // 25000, and 1234 stays as it is.
        float Saved;
        float Restored;
    } Cases[] = {{100.0f, 300.0f}, {300.0f, 300.0f}, {1234.0f, 1234.0f}, {25000.0f, 25000.0f}, {30000.0f, 25000.0f}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Saved);
        FPersistenceWorld World;
        World.StartPastStartupLoad();
        // Noted before the load, because the saved 900 must have no effect and the value already
        // in force has to remain.
        const float SunBefore = World.Pc().SunIntensityPercent;
        UCorvaneSpaceSaveGame* Save = NewSpace();
        Save->bHasPlayerTransform = true;
        Save->PlayerTransform = FTransform(FVector(0.0, 0.0, 100.0));
        Save->CameraDistance = Case.Saved;
        Save->Settings.SunIntensityPercent = 900.0f;
        Save->Settings.bBackgroundMusicEnabled = false;
        Write(World, Save);
        ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
        EXPECT_FLOAT_EQ(World.Pc().DesiredArmLength, Case.Restored);
        ASSERT_NE(World.Pc().CharacterCameraBoom, nullptr);
        // Checked without a tick: the load has to set the spring arm itself as well as the wanted
        // length, and not leave it to move there over the next frames.
        EXPECT_FLOAT_EQ(World.Pc().CharacterCameraBoom->TargetArmLength, Case.Restored);
        EXPECT_FLOAT_EQ(World.Pc().SunIntensityPercent, SunBefore);
        // Shows that the settings record as a whole was not skipped: music saved as off does pause
        // the playlist, while the sun value beside it is ignored.
        EXPECT_TRUE(World.Pc().IsPlaylistPaused());
    }
}

// A missing file or asset must not cost the user the record that points to it. The load brings
// back what it can, and the next save has to write the rest again, once each.
TEST(PersistenceLoad, RecordsThatCannotComeBackAreKeptForTheNextSave)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    UCorvaneSpaceSaveGame* Save = NewSpace();
    FCorvaneSavedActorState Model = PropRecord("SM_Model", FVector(5.0, 5.0, 5.0));
    // Written with backslashes on purpose. The save at the end must give the path with forward
    // slashes, C:/Users/u/models/gone.glb, both in the record and in the inventory list.
    Model.SourceGlbFile = "C:\\Users\\u\\models\\gone.glb";
    FCorvaneSavedActorState MissingMesh = PropRecord("SM_Gone", FVector::ZeroVector);
    MissingMesh.StaticMeshPath = FSoftObjectPath("/Game/Removed/SM_Gone.SM_Gone");
    Save->Actors = {Model, MissingMesh, PropRecord("SM_Here", FVector::ZeroVector)};
    FCorvaneSavedUnitState Unit;
    Unit.UnitClassPath = "/Game/Removed/BP_Unit.BP_Unit_C";
    Unit.PlacementGroupId = 1;
    Save->PlacedUnits = {Unit};
    FCorvaneSavedFrameImageState Photo;
    Photo.ActorName = "SM_Frame7_Missing";
    // Neither the frame nor the image exists here, so nothing in the world can supply this record
    // to the next save and it has to be carried over.
    Photo.SourceImageFile = "/nowhere/photo.png";
    Save->FrameImages = {Photo};
    Save->Settings.PlaylistMp3Files = {"/nowhere/song.mp3"};
    Save->InventoryGlbFiles = {"/nowhere/inventory.glb"};
    Write(World, Save);

    ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
    World.Tick(2);
    // Counts only the model file. The missing mesh and the missing unit class do not raise it, and
    // the message speaks of one GLB accordingly.
    EXPECT_EQ(World.Pc().FailedSavedGlbCount, 1);
    EXPECT_EQ(Str(World.Pc().SystemMenuMessage), FString("GLB 1개를 찾지 못해 나머지 공간만 불러왔습니다."));
    EXPECT_EQ(CountProps(World), 1);

    const UCorvaneSpaceSaveGame* Again = World.SaveAndRead();
    ASSERT_NE(Again, nullptr);
    const TArray<FCorvaneSavedActorState> Models = RecordsNamed(*Again, "SM_Model");
    ASSERT_EQ(Models.Num(), 1);
    EXPECT_EQ(Models[0].SourceGlbFile, FString("C:/Users/u/models/gone.glb"));
    EXPECT_NEAR(Models[0].Transform.GetLocation().X, 5.0, 1e-9);
    ASSERT_EQ(RecordsNamed(*Again, "SM_Gone").Num(), 1);
    EXPECT_EQ(RecordsNamed(*Again, "SM_Gone")[0].StaticMeshPath.ToString(), FString("/Game/Removed/SM_Gone.SM_Gone"));
    // This prop did come back, so its record is written from the live prop and must not be carried
    // over a second time.
    EXPECT_EQ(RecordsNamed(*Again, "SM_Here").Num(), 1);
    ASSERT_EQ(Again->PlacedUnits.Num(), 1);
    EXPECT_EQ(Again->PlacedUnits[0].UnitClassPath, Unit.UnitClassPath);
    ASSERT_EQ(Again->FrameImages.Num(), 1);
    EXPECT_EQ(Again->FrameImages[0].SourceImageFile, Photo.SourceImageFile);
    EXPECT_EQ(Again->Settings.PlaylistMp3Files.Num(), 1);
    EXPECT_TRUE(Again->InventoryGlbFiles.Contains(FString("/nowhere/inventory.glb")));
    // The list started with inventory.glb alone. The missing model's path joins it, so the file
    // stays listed even though it could not be read.
    EXPECT_TRUE(Again->InventoryGlbFiles.Contains(FString("C:/Users/u/models/gone.glb")));
}

TEST(PersistenceLoad, RunTimeObjectsOfAContentClassAreSpawnedAgainOrKept)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    const FString LampPath("/Game/PersistenceTests/BP_Lamp.BP_Lamp_C");
    // The class may already be registered when this test runs more than once in a process, so it
    // is created only if the lookup finds nothing.
    UClass* Lamp = UClass::FindClass(LampPath);
    if (!Lamp) Lamp = UClass::CreateContentClass(LampPath, ATextRenderActor::StaticClass(), nullptr);
    UCorvaneSpaceSaveGame* Save = NewSpace();
    FCorvaneSavedActorState Placed;
    Placed.ActorName = "BP_Lamp_3";
    Placed.bRuntimeCreated = true;
    // No mesh path is set, so the class path alone decides what gets spawned.
    Placed.ActorClassPath = FSoftObjectPath(LampPath);
    Placed.Transform = FTransform(FRotator(0.0, 45.0, 0.0), FVector(120.0, -40.0, 10.0));
    Placed.bHidden = true;
    Placed.bCollisionEnabled = false;
    // Copies the first record and changes only the name and the deleted flag. If no second lamp
    // appears, the flag is the reason.
    FCorvaneSavedActorState Removed = Placed;
    Removed.ActorName = "BP_Lamp_4";
    Removed.bDeleted = true;
    FCorvaneSavedActorState Gone = Placed;
    Gone.ActorName = "BP_Gone_1";
    Gone.ActorClassPath = FSoftObjectPath("/Game/Removed/BP_Gone.BP_Gone_C");
    Save->Actors = {Placed, Removed, Gone};
    Write(World, Save);

    ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
    TArray<AActor*> Lamps;
    // Compares the exact class, since the range runs over all actors and plain text actors of the
    // parent class must not be counted.
    for (AActor* Actor : TActorRange<AActor>(World.GetWorld()))
        if (Actor->GetClass() == Lamp) Lamps.Add(Actor);
    ASSERT_EQ(Lamps.Num(), 1) << "a deleted record must stay away";
    EXPECT_TRUE(Lamps[0]->GetActorTransform().Equals(Placed.Transform, 1e-6));
    EXPECT_TRUE(Lamps[0]->IsHidden());
    EXPECT_FALSE(Lamps[0]->GetActorEnableCollision());
    // The tag is not in the record, so the load has to add it to what it spawns.
    EXPECT_TRUE(Lamps[0]->ActorHasTag(FName("Corvane.CreationObject")));

    const UCorvaneSpaceSaveGame* Again = World.SaveAndRead();
    ASSERT_NE(Again, nullptr);
    // No actor could be made for this record, so finding it in the new save, class path included,
    // shows that it was carried over.
    ASSERT_EQ(RecordsNamed(*Again, "BP_Gone_1").Num(), 1);
    EXPECT_EQ(RecordsNamed(*Again, "BP_Gone_1")[0].ActorClassPath.ToString(), FString("/Game/Removed/BP_Gone.BP_Gone_C"));
}

// The history and the selection refer to objects that a load may remove, so both have to be empty
// afterwards.
TEST(PersistenceLoad, ALoadEmptiesTheUndoHistoryAndTheSelection)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    // Saved before either prop exists, so the load removes the one that is selected, and the
    // deleted one is not in the save either.
    ASSERT_TRUE(World.Pc().SaveSpaceToCurrentSlot(false));
    ACorvaneCreatedProp* Prop = World.AddProp("Edited");
    UCorvaneCreationModeComponent& Mode = *World.Pc().CreationMode;
    World.Pc().ToggleCreationMode();
    Mode.SetSelectedActor(Prop);
    ASSERT_TRUE(Mode.DeleteSelected());
    // Makes sure there is something to empty, as otherwise the checks after the load would pass
    // without the load doing anything.
    ASSERT_EQ(Mode.UndoStack.Num(), 1);
    Mode.SetSelectedActor(World.AddProp("Selected"));

    ASSERT_TRUE(World.Pc().LoadSpace(World.Slot()));
    EXPECT_TRUE(Mode.UndoStack.IsEmpty());
    EXPECT_TRUE(Mode.RedoStack.IsEmpty());
    EXPECT_EQ(Mode.GetSelectedActor(), nullptr);
    // An undo that still worked would bring the deleted prop into a space that was saved without
    // it.
    EXPECT_FALSE(Mode.Undo());
}
