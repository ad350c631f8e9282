// The per-run state of the character runs (movement, camera, traversal) that the player controller keeps as
// plain members. Every value starts at zero or false; a run's first step resets its own record.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Transform.h"
#include "Core/Math/Vector.h"
#include "Verification/CorvaneMovementRecord.h"

// Frames sampled in one time window of the movement run and how many of them moved the pose.
struct FCorvanePoseCount
{
    int32 Samples = 0;
    int32 Moved = 0;

    // Moved / Samples, 0 without samples.
    float Ratio() const { return Samples > 0 ? static_cast<float>(Moved) / static_cast<float>(Samples) : 0.0f; }
};

struct FCorvaneMovementRunState
{
    bool bFinished = false;
    bool bRunStarted = false;
    bool bJumpShotTaken = false;
    bool bLanding = false;
    bool bPoseSampled = false;
    float Elapsed = 0.0f;
    float RunSpeed = 0.0f;
    float JumpDuration = 0.0f;
    float Forward = 0.0f;
    float GroundRise = 0.0f;
    float JumpStartTime = 0.0f;
    FCorvaneMovementRecord Motion;
    FVector StartDirection = FVector::ZeroVector;
    FTransform PreviousLeftFoot;
    FTransform PreviousRightHand;
    FCorvanePoseCount WalkPose;
    FCorvanePoseCount RunPose;
    FCorvanePoseCount JumpPose;
};

struct FCorvaneCameraRunState
{
    bool bActive = false;
    bool bMonotonic = false;
    float Elapsed = 0.0f;
    float LastArmLength = 0.0f;
    float MaxFrameStep = 0.0f;
    int32 Samples = 0;
};

struct FCorvaneTraversalRunState
{
    bool bActive = false;
    // The character went below the floor limit, or the patrol timed out.
    bool bFailed = false;
    int32 WaypointIndex = 0;
    TArray<FVector> Waypoints;
    float Elapsed = 0.0f;
    float Distance = 0.0f;
    float FallingSeconds = 0.0f;
    float MinZ = 0.0f;
    float MaxZ = 0.0f;
    float MinCameraArm = 0.0f;
    FVector LastLocation = FVector::ZeroVector;
    float SavedMovementSpeedPercent = 0.0f;
};
