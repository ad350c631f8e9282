// The saved space as a file: its property names in order (the names are the format), the defaults of a fresh
// object and of new records, a round trip of every record kind through the save container, and the slot names.
#include "Core/Paths.h"
#include "Object/Property.h"
#include "Persistence/CorvaneSpaceSlots.h"
#include "Persistence/CorvaneSpaceSaveGame.h"
#include "Gameplay/GameplayStatics.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Joins the property names with single spaces in the order the type lists them, as in "Action
// KeyName" for a shortcut record. The separator goes before each name but the first, so nothing
// has to be trimmed before the comparison.
std::string NamesOf(const UStruct* Type)
{
    std::string Names;
    for (const FProperty* Property : Type->GetProperties()) Names += (Names.empty() ? "" : " ") + Property->GetName().ToUtf8();
    return Names;
}

// Gives a transform whose parts differ from one another, so that swapped or dropped components
// show. Odd(4.0) has the rotation (4, 8, -4), the location (4, -12, 2) and the scale (1.5, 2,
// 0.25). The fixed uneven scale keeps it away from the identity for any seed.
FTransform Odd(double Seed)
{
    return FTransform(FRotator(Seed, Seed * 2.0, -Seed), FVector(Seed, -Seed * 3.0, Seed * 0.5), FVector(1.5, 2.0, 0.25));
}

FCorvaneInventoryMeshState MeshState()
{
    FCorvaneInventoryMeshState State;
    State.ComponentName = FName("Leg");
    State.ComponentIndex = 2;
    State.MeshPath = FSoftObjectPath("/Game/Props/SM_Leg.SM_Leg");
    State.RelativeTransform = Odd(4.0);
    // The empty path stands for a material slot without a path. It has to keep its place in the
    // array, since dropping it would shift the entries after it. Here it comes last, in the level
    // record below it comes first.
    State.MaterialPaths = {FSoftObjectPath("/Game/M/M_A.M_A"), FSoftObjectPath()};
    State.CollisionProfile = FName("BlockAll");
    State.bVisible = false;
    State.bCastShadow = false;
    return State;
}

