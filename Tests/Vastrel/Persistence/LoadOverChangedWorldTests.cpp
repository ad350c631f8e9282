// A load over a world that has changed since the save: level actors end as the saved space has them whatever
// state the load finds them in, a frame photo whose file is unchanged keeps its canvas while a changed file is
// read again, and the units a load keeps are what a load into a level without them makes.
#include "../Frames/FramesTestWorld.h"
#include "PersistenceTestWorld.h"

#include "Animation/AnimSequence.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Physics/CharacterMovementComponent.h"
#include "Units/CorvaneModelAvatars.h"
#include "World/ActorIterator.h"

#include <algorithm>
#include <filesystem>

using namespace PersistenceTest;

namespace
{
struct FLevelActorState
{
    FTransform Transform;
    bool bHidden = false;
    bool bCollision = true;
};

FLevelActorState StateOf(const AActor& Actor)
{
    return {Actor.GetActorTransform(), Actor.IsHidden(), Actor.GetActorEnableCollision()};
}

// Bit for bit: the load must not leave an actor a little off its saved place.
void ExpectSameState(const FLevelActorState& Actual, const FLevelActorState& Expected, const char* Name)
{
    SCOPED_TRACE(Name);
    const FTransform& A = Actual.Transform;
    const FTransform& E = Expected.Transform;
    EXPECT_EQ(A.GetLocation().X, E.GetLocation().X);
    EXPECT_EQ(A.GetLocation().Y, E.GetLocation().Y);
    EXPECT_EQ(A.GetLocation().Z, E.GetLocation().Z);
    EXPECT_EQ(A.GetRotation().X, E.GetRotation().X);
    EXPECT_EQ(A.GetRotation().Y, E.GetRotation().Y);
    EXPECT_EQ(A.GetRotation().Z, E.GetRotation().Z);
    EXPECT_EQ(A.GetRotation().W, E.GetRotation().W);
    EXPECT_EQ(A.GetScale3D().X, E.GetScale3D().X);
    EXPECT_EQ(A.GetScale3D().Y, E.GetScale3D().Y);
    EXPECT_EQ(A.GetScale3D().Z, E.GetScale3D().Z);
    EXPECT_EQ(Actual.bHidden, Expected.bHidden);
    EXPECT_EQ(Actual.bCollision, Expected.bCollision);
}
} // namespace

TEST(PersistenceLoadOverChangedWorld, LevelActorsEndAsSavedWhateverStateTheLoadFindsThemIn)
{
    FPersistenceWorld World;
    AStaticMeshActor* Moved = World.AddLevelActor("SM_Moved", FVector(0.0, 500.0, 0.0));
    AStaticMeshActor* Hidden = World.AddLevelActor("SM_Hidden", FVector(0.0, -500.0, 0.0));
    AStaticMeshActor* Unsaved = World.AddLevelActor("SM_Unsaved", FVector(500.0, 0.0, 0.0));
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    const FTransform MovedBaseline = Moved->GetActorTransform();
    const FTransform UnsavedBaseline = Unsaved->GetActorTransform();
    Moved->SetActorTransform(FTransform(FRotator(0.0, 30.0, 0.0), FVector(10.0, 520.0, 0.0), FVector(1.0, 2.0, 1.0)));
    Hidden->SetActorHiddenInGame(true);
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));
    const FLevelActorState SavedMoved = StateOf(*Moved);
    const FLevelActorState SavedHidden = StateOf(*Hidden);
    const FLevelActorState UnsavedAsLoaded = StateOf(*Unsaved);

    const struct
    {
        const char* Name;
        std::function<void()> Change;
    } Cases[] = {
        {"as the last load left them", [] {}},
        {"back as the level has them",
         [&] {
             Moved->SetActorTransform(MovedBaseline);
             Hidden->SetActorHiddenInGame(false);
         }},
        {"moved far and flags flipped",
         [&] {
             Moved->SetActorLocation(FVector(999.0, 0.0, 0.0));
             Moved->SetActorEnableCollision(false);
             Hidden->SetActorHiddenInGame(false);
             Unsaved->SetActorLocation(FVector(-999.0, 0.0, 0.0));
             Unsaved->SetActorHiddenInGame(true);
         }},
        // Within the save's tolerance of its saved place but far from the level's: it goes back exactly.
        {"a saved actor a hair off its saved place", [&] { Moved->SetActorLocation(SavedMoved.Transform.GetLocation() + FVector(0.004, 0.0, 0.0)); }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Change();
        ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
        World.Tick(1);
        ExpectSameState(StateOf(*Moved), SavedMoved, "SM_Moved");
        ExpectSameState(StateOf(*Hidden), SavedHidden, "SM_Hidden");
        ExpectSameState(StateOf(*Unsaved), UnsavedAsLoaded, "SM_Unsaved");
    }

    // An unsaved actor within the tolerance of the level's place stays where it is, as a load always left it.
    const FTransform Nudged(UnsavedBaseline.GetRotation(), UnsavedBaseline.GetLocation() + FVector(0.0, 0.004, 0.0), UnsavedBaseline.GetScale3D());
    Unsaved->SetActorTransform(Nudged);
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    ExpectSameState(StateOf(*Unsaved), {Nudged, false, true}, "SM_Unsaved nudged");
}

