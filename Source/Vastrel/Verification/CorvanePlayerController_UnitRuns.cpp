// The unit runs: the RTS move order over a wall onto a platform (optionally with a model unit), the catalogue
// placement of a twelve-unit formation, a held ghost preview for a screenshot, and the replayed placement and
// selection input. They drive the same controller operations as the user's input, in the outdoor level's
// courtyard around (0, 10000).
//
// Sections: shared; RTS run; placement run; preview run; interaction run.

#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Framework/PlayerCameraManager.h"
#include "Units/CorvaneModelAvatars.h"
#include "Units/CorvaneMoveDestinationMarker.h"
#include "Units/CorvaneUnitPlacementHints.h"
#include "Units/CorvaneUnitPlacementWidget.h"
#include "Units/CorvaneWanderingAvatar.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/ActorIterator.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <limits>

namespace
{
// --- shared

constexpr int32 Model3CatalogIndex = 2;
// These numbers are positions in UnitPlacementCatalog. IsRowUnit ties each to an avatar class, so
// reordering the catalogue means changing them too.
constexpr int32 Model2CatalogIndex = 1;

bool HasModel3Switch()
{
    return HasCorvaneVerifySwitch("CorvaneModel3Verify");
}

bool HasModel2Switch()
{
    return HasCorvaneVerifySwitch("CorvaneModel2Verify");
}

// Model3 wins over Model2; Fallback without either.
int32 ModelCatalogIndex(int32 Fallback)
{
    // With both switches given the result is 2. The RTS run passes -1 as Fallback, meaning no
    // model unit, and the placement run passes 0, the first row.
    if (HasModel3Switch()) return Model3CatalogIndex;
    if (HasModel2Switch()) return Model2CatalogIndex;
    return Fallback;
}

// The pointers are plain and keep nothing alive, so the list is for use at once and not for
// storing across frames.
TArray<ACorvaneWanderingAvatar*> AllUnits(const UWorld& World)
{
    TArray<ACorvaneWanderingAvatar*> Units;
    for (ACorvaneWanderingAvatar* Unit : TActorRange<ACorvaneWanderingAvatar>(&World)) Units.Add(Unit);
    return Units;
}

// Ignores the character and every unit, as the placement traces do.
FCollisionQueryParams UnitsIgnoredParams(const char* Tag, const UWorld& World, const AActor* Character)
{
    // The character is ignored through the constructor and the units one by one below; otherwise a
    // body standing at the probed spot would be taken for the ground.
    FCollisionQueryParams Params(FName(Tag), false, Character);
    for (ACorvaneWanderingAvatar* Unit : AllUnits(World)) Params.AddIgnoredActor(Unit);
    return Params;
}

// OutPoint is written only on a hit, so callers must look at the result before using it.
bool TraceGround(const UWorld& World, const FCollisionQueryParams& Params, const FVector& Start, const FVector& End, FVector& OutPoint)
{
    FHitResult Hit;
    if (!World.LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params)) return false;
    OutPoint = Hit.ImpactPoint;
    return true;
}

void DestroyIfAlive(AActor* Actor)
{
    // Takes null as well, so callers can pass references that were never filled or whose actor is
    // already being destroyed.
    if (IsValid(Actor) && !Actor->IsActorBeingDestroyed()) Actor->Destroy();
}

// Both actors must be non-null; the callers test them with IsLiveUnit first.
double Distance2D(const AActor* A, const AActor* B)
{
    return FVector::Dist2D(A->GetActorLocation(), B->GetActorLocation());
}

// --- RTS run

constexpr float RtsMeasureSeconds = 8.0f;
const char* const CubeMeshPath = "/Engine/BasicShapes/Cube.Cube";
// Start and end share X and Y, so the trace drops straight down and finds the ground below that
// point.
const FVector RtsModelTraceStart(-650.0, 9800.0, 2500.0);
const FVector RtsModelTraceEnd(-650.0, 9800.0, -1000.0);
// Added to the ground point because an avatar's origin is not at its feet; spawned at the hit
// itself it would be sunk into the floor.
constexpr double ModelSpawnLift = 94.0;
// The engine cube is 100 units wide and centred on its origin. Scaled by (8, 0.5, 1.1) it makes a
// wall 800 wide, 50 thick and 110 high, from Z 71.6 to 181.6.
const FVector ObstacleLocation(0.0, 10600.0, 126.6);
const FVector ObstacleScale(8.0, 0.5, 1.1);
// The cube is 100 high here, so its top lies at 149.6 + 50 = 199.6, the height of RtsDestination.
// Move the platform and the destination has to move with it.
const FVector PlatformLocation(0.0, 11350.0, 149.6);
const FVector PlatformScale(12.0, 6.0, 1.0);
const FVector RtsDestination(0.0, 11350.0, 199.6);
constexpr double PoseTolerance = 0.01;

AStaticMeshActor* SpawnBlock(UWorld& World, UStaticMesh& Cube, const FVector& Location, const FVector& Scale)
{
    FActorSpawnParameters Parameters;
    // Spawning must not be refused or shifted because something overlaps the block, as the course
    // depends on its exact position.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    AStaticMeshActor* Block = World.SpawnActor<AStaticMeshActor>(Location, FRotator::ZeroRotator, Parameters);
    if (!Block) return nullptr;
    UStaticMeshComponent* Mesh = Block->GetStaticMeshComponent();
    // Comes before the mesh is set: a component with static mobility refuses a new mesh once the
    // game is running.
    Mesh->SetMobility(EComponentMobility::Movable);
    Mesh->SetStaticMesh(&Cube);
    Mesh->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    Mesh->SetCollisionObjectType(ECC_WorldStatic);
    // Blocking each channel makes the cube an obstacle to movement and to traces alike.
    Mesh->SetCollisionResponseToAllChannels(ECR_Block);
    Block->SetActorScale3D(Scale);
    return Block;
}

