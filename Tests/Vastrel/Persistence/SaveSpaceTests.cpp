// Saving a space: the level's difference against its baseline, the created props and other run-time actors, the
// units, shortcuts, inventory, frames, settings and the character, as the slot file holds them afterwards.
#include "../Frames/FramesTestWorld.h"
#include "PersistenceTestWorld.h"

#include "Creation/CorvaneCreationModeComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Units/CorvaneModelAvatars.h"

#include <filesystem>

using namespace PersistenceTest;

// The tests build a space, save it with SaveAndRead and check the records that come back from the
// slot file. Level actors have to be added before StartPastStartupLoad, because the baseline that
// the save compares against is in place once it returns; props and units added later count as
// run-time actors. Most lookups go by actor name through RecordsNamed, where an empty result means
// that the save left the actor out. Inventory, settings and frame photos are set on the controller
// and read from their own parts of the file.
TEST(PersistenceSave, OnlyChangedOrVanishedLevelActorsAreRecorded)
{
    const FQuat Turned = FRotator(0.0, 30.0, 0.0).Quaternion();
    // The limit of 0.01 applies to each component: shifts of 0.009 in X and -0.009 in Z leave no
    // record although the distance is about 0.0127, while 0.02 in X alone does. A negated
    // quaternion describes the same rotation, so it counts as unchanged.
    const struct
    {
        const char* Name;
        std::function<void(AStaticMeshActor&)> Change;
        // -1: no record; else the record's flags.
        int32 bHidden;
        bool bCollision;
        bool bMoved;
    } Cases[] = {
        {"untouched", [](AStaticMeshActor&) {}, -1, true, false},
        {"moved by less than 0.01 cm", [](AStaticMeshActor& A) { A.SetActorLocation(A.GetActorLocation() + FVector(0.009, 0.0, -0.009)); }, -1, true, false},
        {"scaled by less than 0.01", [](AStaticMeshActor& A) { A.SetActorScale3D(FVector(1.009, 0.991, 1.0)); }, -1, true, false},
        {"its quaternion negated", [Turned](AStaticMeshActor& A) { A.SetActorRotation(FQuat(-Turned.X, -Turned.Y, -Turned.Z, -Turned.W)); }, -1, true, false},
        {"moved by 0.02 cm", [](AStaticMeshActor& A) { A.SetActorLocation(A.GetActorLocation() + FVector(0.02, 0.0, 0.0)); }, 0, true, true},
        {"only hidden", [](AStaticMeshActor& A) { A.SetActorHiddenInGame(true); }, 1, true, false},
        {"only without collision", [](AStaticMeshActor& A) { A.SetActorEnableCollision(false); }, 0, false, false},
        {"deleted in creation mode", [](AStaticMeshActor& A) { A.SetActorHiddenInGame(true); A.SetActorEnableCollision(false); }, 1, false, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FPersistenceWorld World;
        AStaticMeshActor* Actor = World.AddLevelActor("SM_Bench", FVector(100.0, 200.0, 0.0));
        // Turned before the start so that the baseline includes the rotation; turned later, it
        // would itself be a change and the untouched case would get a record.
        Actor->SetActorRotation(Turned);
        // This second actor is never changed and shows that a change to one actor does not bring
        // the rest of the level into the file.
        World.AddLevelActor("SM_Other");
        World.StartPastStartupLoad();
        ASSERT_EQ(World.Pc().BaselineStaticMeshActorStates.Num(), 2);
        const FTransform Before = Actor->GetActorTransform();
        Case.Change(*Actor);

        const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
        ASSERT_NE(Save, nullptr);
        EXPECT_TRUE(RecordsNamed(*Save, "SM_Other").IsEmpty());
        const TArray<FCorvaneSavedActorState> Records = RecordsNamed(*Save, "SM_Bench");
        if (Case.bHidden < 0)
        {
            EXPECT_TRUE(Records.IsEmpty());
            continue;
        }
        ASSERT_EQ(Records.Num(), 1);
        const FCorvaneSavedActorState& Record = Records[0];
        // Even the actor deleted in creation mode is not marked bDeleted: it still exists, and its
        // record only says hidden and without collision.
        EXPECT_FALSE(Record.bDeleted || Record.bRuntimeCreated);
        EXPECT_EQ(Record.bHidden, Case.bHidden == 1);
        EXPECT_EQ(Record.bCollisionEnabled, Case.bCollision);
        // The tolerance of 1e-6 is far below the 0.02 cm move, so that case must differ from
        // Before while the hidden and collision cases must match it.
        EXPECT_EQ(Record.Transform.Equals(Before, 1e-6), !Case.bMoved);
        EXPECT_TRUE(Record.Transform.Equals(Actor->GetActorTransform(), 1e-6));
        EXPECT_EQ(Record.StaticMeshPath.ToString(), FString(CubePath));
    }
}

TEST(PersistenceSave, AVanishedLevelActorIsDeletedWithItsBaselineState)
{
    FPersistenceWorld World;
    AStaticMeshActor* Actor = World.AddLevelActor("SM_Vase", FVector(50.0, 0.0, 0.0));
    // Set before the start, so the baseline knows the material and can supply it after the actor
    // is gone.
    Actor->GetStaticMeshComponent()->SetMaterial(0, LoadObject<UMaterialInterface>(nullptr, FString(MaterialPath)));
    World.StartPastStartupLoad();
    // Moved to X = 900 before it is destroyed, so the record's X of 50 can only come from the
    // baseline and not from the actor's last position.
    Actor->SetActorLocation(FVector(900.0, 0.0, 0.0));
    Actor->Destroy();

    const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
    ASSERT_NE(Save, nullptr);
    const TArray<FCorvaneSavedActorState> Records = RecordsNamed(*Save, "SM_Vase");
    ASSERT_EQ(Records.Num(), 1);
    EXPECT_TRUE(Records[0].bDeleted);
    EXPECT_NEAR(Records[0].Transform.GetLocation().X, 50.0, 1e-9);
    // Visibility and collision are the baseline's too; bDeleted alone says that the actor is gone.
    EXPECT_FALSE(Records[0].bHidden);
    EXPECT_TRUE(Records[0].bCollisionEnabled);
    ASSERT_EQ(Records[0].MaterialPaths.Num(), 1);
    EXPECT_EQ(Records[0].MaterialPaths[0].ToString(), FString(MaterialPath));
}

TEST(PersistenceSave, CreatedPropsAreRecordedUnlessDeletedForUndoOrThePreview)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    ACorvaneCreatedProp* Plaque = World.AddProp("SM_Lable910001_User", FVector(10.0, 20.0, 30.0));
    Plaque->ConfigurePlaque(FString("제목"), FString("설명"));
    Plaque->SourceGlbFile = FString("/tmp/a.glb");
    // Hidden but still colliding, so it counts as an existing prop and is recorded with bHidden
    // set.
    ACorvaneCreatedProp* Hidden = World.AddProp("HiddenProp");
    Hidden->SetActorHiddenInGame(true);
    ACorvaneCreatedProp* Deleted = World.AddProp("DeletedProp");
    // Hidden and without collision together mean deleted for a created prop, and no record is
    // written. A level actor in the same state does get one, since the level would otherwise bring
    // it back.
    Deleted->SetActorHiddenInGame(true);
    Deleted->SetActorEnableCollision(false);
    // The save knows the preview by this controller reference; the prop itself is made like the
    // others.
    World.Pc().UploadedGlbPreviewActor = World.AddProp("GlbPreview");
    // Spawned directly instead of through AddProp, so it has no mesh and gets no record.
    World.World.Spawn<ACorvaneCreatedProp>(FName("NoMesh"));

    const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
    ASSERT_NE(Save, nullptr);
    for (const char* Gone : {"DeletedProp", "GlbPreview", "NoMesh"}) EXPECT_TRUE(RecordsNamed(*Save, Gone).IsEmpty()) << Gone;
    ASSERT_EQ(RecordsNamed(*Save, "HiddenProp").Num(), 1);
    EXPECT_TRUE(RecordsNamed(*Save, "HiddenProp")[0].bHidden);
    const TArray<FCorvaneSavedActorState> Records = RecordsNamed(*Save, "SM_Lable910001_User");
    ASSERT_EQ(Records.Num(), 1);
    const FCorvaneSavedActorState& Record = Records[0];
    EXPECT_TRUE(Record.bRuntimeCreated);
    // A created prop is identified by bRuntimeCreated with a null class path.
    EXPECT_TRUE(Record.ActorClassPath.IsNull());
    EXPECT_EQ(Record.RuntimeId, Plaque->RuntimeId);
    // Checked as well as the equality above, because two unset ids would also compare equal.
    EXPECT_TRUE(Record.RuntimeId.IsValid());
    EXPECT_TRUE(Record.bPlaque);
    EXPECT_EQ(Record.PlaqueTitle, FString("제목"));
    EXPECT_EQ(Record.PlaqueDescription, FString("설명"));
    EXPECT_EQ(Record.SourceGlbFile, FString("/tmp/a.glb"));
    EXPECT_EQ(Record.StaticMeshPath.ToString(), FString(CubePath));
    EXPECT_NEAR(Record.Transform.GetLocation().Z, 30.0, 1e-9);
}