// A space with every field away from its default, one record of each actor kind.
UCorvaneSpaceSaveGame* MakeFullSpace()
{
    UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()));
    // A fresh object carries 12, so 11 shows that the version is read from the bytes and not
    // stamped anew on loading.
    Save->FormatVersion = 11;
    Save->MapName = "Modern Art Museum";
    Save->SavedAtUtc = FDateTime(2026, 12, 19, 7, 30, 15);
    FCorvaneSavedActorState Level;
    Level.ActorName = "SM_Bench_3";
    Level.Transform = Odd(1.0);
    Level.bDeleted = true;
    Level.bHidden = true;
    Level.bCollisionEnabled = false;
    Level.StaticMeshPath = FSoftObjectPath("/Game/Props/SM_Bench.SM_Bench");
    Level.MaterialPaths = {FSoftObjectPath(), FSoftObjectPath("/Game/M/M_Wood.M_Wood")};
    // Copies the level record as filled so far, so the prop is also deleted, hidden and without
    // collision and shares its mesh and materials. Fields set on Level after this line would not
    // reach it.
    FCorvaneSavedActorState Prop = Level;
    Prop.ActorName = "SM_Frame900001_User";
    Prop.RuntimeId = FGuid(1, 2, 3, 4);
    Prop.bRuntimeCreated = true;
    // The Korean path and plaque texts, one with a line break, check that strings come through
    // beyond plain ASCII.
    Prop.SourceGlbFile = "/home/u/모델/chair.glb";
    Prop.bCustomFrame = true;
    Prop.bPlaque = true;
    Prop.PlaqueTitle = "제목";
    Prop.PlaqueDescription = "설명\n두 줄";
    FCorvaneSavedActorState ClassActor;
    ClassActor.ActorName = "BP_Lamp_C_0";
    ClassActor.ActorClassPath = FSoftObjectPath("/Game/BP/BP_Lamp.BP_Lamp_C");
    ClassActor.bRuntimeCreated = true;
    // Two records inside a record in an array: the nesting itself has to survive, along with the
    // count.
    ClassActor.MeshStates = {MeshState(), MeshState()};
    Save->Actors = {Level, Prop, ClassActor};
    FCorvaneSavedUnitState Unit;
    Unit.UnitClassPath = "/Script/Vastrel.ACorvaneModel3Avatar";
    Unit.Transform = Odd(7.0);
    Unit.PlacementGroupId = 4;
    Unit.bWanderingEnabled = true;
    Save->PlacedUnits = {Unit};
    FCorvaneSavedShortcutState Shortcut;
    Shortcut.Action = 6;
    Shortcut.KeyName = FName("F8");
    Save->Shortcuts = {Shortcut};
    // The two paths differ in case alone. On a case-sensitive file system they are two files, so
    // both entries have to stay.
    Save->InventoryGlbFiles = {"/home/u/a.glb", "/home/u/A.glb"};
    FCorvaneSavedInventoryActor Stored;
    Stored.DisplayName = "의자";
    Stored.SourceActorName = "SM_Chair_2";
    Stored.ActorClassPath = FSoftObjectPath("/Game/BP/BP_Chair.BP_Chair_C");
    Stored.StaticMeshPath = FSoftObjectPath("/Game/Props/SM_Chair.SM_Chair");
    Stored.MaterialPaths = {FSoftObjectPath("/Game/M/M_A.M_A")};
    Stored.MeshStates = {MeshState()};
    Stored.SourceTransform = Odd(9.0);
    Save->InventoryMapObjects = {Stored};
    FCorvaneSavedFrameImageState Frame;
    Frame.ActorName = "SM_Frame7";
    Frame.RuntimeId = FGuid(5, 6, 7, 8);
    Frame.SourceImageFile = "/home/u/사진/a.png";
    Save->FrameImages = {Frame};
    // A reference into the save object, so the assignments below fill it directly. The lighting
    // and post values simply count from 1 to 11, which makes a mix-up of two fields visible. They
    // need not be sensible settings: the container stores them as they are and is expected not to
    // clamp them.
    FCorvaneSavedSettingsState& S = Save->Settings;
    S.SunIntensityPercent = 1.0f;
    S.SunElevationDegrees = 2.0f;
    S.SunAzimuthDegrees = 3.0f;
    S.ShadowSourceAngleDegrees = 4.0f;
    S.SkyIntensityPercent = 5.0f;
    S.SkyTemperatureKelvin = 6.0f;
    S.bPostProcessEnabled = false;
    S.PostSaturationPercent = 7.0f;
    S.PostContrastPercent = 8.0f;
    S.PostGammaPercent = 9.0f;
    S.PostTemperatureAmount = 10.0f;
    S.PostTintAmount = 11.0f;
    S.MovementSpeedPercent = 250.0f;
    S.JumpHeightMeters = 4.5f;
    S.FlashJumpDistanceMeters = 7.0f;
    S.FlashJumpMaxCharges = 3;
    S.FireballArcHeightMeters = 6.0f;
    S.FireballLandingDistanceMeters = 30.0f;
    S.FireballMovementSpeedMetersPerSecond = 25.0f;
    S.FireballImpactHeartCount = 40;
    S.FireballImpactSpreadPercent = 80.0f;
    S.bBackgroundMusicEnabled = false;
    S.PlaylistMp3Files = {"/home/u/음악/a.mp3"};
    // Beyond the end of the one-file playlist on purpose of storage alone: the round trip expects
    // the index back unchanged, with no check against the list.
    S.ActivePlaylistIndex = 10;
    S.PlaylistPositionSeconds = 12.5f;
    S.bPlaylistPaused = true;
    // The default is 2, so a mode that got lost would not pass for this one. The same holds for
    // the presets below, whose defaults are -1.
    S.PlaylistPlaybackMode = 1;
    S.PlaylistVolumePercent = 40.0f;
    S.TimePreset = 3;
    S.SeasonPreset = 2;
    Save->bHasPlayerTransform = true;
    Save->PlayerTransform = Odd(11.0);
    Save->ControlRotation = FRotator(-20.0, 135.0, 0.0);
    Save->CameraDistance = 1200.0f;
    return Save;
}
} // namespace

