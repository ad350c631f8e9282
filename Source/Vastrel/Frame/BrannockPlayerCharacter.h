// ABrannockPlayerCharacter: the user's third-person character: camera boom and follow camera, a face fill light
// that lights only lighting channel 1, a nameplate, and a locomotion state (Idle, Walk, Run, Jump) that picks
// and paces its single-node animation from the UBrannockAnimInstance class defaults.
//
// Speed and jump height come only through the three setters below (called by the controller and the skill
// panel); they read the movement component unchecked, since the constructor always makes it.
#pragma once

#include "Framework/Character.h"

class UCameraComponent;
class USpotLightComponent;
class USpringArmComponent;
class UTavinneNameplateWidget;
class UWidgetComponent;

enum class EBrannockMovementAnimation : uint8
{
    Idle = 0,
    Walk = 1,
    Run = 2,
    Jump = 3
};

class ABrannockPlayerCharacter : public ACharacter
{
    VASTREL_CLASS(ABrannockPlayerCharacter, ACharacter)

public:
    ABrannockPlayerCharacter();

    // --- identity
    void SetCharacterName(const FString& Name);
    // The nameplate's widget once play has created it; null before.
    UTavinneNameplateWidget* GetNameplateWidget() const;

    // --- movement skills
    // Rounds to a multiple of 10 and clamps to 100..900; walking speed x 3.9, running x 9.75 (cm/s).
    void SetMovementSpeedPercent(float Percent);
    // Rounds to 0.1 and clamps to 1..10 m; gravity and jump speed are set so the apex is that height above the
    // take-off and the air time 1.25 s, whatever the height.
    void SetJumpHeightMeters(float Meters);
    void SetRunning(bool bRun);

    // --- animation
    // A new sequence starts from its beginning; the same one takes the new looping and rate, and a looping clip
    // that is not playing (the idle the mesh starts with) starts where it stands.
    void PlayMovementAnimation(EBrannockMovementAnimation State, float Speed);
    // Pure rules of the locomotion state and the play rate, shared with the tests.
    static EBrannockMovementAnimation ChooseMovementAnimation(bool bFalling, bool bRunningHeld, float HorizontalSpeed);
    static float ComputePlayRate(EBrannockMovementAnimation State, float Speed);

    // --- lifecycle overrides
    // Shows the name and starts idling.
    void BeginPlay() override;
    // Follows the camera distance on the nameplate and the locomotion state every frame.
    void Tick(float DeltaSeconds) override;
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

    // --- components (reflected)
    TObjectPtr<USpringArmComponent> CameraBoom;
    TObjectPtr<UCameraComponent> FollowCamera;
    TObjectPtr<USpotLightComponent> FaceFillLight;
    TObjectPtr<UWidgetComponent> Nameplate;

    // --- state
    FString CharacterName = FString("Tavinne");
    EBrannockMovementAnimation MovementAnimation = EBrannockMovementAnimation::Idle;
    bool bRunning = false;
    float MovementSpeedPercent = 100.0f;
    float JumpHeightMeters = 3.0f;

private:
    void MoveForward(float Value);
    void MoveRight(float Value);
    void ApplyMaxWalkSpeed();
    void PushNameToNameplate();
};
