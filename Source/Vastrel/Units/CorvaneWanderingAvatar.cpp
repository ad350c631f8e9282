// The wandering avatar.
//
// Sections: construction; orders and selection; lifecycle; wandering; move commands; auto jump; probes;
// animation; wander verification.

#include "Units/CorvaneWanderingAvatar.h"

#include "Animation/AnimSequence.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Core/CommandLine.h"
#include "Core/ExitRequest.h"
#include "Core/Log.h"
#include "Core/Math/MathUtility.h"
#include "Core/Parse.h"
#include "Object/ConstructorHelpers.h"
#include "Object/Property.h"
#include "Physics/CharacterMovementComponent.h"
#include "World/BoxComponent.h"
#include "World/CapsuleComponent.h"
#include "World/CollisionShape.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <cmath>

// The four clips and the disc's dynamic material are transient because they are rebuilt at run
// time: SetAvatarAssets fills in the clips and BeginPlay creates the material.
VASTREL_PROPERTIES(ACorvaneWanderingAvatar, bWanderingEnabled, WalkSpeed, WanderAreaHalfExtent, WalkDurationRange, PauseDurationRange,
                   ObstacleDetectionDistance, CommandWalkSpeed, CommandRunSpeed, RunActivationDistance, RunSlowdownDistance, CommandAcceptanceRadius,
                   JumpLookAheadDistance, CommandJumpHeight, MaximumCommandJumpHeight, SelectionEffectRotationSpeed, PlacementGroupId, IdleAnimation,
                   WalkAnimation, RunAnimation, JumpAnimation, SelectionDisc, SelectionDiscBaseMaterial, SelectionDiscMaterial, WanderAreaPreview)