TEST(PersistenceSave, PlacedUnitsOnlyAndTheirGroups)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    ACorvaneModel3Avatar* Placed = World.World.Spawn<ACorvaneModel3Avatar>(FName("Placed"), FTransform(FVector(300.0, 0.0, 100.0)));
    // Only this unit is given a placement group. The second one keeps its defaults and is left
    // out, although it stands in the same world.
    Placed->PlacementGroupId = 3;
    Placed->bWanderingEnabled = false;
    World.World.Spawn<ACorvaneModel2Avatar>(FName("Roaming"), FTransform(FVector(-300.0, 0.0, 100.0)));

    const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
    ASSERT_NE(Save, nullptr);
    ASSERT_EQ(Save->PlacedUnits.Num(), 1);
    EXPECT_EQ(Save->PlacedUnits[0].UnitClassPath, FString("/Script/Vastrel.ACorvaneModel3Avatar"));
    EXPECT_EQ(Save->PlacedUnits[0].PlacementGroupId, 3);
    EXPECT_FALSE(Save->PlacedUnits[0].bWanderingEnabled);
    EXPECT_TRUE(Save->PlacedUnits[0].Transform.Equals(Placed->GetActorTransform(), 1e-6));
}

TEST(PersistenceSave, ShortcutsSettingsAndTheCharacter)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    // Replaces a single binding; the other seven must reach the file with their defaults.
    Pc.ShortcutBindings.Add(4, EKeys::L);
    Pc.SetSunIntensityPercent(250.0f);
    Pc.SetPostContrastPercent(150.0f);
    Pc.SetSeasonPreset(2);
    Pc.SetMovementSpeedPercent(300.0f);
    Pc.SetLoveShotImpactHeartCount(35);
    Pc.SetPlaylistPlaybackMode(0);
    Pc.DesiredArmLength = 1400.0f;
    World.Character->SetActorLocation(FVector(123.0, 456.0, 100.0));

    const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
    ASSERT_NE(Save, nullptr);
    // Pins the format number, so a change of version in the save code has to be made here too.
    EXPECT_EQ(Save->FormatVersion, 12);
    EXPECT_EQ(Save->MapName, FString("FrameTestMap"));
    EXPECT_GT(Save->SavedAtUtc.GetTicks(), 0);
    ASSERT_EQ(Save->Shortcuts.Num(), 8);
    // In order of action number: index 4 is the rebound L, the others are the default keys.
    const char* Keys[] = {"One", "C", "U", "I", "L", "O", "F7", "G"};
    for (int32 Action = 0; Action < 8; ++Action)
    {
        EXPECT_EQ(Save->Shortcuts[Action].Action, Action);
        EXPECT_EQ(Save->Shortcuts[Action].KeyName, FName(Keys[Action]));
    }
    // The lighting the user set is not in the file; the presets are.
    const FCorvaneSavedSettingsState& S = Save->Settings;
    EXPECT_FLOAT_EQ(S.SunIntensityPercent, 100.0f);
    EXPECT_FLOAT_EQ(S.PostContrastPercent, 100.0f);
    EXPECT_EQ(S.TimePreset, Pc.TimePreset);
    EXPECT_EQ(S.SeasonPreset, 2);
    EXPECT_FLOAT_EQ(S.MovementSpeedPercent, 300.0f);
    // The count given to SetLoveShotImpactHeartCount is stored under this field name, here 35.
    EXPECT_EQ(S.FireballImpactHeartCount, 35);
    EXPECT_EQ(S.PlaylistPlaybackMode, 0);
    // The two saved flags must be opposites, whichever state the music is in.
    EXPECT_EQ(S.bBackgroundMusicEnabled, !S.bPlaylistPaused);
    EXPECT_TRUE(Save->bHasPlayerTransform);
    EXPECT_NEAR(Save->PlayerTransform.GetLocation().Y, 456.0, 1e-6);
    // Taken from DesiredArmLength, the length asked for, which was set to 1400 above.
    EXPECT_FLOAT_EQ(Save->CameraDistance, 1400.0f);
}

