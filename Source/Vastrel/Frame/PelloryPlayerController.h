// APelloryPlayerController: the Pellory character mode, which only content selects. It takes over a level
// character named like "ThirdPersonCharacter" and drives its camera boom (orbit with the right button, 500 cm
// wheel steps, middle-click presets, an exponential ease of the arm), walk and run speeds, one flash jump per
// air time with a growing burst, and its locomotion clip.
#pragma once

#include "Framework/PlayerController.h"
#include "Frame/PelloryCharacter.h"
#include "Verification/PelloryCheckState.h"
#include "World/TimerManager.h"

class ACharacter;
class UAnimSequence;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UPointLightComponent;
class USkeletalMesh;
class USpringArmComponent;
class UStaticMesh;
class UStaticMeshComponent;

class APelloryPlayerController : public APlayerController
{
    VASTREL_CLASS(APelloryPlayerController, APlayerController)

public:
    APelloryPlayerController();

    // --- character mode
    // Finds, binds and possesses the character; null (nothing changes) when the level has none.
    ACharacter* EnterCharacterMode();
    ACharacter* FindThirdPersonCharacter() const;
    void BindControlledCharacter(ACharacter* Character);

    // --- input handlers
    void OnSprintPressed();
    void OnSprintReleased();
    void OnMouseWheelUp();
    void OnMouseWheelDown();
    void OnCameraResetKey();
    void OnMiddleMousePressed();
    void ResolveMiddleClick();
    void OnRightMousePressed();
    void OnRightMouseReleased();
    void OnJumpPressed();

    // --- per-frame steps
    void SpawnFlashJumpBurst(const FVector& Direction);
    void UpdateFlashJumpAirPhase(float DeltaSeconds);
    void UpdateFlashJumpBurst(float DeltaSeconds);
    void UpdateCharacterAnimation();

    // --- verification runs (filled by the verification subsystem)
    void StartPelloryVerify();
    void StartPelloryCameraVerify();
    void UpdatePelloryVerify(float DeltaSeconds);
    void UpdatePelloryCameraVerify(float DeltaSeconds);
    void TakeVerifyScreenshot(const FString& Name);
    void RunPelloryCameraStep(uint8 Step);
    void EvaluatePelloryVerify();

    // --- lifecycle overrides
    // Enters the mode on the next tick only when "Pellory.StartInCharacterMode" is true or a Pellory run is asked.
    void BeginPlay() override;
    // Eases the arm, then the camera run, the air phase, the burst, the movement run and the clip.
    void Tick(float DeltaSeconds) override;
    // Raw axis values turn the boom, only while the right button is held.
    void AddPitchInput(float Value) override;
    void AddYawInput(float Value) override;
    void SetupInputComponent() override;

    // --- reflected members
    TObjectPtr<USkeletalMesh> PelloryMesh;
    TObjectPtr<UAnimSequence> WalkAnimation;
    TObjectPtr<UAnimSequence> RunAnimation;
    TObjectPtr<UAnimSequence> JumpAnimation;
    TObjectPtr<UStaticMesh> FlashBurstMesh;
    TObjectPtr<UMaterialInterface> FlashBurstBaseMaterial;
    TObjectPtr<UMaterialInstanceDynamic> FlashBurstMaterial;
    TArray<TObjectPtr<UStaticMeshComponent>> FlashBurstComponents;
    TObjectPtr<UPointLightComponent> FlashBurstLight;
    TObjectPtr<ACharacter> ControlledThirdPersonCharacter;
    TObjectPtr<USpringArmComponent> CharacterCameraBoom;

    // --- state
    EPelloryAnimationState AnimationState = EPelloryAnimationState::None;
    bool bSprinting = false;
    bool bOrbitingCamera = false;
    float DesiredArmLength = 300.0f;
    FRotator CameraOrbitRotation = FRotator::ZeroRotator;
    int32 MiddleClickCount = 0;
    FTimerHandle MiddleClickTimerHandle;
    int32 FlashJumpChargesUsed = 0;
    bool bFlashJumpActive = false;
    float FlashJumpElapsed = 0.0f;
    FVector FlashJumpRestoreVelocity = FVector::ZeroVector;
    FVector FlashJumpLaunchVelocity = FVector::ZeroVector;
    TArray<FVector> FlashBurstVelocities;
    TArray<float> FlashBurstAges;
    TArray<float> FlashBurstLifetimes;
    float FlashBurstLightAge = 0.0f;
    // The movement run's record of the flash jump.
    bool bPelloryVerifyRecording = false;
    bool bSawFlashJump = false;
    float PelloryVerifyFlashSpeed = 0.0f;
    FPelloryMovementCheckState PelloryVerifyRun;
    FPelloryCameraCheckState PelloryCameraRun;

private:
    // True when a character is bound and is the current pawn.
    bool HasPossessedCharacter() const;
    void SetArmLength(float Length);
    void ResetFlashJumpState();
    void PlayClip(EPelloryAnimationState State, UAnimSequence* Clip, bool bLooping);
};