VASTREL_PROPERTY_FLAGS(ACorvaneWanderingAvatar, IdleAnimation, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(ACorvaneWanderingAvatar, WalkAnimation, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(ACorvaneWanderingAvatar, RunAnimation, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(ACorvaneWanderingAvatar, JumpAnimation, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(ACorvaneWanderingAvatar, SelectionDiscMaterial, EPropertyFlags::Transient)

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneUnits);

namespace
{
// The vertical part of a unit normal is the cosine of the slope, so 0.55 accepts surfaces up to
// about 56 degrees. Only the probes in this file use it; the constructor does not pass it to the
// movement component.
constexpr double WalkableNormalZ = 0.55;
constexpr float CapsuleRadius = 42.0f;
constexpr float CapsuleHalfHeight = 92.0f;
constexpr float WanderYawRate = 240.0f;
constexpr float CommandYawRate = 480.0f;
constexpr float WanderAcceleration = 500.0f;
constexpr float CommandAcceleration = 1000.0f;
constexpr int32 WanderDirectionTries = 16;
constexpr float DirectionRecheckSeconds = 0.2f;
constexpr double WanderProbeDistance = 500.0;
constexpr double WanderEdgeMargin = 220.0;
// Rise and drop are measured from the actor's location, the capsule centre, not from the feet.
// With a half height of 92 at scale 1, ground is found down to 500 - 92 = 408 below the feet.
constexpr double ProbeRise = 450.0;
constexpr double ProbeDrop = 500.0;
constexpr double ProbeSweepHeight = 80.0;
constexpr double CommandSweepDistance = 180.0;
constexpr double CommandGroundProbeDistance = 240.0;
constexpr double ArrivalHeightTolerance = 75.0;
// Degrees tried in this order when the straight way is blocked. The smallest detour comes first,
// and the positive side wins when both sides are clear.
constexpr double SteeringTurns[] = {35.0, -35.0, 70.0, -70.0, 110.0, -110.0};
constexpr double ElevatedRise = 45.0;
// With the probe's radius of 24, its lower edge passes 24 above the feet, so lower bumps slip
// under it and are left to ordinary stepping.
constexpr double JumpProbeFootOffset = 48.0;
constexpr double MinJumpableObstacle = 25.0;
constexpr double JumpHeadroom = 35.0;
constexpr double JumpClearanceExtra = 90.0;
constexpr float JumpCooldownSeconds = 0.35f;
constexpr float LandingCooldownSeconds = 0.28f;
constexpr float WanderVerifySeconds = 12.0f;

// The constructor loads by this path and the wander verification compares the loaded mesh with the
// short name below. They must change together or the verification reports FAIL.
const char* const TavinneMeshPath = "/Game/StylizedIsland/Player/Tavinne/SK_Tavinne_FaceFixed_20260725.SK_Tavinne_FaceFixed_20260725";
const char* const TavinneMeshName = "SK_Tavinne_FaceFixed_20260725";

bool IsWalkable(const FHitResult& Hit)
{
    // The normal's Z is 1 on a flat floor, 0 on a vertical wall and negative on a ceiling, so
    // walls and ceilings both fail.
    return Hit.ImpactNormal.Z >= WalkableNormalZ;
}

// The horizontal part of Direction as a unit vector, or zero.
FVector FlatDirection(const FVector& Direction)
{
    return FVector(Direction.X, Direction.Y, 0.0).GetSafeNormal();
}

// One 15-bit draw of the shared C generator spread over the range, whichever component is larger.
float DrawInRange(const FVector2D& Range)
{
    // A range of (6, 2) gives 2 for a draw of 0 and 6 for a draw of 32767; equal components give
    // that value for each draw.
    const double Low = FMath::Min(Range.X, Range.Y);
    const double High = FMath::Max(Range.X, Range.Y);
    return static_cast<float>(FMath::Rand() / 32767.0 * (High - Low) + Low);
}

FCollisionQueryParams ProbeParams(const char* Tag, const AActor* Self)
{
    // Self is ignored because the capsule blocks the visibility channel, so a probe starting
    // inside it would otherwise hit the unit itself. The false asks for simple collision, not
    // per-triangle tests.
    return FCollisionQueryParams(FName(Tag), false, Self);
}

// Ground under the probe point: a vertical trace from above the unit's height to below it.
bool HasWalkableGroundAt(const UWorld* World, const FVector& Probe, double BaseZ, const FCollisionQueryParams& Params)
{
    FHitResult Hit;
    // Only the first surface met from above counts, so a steep roof over good ground still rejects
    // the point.
    const bool bHit = World->LineTraceSingleByChannel(Hit, FVector(Probe.X, Probe.Y, BaseZ + ProbeRise), FVector(Probe.X, Probe.Y, BaseZ - ProbeDrop),
                                                      ECC_Visibility, Params);
    return bHit && Hit.bBlockingHit && IsWalkable(Hit);
}

// The first blocking hit of a sphere sweep, passing through the units it starts inside: units walk through each
// other, so an overlapped unit is neither a wall nor a unit ahead. Otherwise two overlapping units would refuse
// every direction, and two side by side would never jump, for good.
bool SweepPastOverlappedUnits(const UWorld* World, const FVector& Start, const FVector& End, double Radius, const FCollisionQueryParams& Params,
                              FHitResult& OutHit)
{
    // Works on a copy, so units ignored here are not also ignored by the caller's later probes.
    FCollisionQueryParams Query = Params;
    for (;;)
    {
        // Cleared each round, so nothing from the hit on an ignored unit is left in the result.
        OutHit = FHitResult();
        if (!World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(Radius), Query)) return false;
        if (!OutHit.bBlockingHit) return false;
        // Only a unit that the sphere starts inside is passed through. A unit further along the
        // sweep, or a wall the sphere starts in, is returned as a hit.
        const AActor* Overlapped = OutHit.bStartPenetrating ? Cast<ACorvaneWanderingAvatar>(OutHit.GetActor()) : nullptr;
        if (!Overlapped) return true;
        // Each round ignores one more unit, so the loop ends after at most one extra sweep per
        // overlapped unit.
        Query.AddIgnoredActor(Overlapped);
    }
}

// A wall (a blocking hit that is not walkable) along the sphere sweep.
bool IsBlockedByWall(const UWorld* World, const FVector& Start, const FVector& Direction, double Distance, double Radius, const FCollisionQueryParams& Params)
{
    FHitResult Hit;
    // Direction must be a unit vector for Distance to be a length. A hit on a walkable slope does
    // not block, so ramps stay open.
    return SweepPastOverlappedUnits(World, Start, Start + Direction * Distance, Radius, Params, Hit) && !IsWalkable(Hit);
}
} // namespace

// --- construction

ACorvaneWanderingAvatar::ACorvaneWanderingAvatar()
{
    PrimaryActorTick.bCanEverTick = true;
    // In a crowded spot the unit is nudged aside if possible and spawned in any case, so collision
    // does not make a placement fail.
    SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    AutoPossessPlayer = EAutoReceiveInput::Disabled;
    // Facing comes from the movement direction or from the held placement facing, so a
    // controller's rotation must not override it.
    bUseControllerRotationPitch = false;
    bUseControllerRotationYaw = false;
    bUseControllerRotationRoll = false;

    // Cursor traces hit units; units, ghosts and the character pass through each other.
    UCapsuleComponent* Capsule = GetCapsuleComponent();
    Capsule->InitCapsuleSize(CapsuleRadius, CapsuleHalfHeight);
    // This also makes other units visible to the obstacle probes, which is why those have to deal
    // with overlapped units.
    Capsule->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
    Capsule->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);

    UCharacterMovementComponent* Movement = GetCharacterMovement();
    Movement->bOrientRotationToMovement = true;
    Movement->RotationRate = FRotator(0.0, WanderYawRate, 0.0);
    // Without this the movement component would not move a unit that has no controller.
    Movement->bRunPhysicsWithNoController = true;
    Movement->bAlwaysCheckFloor = true;
    // OnConstruction sets this again once WalkSpeed has been clamped.
    Movement->MaxWalkSpeed = WalkSpeed;
    Movement->MinAnalogWalkSpeed = 10.0f;
    Movement->MaxAcceleration = WanderAcceleration;
    Movement->BrakingDecelerationWalking = 650.0f;
    Movement->MaxStepHeight = 70.0f;
    Movement->AirControl = 0.65f;
    // Only a starting value: TryCommandJump works out a new one for each jump it makes.
    Movement->JumpZVelocity = 660.0f;

    WanderAreaPreview = CreateDefaultSubobject<UBoxComponent>(FName("WanderAreaPreview"));
    WanderAreaPreview->SetupAttachment(Capsule);
    // Without collision the box can't get in the way of the units' own probes or of cursor traces.
    WanderAreaPreview->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    WanderAreaPreview->SetGenerateOverlapEvents(false);
    WanderAreaPreview->SetHiddenInGame(true);
    WanderAreaPreview->ShapeColor = FColor(55, 205, 255, 255);

    SelectionDisc = CreateDefaultSubobject<UStaticMeshComponent>(FName("SelectionDisc"));
    SelectionDisc->SetupAttachment(Capsule);
    // The capsule's bottom is at -92, so the disc lies 0.75 above it and does not flicker against
    // the floor.
    SelectionDisc->SetRelativeLocation(FVector(0.0, 0.0, -91.25));
    SelectionDisc->SetRelativeScale3D(FVector(1.35, 1.35, 1.0));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> DiscMesh(TEXT("/Engine/BasicShapes/Plane.Plane"));
    if (DiscMesh.Succeeded()) SelectionDisc->SetStaticMesh(DiscMesh.Object);
    SelectionDisc->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    SelectionDisc->SetGenerateOverlapEvents(false);
    SelectionDisc->SetCastShadow(false);
    SelectionDisc->bReceivesDecals = false;
    SelectionDisc->SetVisibility(false);

    static ConstructorHelpers::FObjectFinder<USkeletalMesh> MeshAsset(TEXT(TavinneMeshPath));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Idle(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Idle.A_Tavinne_Idle"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Walk(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Walk.A_Tavinne_Walk"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Run(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Run.A_Tavinne_Run"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Jump(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Jump.A_Tavinne_Jump"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> DiscMaterial(
        TEXT("/Game/Corvane/SelectionEffects/M_UnitSelectionBagua.M_UnitSelectionBagua"));
    SelectionDiscBaseMaterial = DiscMaterial.Object;
    // If the mesh failed to load, the clips are still stored and ApplyMeshSetup leaves the
    // component as it is.
    SetAvatarAssets(MeshAsset.Object, Idle.Object, Walk.Object, Run.Object, Jump.Object);
}

// The clips are stored before the mesh is set up, because ApplyMeshSetup starts IdleAnimation at
// once.
void ACorvaneWanderingAvatar::SetAvatarAssets(USkeletalMesh* SkeletalMesh, UAnimSequence* Idle, UAnimSequence* Walk, UAnimSequence* Run, UAnimSequence* Jump)
{
    IdleAnimation = Idle;
    WalkAnimation = Walk;
    RunAnimation = Run;
    JumpAnimation = Jump;
    ApplyMeshSetup(SkeletalMesh);
}

void ACorvaneWanderingAvatar::ApplyMeshSetup(USkeletalMesh* SkeletalMesh)
{
    USkeletalMeshComponent* MeshComponent = GetMesh();
    if (!SkeletalMesh || !MeshComponent) return;
    MeshComponent->SetSkeletalMesh(SkeletalMesh);
    // The mesh sits two units below the capsule's bottom at -92, and the yaw of -90 turns its +Y
    // axis to the actor's forward +X.
    MeshComponent->SetRelativeLocationAndRotation(FVector(0.0, 0.0, -94.0), FRotator(0.0, -90.0, 0.0));
    MeshComponent->SetAnimationMode(EAnimationMode::AnimationSingleNode);
    MeshComponent->SetAnimation(IdleAnimation.Get());
    // Units far from the camera still walk with a live pose: the verification runs read it.
    MeshComponent->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
    // With rate optimisation on, poses could be skipped on some frames even though the tick option
    // above asks for each one.
    MeshComponent->bEnableUpdateRateOptimizations = false;
}

// --- orders and selection

void ACorvaneWanderingAvatar::SetUnitSelected(bool bSelected)
{
    bUnitSelected = bSelected;
    if (SelectionDisc) SelectionDisc->SetVisibility(bSelected);
    if (USkeletalMeshComponent* MeshComponent = GetMesh())
    {
        MeshComponent->SetRenderCustomDepth(bSelected);
        MeshComponent->SetCustomDepthStencilValue(2);
    }
}

// Takes over from wandering or from an earlier order, and TickMoveCommand then drives the unit.
// Arrival does not turn wandering back on, so the unit idles at its destination.
void ACorvaneWanderingAvatar::IssueMoveCommand(const FVector& Destination)
{
    // If this stayed set, Tick would snap the unit back to its placed facing as soon as the order
    // ended.
    bHoldPlacementFacing = false;
    bWanderingEnabled = false;
    bPausing = false;
    bMoveCommandActive = true;
    CommandDestination = Destination;
    // Travel is summed from here; an old location would add a false stretch on the first tick.
    LastCommandLocation = GetActorLocation();
    ResetCommandStatistics();
    JumpCooldownRemaining = 0.0f;
    bCommandJumping = false;
    // Running is decided once, from the distance at the time of the order. The tick can drop from
    // a run to a walk but does not go the other way.
    bCommandRunning = FVector::Dist2D(GetActorLocation(), Destination) >= RunActivationDistance;

    UCharacterMovementComponent* Movement = GetCharacterMovement();
    // Drops the old velocity, so the unit does not drift along its previous heading while it
    // turns.
    Movement->StopMovementImmediately();
    Movement->MaxWalkSpeed = bCommandRunning ? CommandRunSpeed : CommandWalkSpeed;
    Movement->RotationRate = FRotator(0.0, CommandYawRate, 0.0);
    Movement->MaxAcceleration = CommandAcceleration;
    PlayCommandLocomotion();
}

void ACorvaneWanderingAvatar::SetPlacementFacingDirection(const FVector& Direction)
{
    const FVector Flat = FlatDirection(Direction);
    // A zero or purely vertical direction has no heading, so the current facing and hold state are
    // kept.
    if (Flat.IsZero()) return;
    // Only the yaw is kept, so the unit stays upright; Tick applies this rotation again each frame
    // until a move order releases it.
    PlacementFacingRotation = FRotator(0.0, Flat.Rotation().Yaw, 0.0);
    bHoldPlacementFacing = true;
    SetActorRotation(PlacementFacingRotation, ETeleportType::TeleportPhysics);
}

// --- lifecycle

void ACorvaneWanderingAvatar::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    WalkSpeed = FMath::Max(WalkSpeed, 10.0f);
    CommandWalkSpeed = FMath::Max(CommandWalkSpeed, 50.0f);
    WanderAreaHalfExtent.X = FMath::Max(WanderAreaHalfExtent.X, 500.0);
    WanderAreaHalfExtent.Y = FMath::Max(WanderAreaHalfExtent.Y, 500.0);
    CommandJumpHeight = FMath::Max(CommandJumpHeight, 80.0f);
    // The order of these limits matters, since each builds on values already raised above it. With
    // an acceptance radius of 60, a slowdown distance of 50 becomes 85, and an activation distance
    // of 100 then becomes 185. So an order that starts as a run has at least 100 units to go
    // before it slows to a walk.
    CommandRunSpeed = FMath::Max(CommandRunSpeed, CommandWalkSpeed);
    RunSlowdownDistance = FMath::Max(RunSlowdownDistance, CommandAcceptanceRadius + 25.0f);
    RunActivationDistance = FMath::Max(RunActivationDistance, RunSlowdownDistance + 100.0f);
    JumpLookAheadDistance = FMath::Max(JumpLookAheadDistance, 80.0f);
    // Keeps the maximum at or above the normal jump height, which the clamp in TryCommandJump
    // needs to have a valid range.
    MaximumCommandJumpHeight = FMath::Max(MaximumCommandJumpHeight, CommandJumpHeight);

    if (WanderAreaPreview)
    {
        WanderAreaPreview->SetBoxExtent(FVector(WanderAreaHalfExtent.X, WanderAreaHalfExtent.Y, 8.0));
        WanderAreaPreview->SetRelativeLocation(FVector(0.0, 0.0, -91.0));
    }
    GetCharacterMovement()->MaxWalkSpeed = WalkSpeed;
    USkeletalMeshComponent* MeshComponent = GetMesh();
    // Only before play begins: running construction again on a live unit must not cut off the clip
    // it is playing.
    if (!HasActorBegunPlay() && IdleAnimation && MeshComponent)
    {
        MeshComponent->SetAnimationMode(EAnimationMode::AnimationSingleNode);
        MeshComponent->SetAnimation(IdleAnimation.Get());
    }
}

void ACorvaneWanderingAvatar::BeginPlay()
{
    Super::BeginPlay();
    bWanderVerifyActive = FParse::Param(FCommandLine::Get(), FString("CorvaneWanderVerify"));
    if (SelectionDiscBaseMaterial && SelectionDisc)
    {
        // Each unit gets its own instance, so changing a parameter on one disc leaves the others
        // alone.
        SelectionDiscMaterial = UMaterialInstanceDynamic::Create(SelectionDiscBaseMaterial.Get(), this);
        SelectionDisc->SetMaterial(0, SelectionDiscMaterial.Get());
    }
    StartPlacedLife();
}

// Puts a unit that has already lived back into the state of a newly placed one. A new field that
// changes during a unit's life has to be reset here too, or it carries over into the next
// placement.
void ACorvaneWanderingAvatar::RestartAsPlaced(const FTransform& Transform, bool bWandering, int32 GroupId)
{
    bWanderingEnabled = bWandering;
    PlacementGroupId = GroupId;
    // Must come before StartPlacedLife, which takes the wander area's centre from the actor's
    // location.
    SetActorTransform(Transform, false, nullptr, ETeleportType::TeleportPhysics);
    StopJumping();
    ConsumeMovementInputVector();
    // The first call clears the pending input but keeps it as the last input; the second replaces
    // that with zero too.
    ConsumeMovementInputVector();
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    Movement->RotationRate = FRotator(0.0, WanderYawRate, 0.0);
    Movement->MaxAcceleration = WanderAcceleration;
    Movement->RestartMovement();

    WanderDirection = FVector(1.0, 0.0, 0.0);
    CommandDestination = FVector::ZeroVector;
    LastCommandLocation = FVector::ZeroVector;
    SegmentTimeRemaining = 0.0f;
    DirectionRecheckTime = 0.0f;
    bPausing = false;
    bMoveCommandActive = false;
    bCommandRunning = false;
    bCommandJumping = false;
    JumpCooldownRemaining = 0.0f;
    bHoldPlacementFacing = false;
    PlacementFacingRotation = FRotator::ZeroRotator;
    // Only the clock restarts. Once the verification has reported, its flag stays off and a
    // restart does not run it again.
    WanderVerifyElapsed = 0.0f;

    WanderDistance = 0.0f;
    MaxObservedSpeed = 0.0f;
    DirectionChangeCount = 0;
    bWalkAnimationSeen = false;
    bRunAnimationSeen = false;
    ResetCommandStatistics();
    SelectionSpinDegrees = 0.0f;
    if (SelectionDisc) SelectionDisc->SetRelativeRotation(FRotator::ZeroRotator);
    // From the first frame of the clip, as a new unit's.
    if (USkeletalMeshComponent* MeshComponent = GetMesh()) MeshComponent->SetAnimation(IdleAnimation.Get());
    StartPlacedLife();
}

// Shared by a new order and a restart, so these totals describe a single order and not the unit's
// whole life.
void ACorvaneWanderingAvatar::ResetCommandStatistics()
{
    CommandTravelDistance = 0.0f;
    CommandMaxSpeed = 0.0f;
    CommandJumpCount = 0;
    ObstacleJumpCount = 0;
    ElevatedJumpCount = 0;
}

// The common last step of BeginPlay and RestartAsPlaced. The transform must be final by now,
// because the current location becomes the home that the wander area is measured from.
void ACorvaneWanderingAvatar::StartPlacedLife()
{
    HomeLocation = GetActorLocation();
    // Keeps the jump to the placement spot out of WanderDistance.
    LastTickLocation = HomeLocation;
    GetCharacterMovement()->MaxWalkSpeed = WalkSpeed;
    SetUnitSelected(false);
    if (bWanderingEnabled) StartWanderSegment();
    else PlayLocomotionAnimation(IdleAnimation.Get(), true);
}

void ACorvaneWanderingAvatar::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    const FVector Location = GetActorLocation();
    // Summed from tick to tick in the horizontal plane, so falls and jumps add no height to the
    // distance.
    WanderDistance += static_cast<float>(FVector::Dist2D(LastTickLocation, Location));
    LastTickLocation = Location;
    MaxObservedSpeed = FMath::Max(MaxObservedSpeed, static_cast<float>(GetHorizontalSpeed()));

    if (bWanderVerifyActive)
    {
        WanderVerifyElapsed += DeltaSeconds;
        // The report clears bWanderVerifyActive, so this happens once per run of the verification.
        if (WanderVerifyElapsed >= WanderVerifySeconds) ReportWanderVerification();
    }
    if (bUnitSelected && SelectionDisc)
    {
        const float Spin = DeltaSeconds * SelectionEffectRotationSpeed;
        SelectionDisc->AddRelativeRotation(FRotator(0.0, Spin, 0.0));
        // The absolute value makes the total grow for a negative rotation speed as well.
        SelectionSpinDegrees += FMath::Abs(Spin);
    }
    if (bHoldPlacementFacing)
    {
        if (bMoveCommandActive) return TickMoveCommand(DeltaSeconds);
        // The movement component turns units towards their motion, so the held facing has to be
        // set again each tick. Control then goes on to the wander step below, and a wandering unit
        // moves without turning.
        SetActorRotation(PlacementFacingRotation, ETeleportType::TeleportPhysics);
    }
    if (bMoveCommandActive) return TickMoveCommand(DeltaSeconds);
    // The wander timers stand still during a fall, so a segment resumes with the time it had left.
    if (!bWanderingEnabled || GetCharacterMovement()->IsFalling()) return;
    TickWander(DeltaSeconds);
}

void ACorvaneWanderingAvatar::Landed(const FHitResult& Hit)
{
    Super::Landed(Hit);
    bCommandJumping = false;
    // Replaces what is left of the jump's own cooldown, so the next jump waits at least this long
    // after touching down.
    JumpCooldownRemaining = LandingCooldownSeconds;
    // The jump clip does not loop, so a unit still under orders needs its walk or run clip started
    // again.
    if (bMoveCommandActive) PlayCommandLocomotion();
}

// --- wandering

void ACorvaneWanderingAvatar::StartWanderSegment()
{
    FVector Direction = FVector::ZeroVector;
    // Stops at the first valid heading, or gives up after 16 tries with Direction still zero.
    for (int32 Try = 0; Try < WanderDirectionTries && Direction.IsZero(); ++Try)
    {
        // Spreads the draw over a full circle: 0 gives -PI, 32767 gives PI, and values near 16384
        // point along +X.
        const double Yaw = FMath::Rand() * (2.0 * PI) / 32767.0 - PI;
        const FVector Candidate(std::cos(Yaw), std::sin(Yaw), 0.0);
        if (IsWanderDirectionValid(Candidate)) Direction = Candidate;
    }
    if (Direction.IsZero())
    {
        const FVector ToHome = HomeLocation - GetActorLocation();
        // A unit standing on its home point has no direction towards it, hence the fixed +X as the
        // last resort.
        if (ToHome.Size2D() >= KINDA_SMALL_NUMBER) Direction = FlatDirection(ToHome);
        if (Direction.IsZero()) Direction = FVector(1.0, 0.0, 0.0);
    }
    bPausing = false;
    WanderDirection = Direction;
    PlayLocomotionAnimation(WalkAnimation.Get(), true);
    SegmentTimeRemaining = DrawInRange(WalkDurationRange);
    // Zero makes the next TickWander test the heading before it adds any input, which matters for
    // the fallback headings that have not been checked here.
    DirectionRecheckTime = 0.0f;
    ++DirectionChangeCount;
}

// One timer, SegmentTimeRemaining, measures both walks and pauses, and bPausing tells which of the
// two is running.
void ACorvaneWanderingAvatar::TickWander(float DeltaSeconds)
{
    SegmentTimeRemaining -= DeltaSeconds;
    if (bPausing)
    {
        if (SegmentTimeRemaining <= 0.0f) StartWanderSegment();
        return;
    }
    DirectionRecheckTime -= DeltaSeconds;
    if (DirectionRecheckTime <= 0.0f)
    {
        DirectionRecheckTime = DirectionRecheckSeconds;
        // A heading that has become blocked is swapped for a new one at once, without the pause
        // that follows a finished walk.
        if (!IsWanderDirectionValid(WanderDirection)) return StartWanderSegment();
    }
    // A finished segment adds no more input, so the pause really stands still from this frame.
    if (SegmentTimeRemaining <= 0.0f)
    {
        bPausing = true;
        SegmentTimeRemaining = DrawInRange(PauseDurationRange);
        GetCharacterMovement()->StopMovementImmediately();
        PlayLocomotionAnimation(IdleAnimation.Get(), true);
        return;
    }
    AddMovementInput(WanderDirection, 1.0f, true);
}

// --- move commands

void ACorvaneWanderingAvatar::TickMoveCommand(float DeltaSeconds)
{
    JumpCooldownRemaining = FMath::Max(0.0f, JumpCooldownRemaining - DeltaSeconds);
    const FVector Location = GetActorLocation();
    CommandTravelDistance += static_cast<float>(FVector::Dist2D(LastCommandLocation, Location));
    LastCommandLocation = Location;
    CommandMaxSpeed = FMath::Max(CommandMaxSpeed, static_cast<float>(GetHorizontalSpeed()));

    UCharacterMovementComponent* Movement = GetCharacterMovement();
    const double Distance2D = FVector::Dist2D(Location, CommandDestination);
    // All three must hold: on the ground, near enough on the map, and feet close to the target
    // height. Under a platform at 200 with the feet at 100, the gap of 100 exceeds 75, so the
    // order goes on instead of ending below the target.
    if (!Movement->IsFalling() && Distance2D <= CommandAcceptanceRadius && FMath::Abs(GetFootHeight() - CommandDestination.Z) <= ArrivalHeightTolerance)
    {
        return ArriveAtDestination();
    }
    // Clearing the flag makes this switch happen once per order, and a landing afterwards resumes
    // the walk clip.
    if (bCommandRunning && Distance2D <= RunSlowdownDistance)
    {
        bCommandRunning = false;
        Movement->MaxWalkSpeed = CommandWalkSpeed;
        PlayLocomotionAnimation(WalkAnimation.Get(), true);
    }
    const FVector Desired = FlatDirection(CommandDestination - Location);
    // Comes before steering, so an obstacle low enough to jump is tried before the unit looks for
    // a way round it.
    if (!Movement->IsFalling()) TryCommandJump(Desired, Distance2D);
    AddMovementInput(ChooseCommandSteering(Desired), 1.0f, true);
}

// Undoes the order's acceleration and turn rate but leaves bWanderingEnabled off, so from the next
// tick neither the order nor wandering adds input.
void ACorvaneWanderingAvatar::ArriveAtDestination()
{
    bMoveCommandActive = false;
    bCommandRunning = false;
    bCommandJumping = false;
    // MaxWalkSpeed keeps the command's speed.
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    Movement->StopMovementImmediately();
    Movement->MaxAcceleration = WanderAcceleration;
    Movement->RotationRate = FRotator(0.0, WanderYawRate, 0.0);
    PlayLocomotionAnimation(IdleAnimation.Get(), true);
}

FVector ACorvaneWanderingAvatar::ChooseCommandSteering(const FVector& Desired) const
{
    // In the air (also right after a jump) the unit keeps heading for the destination.
    if (GetCharacterMovement()->IsFalling() || IsCommandPathClear(Desired)) return Desired;
    for (double Turn : SteeringTurns)
    {
        const FVector Turned = Desired.RotateAngleAxis(Turn, FVector::UpVector);
        if (IsCommandPathClear(Turned)) return Turned;
    }
    // With no clear way at all the unit presses straight on, and collision or a later jump settles
    // the rest.
    return Desired;
}

// --- auto jump

bool ACorvaneWanderingAvatar::TryCommandJump(const FVector& Direction, double DistanceToDestination2D)
{
    UCharacterMovementComponent* Movement = GetCharacterMovement();
    // bCommandJumping stays set until Landed clears it, so one jump can't start another before
    // touchdown.
    if (!Movement || Movement->IsFalling() || bCommandJumping || JumpCooldownRemaining > 0.0f || Direction.IsNearlyZero(KINDA_SMALL_NUMBER) || !CanJump())
    {
        return false;
    }
    const double Foot = GetFootHeight();
    const double Rise = CommandDestination.Z - Foot;
    // First reason to jump: the destination lies more than 45 above the feet and is near. A
    // look-ahead of 120 makes near mean within 500.
    const bool bElevated = Rise > ElevatedRise && DistanceToDestination2D <= FMath::Max(JumpLookAheadDistance + 380.0, 420.0);
    double ObstacleTop = Foot;
    const bool bObstacle = ProbeCommandJumpObstacle(Direction, ObstacleTop);
    if (!bElevated && !bObstacle) return false;
    const double Top = bObstacle ? ObstacleTop : Foot;

    // Aims 60 above the higher of the obstacle's top and the destination. An obstacle 90 above the
    // feet with a level destination asks for 150, which is then held between the normal and the
    // maximum jump height.
    double Height = FMath::Max(Top - Foot + 60.0, Rise + 60.0);
    Height = FMath::Max(FMath::Clamp(Height, double(CommandJumpHeight), double(MaximumCommandJumpHeight)), 80.0);
    const double Gravity = FMath::Abs(Movement->GetGravityZ());
    // Launch speed for a wanted apex, v = sqrt(2gh). A gravity of 980 and a height of 150 give
    // about 542. The lower bounds of 1 keep the speed above zero when gravity is zero.
    Movement->JumpZVelocity = static_cast<float>(FMath::Sqrt(2.0 * FMath::Max(Gravity, 1.0) * FMath::Max(Height, 1.0)));
    Jump();

    ++CommandJumpCount;
    bCommandJumping = true;
    JumpCooldownRemaining = JumpCooldownSeconds;
    // When both reasons hold, the jump counts as elevated only, so the two counters add up to
    // CommandJumpCount.
    if (bElevated) ++ElevatedJumpCount;
    else ++ObstacleJumpCount;
    PlayLocomotionAnimation(JumpAnimation.Get(), false);
    return true;
}

// --- probes

bool ACorvaneWanderingAvatar::IsWanderDirectionValid(const FVector& Direction) const
{
    const UWorld* World = GetWorld();
    const FVector Flat = FlatDirection(Direction);
    if (Flat.IsZero() || !World) return false;
    const FVector Location = GetActorLocation();
    const FVector Probe = Location + Flat * WanderProbeDistance;
    // The point 500 ahead must stay 220 inside the area's edge, on each axis separately. With a
    // half extent of 1000 the limit is 780, so a unit 300 from home is refused a heading straight
    // outwards, since 300 + 500 = 800.
    if (FMath::Abs(Probe.X - HomeLocation.X) > WanderAreaHalfExtent.X - WanderEdgeMargin) return false;
    if (FMath::Abs(Probe.Y - HomeLocation.Y) > WanderAreaHalfExtent.Y - WanderEdgeMargin) return false;
    const FCollisionQueryParams Params = ProbeParams("CorvaneWanderObstacle", this);
    if (IsBlockedByWall(World, Location + FVector(0.0, 0.0, ProbeSweepHeight), Flat, ObstacleDetectionDistance, 28.0, Params)) return false;
    return HasWalkableGroundAt(World, Probe, Location.Z, Params);
}

bool ACorvaneWanderingAvatar::IsCommandPathClear(const FVector& Direction) const
{
    const UWorld* World = GetWorld();
    const FVector Flat = FlatDirection(Direction);
    if (Flat.IsZero() || !World) return false;
    const FVector Location = GetActorLocation();
    const FCollisionQueryParams Params = ProbeParams("CorvaneRtsCommand", this);
    // The sweep runs 80 above the capsule centre, so a radius of 26 covers 54 to 106 above it.
    // Lower obstacles are left to ProbeCommandJumpObstacle, which starts near the feet.
    if (IsBlockedByWall(World, Location + FVector(0.0, 0.0, ProbeSweepHeight), Flat, CommandSweepDistance, 26.0, Params)) return false;
    // Looks for ground 240 ahead, beyond the 180 of the sweep, so the unit steers away from a drop
    // before reaching it.
    return HasWalkableGroundAt(World, Location + Flat * CommandGroundProbeDistance, Location.Z, Params);
}

// Finds something ahead that is worth jumping and can be cleared. OutTopHeight is written only on
// success, so after a false the caller's value still stands.
bool ACorvaneWanderingAvatar::ProbeCommandJumpObstacle(const FVector& Direction, double& OutTopHeight) const
{
    const UWorld* World = GetWorld();
    const FVector Flat = FlatDirection(Direction);
    if (Flat.IsZero() || !World) return false;
    const FVector Location = GetActorLocation();
    const double Foot = GetFootHeight();
    const FCollisionQueryParams Params = ProbeParams("CorvaneRtsJumpProbe", this);

    FHitResult Hit;
    const FVector Start(Location.X, Location.Y, Foot + JumpProbeFootOffset);
    if (!SweepPastOverlappedUnits(World, Start, Start + Flat * JumpLookAheadDistance, 24.0, Params, Hit)) return false;
    // Slopes are walked up, and units pass through each other, so neither is a reason to jump.
    if (IsWalkable(Hit) || Cast<ACorvaneWanderingAvatar>(Hit.GetActor())) return false;

    const UPrimitiveComponent* Component = Hit.GetComponent();
    double Top = Hit.ImpactPoint.Z + CommandJumpHeight * 0.5;
    if (Component)
    {
        const FBoxSphereBounds Bounds = Component->GetBounds();
        // The top of the whole component's bounds, not of the spot that was hit: an origin at 50
        // with an extent of 40 gives 90. A mesh with one tall part is judged by that part.
        Top = Bounds.Origin.Z + Bounds.BoxExtent.Z;
    }
    const double Rise = Top - Foot;
    // With a maximum jump of 260, rises from 25 to 225 are accepted. The 35 held back leaves the
    // feet some room over the top.
    if (Rise < MinJumpableObstacle || Rise > MaximumCommandJumpHeight - JumpHeadroom) return false;

    // The way over the obstacle must be free at the highest jump.
    const UCapsuleComponent* Capsule = GetCapsuleComponent();
    const FVector Scale = Capsule->GetComponentScale();
    // Three quarters of the scaled radius, 31.5 at scale 1, so lightly brushing something at the
    // side does not rule out the jump.
    const double ClearanceRadius = 0.75 * Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y);
    const FVector ClearanceStart = Location + FVector(0.0, 0.0, MaximumCommandJumpHeight);
    FHitResult Clearance;
    // Runs 90 further than the look-ahead, so the space behind the obstacle's front edge is tested
    // as well.
    const bool bBlocked = World->SweepSingleByChannel(Clearance, ClearanceStart, ClearanceStart + Flat * (JumpLookAheadDistance + JumpClearanceExtra),
                                                      FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(ClearanceRadius), Params);
    if (bBlocked && Clearance.bBlockingHit) return false;
    OutTopHeight = Top;
    return true;
}

