// UCharacterMovementComponent: walking and falling for a character's capsule (the updated component), on swept
// moves through the world's collision. Input comes from the owning pawn (IPawnControls) as a world-space
// vector whose length (clamped to 1) scales the acceleration.
//
// Contracts:
// - Walking: velocity stays in the floor plane; the floor is found by a downward capsule sweep reaching
//   MaxStepHeight below the capsule, walkable when its normal Z is at least WalkableFloorZ, and the capsule
//   hovers 1 cm above it (see IsValidFloor for edges). Walls are slid along; obstacles whose top is at most
//   MaxStepHeight above the capsule bottom are stepped onto; slopes steeper than walkable act as walls (walking never gains height on them).
//   Walking off a step onto a floor at most MaxStepHeight lower keeps walking; losing the floor (walking off a
//   higher ledge) starts falling.
// - Falling: gravity GetGravityZ() (-980 x GravityScale) integrated exactly for constant gravity, so a jump with
//   Z velocity v peaks v^2 / (2 g) above its start; horizontal input accelerates by AirControl x
//   MaxAcceleration without raising the horizontal speed past max(MaxWalkSpeed, the speed it had). Landing on a
//   walkable floor switches to walking and tells the pawn (NotifyLanded, ACharacter::Landed).
// - Jump (DoJump): only while walking; sets velocity Z to JumpZVelocity and starts falling. No hold-time thrust.
// - Launch: the velocity is replaced by the launch velocity at the next movement step, which starts falling.
// - Frames longer than MaxSimulationTimeStep are split into equal sub-steps (at most MaxSimulationIterations;
//   beyond that the sub-steps grow longer rather than dropping time).
// - Nothing moves in MOVE_None (DisableMovement) or while the pawn has no controller, unless
//   bRunPhysicsWithNoController is set.
#pragma once

#include "World/HitResult.h"
#include "World/PawnMovementComponent.h"

class UCapsuleComponent;

enum EMovementMode : uint8
{
    MOVE_None,
    MOVE_Walking,
    MOVE_Falling
};

class UCharacterMovementComponent : public UPawnMovementComponent
{
    VASTREL_CLASS(UCharacterMovementComponent, UPawnMovementComponent)

public:
    UCharacterMovementComponent();

    // --- movement mode
    void SetMovementMode(EMovementMode NewMode);
    EMovementMode GetMovementMode() const { return MovementMode; }
    // Stops and stays still until a movement mode is set again.
    void DisableMovement();
    // As BeginPlay leaves a new component: no velocity, acceleration, input or pending launch, walking on the floor
    // under the capsule or falling when there is none. For an actor a game reuses instead of spawning it again.
    void RestartMovement();

    // --- floor and gravity
    // Sets WalkableFloorZ from the steepest walkable slope angle, and the reverse.
    void SetWalkableFloorAngle(float Degrees);
    float GetWalkableFloorAngle() const;
    void SetWalkableFloorZ(float InWalkableFloorZ) { WalkableFloorZ = FMath::Clamp(InWalkableFloorZ, 0.0f, 1.0f); }
    float GetWalkableFloorZ() const { return WalkableFloorZ; }
    bool IsWalkable(const FHitResult& Hit) const;
    // A walkable hit, or an edge within the capsule's rim: moving towards it, when the surface beyond is
    // walkable (climbing a step); moving away, when a walkable floor lies within MaxStepHeight below the capsule
    // (walking down a step, it is carried down instead of falling). It slides off a ledge it stops on.
    bool IsValidFloor(const FHitResult& Hit) const;
    float GetGravityZ() const;
    // The floor the last walking step stood on (no blocking hit when none).
    const FHitResult& GetCurrentFloor() const { return CurrentFloor; }

    // --- state
    FVector GetCurrentAcceleration() const { return Acceleration; }
    float GetMaxSpeed() const override { return MaxWalkSpeed; }
    bool IsFalling() const override { return MovementMode == MOVE_Falling; }
    bool IsMovingOnGround() const override { return MovementMode == MOVE_Walking; }
    bool DoJump() override;
    void Launch(const FVector& LaunchVelocity) override;
    bool HasPendingLaunch() const { return bPendingLaunch; }

    // --- lifecycle overrides
    // Picks the walking mode when a floor is right under the capsule, else falling.
    void BeginPlay() override;
    void TickComponent(float DeltaSeconds) override;

    // --- tuning (reflected; defaults and their reasons are in the engine reference)
    float MaxWalkSpeed = 600.0f;
    float MinAnalogWalkSpeed = 0.0f;
    float MaxAcceleration = 2048.0f;
    float BrakingDecelerationWalking = 2048.0f;
    float BrakingDecelerationFalling = 0.0f;
    float GroundFriction = 8.0f;
    float BrakingFrictionFactor = 2.0f;
    float FallingLateralFriction = 0.0f;
    float GravityScale = 1.0f;
    float JumpZVelocity = 420.0f;
    float AirControl = 0.05f;
    float MaxStepHeight = 45.0f;
    bool bCanWalkOffLedges = true;
    bool bOrientRotationToMovement = false;
    bool bUseControllerDesiredRotation = false;
    FRotator RotationRate = FRotator(0.0, 360.0, 0.0);
    bool bRunPhysicsWithNoController = false;
    bool bAlwaysCheckFloor = true;
    float MaxSimulationTimeStep = 1.0f / 30.0f;
    int32 MaxSimulationIterations = 8;

private:
    UCapsuleComponent* GetCapsule() const;
    bool ShouldSimulate() const;
    void SimulateStep(float DeltaSeconds);
    void WalkStep(float DeltaSeconds);
    void FallStep(float DeltaSeconds);
    // Walking velocity: accelerate towards the input, or brake to rest without input.
    void CalcWalkingVelocity(float DeltaSeconds);
    void MoveAlongFloor(const FVector& Delta);
    // Tries to climb what Hit blocked: up, across, down onto a walkable floor; restores the capsule on failure.
    bool StepUp(const FVector& Delta, const FHitResult& Hit);
    // A walkable floor under the capsule's centre (at EdgeHit's location) within MaxStepHeight below its bottom.
    bool HasStepBelow(const FHitResult& EdgeHit) const;
    // Sweeps down from the capsule; true when a walkable floor lies within Reach below its bottom.
    bool FindFloor(double Reach, FHitResult& OutFloor, double& OutGap) const;
    // The same with a narrower sphere under the bottom, for a capsule whose side rests on what it cannot stand on.
    bool FindFloorUnderBottom(double Reach, FHitResult& OutFloor, double& OutGap) const;
    // Keeps the capsule hovering above the floor it found; false when there is no walkable floor in reach.
    bool SnapToFloor();
    void Land(const FHitResult& Hit);
    void UpdateRotation(float DeltaSeconds);
    // Sweeps the capsule by Delta; true when it was blocked (Hit filled).
    bool SafeMove(const FVector& Delta, FHitResult& OutHit);
    double GetCapsuleBottom() const;

    // --- state
    EMovementMode MovementMode = MOVE_Walking;
    FHitResult CurrentFloor;
    FVector Acceleration = FVector::ZeroVector;
    FVector InputVector = FVector::ZeroVector;
    FVector PendingLaunchVelocity = FVector::ZeroVector;
    bool bPendingLaunch = false;

    // --- tuning
    float WalkableFloorZ = 0.71f;
};