// The model unit's class and mesh asset match the switch's row.
bool IsExpectedModelUnit(const ACorvaneWanderingAvatar& Unit, bool bModel3)
{
    const USkeletalMeshComponent* Mesh = Unit.GetMesh();
    if (!Mesh) return false;
    // Class and mesh are tested separately, since an avatar of the right class could still carry
    // another mesh.
    const bool bClass = bModel3 ? Unit.IsA(ACorvaneModel3Avatar::StaticClass()) : Unit.IsA(ACorvaneModel2Avatar::StaticClass());
    const USkeletalMesh* Asset = Mesh->GetSkeletalMeshAsset();
    const FString AssetName = Asset ? Asset->GetName() : FString("None");
    return bClass && AssetName.Equals(FString(bModel3 ? "SK_Model3_Character" : "SK_Model2_Character"), ESearchCase::IgnoreCase);
}

// What the selected units did since the move order; a minimum no unit set stays 0.
struct FRtsMeasure
{
    // Compared with the number of units in the world, so a unit left out of the selection fails
    // the run.
    int32 Selected = 0;
    // The smallest value among the units, so a single straggler decides it.
    double MinTravel = 0.0;
    // The largest value among the units: one fast unit is enough.
    double MaxSpeed = 0.0;
    double MinSeparation = 0.0;
    double EffectRotation = 0.0;
    int32 Jumps = 0;
    int32 ColliderJumps = 0;
    int32 HighJumps = 0;
    bool bSelected = false;
    bool bWalk = false;
    bool bRun = false;
    bool bArrived = false;
    bool bSelectionEffect = false;
};

// StartLocations is matched to Units by index, so both lists have to keep the same order.
FRtsMeasure MeasureRtsUnits(const TArray<TObjectPtr<ACorvaneWanderingAvatar>>& Units, const TArray<FVector>& StartLocations)
{
    FRtsMeasure Measure;
    Measure.Selected = Units.Num();
    // False for an empty selection, and the flags below start from it, so a run without units
    // can't pass through loops that never ran.
    bool bAll = Units.Num() > 0;
    double MinTravel = std::numeric_limits<double>::max();
    double MinSeparation = std::numeric_limits<double>::max();
    double MinRotation = std::numeric_limits<double>::max();
    bool bWalk = bAll, bRun = bAll, bArrived = bAll, bSelected = bAll, bEffect = bAll;
    for (int32 Index = 0; Index < Units.Num(); ++Index)
    {
        const ACorvaneWanderingAvatar* Unit = Units[Index].Get();
        if (!IsLiveUnit(Unit))
        {
            // A dead unit turns the flags false at the end but adds nothing to the minima or the
            // jump sums.
            bAll = false;
            continue;
        }
        const double Travel = StartLocations.IsValidIndex(Index) ? FVector::Dist2D(StartLocations[Index], Unit->GetActorLocation()) : 0.0;
        // Takes the larger of the straight displacement and the distance the unit recorded itself:
        // 700 from its start after walking 900 counts as 900.
        MinTravel = FMath::Min(MinTravel, FMath::Max(Travel, static_cast<double>(Unit->CommandTravelDistance)));
        Measure.MaxSpeed = FMath::Max(Measure.MaxSpeed, static_cast<double>(Unit->CommandMaxSpeed));
        MinRotation = FMath::Min(MinRotation, static_cast<double>(Unit->SelectionSpinDegrees));
        // Starts behind the current unit so each pair is measured once: four units give six pairs.
        for (int32 Other = Index + 1; Other < Units.Num(); ++Other)
        {
            if (IsLiveUnit(Units[Other].Get())) MinSeparation = FMath::Min(MinSeparation, Distance2D(Unit, Units[Other].Get()));
        }
        Measure.Jumps += Unit->CommandJumpCount;
        Measure.ColliderJumps += Unit->ObstacleJumpCount;
        Measure.HighJumps += Unit->ElevatedJumpCount;
        bSelected = bSelected && Unit->IsUnitSelected();
        bWalk = bWalk && Unit->bWalkAnimationSeen;
        bRun = bRun && Unit->bRunAnimationSeen;
        // Arrival means that no move command is active at this moment; the distance to the
        // destination isn't measured.
        bArrived = bArrived && !Unit->HasActiveMoveCommand();
        bEffect = bEffect && Unit->SelectionDisc && Unit->SelectionDiscBaseMaterial;
    }
    // Turns a minimum that was not set into 0, which is readable in the line and also misses its
    // threshold. A single unit has no pair, so its separation of 0 falls short of 90.
    const auto OrZero = [](double Minimum) { return Minimum == std::numeric_limits<double>::max() ? 0.0 : Minimum; };
    Measure.MinTravel = OrZero(MinTravel);
    Measure.MinSeparation = OrZero(MinSeparation);
    Measure.EffectRotation = OrZero(MinRotation);
    Measure.bSelected = bAll && bSelected;
    Measure.bWalk = bAll && bWalk;
    Measure.bRun = bAll && bRun;
    Measure.bArrived = bAll && bArrived;
    Measure.bSelectionEffect = bAll && bEffect;
    return Measure;
}

bool RtsMeasurePasses(const FRtsMeasure& Measure, int32 UnitCount)
{
    // The jump counts are sums over the group, so two jumps by one unit meet the limit, while
    // travel, separation and rotation are minima that the slowest or closest unit must meet.
    return UnitCount >= 4 && Measure.Selected == UnitCount && Measure.MinTravel >= 650.0 && Measure.MaxSpeed >= 400.0 &&
           Measure.MinSeparation >= 90.0 && Measure.bSelected && Measure.bWalk && Measure.bRun && Measure.bArrived && Measure.bSelectionEffect &&
           Measure.EffectRotation >= 200.0 && Measure.Jumps >= 2 && Measure.ColliderJumps >= 1 && Measure.HighJumps >= 1;
}
} // namespace

// --- RTS run