TEST(PersistenceFormat, PropertyNamesAreTheFileInDeclarationOrder)
{
    // The lists fix the order as well as the names. A field that is added, renamed or moved in one
    // of these types fails its case until the list follows, which makes a change of the file
    // format a deliberate step.
    const struct
    {
        const UStruct* Type;
        const char* Names;
    } Cases[] = {
        {UCorvaneSpaceSaveGame::StaticClass(), "FormatVersion MapName SavedAtUtc Actors PlacedUnits Shortcuts InventoryGlbFiles InventoryMapObjects "
                                               "FrameImages Settings bHasPlayerTransform PlayerTransform ControlRotation CameraDistance"},
        {FCorvaneSavedActorState::StaticStruct(), "ActorName RuntimeId Transform bRuntimeCreated bDeleted bHidden bCollisionEnabled StaticMeshPath "
                                                  "ActorClassPath MaterialPaths MeshStates SourceGlbFile bCustomFrame bPlaque PlaqueTitle "
                                                  "PlaqueDescription"},
        {FCorvaneSavedUnitState::StaticStruct(), "UnitClassPath Transform PlacementGroupId bWanderingEnabled"},
        {FCorvaneSavedShortcutState::StaticStruct(), "Action KeyName"},
        {FCorvaneSavedInventoryActor::StaticStruct(), "DisplayName SourceActorName ActorClassPath StaticMeshPath MaterialPaths MeshStates SourceTransform "
                                                     "bCustomFrame SourceImageFile bPlaque PlaqueTitle PlaqueDescription"},
        {FCorvaneInventoryMeshState::StaticStruct(), "ComponentName ComponentIndex MeshPath RelativeTransform MaterialPaths CollisionProfile bVisible "
                                                     "bCastShadow"},
        {FCorvaneSavedFrameImageState::StaticStruct(), "ActorName RuntimeId SourceImageFile"},
        {FCorvaneSavedSettingsState::StaticStruct(),
         "SunIntensityPercent SunElevationDegrees SunAzimuthDegrees ShadowSourceAngleDegrees SkyIntensityPercent SkyTemperatureKelvin "
         "bPostProcessEnabled PostSaturationPercent PostContrastPercent PostGammaPercent PostTemperatureAmount PostTintAmount "
         "MovementSpeedPercent JumpHeightMeters FlashJumpDistanceMeters FlashJumpMaxCharges FireballArcHeightMeters "
         "FireballLandingDistanceMeters FireballMovementSpeedMetersPerSecond FireballImpactHeartCount FireballImpactSpreadPercent "
         "bBackgroundMusicEnabled PlaylistMp3Files ActivePlaylistIndex PlaylistPositionSeconds bPlaylistPaused PlaylistPlaybackMode "
         "PlaylistVolumePercent TimePreset SeasonPreset"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Type->GetName().ToUtf8());
        // NamesOf returns a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(NamesOf(Case.Type), Case.Names);
    }
}

TEST(PersistenceFormat, AFreshObjectAndNewRecordsCarryTheirDefaults)
{
    const UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()));
    ASSERT_NE(Save, nullptr);
    EXPECT_EQ(Save->FormatVersion, 12);
    EXPECT_EQ(Save->SavedAtUtc.GetTicks(), 0);
    EXPECT_FALSE(Save->bHasPlayerTransform);
    // The tolerance of 0.0 demands an exact identity, not one that is merely close.
    EXPECT_TRUE(Save->PlayerTransform.Equals(FTransform::Identity, 0.0));
    EXPECT_EQ(Save->ControlRotation, FRotator::ZeroRotator);
    EXPECT_FLOAT_EQ(Save->CameraDistance, 300.0f);
    EXPECT_TRUE(Save->Actors.IsEmpty() && Save->PlacedUnits.IsEmpty() && Save->Shortcuts.IsEmpty() && Save->FrameImages.IsEmpty());

    // Default-constructed records matter by themselves, because code that fills a record may leave
    // fields alone, as MakeFullSpace does. Collision is the one flag here that starts out true.
    const FCorvaneSavedActorState Actor;
    EXPECT_TRUE(Actor.bCollisionEnabled);
    EXPECT_FALSE(Actor.bRuntimeCreated || Actor.bDeleted || Actor.bHidden || Actor.bCustomFrame || Actor.bPlaque);
    EXPECT_FALSE(Actor.RuntimeId.IsValid());
    EXPECT_EQ(FCorvaneSavedUnitState().PlacementGroupId, -1);
    EXPECT_FALSE(FCorvaneSavedUnitState().bWanderingEnabled);
    EXPECT_EQ(FCorvaneInventoryMeshState().ComponentIndex, -1);

    const FCorvaneSavedSettingsState& S = Save->Settings;
    // Lighting and Expected are matched by position and have to keep the same order and length,
    // which the loop's bound of 11 repeats. A failure prints the index: 3 means
    // ShadowSourceAngleDegrees, expected at 0.5357.
    const float Lighting[] = {S.SunIntensityPercent, S.SunElevationDegrees, S.SunAzimuthDegrees, S.ShadowSourceAngleDegrees,
                              S.SkyIntensityPercent, S.SkyTemperatureKelvin, S.PostSaturationPercent, S.PostContrastPercent,
                              S.PostGammaPercent, S.PostTemperatureAmount, S.PostTintAmount};
    const float Expected[] = {100.0f, 48.0f, 42.0f, 0.5357f, 100.0f, 6500.0f, 100.0f, 100.0f, 100.0f, 0.0f, 0.0f};
    for (int32 Index = 0; Index < 11; ++Index) EXPECT_FLOAT_EQ(Lighting[Index], Expected[Index]) << Index;
    EXPECT_TRUE(S.bPostProcessEnabled && S.bBackgroundMusicEnabled && !S.bPlaylistPaused);
    EXPECT_EQ(S.PlaylistPlaybackMode, 2);
    EXPECT_EQ(S.TimePreset, -1);
    EXPECT_EQ(S.SeasonPreset, -1);
    EXPECT_EQ(S.FlashJumpMaxCharges, 1);
    EXPECT_EQ(S.FireballImpactHeartCount, 20);
}

