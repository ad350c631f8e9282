// USpringArmComponent: holds its children (a camera) at the end of an arm that points backwards from the
// component, pulled in when something blocks it. The arm end is the socket "SpringEndpoint".
//
// Placement each update: rotation = the pawn's control rotation (bUsePawnControlRotation) or the
// component's world rotation, with non-inherited axes taken from the relative rotation; optional rotation
// and location lag; origin = location + TargetOffset; end = origin - forward * TargetArmLength +
// rotation(SocketOffset). With bDoCollisionTest and a collision world, a ProbeSize sphere swept from the
// origin to the end on ProbeChannel (ignoring the owner) stops the end where it hits.
#pragma once

#include "World/CollisionTypes.h"
#include "World/SceneComponent.h"

class USpringArmComponent : public USceneComponent
{
    VASTREL_CLASS(USpringArmComponent, USceneComponent)

public:
    USpringArmComponent();
    static const FName SocketName;

    // --- arm
    // Where the arm end is, in world space, after the last update.
    FVector GetUnfixedCameraPosition() const { return UnfixedCameraPosition; }
    bool IsCollisionFixApplied() const { return bIsCameraFixed; }

    // --- lifecycle overrides
    bool DoesSocketExist(FName InSocketName) const override { return InSocketName == SocketName; }
    FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace Space = RTS_World) const override;
    // Moves the arm end with lag, then carries the children along.
    void TickComponent(float DeltaSeconds) override;

    // --- settings (reflected)
    float TargetArmLength = 300.0f;
    FVector SocketOffset = FVector::ZeroVector;
    FVector TargetOffset = FVector::ZeroVector;
    bool bDoCollisionTest = true;
    float ProbeSize = 12.0f;
    ECollisionChannel ProbeChannel = ECC_Camera;
    bool bUsePawnControlRotation = false;
    bool bInheritPitch = true;
    bool bInheritYaw = true;
    bool bInheritRoll = true;
    bool bEnableCameraLag = false;
    bool bEnableCameraRotationLag = false;
    float CameraLagSpeed = 10.0f;
    float CameraRotationLagSpeed = 10.0f;
    // 0: no limit.
    float CameraLagMaxDistance = 0.0f;

protected:
    // Places the arm end without lag whenever the component moves.
    void OnUpdateTransform(ETeleportType Teleport) override;

private:
    FRotator GetTargetRotation() const;
    void UpdateDesiredArmLocation(float LagDeltaSeconds);

    FVector RelativeSocketLocation = FVector::ZeroVector;
    FQuat RelativeSocketRotation = FQuat::Identity;
    FVector PreviousArmOrigin = FVector::ZeroVector;
    FRotator PreviousDesiredRotation = FRotator::ZeroRotator;
    FVector UnfixedCameraPosition = FVector::ZeroVector;
    bool bIsCameraFixed = false;
    bool bHasPrevious = false;
    float PendingLagSeconds = 0.0f;
};