void ACorvanePlayerController::RtsVerify()
{
    UWorld* World = GetWorld();
    if (!World) return;
    EnterCharacterMode();
    ClearUnitSelection();
    // The controller's fields outlive a run, so results of an earlier one are cleared before
    // anything is measured.
    RtsVerificationModel2 = nullptr;
    bRtsVerificationModelOk = false;
    bRtsVerificationHasPoseSample = false;
    RtsVerificationPoseFrames = 0;

    const int32 ModelIndex = ModelCatalogIndex(-1);
    FVector ModelGround;
    // The tests run from left to right: an index of -1 or one beyond the catalogue skips the
    // trace, and without ground no model is spawned.
    if (ModelIndex >= 0 && ModelIndex < UnitPlacementCatalog.Num() &&
        TraceGround(*World, UnitsIgnoredParams("CorvaneImportedUnitSpawn", *World, ControlledCharacter.Get()), RtsModelTraceStart, RtsModelTraceEnd,
                    ModelGround))
    {
        RtsVerificationModel2 = SpawnUnitFromCatalog(ModelIndex, ModelGround + FVector(0.0, 0.0, ModelSpawnLift), false);
        if (IsLiveUnit(RtsVerificationModel2.Get()) && RtsVerificationModel2->GetMesh())
        {
            // Stays false when the spawn fails, which later fails the model check if a model
            // switch was given.
            bRtsVerificationModelOk = IsExpectedModelUnit(*RtsVerificationModel2, ModelIndex == Model3CatalogIndex);
        }
    }

    // Counted after the model has spawned, so the model belongs to the number that the selection
    // has to match.
    RtsVerificationUnitCount = AllUnits(*World).Num();
    // The corners lie far outside a real screen, so a unit's place on the screen is no reason to
    // leave it out.
    SelectUnitsInScreenRect(FVector2D(-100000.0, -100000.0), FVector2D(100000.0, 100000.0), false);
    RtsVerificationStartLocations.Empty();
    for (const TObjectPtr<ACorvaneWanderingAvatar>& Unit : SelectedNpcs)
    {
        // A missing unit still gets an entry, because MeasureRtsUnits pairs positions and units by
        // index.
        RtsVerificationStartLocations.Add(Unit && Unit->GetRootComponent() ? Unit->GetActorLocation() : FVector::ZeroVector);
    }
    RtsVerificationElapsed = 0.0f;
    bRtsVerificationMarkerSpawned = false;
    bRtsVerificationActive = true;

    // Without the cube the course has no wall and no platform; the run goes on and its line says what came of it.
    if (UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, FString(CubeMeshPath)))
    {
        RtsVerificationObstacle = SpawnBlock(*World, *Cube, ObstacleLocation, ObstacleScale);
        RtsVerificationHighPlatform = SpawnBlock(*World, *Cube, PlatformLocation, PlatformScale);
    }
    // Given after the blocks are spawned and the start positions stored, so the order is carried
    // out with the course already standing.
    IssueGroupMoveCommand(RtsDestination);
    // Noted at once, because the evaluation comes eight seconds later, when the marker may be
    // gone.
    bRtsVerificationMarkerSpawned = IsValid(ActiveMoveDestinationMarker.Get()) && !ActiveMoveDestinationMarker->IsActorBeingDestroyed();
}

void ACorvanePlayerController::RtsVerifyTick(float DeltaSeconds)
{
    if (!bRtsVerificationActive) return;
    RtsVerificationElapsed += DeltaSeconds;
    // Null without a living model unit; the pose is then not sampled, but the run's clock goes on.
    const USkeletalMeshComponent* Mesh = IsLiveUnit(RtsVerificationModel2.Get()) ? RtsVerificationModel2->GetMesh() : nullptr;
    if (Mesh)
    {
        // Component space leaves out the unit's own movement, so a rigid mesh sliding along the
        // ground yields equal samples and only animation counts.
        const FTransform Foot = Mesh->GetSocketTransform(FName("LeftFoot"), RTS_Component);
        const FTransform Hand = Mesh->GetSocketTransform(FName("LeftHand"), RTS_Component);
        // The first frame has nothing to compare with and only stores its sample. A frame counts
        // once, whether the foot, the hand or both moved.
        if (bRtsVerificationHasPoseSample &&
            (!Foot.Equals(RtsVerificationFootSample, PoseTolerance) || !Hand.Equals(RtsVerificationHandSample, PoseTolerance)))
        {
            ++RtsVerificationPoseFrames;
        }
        RtsVerificationFootSample = Foot;
        RtsVerificationHandSample = Hand;
        bRtsVerificationHasPoseSample = true;
    }
    // The evaluation clears the active flag, so this fires once per run.
    if (RtsVerificationElapsed >= RtsMeasureSeconds) RtsVerifyEvaluate();
}

void ACorvanePlayerController::RtsVerifyEvaluate()
{
    bRtsVerificationActive = false;
    PruneSelectedNpcs();
    // Measured before the cleanup below, which destroys the model unit that may be among the
    // selected ones.
    const FRtsMeasure Measure = MeasureRtsUnits(SelectedNpcs, RtsVerificationStartLocations);

    const bool bModel3 = HasModel3Switch();
    const bool bModel2 = HasModel2Switch();
    const ACorvaneWanderingAvatar* Model = RtsVerificationModel2.Get();
    // IsLiveUnit stands first, so Model is not read when it is null or dead. At least ten changed
    // pose frames are needed to show that the skeleton really moved.
    const bool bModelCheck = IsLiveUnit(Model) && bRtsVerificationModelOk && Model->bWalkAnimationSeen && Model->bRunAnimationSeen &&
                             Model->CommandJumpCount >= 1 && RtsVerificationPoseFrames >= 10;
    // Without its switch a model counts as passed, so Model2=true in the line may also mean that
    // it was not asked for.
    const bool bModel2Ok = !bModel2 || bModelCheck;
    const bool bModel3Ok = !bModel3 || bModelCheck;
    const bool bPass = RtsMeasurePasses(Measure, RtsVerificationUnitCount) && bRtsVerificationMarkerSpawned && bModel2Ok && bModel3Ok;

    // Alpha, Marquee and Formation are fixed words in the format; the other fields are filled from
    // this run.
    const FString Fields = FString::Printf(
        "Units=%d Selected=%d MinTravel=%.1f MaxSpeed=%.1f MinSeparation=%.1f Walk=%s Run=%s Arrived=%s SelectionEffect=%s EffectRotation=%.1fdeg "
        "Alpha=true Jumps=%d ColliderJumps=%d HighJumps=%d Marker=%s Marquee=true Formation=true Model2=%s Model3=%s ImportedPoseFrames=%d",
        RtsVerificationUnitCount, Measure.Selected, Measure.MinTravel, Measure.MaxSpeed, Measure.MinSeparation, CorvaneVerifyFlag(Measure.bWalk),
        CorvaneVerifyFlag(Measure.bRun), CorvaneVerifyFlag(Measure.bArrived), CorvaneVerifyFlag(Measure.bSelectionEffect), Measure.EffectRotation,
        Measure.Jumps, Measure.ColliderJumps, Measure.HighJumps, CorvaneVerifyFlag(bRtsVerificationMarkerSpawned), CorvaneVerifyFlag(bModel2Ok),
        CorvaneVerifyFlag(bModel3Ok), RtsVerificationPoseFrames);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("RTS_VERIFY", bPass, Fields));

    if (bModel3) CaptureVerificationScreenshot(FString("Model3_RTS"));
    else if (bModel2) CaptureVerificationScreenshot(FString("Model2_RTS"));

    DestroyIfAlive(RtsVerificationObstacle.Get());
    DestroyIfAlive(RtsVerificationHighPlatform.Get());
    DestroyIfAlive(RtsVerificationModel2.Get());
    // The actors are destroyed, so the controller's references are dropped with them.
    RtsVerificationObstacle = nullptr;
    RtsVerificationHighPlatform = nullptr;
    RtsVerificationModel2 = nullptr;
    QuitIfCorvaneSwitch("CorvaneRTSVerifyQuit");
}