TEST(PersistenceFormat, EveryRecordKindRoundTripsThroughTheContainer)
{
    UCorvaneSpaceSaveGame* Full = MakeFullSpace();
    // Every field of the full space differs from a fresh one, so the round trip below checks each of them.
    const UCorvaneSpaceSaveGame* Fresh = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()));
    // A field lost on the way would come back with its default, so a field left at its default
    // could not reveal the loss: a lost FormatVersion would read 12, not 11. A new property of the
    // save object therefore has to be set in MakeFullSpace, or this loop fails.
    for (const FProperty* Property : UCorvaneSpaceSaveGame::StaticClass()->GetProperties())
        EXPECT_FALSE(Property->Identical(Full, Fresh)) << Property->GetName().ToUtf8();
    // The loop above sees Settings as a single property, which differs as soon as one setting
    // does. The settings are therefore compared one by one here. The fields of the records in the
    // arrays get no such check.
    const FCorvaneSavedSettingsState DefaultSettings;
    for (const FProperty* Property : FCorvaneSavedSettingsState::StaticStruct()->GetProperties())
        EXPECT_FALSE(Property->Identical(&Full->Settings, &DefaultSettings)) << Property->GetName().ToUtf8();

    // The fresh object goes the same way as the full one, which covers empty arrays, empty strings
    // and default values.
    for (UCorvaneSpaceSaveGame* Source : {Full, Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::CreateSaveGameObject(UCorvaneSpaceSaveGame::StaticClass()))})
    {
        TArray<uint8> Bytes;
        // The bytes stay in memory, so this test touches no slot and has nothing to delete
        // afterwards.
        ASSERT_TRUE(UGameplayStatics::SaveGameToMemory(Source, Bytes));
        const UCorvaneSpaceSaveGame* Read = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromMemory(Bytes));
        ASSERT_NE(Read, nullptr);
        // Walks the type's own property list, so a property added later is compared without a
        // change here. Arrays and nested records are compared as part of the property that holds
        // them.
        for (const FProperty* Property : UCorvaneSpaceSaveGame::StaticClass()->GetProperties())
            EXPECT_TRUE(Property->Identical(Source, Read)) << Property->GetName().ToUtf8();
    }
}

TEST(PersistenceFormat, SlotNamesReplaceSpacesAndLevelsMatchIgnoringAsciiCase)
{
    EXPECT_EQ(MakeSpaceSlotName(FString("ModernArtMuseum")), FString("CorvaneSpace_ModernArtMuseum_v2"));
    // Each space becomes one underscore and runs are not merged: the two spaces give
    // "Art__Museum". A level name with spaces thus has another slot than the same name without
    // them.
    EXPECT_EQ(MakeSpaceSlotName(FString("Modern Art  Museum")), FString("CorvaneSpace_Modern_Art__Museum_v2"));
    EXPECT_TRUE(IsSpaceOfLevel(FString("modernartmuseum"), FString("ModernArtMuseum")));
    EXPECT_FALSE(IsSpaceOfLevel(FString("Demo_Voziruzadovar"), FString("ModernArtMuseum")));
}
