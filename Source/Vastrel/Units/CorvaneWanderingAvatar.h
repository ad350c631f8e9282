// ACorvaneWanderingAvatar: the character of every placeable unit. A unit stands idle, wanders inside a rectangle
// around the spot where it began play, or walks or runs to an ordered point, steering around obstacles and
// jumping onto ledges by itself. It has no controller: it drives its own movement from its tick.
//
// Contracts:
// - Wandering picks a random walkable direction (16 tries, else home, else +X), walks it for a drawn time and
//   pauses; the direction is re-tested every 0.2 s and a failed test starts a new segment at once. Falling
//   freezes both timers.
// - A move command turns wandering off for good; the unit stands idle once it arrives (2D radius and feet within
//   75 cm of the destination height). It runs when ordered at least RunActivationDistance away and walks again
//   inside RunSlowdownDistance. A path that stays blocked keeps pushing toward the destination.
// - Auto jumps clear obstacles whose top is 25 cm to MaximumCommandJumpHeight - 35 above the feet, and leap to
//   destinations more than 45 cm up when close enough; another unit never triggers one.
// - A held placement facing is re-applied every tick, also while wandering, until a move command drops it.
// - Probes use the visibility channel, ignore the unit itself and accept ground whose normal Z is >= 0.55.
#pragma once

#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"
#include "Core/Math/Vector2D.h"
#include "Framework/Character.h"

class UAnimSequence;
class UBoxComponent;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class USkeletalMesh;
class UStaticMeshComponent;

class ACorvaneWanderingAvatar : public ACharacter
{
    VASTREL_CLASS(ACorvaneWanderingAvatar, ACharacter)

public:
    ACorvaneWanderingAvatar();

    // --- placement group
    int32 GetPlacementGroupId() const { return PlacementGroupId; }
    void SetPlacementGroupId(int32 GroupId) { PlacementGroupId = GroupId; }

    // --- orders and selection
    bool HasActiveMoveCommand() const { return bMoveCommandActive; }
    const FVector& GetCommandDestination() const { return CommandDestination; }
    bool IsUnitSelected() const { return bUnitSelected; }
    // Shows the spinning disc and the stencil-2 outline while selected.
    void SetUnitSelected(bool bSelected);
    // Starts a command from the current spot; a new command replaces the running one.
    void IssueMoveCommand(const FVector& Destination);
    // Holds a yaw-only facing; a direction without a horizontal part does nothing.
    void SetPlacementFacingDirection(const FVector& Direction);

    // --- state for the verification runs and the placement code
    bool IsCommandRunning() const { return bCommandRunning; }
    bool IsCommandJumping() const { return bCommandJumping; }
    bool IsPausing() const { return bPausing; }
    bool IsHoldingPlacementFacing() const { return bHoldPlacementFacing; }
    const FVector& GetHomeLocation() const { return HomeLocation; }
    const FVector& GetWanderDirection() const { return WanderDirection; }

    // --- probes (public for the verification runs; false without a world or for a zero direction)
    bool IsWanderDirectionValid(const FVector& Direction) const;
    bool IsCommandPathClear(const FVector& Direction) const;
    // OutTopHeight gets the obstacle's top (world Z) when it can be jumped onto.
    bool ProbeCommandJumpObstacle(const FVector& Direction, double& OutTopHeight) const;

    // --- lifecycle overrides
    // Clamps the tuning into sane ranges and sizes the wander preview box.
    void OnConstruction(const FTransform& Transform) override;
    // Takes the home, makes the disc material, deselects and starts wandering or idling.
    void BeginPlay() override;
    // Statistics, disc spin, held facing, then the command or the wander.
    void Tick(float DeltaSeconds) override;
    // Ends an auto jump and resumes the command's locomotion.
    void Landed(const FHitResult& Hit) override;
    // A load reuses a live unit instead of spawning one: at Transform with these placement fields, it is what
    // BeginPlay leaves a new one (no orders, selection or held facing, statistics and movement cleared, idle or on
    // a first wander step). Every run-time field and statistic below is reset here.
    void RestartAsPlaced(const FTransform& Transform, bool bWandering, int32 GroupId);