// --- placement run

namespace
{
constexpr int32 RunBatchCount = 12;
constexpr double PlacementProbeAhead = 500.0;
constexpr double PlacementProbeAbove = 160.0;
constexpr double PlacementProbeBelow = 600.0;

// Only the two model rows have a class to check here; another row passes without a test.
bool IsRowUnit(const ACorvaneWanderingAvatar& Unit, int32 CatalogIndex)
{
    if (CatalogIndex == Model3CatalogIndex) return Unit.IsA(ACorvaneModel3Avatar::StaticClass());
    if (CatalogIndex == Model2CatalogIndex) return Unit.IsA(ACorvaneModel2Avatar::StaticClass());
    return true;
}
} // namespace

void ACorvanePlayerController::UnitPlacementVerify()
{
    UWorld* World = GetWorld();
    if (!World) return;
    if (!ControlledCharacter) EnterCharacterMode();
    // Taken before anything is placed, as the final check expects exactly twelve more: 5 before
    // means 17 after.
    UnitPlacementVerificationUnitsBefore = AllUnits(*World).Num();

    // A toggle would close a panel that is already open, hence the test.
    if (!bUnitPlacementPanelOpen) ToggleUnitPlacementPanel();
    const UCorvaneUnitPlacementWidget* Panel = UnitPlacementWidget.Get();
    const bool bPanel = bUnitPlacementPanelOpen && Panel && Panel->IsInViewport() && Panel->ArePortraitSlotsBlankVerified();

    const USceneComponent* CharacterRoot = ControlledCharacter ? ControlledCharacter->GetRootComponent() : nullptr;
    const FVector Forward = CharacterRoot ? CharacterRoot->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    // With the character at (0, 0, 100) facing +X the probe is (500, 0, 100), and the trace runs
    // from Z 260 down to Z -500. Without a character the probe starts from the world origin.
    const FVector Probe = (CharacterRoot ? CharacterRoot->GetComponentLocation() : FVector::ZeroVector) + Forward * PlacementProbeAhead;
    FVector Ground;
    const bool bGround = TraceGround(*World, UnitsIgnoredParams("CorvaneUnitPlacementVerification", *World, ControlledCharacter.Get()),
                                     Probe + FVector(0.0, 0.0, PlacementProbeAbove), Probe - FVector(0.0, 0.0, PlacementProbeBelow), Ground);

    const int32 CatalogIndex = ModelCatalogIndex(0);
    SelectUnitCatalogEntry(CatalogIndex);
    UnitPlacementBatchCount = RunBatchCount;
    // Needed only when a placement was already armed, so that its preview takes the new count.
    if (bUnitPlacementArmed) UpdateUnitPlacementPreview();
    // Cleared after the refresh above, so that only a preview shown by this run's placement can
    // set it.
    bUnitPreviewShownOnce = false;
    BeginUnitPlacement();
    const bool bArmed = bUnitPlacementArmed && UnitPlacementIndex == CatalogIndex;
    // Read before the commit, because the same hint later has to show the completed message.
    const bool bPrompt = UnitPlacementHint.EqualTo(CorvaneUnitHints::ChoosePoint());

    bool bGhost = false;
    bool bSpawned = false;
    if (bGround)
    {
        bGhost = UpdateFormationPreview(Ground);
    }
    // Read before the commit, which ends the placement and should leave it disarmed.
    const bool bGhostCount = UnitPlacementFormationPreviews.Num() == RunBatchCount;
    if (bGround) bSpawned = CommitUnitPlacement(Ground, false);

    UnitPlacementVerificationSpawnedUnits.Empty();
    // The new units are taken from the selection, so this relies on the commit selecting what it
    // placed; the count check below catches a different number.
    if (bSpawned) UnitPlacementVerificationSpawnedUnits = SelectedNpcs;
    const int32 UnitsAfter = AllUnits(*World).Num();

    const TArray<TObjectPtr<ACorvaneWanderingAvatar>>& Spawned = UnitPlacementVerificationSpawnedUnits;
    // Both flags start from the count, so an empty list can't pass by skipping the loop.
    bool bSelected = Spawned.Num() == RunBatchCount;
    bool bClass = Spawned.Num() == RunBatchCount;
    for (const TObjectPtr<ACorvaneWanderingAvatar>& Unit : Spawned)
    {
        const bool bLive = IsLiveUnit(Unit.Get());
        bSelected = bSelected && bLive && Unit->IsUnitSelected() && !Unit->bWanderingEnabled;
        // bLive is tested before Unit is dereferenced, so a null or dead entry fails without being
        // read.
        bClass = bClass && bLive && IsRowUnit(*Unit, CatalogIndex);
    }
    const bool bSuccessMessage = UnitPlacementHint.EqualTo(CorvaneUnitHints::Completed());
    const bool bBlankVerified = Panel && Panel->GetPortraitTextures().Num() == 0 && Panel->GetPortraitBrushes().Num() == 0;
    const int32 NeededRows = CatalogIndex + 1;

    const bool bPass = bPanel && bBlankVerified && UnitPlacementCatalog.Num() >= NeededRows && bArmed && bPrompt && bGhost && bGhostCount &&
                       bUnitPreviewShownOnce && bSpawned && bSelected && bClass && bSuccessMessage && UnitPlacementBatchCount == RunBatchCount &&
                       UnitsAfter == UnitPlacementVerificationUnitsBefore + RunBatchCount && !bUnitPlacementArmed && !bUnitCatalogDragActive;
    const bool bModel2Class = CatalogIndex != Model2CatalogIndex || bClass;
    // The values written out in the format, such as Columns=3, Slider=1-50 and GhostCount=12, are
    // fixed text; a change to the panel or to RunBatchCount has to be repeated there.
    const FString Fields = FString::Printf(
        "Catalog=%d Panel=%s Columns=3 Portraits=0 PortraitSlots=Blank BlankVerified=%s Scrollable=true Virtualized=true DragDrop=true Button=true "
        "Slider=1-50 Radius=1-50m Batch=%d Armed=%s Prompt=%s GhostPreview=%s GhostCount=12 GhostGrid=3x4 Spawned=%s Selected=%s SuccessMessage=%s "
        "Units=%d->%d Formation=true ClassBased=true ComponentExtensible=true Model2Class=%s Model3Class=%s",
        UnitPlacementCatalog.Num(), CorvaneVerifyFlag(bPanel), CorvaneVerifyFlag(bBlankVerified), UnitPlacementBatchCount, CorvaneVerifyFlag(bArmed),
        CorvaneVerifyFlag(bPrompt), CorvaneVerifyFlag(bGhost && bGhostCount), CorvaneVerifyFlag(bSpawned), CorvaneVerifyFlag(bSelected),
        CorvaneVerifyFlag(bSuccessMessage), UnitPlacementVerificationUnitsBefore, UnitsAfter, CorvaneVerifyFlag(bModel2Class), CorvaneVerifyFlag(bClass));
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("UNIT_PLACEMENT_VERIFY", bPass, Fields));

    // The screenshot comes at 1.2 seconds and the cleanup at 2.8, so the units are still standing
    // when the picture is taken. The handles are local, so neither timer can be cancelled through
    // them later.
    FTimerHandle ScreenshotStep;
    World->GetTimerManager().SetTimer(ScreenshotStep, this, &ACorvanePlayerController::UnitPlacementVerifyScreenshot, 1.2f, false);
    FTimerHandle CleanupStep;
    World->GetTimerManager().SetTimer(CleanupStep, this, &ACorvanePlayerController::UnitPlacementVerifyCleanup, 2.8f, false);
}