TEST(PersistenceLoadOverChangedWorld, AnUnchangedPhotoKeepsItsCanvasAndAChangedFileIsReadAgain)
{
    FPersistenceWorld World;
    FramesTest::FPhotoFolder Photos;
    AStaticMeshActor* Frames[2];
    for (int32 Index = 0; Index < 2; ++Index)
    {
        Frames[Index] = World.World.Spawn<AStaticMeshActor>(FName(FString::Printf("SM_Frame2%d", Index)), FTransform(FVector(0.0, 300.0 * Index, 0.0)));
        Frames[Index]->GetStaticMeshComponent()->SetStaticMesh(FramesTest::MakeFrameMesh(FString("SM_Frame01"), {"M_Wood", "M_Canvas"}));
    }
    AStaticMeshActor* Kept = Frames[0];
    AStaticMeshActor* Changed = Frames[1];
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    const FString Photo = Photos.WriteSolidPng("photo.png", 200);
    const FString Other = Photos.WriteSolidPng("other.png", 50);
    for (AStaticMeshActor* Frame : Frames) ASSERT_TRUE(Pc.SetFrameImageFromFile(Frame, Photo, false));
    // The saved time preset relights every photo material, kept or made anew.
    Pc.SetTimePreset(3);
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));
    Pc.SetTimePreset(1);

    UTexture2D* KeptTexture = FramesTest::CanvasPainting(Kept);
    UMaterialInstanceDynamic* KeptMaterial = FramesTest::CanvasMaterial(Kept);
    UTexture2D* ChangedTexture = FramesTest::CanvasPainting(Changed);
    // The user puts another photo in one frame before the load.
    ASSERT_TRUE(Pc.SetFrameImageFromFile(Changed, Other, false));
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    World.Tick(1);

    EXPECT_EQ(FramesTest::CanvasPainting(Kept), KeptTexture);
    EXPECT_EQ(FramesTest::CanvasMaterial(Kept), KeptMaterial);
    UTexture2D* Reread = FramesTest::CanvasPainting(Changed);
    ASSERT_NE(Reread, nullptr);
    EXPECT_NE(Reread, ChangedTexture);
    // The kept canvas is what reading the file again gave the other frame.
    EXPECT_EQ(FramesTest::TexelOf(KeptTexture, 1, 1), FramesTest::TexelOf(Reread, 1, 1));
    EXPECT_EQ(FramesTest::TexelOf(Reread, 1, 1), FramesTest::Grey(200));
    for (const char* Parameter : {"Photo Exposure", "Gallery Ambient Fill", "UV Tile", "UV Rotation"})
        EXPECT_EQ(FramesTest::ScalarOf(KeptMaterial, Parameter), FramesTest::ScalarOf(FramesTest::CanvasMaterial(Changed), Parameter)) << Parameter;
    for (AStaticMeshActor* Frame : Frames) EXPECT_EQ(Pc.GetFrameImageSource(Frame), Photo);
    EXPECT_TRUE(Pc.RuntimeFrameTextures.Contains(KeptTexture));
    EXPECT_TRUE(Pc.UnrestoredSpace.FrameImages.IsEmpty());
    UCorvaneSpaceSaveGame* Saved = World.SaveAndRead();
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->FrameImages.Num(), 2);

    // The file is written again with other pixels: both frames read it anew.
    const std::filesystem::file_time_type Written = std::filesystem::last_write_time(Photo.ToUtf8());
    Photos.WriteSolidPng("photo.png", 90);
    std::filesystem::last_write_time(Photo.ToUtf8(), Written + std::chrono::seconds(2));
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    World.Tick(1);
    for (AStaticMeshActor* Frame : Frames)
    {
        UTexture2D* Texture = FramesTest::CanvasPainting(Frame);
        ASSERT_NE(Texture, nullptr);
        EXPECT_NE(Texture, KeptTexture);
        EXPECT_EQ(FramesTest::TexelOf(Texture, 1, 1), FramesTest::Grey(90));
    }
}