    // --- tuning (reflected)
    bool bWanderingEnabled = true;
    float WalkSpeed = 175.0f;
    FVector2D WanderAreaHalfExtent = FVector2D(3300.0, 2200.0);
    FVector2D WalkDurationRange = FVector2D(2.0, 4.5);
    FVector2D PauseDurationRange = FVector2D(0.45, 1.15);
    float ObstacleDetectionDistance = 180.0f;
    float CommandWalkSpeed = 220.0f;
    float CommandRunSpeed = 520.0f;
    float RunActivationDistance = 900.0f;
    float RunSlowdownDistance = 350.0f;
    float CommandAcceptanceRadius = 55.0f;
    float JumpLookAheadDistance = 240.0f;
    float CommandJumpHeight = 220.0f;
    float MaximumCommandJumpHeight = 320.0f;
    float SelectionEffectRotationSpeed = 42.0f;
    int32 PlacementGroupId = -1;

    // --- assets and components (reflected; the sequences and the disc instance are transient)
    TObjectPtr<UAnimSequence> IdleAnimation;
    TObjectPtr<UAnimSequence> WalkAnimation;
    TObjectPtr<UAnimSequence> RunAnimation;
    TObjectPtr<UAnimSequence> JumpAnimation;
    TObjectPtr<UStaticMeshComponent> SelectionDisc;
    TObjectPtr<UMaterialInterface> SelectionDiscBaseMaterial;
    TObjectPtr<UMaterialInstanceDynamic> SelectionDiscMaterial;
    TObjectPtr<UBoxComponent> WanderAreaPreview;

    // --- statistics read by the verification runs
    float WanderDistance = 0.0f;
    float MaxObservedSpeed = 0.0f;
    int32 DirectionChangeCount = 0;
    bool bWalkAnimationSeen = false;
    bool bRunAnimationSeen = false;
    // Since the last move command.
    float CommandTravelDistance = 0.0f;
    float CommandMaxSpeed = 0.0f;
    int32 CommandJumpCount = 0;
    int32 ObstacleJumpCount = 0;
    int32 ElevatedJumpCount = 0;
    float SelectionSpinDegrees = 0.0f;

protected:
    // For the model subclasses' constructors: another mesh and its four sequences, set up as the base's.
    void SetAvatarAssets(USkeletalMesh* SkeletalMesh, UAnimSequence* Idle, UAnimSequence* Walk, UAnimSequence* Run, UAnimSequence* Jump);

private:
    void ApplyMeshSetup(USkeletalMesh* SkeletalMesh);
    // What BeginPlay and RestartAsPlaced share: the home here, deselected, then idle or a first wander step.
    void StartPlacedLife();
    void ResetCommandStatistics();
    void StartWanderSegment();
    void TickWander(float DeltaSeconds);
    void TickMoveCommand(float DeltaSeconds);
    void ArriveAtDestination();
    FVector ChooseCommandSteering(const FVector& Desired) const;
    bool TryCommandJump(const FVector& Direction, double DistanceToDestination2D);
    void PlayLocomotionAnimation(UAnimSequence* Sequence, bool bLooping);
    void PlayCommandLocomotion();
    void UpdateTravelStatistics();
    double GetFootHeight() const;
    double GetHorizontalSpeed() const;
    void ReportWanderVerification();

    // --- run-time state
    FVector HomeLocation = FVector::ZeroVector;
    FVector WanderDirection = FVector(1.0, 0.0, 0.0);
    FVector LastTickLocation = FVector::ZeroVector;
    FVector CommandDestination = FVector::ZeroVector;
    FVector LastCommandLocation = FVector::ZeroVector;
    float SegmentTimeRemaining = 0.0f;
    float DirectionRecheckTime = 0.0f;
    bool bPausing = false;
    bool bUnitSelected = false;
    bool bMoveCommandActive = false;
    bool bCommandRunning = false;
    bool bCommandJumping = false;
    float JumpCooldownRemaining = 0.0f;
    bool bHoldPlacementFacing = false;
    FRotator PlacementFacingRotation = FRotator::ZeroRotator;
    bool bWanderVerifyActive = false;
    float WanderVerifyElapsed = 0.0f;
};

// Alive and not on its way out: every list of units (selection, groups, ghosts) holds references only.
inline bool IsLiveUnit(const ACorvaneWanderingAvatar* Unit)
{
    return IsValid(Unit) && !Unit->IsActorBeingDestroyed();
}