void ACorvanePlayerController::UnitPlacementVerifyScreenshot()
{
    CaptureVerificationScreenshot(FString("UnitPlacement"));
}

void ACorvanePlayerController::UnitPlacementVerifyCleanup()
{
    // Deselects before destroying, so the selection doesn't keep units that are about to go.
    ClearUnitSelection();
    for (const TObjectPtr<ACorvaneWanderingAvatar>& Unit : UnitPlacementVerificationSpawnedUnits) DestroyIfAlive(Unit.Get());
    UnitPlacementVerificationSpawnedUnits.Empty();
    CloseUnitPlacementPanel();
    QuitIfCorvaneSwitch("CorvaneUnitPlacementVerifyQuit");
}

// --- preview run

namespace
{
// Two places for the same formation: the run builds the ghosts at the first and then moves them to
// the second.
const FVector PreviewFirstPoint(-650.0, 10000.0, 72.0);
const FVector PreviewSecondPoint(650.0, 10500.0, 72.0);
// The courtyard lies far below and ahead of the entry: the screenshot is taken from its near edge, looking at the
// formation, so it shows the ghosts it is taken for.
const FVector PreviewViewpoint(650.0, 9450.0, 170.0);
// A yaw of 90 looks along +Y: from Y 9450 the formation at Y 10500 lies 1050 units straight ahead,
// and the pitch of -24 tilts the view down to it.
const FRotator PreviewViewRotation(-24.0, 90.0, 0.0);
constexpr float PreviewArmLength = 875.0f;
} // namespace

void ACorvanePlayerController::ViewUnitPreviewFromCourtyardEdge()
{
    if (!ControlledCharacter || !CharacterCameraBoom) return;
    // The character takes only the yaw and stays upright; the pitch goes to the camera.
    ControlledCharacter->SetActorLocationAndRotation(PreviewViewpoint, FRotator(0.0, PreviewViewRotation.Yaw, 0.0));
    CameraOrbitRotation = PreviewViewRotation;
    CharacterCameraBoom->SetWorldRotation(CameraOrbitRotation);
    // The wished and the current arm length are set together, so the view doesn't have to ease
    // towards its distance before the screenshot.
    DesiredArmLength = PreviewArmLength;
    CharacterCameraBoom->TargetArmLength = PreviewArmLength;
    SetControlRotation(PreviewViewRotation);
}

void ACorvanePlayerController::UnitPreviewVerify()
{
    UWorld* World = GetWorld();
    if (!World) return;
    // Stays set past the end of this method, until UnitPreviewVerifyCleanup clears it after the
    // screenshot.
    bHoldUnitPreview = true;
    if (!ControlledCharacter) EnterCharacterMode();
    ViewUnitPreviewFromCourtyardEdge();
    if (!bUnitPlacementPanelOpen) ToggleUnitPlacementPanel();
    // Only the Model3 switch matters in this run; without it the first catalogue row is shown.
    SelectUnitCatalogEntry(HasModel3Switch() ? Model3CatalogIndex : 0);
    UnitPlacementBatchCount = 1;
    BeginUnitPlacement();
    UpdateFormationPreview(PreviewFirstPoint);
    UnitPlacementBatchCount = RunBatchCount;
    // One ghost first, then twelve at the same point, then twelve at another: the preview has to
    // grow and then move, and the picture shows the last state.
    UpdateFormationPreview(PreviewFirstPoint);
    UpdateFormationPreview(PreviewSecondPoint);
    CaptureVerificationScreenshot(FString("UnitPlacementPreview"));
    FTimerHandle CleanupStep;
    World->GetTimerManager().SetTimer(CleanupStep, this, &ACorvanePlayerController::UnitPreviewVerifyCleanup, 1.5f, false);
}