namespace
{
// What a load restores of one unit, and what a new unit starts with, field by field. Wandering units draw their
// first direction from the shared generator, so only a standing unit's wander fields are compared.
struct FUnitState
{
    const UClass* Class = nullptr;
    FTransform Transform;
    int32 GroupId = -1;
    bool bWandering = false;
    bool bSelected = false;
    bool bCommand = false;
    bool bRunning = false;
    bool bHoldingFacing = false;
    bool bPausing = false;
    FVector Home;
    FVector WanderDirection;
    FVector Velocity;
    int32 MovementMode = 0;
    float MaxWalkSpeed = 0.0f;
    float MaxAcceleration = 0.0f;
    double YawRate = 0.0;
    const UAnimSequence* Animation = nullptr;
    bool bPlayingIdle = false;
    bool bAnimationPlaying = false;
    float AnimationPosition = -1.0f;
    bool bDiscVisible = false;
    double DiscYaw = 0.0;
    bool bCustomDepth = false;
    int32 DirectionChanges = 0;
    float CommandTravel = 0.0f;
    int32 CommandJumps = 0;
    float WanderDistance = 0.0f;
    bool bRunAnimationSeen = false;
};

FUnitState StateOf(const ACorvaneWanderingAvatar& Unit)
{
    const UCharacterMovementComponent* Movement = Unit.GetCharacterMovement();
    const UAnimSingleNodeInstance* Animation = Unit.GetMesh()->GetSingleNodeInstance();
    FUnitState State;
    State.Class = Unit.GetClass();
    State.Transform = Unit.GetActorTransform();
    State.GroupId = Unit.PlacementGroupId;
    State.bWandering = Unit.bWanderingEnabled;
    State.bSelected = Unit.IsUnitSelected();
    State.bCommand = Unit.HasActiveMoveCommand();
    State.bRunning = Unit.IsCommandRunning();
    State.bHoldingFacing = Unit.IsHoldingPlacementFacing();
    State.bPausing = Unit.IsPausing();
    State.Home = Unit.GetHomeLocation();
    State.WanderDirection = Unit.bWanderingEnabled ? FVector::ZeroVector : Unit.GetWanderDirection();
    State.Velocity = Movement->Velocity;
    State.MovementMode = Movement->GetMovementMode();
    State.MaxWalkSpeed = Movement->MaxWalkSpeed;
    State.MaxAcceleration = Movement->MaxAcceleration;
    State.YawRate = Movement->RotationRate.Yaw;
    State.Animation = Animation ? Animation->GetAnimationAsset() : nullptr;
    State.bPlayingIdle = State.Animation && State.Animation == Unit.IdleAnimation.Get();
    State.bAnimationPlaying = Animation && Animation->IsPlaying();
    State.AnimationPosition = Animation ? Animation->GetPosition() : -1.0f;
    State.bDiscVisible = Unit.SelectionDisc->IsVisible();
    State.DiscYaw = Unit.SelectionDisc->GetRelativeRotation().Yaw;
    State.bCustomDepth = Unit.GetMesh()->bRenderCustomDepth;
    State.DirectionChanges = Unit.DirectionChangeCount;
    State.CommandTravel = Unit.CommandTravelDistance;
    State.CommandJumps = Unit.CommandJumpCount;
    State.WanderDistance = Unit.WanderDistance;
    State.bRunAnimationSeen = Unit.bRunAnimationSeen;
    return State;
}

void ExpectSameUnit(const FUnitState& A, const FUnitState& E)
{
    EXPECT_EQ(A.Class, E.Class);
    ExpectSameState({A.Transform}, {E.Transform}, "transform");
    EXPECT_EQ(A.GroupId, E.GroupId);
    EXPECT_EQ(A.bWandering, E.bWandering);
    EXPECT_EQ(A.bSelected, E.bSelected);
    EXPECT_EQ(A.bCommand, E.bCommand);
    EXPECT_EQ(A.bRunning, E.bRunning);
    EXPECT_EQ(A.bHoldingFacing, E.bHoldingFacing);
    EXPECT_EQ(A.bPausing, E.bPausing);
    EXPECT_EQ(A.Home, E.Home);
    EXPECT_EQ(A.WanderDirection, E.WanderDirection);
    EXPECT_EQ(A.Velocity, E.Velocity);
    EXPECT_EQ(A.MovementMode, E.MovementMode);
    EXPECT_EQ(A.MaxWalkSpeed, E.MaxWalkSpeed);
    EXPECT_EQ(A.MaxAcceleration, E.MaxAcceleration);
    EXPECT_EQ(A.YawRate, E.YawRate);
    EXPECT_EQ(A.Animation, E.Animation);
    EXPECT_EQ(A.bAnimationPlaying, E.bAnimationPlaying);
    EXPECT_EQ(A.AnimationPosition, E.AnimationPosition);
    EXPECT_EQ(A.bDiscVisible, E.bDiscVisible);
    EXPECT_EQ(A.DiscYaw, E.DiscYaw);
    EXPECT_EQ(A.bCustomDepth, E.bCustomDepth);
    EXPECT_EQ(A.DirectionChanges, E.DirectionChanges);
    EXPECT_EQ(A.CommandTravel, E.CommandTravel);
    EXPECT_EQ(A.CommandJumps, E.CommandJumps);
    EXPECT_EQ(A.WanderDistance, E.WanderDistance);
    EXPECT_EQ(A.bRunAnimationSeen, E.bRunAnimationSeen);
}

TArray<ACorvaneWanderingAvatar*> PlacedUnits(const FPersistenceWorld& World)
{
    TArray<ACorvaneWanderingAvatar*> Units;
    for (ACorvaneWanderingAvatar* Unit : TActorRange<ACorvaneWanderingAvatar>(World.GetWorld()))
        if (IsLiveUnit(Unit) && Unit->PlacementGroupId != -1) Units.Add(Unit);
    return Units;
}

// The placed units' states ordered by where they stand, as the saved records are apart.
TArray<FUnitState> PlacedUnitStates(const FPersistenceWorld& World)
{
    TArray<FUnitState> States;
    for (const ACorvaneWanderingAvatar* Unit : PlacedUnits(World)) States.Add(StateOf(*Unit));
    std::sort(States.begin(), States.end(), [](const FUnitState& A, const FUnitState& B) { return A.Transform.GetLocation().X < B.Transform.GetLocation().X; });
    return States;
}

template <typename T> T* PlaceUnit(FPersistenceWorld& World, const FVector& Location, int32 GroupId, bool bWandering)
{
    T* Unit = World.World.Spawn<T>(FName(), FTransform(Location));
    Unit->PlacementGroupId = GroupId;
    Unit->bWanderingEnabled = bWandering;
    return Unit;
}
} // namespace

