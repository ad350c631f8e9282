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
// The part of a level actor the tests compare: its place and two flags. The defaults mean visible
// and colliding, so a state built from a transform alone, as ExpectSameUnit does, has equal flags
// on both sides and only the transform decides.
struct FLevelActorState
{
    FTransform Transform;
    bool bHidden = false;
    bool bCollision = true;
};

// Copies the values out, so a snapshot taken after the save still holds when the actor is moved
// later. Further down this name is overloaded for units and for created props, and the static type
// of the argument picks which snapshot is made.
FLevelActorState StateOf(const AActor& Actor)
{
    return {Actor.GetActorTransform(), Actor.IsHidden(), Actor.GetActorEnableCollision()};
}

// Bit for bit: the load must not leave an actor a little off its saved place.
void ExpectSameState(const FLevelActorState& Actual, const FLevelActorState& Expected, const char* Name)
{
    // Names the actor in each failure below, since the same lines run for several actors and for
    // units and props too.
    SCOPED_TRACE(Name);
    const FTransform& A = Actual.Transform;
    const FTransform& E = Expected.Transform;
    EXPECT_EQ(A.GetLocation().X, E.GetLocation().X);
    EXPECT_EQ(A.GetLocation().Y, E.GetLocation().Y);
    EXPECT_EQ(A.GetLocation().Z, E.GetLocation().Z);
    // The quaternion is compared part by part, so q and -q, which turn an actor the same way,
    // count as different. A load that rebuilds the rotation by another route and flips its sign
    // would fail here.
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

// One save is followed by four loads, each over a differently disturbed level, and all of them
// must end in the state noted right after the save. The cases share one world and run in order, so
// each starts from what the load before it left behind.
TEST(PersistenceLoadOverChangedWorld, LevelActorsEndAsSavedWhateverStateTheLoadFindsThemIn)
{
    FPersistenceWorld World;
    AStaticMeshActor* Moved = World.AddLevelActor("SM_Moved", FVector(0.0, 500.0, 0.0));
    AStaticMeshActor* Hidden = World.AddLevelActor("SM_Hidden", FVector(0.0, -500.0, 0.0));
    AStaticMeshActor* Unsaved = World.AddLevelActor("SM_Unsaved", FVector(500.0, 0.0, 0.0));
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    // Read before the edits below. The second case puts the actor back on this place, which by
    // then can no longer be read from the actor.
    const FTransform MovedBaseline = Moved->GetActorTransform();
    const FTransform UnsavedBaseline = Unsaved->GetActorTransform();
    // Turn, place and scale all differ from the level's own, and the scale differs along one axis
    // only, so a load that drops any part of the transform or mixes up the axes fails the
    // comparison.
    Moved->SetActorTransform(FTransform(FRotator(0.0, 30.0, 0.0), FVector(10.0, 520.0, 0.0), FVector(1.0, 2.0, 1.0)));
    Hidden->SetActorHiddenInGame(true);
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));
    // The expected states come from the live actors and not from the slot, so a loss on the way
    // into the file shows up as much as one on the way out.
    const FLevelActorState SavedMoved = StateOf(*Moved);
    const FLevelActorState SavedHidden = StateOf(*Hidden);
    const FLevelActorState UnsavedAsLoaded = StateOf(*Unsaved);

    // The lambdas capture by reference and act on the actors above. The first changes nothing, so
    // its load meets the very state that was just saved and must leave it alone.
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
             // This actor was not edited before the save, yet the load has to bring it back too:
             // from X -999 and hidden to X 500 and visible.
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
        // An assertion and not an expectation: after a failed load the later cases would start
        // from an unknown state and their results would say nothing.
        ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
        World.Tick(1);
        // In the last case X stands at 10.004 before the load and must be exactly 10 afterwards.
        // Comparing with a tolerance here would accept an actor the load had skipped as close
        // enough.
        ExpectSameState(StateOf(*Moved), SavedMoved, "SM_Moved");
        ExpectSameState(StateOf(*Hidden), SavedHidden, "SM_Hidden");
        ExpectSameState(StateOf(*Unsaved), UnsavedAsLoaded, "SM_Unsaved");
    }

    // An unsaved actor within the tolerance of the level's place stays where it is, as a load always left it.
    const FTransform Nudged(UnsavedBaseline.GetRotation(), UnsavedBaseline.GetLocation() + FVector(0.0, 0.004, 0.0), UnsavedBaseline.GetScale3D());
    // Only Y differs from the level's place, 0.004 instead of 0. Should the load write the level's
    // transform after all, Y would read 0 and the exact comparison below would fail.
    Unsaved->SetActorTransform(Nudged);
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    ExpectSameState(StateOf(*Unsaved), {Nudged, false, true}, "SM_Unsaved nudged");
}