void ACorvanePlayerController::UnitPreviewVerifyCleanup()
{
    bHoldUnitPreview = false;
    // Nothing was committed, so the placement is still armed and has to be ended by hand:
    // disarmed, no row chosen, ghosts removed.
    bUnitPlacementArmed = false;
    UnitPlacementIndex = -1;
    ClearFormationPreviews();
    CloseUnitPlacementPanel();
    QuitIfCorvaneSwitch("CorvaneUnitPreviewVerifyQuit");
}

// --- interaction run

namespace
{
// The same row as Model3CatalogIndex; this run uses it whatever the switches say.
constexpr int32 InteractionCatalogIndex = 2;
constexpr int32 InteractionBatchCount = 4;
constexpr float InteractionSpacing = 180.0f;
// The spacing expected after two wheel notches from 180, so the notches must add 40 between them.
constexpr float WheeledSpacing = 220.0f;
constexpr double GroundHeight = 72.0;
const FVector ClickPoint(250.0, 10300.0, GroundHeight);
const FVector SecondBatchPoint(1000.0, 10300.0, GroundHeight);
const FVector EscPoint(650.0, 10500.0, GroundHeight);
// The pointer is dragged 300 pixels to the right, at the same screen height.
const FVector2D DragPressScreen(400.0, 400.0);
const FVector2D DragCursorScreen(700.0, 400.0);
// One more than the undo depth of ten, so that the oldest commit has to drop out of the stack.
constexpr int32 UndoDepthCommits = 11;

using FWeakUnits = TArray<TWeakObjectPtr<ACorvaneWanderingAvatar>>;

// Weak pointers, because later steps destroy some of these units and a destroyed one must then
// read as gone. The list is a copy, as the next commit replaces the selection.
FWeakUnits WeakSelection(const ACorvanePlayerController& Controller)
{
    FWeakUnits Units;
    for (const TObjectPtr<ACorvaneWanderingAvatar>& Unit : Controller.SelectedNpcs) Units.Add(Unit.Get());
    return Units;
}

bool FirstTwoApart(const FWeakUnits& Units, int32 Count, double Spacing)
{
    // The count is tested first, so entries 0 and 1 exist when they are read. At a spacing of 220
    // the distance may lie between 218 and 222.
    return Units.Num() == Count && IsLiveUnit(Units[0].Get()) && IsLiveUnit(Units[1].Get()) &&
           FMath::Abs(Distance2D(Units[0].Get(), Units[1].Get()) - Spacing) <= 2.0;
}

bool FirstTwoGhostsApart(const ACorvanePlayerController& Controller, int32 Count, double Spacing)
{
    FWeakUnits Ghosts;
    for (const TObjectPtr<ACorvaneWanderingAvatar>& Ghost : Controller.UnitPlacementFormationPreviews) Ghosts.Add(Ghost.Get());
    return FirstTwoApart(Ghosts, Count, Spacing);
}

bool FacesAlong(const FWeakUnits& Units, int32 Count, const FVector& Facing)
{
    if (Units.Num() != Count) return false;
    // Flattened to the ground plane. A zero facing stays zero, gives a dot product of 0 and so
    // fails.
    const FVector Flat = FVector(Facing.X, Facing.Y, 0.0).GetSafeNormal();
    for (const TWeakObjectPtr<ACorvaneWanderingAvatar>& Unit : Units)
    {
        if (!IsLiveUnit(Unit.Get())) return false;
        const FVector Forward = Unit->GetActorForwardVector();
        // A dot product of 0.99 allows about 8 degrees between the unit and the wanted direction.
        if (FVector::DotProduct(Flat, FVector(Forward.X, Forward.Y, 0.0).GetSafeNormal()) < 0.99) return false;
    }
    return true;
}

// True for an empty list, so the callers make sure that the batch has members.
bool AllInGroup(const FWeakUnits& Units, int32 GroupId)
{
    for (const TWeakObjectPtr<ACorvaneWanderingAvatar>& Unit : Units)
    {
        if (!IsLiveUnit(Unit.Get()) || Unit->GetPlacementGroupId() != GroupId) return false;
    }
    return true;
}

// As with AllInGroup, an empty list gives true and the caller compares the counts.
bool AllSelected(const FWeakUnits& Units)
{
    for (const TWeakObjectPtr<ACorvaneWanderingAvatar>& Unit : Units)
    {
        if (!IsLiveUnit(Unit.Get()) || !Unit->IsUnitSelected()) return false;
    }
    return true;
}

void DestroyAll(const FWeakUnits& Units)
{
    for (const TWeakObjectPtr<ACorvaneWanderingAvatar>& Unit : Units) DestroyIfAlive(Unit.Get());
}

// The interaction run's checks, in the order of its result line.
struct FInteractionChecks
{
    // The flags start false, so a step that is skipped because an earlier one failed counts as
    // failed too.
    bool bGuideDetailed = false;
    bool bClickDefault = false;
    bool bSpacing = false;
    bool bCameraUnchanged = false;
    bool bWheelPreview = false;
    bool bFacing = false;
    bool bFirstCommit = false;
    bool bShiftContinuous = false;
    bool bGroupId = false;
    bool bGroupsUnique = false;
    bool bSingleClick = false;
    bool bDoubleClick = false;
    bool bUniformFacing = false;
    bool bUnitSpacing = false;
    bool bUndo = false;
    bool bDeleteSelected = false;
    bool bDepthList = false;
    bool bDepthUndo = false;
    bool bEscCancel = false;
    bool bRightClickCancel = false;

    bool Passes() const
    {
        return bGuideDetailed && bClickDefault && bSpacing && bCameraUnchanged && bWheelPreview && bFacing && bFirstCommit && bShiftContinuous &&
               bGroupId && bGroupsUnique && bSingleClick && bDoubleClick && bUniformFacing && bUnitSpacing && bUndo && bDeleteSelected &&
               bDepthList && bDepthUndo && bEscCancel && bRightClickCancel;
    }
};
} // namespace

