// What a movement check records while it walks, runs and jumps a character: where it started, the fastest
// horizontal speed, whether it ever fell, and from the jump's take-off the height reached and the fastest climb.
// Shared by the character runs of both controllers.
#pragma once

#include "Core/Math/MathUtility.h"
#include "Core/Math/Vector.h"

struct FCorvaneMovementRecord
{
    FVector StartLocation = FVector::ZeroVector;
    float MaxSpeed = 0.0f;
    bool bSawFalling = false;
    bool bJumpStarted = false;
    // The start's height until the jump takes off.
    float JumpStartZ = 0.0f;
    float JumpHeight = 0.0f;
    float MaxVerticalSpeed = 0.0f;

    void Begin(const FVector& Location)
    {
        *this = FCorvaneMovementRecord();
        StartLocation = Location;
        JumpStartZ = static_cast<float>(Location.Z);
    }

    void StartJump(double Z)
    {
        bJumpStarted = true;
        JumpStartZ = static_cast<float>(Z);
    }

    // One frame of the character.
    void Sample(const FVector& Location, float HorizontalSpeed, bool bFalling, float VerticalSpeed)
    {
        MaxSpeed = FMath::Max(MaxSpeed, HorizontalSpeed);
        bSawFalling = bSawFalling || bFalling;
        if (!bJumpStarted) return;
        JumpHeight = FMath::Max(JumpHeight, static_cast<float>(Location.Z - JumpStartZ));
        MaxVerticalSpeed = FMath::Max(MaxVerticalSpeed, VerticalSpeed);
    }
};