// Two frames show the same photo, and one is given another before the load. Whether a canvas was
// kept is judged by pointers, what it shows by a texel, so a canvas rebuilt with equal pixels does
// not pass as kept.
TEST(PersistenceLoadOverChangedWorld, AnUnchangedPhotoKeepsItsCanvasAndAChangedFileIsReadAgain)
{
    FPersistenceWorld World;
    FramesTest::FPhotoFolder Photos;
    AStaticMeshActor* Frames[2];
    for (int32 Index = 0; Index < 2; ++Index)
    {
        // Makes SM_Frame20 at Y 0 and SM_Frame21 at Y 300. The names have to differ because a
        // saved photo record refers to its frame by actor name.
        Frames[Index] = World.World.Spawn<AStaticMeshActor>(FName(FString::Printf("SM_Frame2%d", Index)), FTransform(FVector(0.0, 300.0 * Index, 0.0)));
        Frames[Index]->GetStaticMeshComponent()->SetStaticMesh(FramesTest::MakeFrameMesh(FString("SM_Frame01"), {"M_Wood", "M_Canvas"}));
    }
    AStaticMeshActor* Kept = Frames[0];
    AStaticMeshActor* Changed = Frames[1];
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    // The greys 200, 50 and later 90 lie well apart, so a single texel tells which file, and which
    // writing of it, a canvas shows.
    const FString Photo = Photos.WriteSolidPng("photo.png", 200);
    const FString Other = Photos.WriteSolidPng("other.png", 50);
    for (AStaticMeshActor* Frame : Frames) ASSERT_TRUE(Pc.SetFrameImageFromFile(Frame, Photo, false));
    // The saved time preset relights every photo material, kept or made anew.
    Pc.SetTimePreset(3);
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));
    // The live preset must differ from the saved 3 when the load runs. Otherwise a kept material
    // that the load forgot to relight would still have the right parameters, and the scalar
    // comparison further down would prove nothing.
    Pc.SetTimePreset(1);

    // These pointers are taken before the second frame gets its other photo, so ChangedTexture is
    // the texture that frame had at the time of the save.
    UTexture2D* KeptTexture = FramesTest::CanvasPainting(Kept);
    UMaterialInstanceDynamic* KeptMaterial = FramesTest::CanvasMaterial(Kept);
    UTexture2D* ChangedTexture = FramesTest::CanvasPainting(Changed);
    // The user puts another photo in one frame before the load.
    ASSERT_TRUE(Pc.SetFrameImageFromFile(Changed, Other, false));
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    World.Tick(1);

    // The same objects, not just equal ones: neither the texture nor the material of the untouched
    // frame may be made again.
    EXPECT_EQ(FramesTest::CanvasPainting(Kept), KeptTexture);
    EXPECT_EQ(FramesTest::CanvasMaterial(Kept), KeptMaterial);
    UTexture2D* Reread = FramesTest::CanvasPainting(Changed);
    ASSERT_NE(Reread, nullptr);
    // The second frame lost its first texture when the user swapped the photo, so the load has to
    // make a new one and cannot hand back the old.
    EXPECT_NE(Reread, ChangedTexture);
    // The kept canvas is what reading the file again gave the other frame.
    EXPECT_EQ(FramesTest::TexelOf(KeptTexture, 1, 1), FramesTest::TexelOf(Reread, 1, 1));
    EXPECT_EQ(FramesTest::TexelOf(Reread, 1, 1), FramesTest::Grey(200));
    // One material was kept and the other was made during this load, so equal values mean that
    // both took the saved lighting and that the kept one also has the same tiling and turn as a
    // new one.
    for (const char* Parameter : {"Photo Exposure", "Gallery Ambient Fill", "UV Tile", "UV Rotation"})
        EXPECT_EQ(FramesTest::ScalarOf(KeptMaterial, Parameter), FramesTest::ScalarOf(FramesTest::CanvasMaterial(Changed), Parameter)) << Parameter;
    for (AStaticMeshActor* Frame : Frames) EXPECT_EQ(Pc.GetFrameImageSource(Frame), Photo);
    // Keeping the canvas is not enough: the controller's own list must still hold the texture
    // after the load has gone through it.
    EXPECT_TRUE(Pc.RuntimeFrameTextures.Contains(KeptTexture));
    // Both photos came back, so no record may be left waiting as unrestored. The next save then
    // writes two records, one for each frame, with the kept one neither lost nor written twice.
    EXPECT_TRUE(Pc.UnrestoredSpace.FrameImages.IsEmpty());
    UCorvaneSpaceSaveGame* Saved = World.SaveAndRead();
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->FrameImages.Num(), 2);

    // The file is written again with other pixels: both frames read it anew.
    const std::filesystem::file_time_type Written = std::filesystem::last_write_time(Photo.ToUtf8());
    Photos.WriteSolidPng("photo.png", 90);
    // The rewrite can fall into the same step of the file system's clock as the first write.
    // Moving the time two seconds past the old one, which was read before the rewrite, makes the
    // two writings differ whatever that step is.
    std::filesystem::last_write_time(Photo.ToUtf8(), Written + std::chrono::seconds(2));
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    World.Tick(1);
    for (AStaticMeshActor* Frame : Frames)
    {
        UTexture2D* Texture = FramesTest::CanvasPainting(Frame);
        ASSERT_NE(Texture, nullptr);
        // Even the frame whose canvas survived the first load must now drop it, since its file has
        // changed underneath it.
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
    // A unit with -1 belongs to no group and PlacedUnits leaves it out, so a compared state holds
    // another number.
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
    // Worked out from the clip and the unit's own idle clip. Only the checks on the reference load
    // read it; ExpectSameUnit compares the clip itself.
    bool bPlayingIdle = false;
    bool bAnimationPlaying = false;
    // Stays at -1 for a mesh without a single-node animation, which keeps that apart from a clip
    // standing at its start, position 0.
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

// Gathers the state from the unit, its movement component, its mesh and its selection disc. A
// field added to FUnitState has to be filled here and compared in ExpectSameUnit, or it checks
// nothing.
FUnitState StateOf(const ACorvaneWanderingAvatar& Unit)
{
    const UCharacterMovementComponent* Movement = Unit.GetCharacterMovement();
    // Can be null, so each read of it below has a fallback.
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
    // A wandering unit's direction is random and would differ between two correct loads. Zero on
    // both sides takes it out of the comparison, while a standing unit's direction still counts.
    State.WanderDirection = Unit.bWanderingEnabled ? FVector::ZeroVector : Unit.GetWanderDirection();
    State.Velocity = Movement->Velocity;
    State.MovementMode = Movement->GetMovementMode();
    State.MaxWalkSpeed = Movement->MaxWalkSpeed;
    State.MaxAcceleration = Movement->MaxAcceleration;
    State.YawRate = Movement->RotationRate.Yaw;
    State.Animation = Animation ? Animation->GetAnimationAsset() : nullptr;
    // The first test keeps a unit with neither a clip nor an idle clip from passing as idle
    // because two nulls are equal.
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
    // Only the transforms are handed over, so the flags take their defaults on both sides. Hidden
    // and collision are therefore not checked for units.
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

// Returns a list of its own and not the actor range, because callers destroy units while they walk
// through it.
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
    // Sorts by X so that index N means the same record in every load, whatever order the world
    // lists its actors in. The sort is not stable, so the saved units need different X values: 0,
    // 300 and 600 become indexes 0, 1 and 2.
    TArray<FUnitState> States;
    for (const ACorvaneWanderingAvatar* Unit : PlacedUnits(World)) States.Add(StateOf(*Unit));
    std::sort(States.begin(), States.end(), [](const FUnitState& A, const FUnitState& B) { return A.Transform.GetLocation().X < B.Transform.GetLocation().X; });
    return States;
}

// The group and the wander flag are written once the spawn has returned, so whatever runs during
// the spawn sees the class defaults.
template <typename T> T* PlaceUnit(FPersistenceWorld& World, const FVector& Location, int32 GroupId, bool bWandering)
{
    T* Unit = World.World.Spawn<T>(FName(), FTransform(Location));
    Unit->PlacementGroupId = GroupId;
    Unit->bWanderingEnabled = bWandering;
    return Unit;
}
} // namespace