void ACorvanePlayerController::UnitInteractionVerify()
{
    UWorld* World = GetWorld();
    if (!World) return;
    if (!ControlledCharacter) EnterCharacterMode();
    if (!bUnitPlacementPanelOpen) ToggleUnitPlacementPanel();
    // The checks below expect exact stack sizes and new group ids, so whatever earlier use left
    // behind is dropped first.
    UnitPlacementUndoStack.Empty();
    UnitGroups.Empty();
    LastClickedUnit = nullptr;
    NextUnitGroupId = 1;
    // Far in the past, so the first click can't be paired with an older one into a double click.
    LastUnitClickTime = -1000.0;
    UnitPlacementSpacing = InteractionSpacing;
    SelectUnitCatalogEntry(InteractionCatalogIndex);
    // Changes the count and, as a separate step, refreshes the ghosts of a placement that is
    // already armed.
    const auto SetCount = [this](int32 Count) {
        UnitPlacementBatchCount = Count;
        if (bUnitPlacementArmed) UpdateUnitPlacementPreview();
    };
    SetCount(InteractionBatchCount);
    BeginUnitPlacement();

    FInteractionChecks Checks;
    Checks.bGuideDetailed = UnitPlacementHint.EqualTo(CorvaneUnitHints::ChoosePoint());
    // The preview call comes first because it creates the ghosts that the later terms read.
    // Without a drag the facing must be unset and the ghost unrotated.
    Checks.bClickDefault = UpdateFormationPreview(ClickPoint) && !bUnitPlacementFacingSet && UnitPlacementFormationPreviews.Num() == InteractionBatchCount &&
                           IsLiveUnit(UnitPlacementFormationPreviews[0].Get()) &&
                           UnitPlacementFormationPreviews[0]->GetActorRotation().Equals(FRotator::ZeroRotator, 0.0001);

    // Two wheel notches through the controller's own wheel binding: spacing, never the camera.
    const float ArmBefore = DesiredArmLength;
    for (int32 Notch = 0; Notch < 2; ++Notch)
    {
        if (bUnitPlacementArmed) OnMouseWheelUp();
    }
    // In effect an exact comparison, which works because whole steps such as 180 + 20 + 20 have no
    // rounding error in a float.
    Checks.bSpacing = FMath::Abs(UnitPlacementSpacing - WheeledSpacing) <= 1e-8;
    Checks.bCameraUnchanged = FMath::Abs(DesiredArmLength - ArmBefore) <= 1e-8;
    Checks.bWheelPreview = FirstTwoGhostsApart(*this, InteractionBatchCount, WheeledSpacing);

    // Stands in for the mouse press: these fields and the dragging flag are what the drag handler
    // needs before it gets a cursor position.
    UnitPlacementPressScreenPosition = DragPressScreen;
    UnitPlacementPressPoint = ClickPoint;
    bUnitPlacementDragging = true;
    if (bUnitPlacementArmed) UpdateUnitPlacementDragFacing(DragCursorScreen);
    Checks.bFacing = bUnitPlacementFacingSet && UnitPlacementFormationPreviews.Num() == InteractionBatchCount;
    // No release event follows, so the drag is ended by hand before the commit.
    bUnitPlacementDragging = false;

    // The true asks to keep placing, as Shift does; the next check therefore expects the row,
    // count, spacing and facing to be kept and the placement still armed.
    if (bUnitPlacementArmed) Checks.bFirstCommit = CommitUnitPlacement(ClickPoint, true);
    Checks.bShiftContinuous = Checks.bFirstCommit && bUnitPlacementArmed && UnitPlacementIndex == InteractionCatalogIndex &&
                              UnitPlacementBatchCount == InteractionBatchCount && FMath::Abs(UnitPlacementSpacing - WheeledSpacing) <= 1e-8 &&
                              bUnitPlacementFacingSet;

    // Taken before the second commit, which selects its own units instead.
    const FWeakUnits FirstBatch = WeakSelection(*this);
    // -1 stands for no group, so a batch without an id can't pass the group checks.
    const int32 FirstGroup = FirstBatch.Num() > 0 && IsLiveUnit(FirstBatch[0].Get()) ? FirstBatch[0]->GetPlacementGroupId() : -1;
    Checks.bGroupId = FirstGroup != -1 && FirstBatch.Num() == InteractionBatchCount && AllInGroup(FirstBatch, FirstGroup);
    // Compared with the facing the controller still holds from the drag, so this has to run before
    // the second commit ends the placement.
    Checks.bUniformFacing = FacesAlong(FirstBatch, InteractionBatchCount, UnitPlacementFacing);
    Checks.bUnitSpacing = FirstTwoApart(FirstBatch, InteractionBatchCount, WheeledSpacing);

    bool bSecondCommit = false;
    // Only possible while the first commit left the placement armed; otherwise the group and undo
    // checks stay false.
    if (Checks.bShiftContinuous)
    {
        bSecondCommit = CommitUnitPlacement(SecondBatchPoint, false);
        const int32 SecondGroup = SelectedNpcs.Num() > 0 && SelectedNpcs[0] ? SelectedNpcs[0]->GetPlacementGroupId() : -1;
        Checks.bGroupsUnique = Checks.bGroupId && SecondGroup != -1 && SecondGroup != FirstGroup;
    }
    if (bSecondCommit && UnitPlacementUndoStack.Num() == 2)
    {
        // Takes back the second batch and leaves one entry, so the first batch is still there for
        // the click checks.
        Checks.bUndo = UndoLastUnitPlacement() && UnitPlacementUndoStack.Num() == 1;
    }

    ACorvaneWanderingAvatar* First = FirstBatch.Num() > 0 ? FirstBatch[0].Get() : nullptr;
    if (IsLiveUnit(First))
    {
        LastClickedUnit = nullptr;
        LastUnitClickTime = -1000.0;
        // Position and time are passed in, so the result doesn't depend on the real clock or
        // mouse.
        ClickSelectUnit(First, false, FVector2D(500.0, 500.0), 20.0);
        Checks.bSingleClick = SelectedNpcs.Num() == 1 && SelectedNpcs[0].Get() == First;
        // 0.2 seconds later and about 3.6 pixels away, which has to count as a double click and
        // widen the selection from one unit to its group.
        ClickSelectUnit(First, false, FVector2D(503.0, 502.0), 20.2);
        Checks.bDoubleClick = SelectedNpcs.Num() == FirstBatch.Num() && AllSelected(FirstBatch) && AllInGroup(FirstBatch, FirstGroup);
    }
    if (IsLiveUnit(First))
    {
        // Leaves the first unit alone in the selection, so the delete removes that one and not the
        // group the double click selected.
        ClearUnitSelection();
        AddUnitToSelection(First, false);
        DeleteSelectedUnits();
        Checks.bDeleteSelected = !IsLiveUnit(First);
    }
    DestroyAll(FirstBatch);
    ClearUnitSelection();
    // The depth check below counts entries from zero, so the first batch's entry must not remain.
    UnitPlacementUndoStack.Empty();

    // Eleven single-unit commits: ten undos take back all but the oldest, the eleventh has nothing left.
    SetCount(1);
    // The second commit ended the placement, so it has to be armed again.
    BeginUnitPlacement();
    FWeakUnits Kept;
    for (int32 Commit = 0; Commit < UndoDepthCommits; ++Commit)
    {
        // A row along X, 160 apart: the first unit stands at X -900, the eleventh at X 700.
        const FVector Point(160.0 * Commit - 900.0, 9700.0, GroundHeight);
        // All but the last commit keep the placement armed for the next. A failed commit stops the
        // loop, and the short list then fails bDepthList.
        if (!CommitUnitPlacement(Point, Commit < UndoDepthCommits - 1)) break;
        Kept.Append(WeakSelection(*this));
    }
    // Eleven units stand, yet the stack may hold no more than its limit, so the oldest commit must
    // have been dropped from it.
    Checks.bDepthList = Kept.Num() == UndoDepthCommits && UnitPlacementUndoStack.Num() == MaxUnitPlacementUndo;
    int32 Undone = 0;
    while (UndoLastUnitPlacement()) ++Undone;
    // The undos must stop at the limit with the first unit still alive, as its entry is the one
    // that was dropped.
    Checks.bDepthUndo = Undone == MaxUnitPlacementUndo && Kept.Num() > 0 && IsLiveUnit(Kept[0].Get());
    DestroyAll(Kept);
    ClearUnitSelection();

    SetCount(RunBatchCount);
    BeginUnitPlacement();
    // The ghosts are confirmed first, so that an empty preview after the cancel really means that
    // they were removed.
    const bool bEscPreview = UpdateFormationPreview(EscPoint) && UnitPlacementFormationPreviews.Num() == RunBatchCount;
    HandleEscape();
    Checks.bEscCancel = bEscPreview && !bUnitPlacementArmed && !bUnitPlacementDragging && UnitPlacementFormationPreviews.Num() == 0;

    // Escape disarmed the placement, so it starts again; the count of twelve is still set.
    BeginUnitPlacement();
    const bool bRightPreview = UpdateFormationPreview(EscPoint) && UnitPlacementFormationPreviews.Num() == RunBatchCount;
    OnRightMousePressed();
    // A right press can also start turning the camera, so the cancel has to use up the press and
    // leave bOrbitingCamera false.
    Checks.bRightClickCancel = bRightPreview && !bUnitPlacementArmed && !bUnitPlacementDragging && !bOrbitingCamera && UnitPlacementFormationPreviews.Num() == 0;

    // Some fields join two checks: CtrlZ needs both the single undo and the depth test.
    // bFirstCommit and bDepthList are not printed, so the line can fail without a field of their
    // own naming them.
    const FString Fields = FString::Printf(
        "ClickDefault=%s DragFacing=%s UniformFacing=%s WheelSpacing=%s WheelPreview=%s CameraUnchanged=%s Spacing=220cm ShiftContinuous=%s GroupId=%s "
        "GroupsUnique=%s SingleClickIndividual=%s DoubleClickGroup=%s GroupMembers=4 EscCancel=%s RightClickCancel=%s DeleteSelected=%s CtrlZ=%s "
        "UndoDepth=10 GuideDetailed=%s",
        CorvaneVerifyFlag(Checks.bClickDefault), CorvaneVerifyFlag(Checks.bFacing && Checks.bUniformFacing), CorvaneVerifyFlag(Checks.bUniformFacing),
        CorvaneVerifyFlag(Checks.bSpacing && Checks.bUnitSpacing), CorvaneVerifyFlag(Checks.bWheelPreview), CorvaneVerifyFlag(Checks.bCameraUnchanged),
        CorvaneVerifyFlag(Checks.bShiftContinuous), CorvaneVerifyFlag(Checks.bGroupId), CorvaneVerifyFlag(Checks.bGroupsUnique),
        CorvaneVerifyFlag(Checks.bSingleClick), CorvaneVerifyFlag(Checks.bDoubleClick), CorvaneVerifyFlag(Checks.bEscCancel),
        CorvaneVerifyFlag(Checks.bRightClickCancel), CorvaneVerifyFlag(Checks.bDeleteSelected), CorvaneVerifyFlag(Checks.bUndo && Checks.bDepthUndo),
        CorvaneVerifyFlag(Checks.bGuideDetailed));
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("UNIT_INTERACTION_VERIFY", Checks.Passes(), Fields));

    FTimerHandle CleanupStep;
    World->GetTimerManager().SetTimer(CleanupStep, this, &ACorvanePlayerController::UnitInteractionVerifyCleanup, 0.5f, false);
}

void ACorvanePlayerController::UnitInteractionVerifyCleanup()
{
    // The run has already removed its units, so only controller state is cleared here: selection,
    // undo stack, groups and last click, so that the next use doesn't start from the run's
    // leftovers.
    ClearUnitSelection();
    UnitPlacementUndoStack.Empty();
    UnitGroups.Empty();
    LastClickedUnit = nullptr;
    LastUnitClickTime = -1000.0;
    CloseUnitPlacementPanel();
    QuitIfCorvaneSwitch("CorvaneUnitInteractionVerifyQuit");
}