// The actor's location is the capsule centre, so the scaled half height is taken off: a centre at
// 200 with 92 at scale 1.5 puts the feet at 62.
double ACorvaneWanderingAvatar::GetFootHeight() const
{
    const UCapsuleComponent* Capsule = GetCapsuleComponent();
    return GetActorLocation().Z - Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z;
}

double ACorvaneWanderingAvatar::GetHorizontalSpeed() const
{
    const FVector Velocity = GetCharacterMovement()->Velocity;
    return FVector(Velocity.X, Velocity.Y, 0.0).Size();
}

// --- animation

void ACorvaneWanderingAvatar::PlayLocomotionAnimation(UAnimSequence* Sequence, bool bLooping)
{
    USkeletalMeshComponent* MeshComponent = GetMesh();
    // A missing clip leaves the current one playing.
    if (!Sequence || !MeshComponent || !MeshComponent->GetSkeletalMeshAsset()) return;
    const UAnimSingleNodeInstance* Instance = MeshComponent->GetSingleNodeInstance();
    // Callers may ask for the same loop repeatedly; restarting it each time would jerk the pose
    // back to its first frame. Clips that don't loop, such as the jump, start over on each call.
    const bool bAlreadyLooping = bLooping && Instance && Instance->GetAnimationAsset() == Sequence && Instance->IsPlaying();
    if (!bAlreadyLooping) MeshComponent->PlayAnimation(Sequence, bLooping);
    bWalkAnimationSeen |= Sequence == WalkAnimation.Get();
    bRunAnimationSeen |= Sequence == RunAnimation.Get();
}