TEST(PersistenceSave, WithoutACharacterThePlayerFieldsStayDefault)
{
    FFrameWorldOptions Options;
    Options.bSpawnCharacter = false;
    Options.MapName = FString("Palace Hall");
    FPersistenceWorld World(Options);
    World.StartPastStartupLoad();
    // The space in the map name becomes an underscore in the slot name, while MapName inside the
    // file keeps "Palace Hall" unchanged.
    EXPECT_EQ(World.Slot(), FString("CorvaneSpace_Palace_Hall_v2"));
    const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
    ASSERT_NE(Save, nullptr);
    EXPECT_EQ(Save->MapName, FString("Palace Hall"));
    // This flag is what tells a missing character from one standing at the origin, since the
    // transform is the identity in the file.
    EXPECT_FALSE(Save->bHasPlayerTransform);
    EXPECT_TRUE(Save->PlayerTransform.Equals(FTransform::Identity, 0.0));
    EXPECT_FLOAT_EQ(Save->CameraDistance, 300.0f);
}

TEST(PersistenceSave, InventoryFilesFollowTheFileIdentityRule)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    const std::filesystem::path Folder = std::filesystem::path(FrameTestSavedDir().ToUtf8()) / "models";
    std::filesystem::create_directories(Folder);
    FFileHelper::SaveStringToFile(FString("x"), FString((Folder / "chair.glb").string().c_str()));
    const FString Chair = FString((Folder / "chair.glb").string().c_str());
    // Joining paths does not normalise them, so this string really contains the extra dot and
    // differs from Chair as text.
    const FString SameThroughDot = FString((Folder / "." / "chair.glb").string().c_str());
    const FString OtherCase = FString((Folder / "Chair.glb").string().c_str());
    // Added straight to the array, past the registration, so the duplicate is still there when the
    // save runs and the save has to drop it.
    for (const FString& File : {Chair, SameThroughDot, OtherCase})
    {
        FCorvaneInventoryFileEntry Entry;
        Entry.SourceFile = File;
        World.Pc().InventoryFiles.Add(Entry);
    }
    // Without a SourceFile the entry is a stored map object, so it goes to InventoryMapObjects and
    // not to the list of model files. Four entries thus become two files and one object.
    FCorvaneInventoryFileEntry Stored;
    Stored.DisplayName = FText::FromString(FString("의자"));
    Stored.SourceActorName = FString("SM_Chair_2");
    Stored.StaticMeshPath = FSoftObjectPath(CubePath);
    Stored.SourceTransform = FTransform(FVector(1.0, 2.0, 3.0));
    World.Pc().InventoryFiles.Add(Stored);

    const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
    ASSERT_NE(Save, nullptr);
    // One file under two spellings is one entry; a name in another letter case is another file.
    ASSERT_EQ(Save->InventoryGlbFiles.Num(), 2);
    // The first spelling met is the one that is kept, and the order of the list is preserved.
    EXPECT_EQ(Save->InventoryGlbFiles[0], Chair);
    EXPECT_EQ(Save->InventoryGlbFiles[1], OtherCase);
    ASSERT_EQ(Save->InventoryMapObjects.Num(), 1);
    EXPECT_EQ(Save->InventoryMapObjects[0].DisplayName, FString("의자"));
    EXPECT_EQ(Save->InventoryMapObjects[0].SourceActorName, FString("SM_Chair_2"));
    EXPECT_NEAR(Save->InventoryMapObjects[0].SourceTransform.GetLocation().Z, 3.0, 1e-9);
}

