// APlayerController: the user's controller. It ticks first in every frame, also while the world is paused.
// Look input (AddYawInput / AddPitchInput) accumulates and turns the control rotation in the controller's
// tick; pitch stays within -89.9..89.9 degrees.
//
// View target: what the renderer looks through (GetPlayerViewPoint). Defaults to the possessed pawn, else
// the controller itself. A blend is stored for the camera, which moves to the target over BlendTime.
//
// Input stack: InputKey gets what no widget handled and sends it down the stack, the controller's own input
// component first, then pushed components, then the possessed pawn's (a higher Priority goes earlier); axes are
// sampled once a frame at the start of the controller's tick.
#pragma once

#include "Core/Math/Vector2D.h"
#include "Framework/Controller.h"
#include "Framework/InputMode.h"
#include "Physics/ViewportProjection.h"
#include "World/CollisionTypes.h"
#include "Input/InputKeyEventArgs.h"

class AHUD;
class APlayerCameraManager;
class UCameraComponent;
class UInputComponent;
class UPlayerInput;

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
    // Releases every key held down: their release bindings fire now, and the platform's release of them later
    // is dropped.
    virtual void FlushPressedKeys();
    bool bShowMouseCursor = false;
    bool bEnableClickEvents = false;
    bool bEnableMouseOverEvents = false;

    // --- input stack
    // The inherited version records the key and sends it down the stack; true when a binding fired.
    virtual bool InputKey(const FInputKeyEventArgs& Params);
    // Mouse motion: the position in viewport pixels and the move as on screen (Y down). Sends MouseX and
    // MouseY (Y up) through InputKey.
    void InputMouseMoved(const FVector2D& Position, const FVector2D& ScreenDelta);
    // One wheel event, positive away from the user: MouseWheelAxis, then MouseScrollUp or MouseScrollDown
    // pressed and released, all through InputKey.
    void InputMouseWheel(float Delta);
    // Samples every axis of the stack and calls its bindings; the controller's tick runs it first.
    void ProcessPlayerInput(float DeltaSeconds);
    // Binds the controller's own keys on InputComponent; runs once, when the controller is spawned.
    virtual void SetupInputComponent() {}
    // Pushed components live in the stack until popped or destroyed; the last pushed goes first among equals.
    void PushInputComponent(UInputComponent* Component);
    bool PopInputComponent(UInputComponent* Component);
    // Highest first; destroyed components are left out.
    TArray<UInputComponent*> BuildInputStack() const;
    bool IsInputKeyDown(const FKey& Key) const;
    bool WasInputKeyJustPressed(const FKey& Key) const;
    bool WasInputKeyJustReleased(const FKey& Key) const;
    // False until the platform reported a position.
    bool GetMousePosition(float& LocationX, float& LocationY) const;
    // The mouse movement of the last processed frame, Y up.
    void GetInputMouseDelta(float& DeltaX, float& DeltaY) const;
    UPlayerInput* GetPlayerInput() const;
    TObjectPtr<UInputComponent> InputComponent;

    // --- camera manager (spawned with the controller, owned by it)
    APlayerCameraManager* GetPlayerCameraManager() const;
    TObjectPtr<APlayerCameraManager> PlayerCameraManager;

    // --- viewport (its size is written by the game viewport; a logical 1280 x 720 until then)
    void SetViewportSize(const FIntPoint& InSize) { ViewportSize = InSize; }
    void GetViewportSize(int32& SizeX, int32& SizeY) const { SizeX = ViewportSize.X; SizeY = ViewportSize.Y; }
    // The player view point with the view camera's field of view (90 degrees without a camera).
    FViewportProjection GetViewportProjection() const;
    // False for points behind the view. Pixels are viewport pixels either way (one player, one viewport).
    bool ProjectWorldLocationToScreen(const FVector& WorldLocation, FVector2D& OutScreenLocation, bool bPlayerViewportRelative = false) const;
    bool DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& OutWorldLocation, FVector& OutWorldDirection) const;
    // False while the mouse position is unknown.
    bool DeprojectMousePositionToWorld(FVector& OutWorldLocation, FVector& OutWorldDirection) const;
    // A line trace on Channel from the view point through the pixel, HitResultTraceDistance long.
    bool GetHitResultAtScreenPosition(const FVector2D& ScreenPosition, ECollisionChannel TraceChannel, bool bTraceComplex, FHitResult& OutHit) const;
    bool GetHitResultUnderCursor(ECollisionChannel TraceChannel, bool bTraceComplex, FHitResult& OutHit) const;
    float HitResultTraceDistance = 100000.0f;

    // --- pause
    // Pauses or resumes the world; returns true when the world exists.
    virtual bool SetPause(bool bPause);
    bool IsPaused() const;

    // --- HUD
    AHUD* GetHUD() const;
    template <typename T> T* GetHUD() const { return Cast<T>(GetHUD()); }
    void SetHUD(AHUD* HUD);

    // --- lifecycle overrides
    // Creates the player input and the controller's input component, then SetupInputComponent.
    void PostInitializeComponents() override;
    // Also gives the pawn a new input component and its SetupPlayerInputComponent.
    void OnPossess(APawn* InPawn) override;
    // Destroys the pawn's input component.
    void OnUnPossess() override;
    // Applies the pending look input to the control rotation, and the pawn follows as its flags say.
    void Tick(float DeltaSeconds) override;

    // --- tuning
    float InputYawScale = 1.0f;
    float InputPitchScale = 1.0f;
    float InputRollScale = 1.0f;

private:
    void SetupPawnInput(APawn* InPawn);
    void SpawnPlayerCameraManager();

    FRotator RotationInput = FRotator::ZeroRotator;
    FIntPoint ViewportSize = FIntPoint(1280, 720);
    TObjectPtr<AActor> ViewTarget;
    FViewTargetTransitionParams ViewTransition;
    FInputModeSettings InputMode;
    TObjectPtr<AHUD> MyHUD;
    TObjectPtr<UPlayerInput> PlayerInput;
    TArray<TWeakObjectPtr<UInputComponent>> PushedInputComponents;
};