void ACorvaneWanderingAvatar::PlayCommandLocomotion()
{
    PlayLocomotionAnimation(bCommandRunning ? RunAnimation.Get() : WalkAnimation.Get(), true);
}

// --- wander verification

void ACorvaneWanderingAvatar::ReportWanderVerification()
{
    // Cleared first, because Tick would otherwise report again on each later frame.
    bWanderVerifyActive = false;
    const FVector Location = GetActorLocation();
    // Uses the full extent without the 220 margin of the heading test, so a unit that has entered
    // the margin still counts as inside.
    const bool bInBounds = FMath::Abs(Location.X - HomeLocation.X) <= WanderAreaHalfExtent.X && FMath::Abs(Location.Y - HomeLocation.Y) <= WanderAreaHalfExtent.Y;
    const USkeletalMeshComponent* MeshComponent = GetMesh();
    const USkeletalMesh* MeshAsset = MeshComponent ? MeshComponent->GetSkeletalMeshAsset() : nullptr;
    const bool bMesh = MeshAsset && MeshAsset->GetName() == FString(TavinneMeshName);
    const bool bAnimation = IdleAnimation && WalkAnimation && MeshComponent && MeshComponent->GetAnimationMode() == EAnimationMode::AnimationSingleNode;
    // The peak speed needs to reach only 80 percent of the walk speed: 144 is enough for a
    // WalkSpeed of 180.
    const bool bPass = WanderDistance >= 350.0f && MaxObservedSpeed >= 0.8f * WalkSpeed && DirectionChangeCount >= 3 && bInBounds && bMesh && bAnimation;
    auto YesNo = [](bool bValue) { return bValue ? "true" : "false"; };
    VASTREL_LOG(LogCorvaneUnits, Display,
                "TRIMBAL_WANDER_VERIFY %s Distance=%.1f MaxSpeed=%.1f DirectionChanges=%d InBounds=%s Mesh=%s Animation=%s Location=(%.1f,%.1f,%.1f)",
                bPass ? "PASS" : "FAIL", WanderDistance, MaxObservedSpeed, DirectionChangeCount, YesNo(bInBounds), YesNo(bMesh), YesNo(bAnimation),
                Location.X, Location.Y, Location.Z);
    // The call is the same for PASS and FAIL, so whoever starts the run has to read the result
    // from the log line.
    if (FParse::Param(FCommandLine::Get(), FString("CorvaneWanderVerifyQuit"))) RequestExit(0);
}