TEST(PersistenceSave, AStoredFrameAndPlaqueKeepTheirPhotoAndTextsThroughASave)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    FCorvaneInventoryFileEntry Frame;
    Frame.DisplayName = FText::FromString(FString("액자"));
    Frame.StaticMeshPath = FSoftObjectPath(CubePath);
    Frame.bCustomFrame = true;
    Frame.SourceImageFile = FString("/photos/cat.png");
    FCorvaneInventoryFileEntry Plaque;
    Plaque.DisplayName = FText::FromString(FString("명판"));
    Plaque.StaticMeshPath = FSoftObjectPath(CubePath);
    Plaque.bPlaque = true;
    Plaque.PlaqueTitle = FString("고양이");
    Plaque.PlaqueDescription = FString("창가의 고양이");
    World.Pc().InventoryFiles = {Frame, Plaque};

    const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
    ASSERT_NE(Save, nullptr);
    // Emptied first, so the two entries checked below can only come from the saved file.
    World.Pc().InventoryFiles.Empty();
    World.Pc().RestoreInventoryMapObjects(Save->InventoryMapObjects);
    const TArray<FCorvaneInventoryFileEntry>& Back = World.Pc().InventoryFiles;
    ASSERT_EQ(Back.Num(), 2);
    EXPECT_TRUE(Back[0].bCustomFrame);
    // The path comes back as it was stored, although the test creates no file there.
    EXPECT_EQ(Back[0].SourceImageFile, FString("/photos/cat.png"));
    EXPECT_FALSE(Back[0].bPlaque);
    EXPECT_TRUE(Back[1].bPlaque);
    // The flags must not spread between entries: one is only a frame, the other only a plaque.
    EXPECT_FALSE(Back[1].bCustomFrame);
    EXPECT_EQ(Back[1].PlaqueTitle, FString("고양이"));
    EXPECT_EQ(Back[1].PlaqueDescription, FString("창가의 고양이"));
}