// First a reference is made by loading into a level cleared of placed units. Then the same slot is
// loaded over five other situations, and each must give the reference field by field, whether the
// load keeps units or makes them.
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
    // Lets a frame pass after the units are destroyed, so the reference load starts without them
    // and has to make all three.
    World.Tick(1);
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    // Read straight after the load with no tick between, here and in the loop below. A frame would
    // let clips play on and the wandering unit walk, and the exact comparison would no longer
    // hold.
    const TArray<FUnitState> Fresh = PlacedUnitStates(World);
    ASSERT_EQ(Fresh.Num(), 3);
    // Placed standing, a unit comes back standing: no wander step taken, its idle clip playing.
    for (int32 Index = 0; Index < 3; ++Index)
    {
        // The two standing units give 0 and the wandering one at index 2 gives 1, for the first
        // direction it draws as it starts to wander.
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
             // Group 7 is higher than any saved group. If the load counted on from the units it
             // found, the next group number would be 8 and not the 3 expected below.
             PlaceUnit<ACorvaneModel3Avatar>(World, FVector(900.0, 400.0, 100.0), 7, true);
             PlaceUnit<ACorvaneModel2Avatar>(World, FVector(1200.0, 400.0, 100.0), 7, false);
         }},
        {"fewer units than saved", [&] { PlacedUnits(World)[0]->Destroy(); }},
        {"units of other classes",
         [&] {
             for (ACorvaneWanderingAvatar* Unit : PlacedUnits(World)) Unit->Destroy();
             // Two of the three records ask for ACorvaneModel3Avatar and none is left, so units
             // cannot simply be matched by number. One of these even shares group 1 with the saved
             // units, which must not be enough to keep it.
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
             // The controller's list is separate from the unit's own selected flag set above. Both
             // are filled, so a load that clears just one of them is caught.
             Pc.SelectedNpcs.Add(PlacedUnits(World)[0]);
             // Twenty frames let the move orders take effect, so the load meets units in the
             // middle of an order and not ones that have only just received it. The facing is then
             // given again, to be fresh when the load comes.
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
        // The highest saved group is 2, so the next one is 3. Group 1 must list exactly its two
        // units: a kept unit entered a second time would make it three or more.
        EXPECT_EQ(Pc.NextUnitGroupId, 3);
        EXPECT_EQ(Pc.UnitGroups.Num(), 2);
        EXPECT_EQ(Pc.UnitGroups.FindRef(1).Units.Num(), 2);
        EXPECT_TRUE(Pc.SelectedNpcs.IsEmpty());
        // Comes after the checks, so the next case meets units that have already lived for a frame
        // and are no longer in the state a load gives them.
        World.Tick(1);
    }
}

