// APlayerController: the user's controller. It ticks first in every frame, also while the world is paused.
// Look input (AddYawInput / AddPitchInput) accumulates and turns the control rotation in the controller's
// tick; pitch stays within -89.9..89.9 degrees.
//
// View target: what the renderer looks through (GetPlayerViewPoint). Defaults to the possessed pawn, else
// the controller itself. A blend is stored for the camera, which moves to the target over BlendTime.
#pragma once

#include "Framework/Controller.h"
#include "Framework/InputMode.h"

class AHUD;
class UCameraComponent;

enum EViewTargetBlendFunction : uint8
{
    VTBlend_Linear,
    VTBlend_Cubic,
    VTBlend_EaseIn,
    VTBlend_EaseOut,
    VTBlend_EaseInOut
};

struct FViewTargetTransitionParams
{
    float BlendTime = 0.0f;
    EViewTargetBlendFunction BlendFunction = VTBlend_Cubic;
    float BlendExp = 2.0f;
    bool bLockOutgoing = false;
};

class APlayerController : public AController
{
    VASTREL_CLASS(APlayerController, AController)

public:
    APlayerController();

    // --- look input (ignored while look input is ignored)
    virtual void AddYawInput(float Value);
    virtual void AddPitchInput(float Value);
    virtual void AddRollInput(float Value);
    const FRotator& GetPendingRotationInput() const { return RotationInput; }

    // --- view target
    void SetViewTarget(AActor* NewViewTarget, const FViewTargetTransitionParams& Params = {});
    void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0.0f, EViewTargetBlendFunction BlendFunction = VTBlend_Linear,
                                float BlendExp = 0.0f, bool bLockOutgoing = false);
    AActor* GetViewTarget() const;
    const FViewTargetTransitionParams& GetViewTargetTransition() const { return ViewTransition; }
    // The view target's active camera component, else its location with the control rotation (for the
    // possessed pawn) or its own rotation.
    void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
    UCameraComponent* FindViewCamera() const;

    // --- mouse and input mode (read by the UI and input modules)
    void SetInputMode(const FInputModeDataBase& Mode) { InputMode = Mode.GetSettings(); }
    const FInputModeSettings& GetInputMode() const { return InputMode; }
    // Releases every key held down, so no release is reported for them later. The input module routes it.
    virtual void FlushPressedKeys() {}
    bool bShowMouseCursor = false;
    bool bEnableClickEvents = false;
    bool bEnableMouseOverEvents = false;

    // --- pause
    // Pauses or resumes the world; returns true when the world exists.
    virtual bool SetPause(bool bPause);
    bool IsPaused() const;

    // --- HUD
    AHUD* GetHUD() const;
    template <typename T> T* GetHUD() const { return Cast<T>(GetHUD()); }
    void SetHUD(AHUD* HUD);

    // --- lifecycle overrides
    void OnPossess(APawn* InPawn) override;
    // Applies the pending look input to the control rotation, and the pawn follows as its flags say.
    void Tick(float DeltaSeconds) override;

    // --- tuning
    float InputYawScale = 1.0f;
    float InputPitchScale = 1.0f;
    float InputRollScale = 1.0f;

private:
    FRotator RotationInput = FRotator::ZeroRotator;
    TObjectPtr<AActor> ViewTarget;
    FViewTargetTransitionParams ViewTransition;
    FInputModeSettings InputMode;
    TObjectPtr<AHUD> MyHUD;
};