TEST(PersistenceSave, ADragInProgressIsCommittedBeforeTheSave)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    UCorvaneCreationModeComponent& Mode = *World.Pc().CreationMode;
    Mode.bActive = true;
    // The drag is set up by flags alone, with no actor held, so the test shows just that saving
    // ends it.
    Mode.bDragging = true;
    World.SaveAndRead();
    EXPECT_FALSE(Mode.bDragging);
}

TEST(PersistenceSave, FramesShowingAPhotoAreRecordedUnlessHidden)
{
    FPersistenceWorld World;
    const FramesTest::FPhotoFolder Photos;
    // These frames are spawned before the start-up load, so they are level actors and not created
    // props.
    const auto AddFrame = [&World](const char* Name) {
        AStaticMeshActor* Frame = World.World.Spawn<AStaticMeshActor>(FName(Name));
        Frame->GetStaticMeshComponent()->SetStaticMesh(FramesTest::MakeFrameMesh(FString("SM_Frame7"), {"M_Wood", "M_Canvas"}));
        return Frame;
    };
    AStaticMeshActor* Shown = AddFrame("SM_Frame7_Shown");
    AStaticMeshActor* Hidden = AddFrame("SM_Frame7_Hidden");
    // Never given a photo, so it has nothing to record.
    AddFrame("SM_Frame7_Blank");
    ACorvaneCreatedProp* UserFrame = World.AddProp("SM_Frame900001_User");
    UserFrame->GetStaticMeshComponent()->SetStaticMesh(FramesTest::MakeFrameMesh(FString("SM_Frame04"), {"M_Canvas"}));
    UserFrame->bCustomFrame = true;
    World.StartPastStartupLoad();
    const FString Photo = Photos.WriteSolidPng("a.png", 120);
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Shown, Photo, false));
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(Hidden, Photo, false));
    ASSERT_TRUE(World.Pc().SetFrameImageFromFile(UserFrame, Photo, false));
    // Hidden only after it has received its photo, so visibility is the one thing that keeps it
    // out. Of four frames, two are recorded.
    Hidden->SetActorHiddenInGame(true);

    const UCorvaneSpaceSaveGame* Save = World.SaveAndRead();
    ASSERT_NE(Save, nullptr);
    ASSERT_EQ(Save->FrameImages.Num(), 2);
    EXPECT_EQ(Save->FrameImages[0].ActorName, FString("SM_Frame7_Shown"));
    // A level frame is found again by its actor name and carries no runtime id; a created frame is
    // matched by its id instead.
    EXPECT_FALSE(Save->FrameImages[0].RuntimeId.IsValid());
    EXPECT_EQ(Save->FrameImages[0].SourceImageFile, World.Pc().GetFrameImageSource(Shown));
    EXPECT_EQ(Save->FrameImages[1].RuntimeId, UserFrame->RuntimeId);
    // Rules out a match between two unset ids in the line above.
    EXPECT_TRUE(UserFrame->RuntimeId.IsValid());
}