namespace
{
// What a load restores of one created prop, and what a new prop starts with, field by field.
struct FPropState
{
    FString Name;
    const UClass* Class = nullptr;
    const UStaticMesh* Mesh = nullptr;
    // One entry per slot in slot order, so both the number of slots and the material in each have
    // to agree.
    TArray<const UMaterialInterface*> Materials;
    FName CollisionProfile;
    ECollisionEnabled BodyCollision = ECollisionEnabled::NoCollision;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
    bool bOverlapEvents = false;
    bool bCastShadow = false;
    bool bCastDynamicShadow = false;
    bool bReceivesDecals = false;
    bool bVisible = false;
    bool bComponentHidden = false;
    FLightingChannels LightingChannels;
    bool bCustomDepth = false;
    int32 Stencil = 0;
    EComponentMobility Mobility = EComponentMobility::Static;
    FTransform Transform;
    bool bHidden = false;
    bool bCollision = false;
    FGuid RuntimeId;
    FString SourceGlbFile;
    bool bCustomFrame = false;
    bool bPlaque = false;
    TArray<FName> Tags;
    // A plain count is enough to show a component that a reused prop gained or lost, whatever its
    // kind.
    int32 ComponentCount = 0;
};

// Reads the mesh component as well as the actor, because a reused prop can carry changed settings
// in either. As with units, a new field needs a line here and one in ExpectSameProp.
FPropState StateOf(const ACorvaneCreatedProp& Prop)
{
    const UStaticMeshComponent* Component = Prop.GetStaticMeshComponent();
    FPropState State;
    State.Name = Prop.GetName();
    State.Class = Prop.GetClass();
    State.Mesh = Component->GetStaticMesh();
    for (int32 Slot = 0; Slot < Component->GetNumMaterials(); ++Slot) State.Materials.Add(Component->GetMaterial(Slot));
    State.CollisionProfile = Component->GetCollisionProfileName();
    State.BodyCollision = Component->GetBodyCollisionEnabled();
    State.ObjectType = Component->GetCollisionObjectType();
    State.Responses = Component->GetCollisionResponseToChannels();
    State.bOverlapEvents = Component->GetGenerateOverlapEvents();
    State.bCastShadow = Component->CastShadow;
    State.bCastDynamicShadow = Component->bCastDynamicShadow;
    State.bReceivesDecals = Component->bReceivesDecals;
    State.bVisible = Component->IsVisible();
    State.bComponentHidden = Component->bHiddenInGame;
    State.LightingChannels = Component->LightingChannels;
    State.bCustomDepth = Component->bRenderCustomDepth;
    State.Stencil = Component->CustomDepthStencilValue;
    State.Mobility = Component->GetMobility();
    State.Transform = Prop.GetActorTransform();
    State.bHidden = Prop.IsHidden();
    State.bCollision = Prop.GetActorEnableCollision();
    State.RuntimeId = Prop.RuntimeId;
    State.SourceGlbFile = Prop.SourceGlbFile;
    State.bCustomFrame = Prop.bCustomFrame;
    State.bPlaque = Prop.bPlaque;
    State.Tags = Prop.Tags;
    State.ComponentCount = Prop.GetComponents().Num();
    return State;
}

void ExpectSameProp(const FPropState& A, const FPropState& E)
{
    SCOPED_TRACE(E.Name.ToUtf8());
    EXPECT_EQ(A.Name, E.Name);
    EXPECT_EQ(A.Class, E.Class);
    EXPECT_EQ(A.Mesh, E.Mesh);
    EXPECT_EQ(A.Materials, E.Materials);
    EXPECT_EQ(A.CollisionProfile, E.CollisionProfile);
    EXPECT_EQ(A.BodyCollision, E.BodyCollision);
    EXPECT_EQ(A.ObjectType, E.ObjectType);
    EXPECT_TRUE(A.Responses == E.Responses);
    EXPECT_EQ(A.bOverlapEvents, E.bOverlapEvents);
    EXPECT_EQ(A.bCastShadow, E.bCastShadow);
    EXPECT_EQ(A.bCastDynamicShadow, E.bCastDynamicShadow);
    EXPECT_EQ(A.bReceivesDecals, E.bReceivesDecals);
    EXPECT_EQ(A.bVisible, E.bVisible);
    EXPECT_EQ(A.bComponentHidden, E.bComponentHidden);
    EXPECT_TRUE(A.LightingChannels == E.LightingChannels);
    EXPECT_EQ(A.bCustomDepth, E.bCustomDepth);
    EXPECT_EQ(A.Stencil, E.Stencil);
    EXPECT_EQ(A.Mobility, E.Mobility);
    ExpectSameState({A.Transform, A.bHidden, A.bCollision}, {E.Transform, E.bHidden, E.bCollision}, "actor");
    EXPECT_EQ(A.RuntimeId, E.RuntimeId);
    EXPECT_EQ(A.SourceGlbFile, E.SourceGlbFile);
    EXPECT_EQ(A.bCustomFrame, E.bCustomFrame);
    EXPECT_EQ(A.bPlaque, E.bPlaque);
    EXPECT_EQ(A.Tags, E.Tags);
    EXPECT_EQ(A.ComponentCount, E.ComponentCount);
}

// Skips props already on their way out, which the range may still yield, and copies the rest so
// that a caller can destroy them during the walk.
TArray<ACorvaneCreatedProp*> LiveProps(const FPersistenceWorld& World)
{
    TArray<ACorvaneCreatedProp*> Props;
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World.GetWorld()))
        if (IsValid(Prop) && !Prop->IsActorBeingDestroyed()) Props.Add(Prop);
    return Props;
}

