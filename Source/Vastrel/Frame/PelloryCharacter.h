// APelloryCharacter: the character of the Pellory character mode, which only content selects: its own camera,
// input axes, sprint (Shift) and clip selection. The first walk frame at rate 0 stands in for an idle pose.
#pragma once

#include "Framework/Character.h"

class UAnimSequence;
class UCameraComponent;
class USpringArmComponent;

enum class EPelloryAnimationState : uint8
{
    None = 0,
    Walk = 1,
    Run = 2,
    Jump = 3
};

class APelloryCharacter : public ACharacter
{
    VASTREL_CLASS(APelloryCharacter, ACharacter)

public:
    APelloryCharacter();

    // --- animation
    // Nothing when State is the current one; the state changes only when its clip exists.
    void PlayAnimationState(EPelloryAnimationState State);

    // --- input
    void MoveForward(float Value);
    void MoveRight(float Value);
    void StartSprint();
    void StopSprint();

    // --- lifecycle overrides
    // Starts on the first walk frame, frozen.
    void BeginPlay() override;
    // Picks the clip and its rate from the movement every frame.
    void Tick(float DeltaSeconds) override;
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

    // --- components and clips (reflected)
    TObjectPtr<USpringArmComponent> CameraBoom;
    TObjectPtr<UCameraComponent> FollowCamera;
    TObjectPtr<UAnimSequence> WalkAnimation;
    TObjectPtr<UAnimSequence> RunAnimation;
    TObjectPtr<UAnimSequence> JumpAnimation;

    // --- state
    EPelloryAnimationState AnimationState = EPelloryAnimationState::None;
    bool bSprinting = false;
};
