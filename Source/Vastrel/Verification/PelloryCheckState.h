// The state of the Pellory controller's two self-checks, kept as plain members of the controller.
#pragma once

#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"
#include "Verification/CorvaneMovementRecord.h"
#include "Verification/CorvaneVerificationHarness.h"

struct FPelloryMovementCheckState
{
    bool bFinished = false;
    bool bRunStarted = false;
    bool bSecondJumpPressed = false;
    bool bWalkShotTaken = false;
    bool bRunShotTaken = false;
    bool bFlashShotTaken = false;
    float Timer = 0.0f;
    FCorvaneMovementRecord Motion;
};

struct FPelloryCameraCheckState
{
    bool bActive = false;
    uint8 Step = 0;
    float StepTimer = 0.0f;
    FRotator SavedBoomRotation = FRotator::ZeroRotator;
    float SavedCharacterYaw = 0.0f;
    FVector SavedCharacterLocation = FVector::ZeroVector;
    // Unit vector in the ground plane.
    FVector SavedCameraDirection = FVector::ZeroVector;
    // What each step found, reported after the last one.
    FCorvaneVerifyChecks Checks;
    float ArmLengths[5] = {};
};