// By name, as the records name them.
TArray<FPropState> PropStates(const FPersistenceWorld& World)
{
    // Gives PropPainted, PropPlaque, PropSolid in that order. Comparing by index relies on the
    // names being unique and on both loads yielding the same number of props.
    TArray<FPropState> States;
    for (const ACorvaneCreatedProp* Prop : LiveProps(World)) States.Add(StateOf(*Prop));
    std::sort(States.begin(), States.end(), [](const FPropState& A, const FPropState& B) { return A.Name.ToUtf8() < B.Name.ToUtf8(); });
    return States;
}

// Null when no live prop has that name. The cases below use the result at once, which rests on the
// load before them having brought back all three props.
ACorvaneCreatedProp* PropNamed(const FPersistenceWorld& World, const char* Name)
{
    for (ACorvaneCreatedProp* Prop : LiveProps(World))
        if (Prop->GetName() == FString(Name)) return Prop;
    return nullptr;
}
} // namespace

// Works like the unit test above: a load into a level without props sets the reference, and loads
// over changed props must match it. The three props cover different parts of a record: a material,
// a scale with collision switched off, and a plaque.
TEST(PersistenceLoadOverChangedWorld, PropsComeBackAsALoadWithoutThemMakesThem)
{
    FPersistenceWorld World;
    World.StartPastStartupLoad();
    ACorvanePlayerController& Pc = World.Pc();
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, FString(MaterialPath));
    ASSERT_NE(Material, nullptr);
    World.AddProp("PropPainted", FVector(0.0, 600.0, 0.0))->GetStaticMeshComponent()->SetMaterial(0, Material);
    ACorvaneCreatedProp* Solid = World.AddProp("PropSolid", FVector(300.0, 600.0, 0.0));
    Solid->SetActorScale3D(FVector(2.0, 1.0, 0.5));
    Solid->SetActorEnableCollision(false);
    World.AddProp("PropPlaque", FVector(600.0, 600.0, 0.0))->ConfigurePlaque(FString("제목"), FString("설명"));
    ASSERT_TRUE(Pc.SaveSpaceToCurrentSlot(false));

    // The reference: a load into a level without any created prop.
    for (ACorvaneCreatedProp* Prop : LiveProps(World)) Prop->Destroy();
    World.Tick(1);
    ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
    // The reference is read one frame after its load, and so are the loads in the loop. Both sides
    // have to be equally old, so change the two ticks together.
    World.Tick(1);
    const TArray<FPropState> Fresh = PropStates(World);
    ASSERT_EQ(Fresh.Num(), 3);

    UStaticMesh* Sphere = LoadObject<UStaticMesh>(nullptr, FString("/Engine/BasicShapes/Sphere.Sphere"));
    ASSERT_NE(Sphere, nullptr);
    const struct
    {
        const char* Name;
        std::function<void()> Change;
    } Cases[] = {
        {"as the last load left them", [] {}},
        {"moved, repainted, hidden and set up otherwise",
         [&] {
             for (ACorvaneCreatedProp* Prop : LiveProps(World))
             {
                 UStaticMeshComponent* Component = Prop->GetStaticMeshComponent();
                 Prop->SetActorLocation(Prop->GetActorLocation() + FVector(0.0, 50.0, 10.0));
                 Prop->SetActorHiddenInGame(true);
                 // Flipped and not set to a fixed value, because PropSolid was saved with
                 // collision off: switching it off for all would leave that prop unchanged.
                 Prop->SetActorEnableCollision(!Prop->GetActorEnableCollision());
                 // PropPainted already has this material in slot 0, so for that prop the change
                 // lies in slot 1 on the next line.
                 Component->SetMaterial(0, Material);
                 Component->SetMaterial(1, Material);
                 Component->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
                 Component->SetGenerateOverlapEvents(true);
                 Component->SetCastShadow(false);
                 Component->SetRenderCustomDepth(true);
                 Component->SetCustomDepthStencilValue(3);
                 Component->SetVisibility(false, true);
                 Component->bReceivesDecals = false;
                 Component->SetLightingChannels(false, true, true);
                 // No record holds this tag. A load that only adds the saved tags to a kept prop
                 // would leave it in place, and the comparison of the whole list would fail.
                 Prop->Tags.Add(FName("Extra"));
                 Prop->RuntimeId = FGuid::NewGuid();
             }
         }},
        {"more props than saved", [&] { World.AddProp("PropStray", FVector(900.0, 0.0, 0.0)); }},
        {"fewer props than saved", [&] { PropNamed(World, "PropSolid")->Destroy(); }},
        {"a saved name on another mesh or with a plaque",
         [&] {
             // Here the name still fits a record but the object behind it does not. Matching by
             // name alone would keep a prop with the wrong mesh, or with a plaque it was not saved
             // with.
             PropNamed(World, "PropPainted")->GetStaticMeshComponent()->SetStaticMesh(Sphere);
             PropNamed(World, "PropSolid")->ConfigurePlaque(FString("다른"), FString("판"));
         }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Change();
        ASSERT_TRUE(Pc.LoadSpace(World.Slot()));
        World.Tick(1);
        const TArray<FPropState> Loaded = PropStates(World);
        // The stray prop has to be gone and the destroyed one back before the states can be paired
        // by index.
        ASSERT_EQ(Loaded.Num(), Fresh.Num());
        for (int32 Index = 0; Index < Loaded.Num(); ++Index) ExpectSameProp(Loaded[Index], Fresh[Index]);
    }
}