TEST(PersistenceLoadOverChangedWorld, UnitsComeBackAsALoadWithoutThemMakesThem)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    PlaceUnit<ACorvaneModel3Avatar>(World, FVector(0.0, 400.0, 100.0), 1, false);
    PlaceUnit<ACorvaneModel3Avatar>(World, FVector(300.0, 400.0, 100.0), 1, false);
    PlaceUnit<ACorvaneModel2Avatar>(World, FVector(600.0, 400.0, 100.0), 2, true);
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));

    // The reference: a load into a level without any placed unit.
    for (ACorvaneWanderingAvatar* Unit : PlacedUnits(World)) Unit->Destroy();
    World.Tick(1);
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    const TArray<FUnitState> Fresh = PlacedUnitStates(World);
    ASSERT_EQ(Fresh.Num(), 3);
    // Placed standing, a unit comes back standing: no wander step taken, its idle clip playing.
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(Fresh[Index].DirectionChanges, Fresh[Index].bWandering ? 1 : 0) << Index;
        EXPECT_EQ(Fresh[Index].bPlayingIdle, !Fresh[Index].bWandering) << Index;
    }

    const struct
    {
        const char* Name;
        std::function<void()> Change;
    } Cases[] = {
        {"as the last load left them", [] {}},
        {"more units than saved, in another group",
         [&] {
             PlaceUnit<ACorvaneModel3Avatar>(World, FVector(900.0, 400.0, 100.0), 7, true);
             PlaceUnit<ACorvaneModel2Avatar>(World, FVector(1200.0, 400.0, 100.0), 7, false);
         }},
        {"fewer units than saved", [&] { PlacedUnits(World)[0]->Destroy(); }},
        {"units of other classes",
         [&] {
             for (ACorvaneWanderingAvatar* Unit : PlacedUnits(World)) Unit->Destroy();
             PlaceUnit<ACorvaneModel2Avatar>(World, FVector(0.0, -400.0, 100.0), 1, false);
             PlaceUnit<ACorvaneWanderingAvatar>(World, FVector(300.0, -400.0, 100.0), 3, true);
         }},
        {"moved, ordered, selected and facing",
         [&] {
             for (ACorvaneWanderingAvatar* Unit : PlacedUnits(World))
             {
                 Unit->SetActorLocation(Unit->GetActorLocation() + FVector(50.0, -900.0, 0.0));
                 Unit->IssueMoveCommand(FVector(2000.0, 2000.0, 0.0));
                 Unit->SetUnitSelected(true);
                 Unit->SetPlacementFacingDirection(FVector(0.0, 1.0, 0.0));
             }
             Pc.SelectedNpcs.Add(PlacedUnits(World)[0]);
             World.Tick(20);
             for (ACorvaneWanderingAvatar* Unit : PlacedUnits(World)) Unit->SetPlacementFacingDirection(FVector(1.0, 1.0, 0.0));
         }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Change();
        ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
        const TArray<FUnitState> Loaded = PlacedUnitStates(World);
        ASSERT_EQ(Loaded.Num(), Fresh.Num());
        for (int32 Index = 0; Index < Loaded.Num(); ++Index)
        {
            SCOPED_TRACE(Index);
            ExpectSameUnit(Loaded[Index], Fresh[Index]);
        }
        EXPECT_EQ(Pc.NextUnitGroupId, 3);
        EXPECT_EQ(Pc.UnitGroups.Num(), 2);
        EXPECT_EQ(Pc.UnitGroups.FindRef(1).Units.Num(), 2);
        EXPECT_TRUE(Pc.SelectedNpcs.IsEmpty());
        World.Tick(1);
    }
}
