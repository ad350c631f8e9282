/*
 * Places a socket at the end of an arm that trails behind its component, with optional smoothing
 * and a collision sweep that shortens the arm. A tick records its frame time and forces a
 * transform update, and the update hook then spends that time on the lag. The result is kept
 * relative to the component, which is what socket queries read.
 */
#include "World/SpringArmComponent.h"

#include "World/Actor.h"
#include "World/PawnControls.h"
#include "World/World.h"
#include "World/WorldCollision.h"

const FName USpringArmComponent::SocketName("SpringEndpoint");

USpringArmComponent::USpringArmComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

FTransform USpringArmComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace Space) const
{
    if (InSocketName != SocketName) return Super::GetSocketTransform(InSocketName, Space);
    const FTransform Relative(RelativeSocketRotation, RelativeSocketLocation);
    if (Space == RTS_Component) return Relative;
    const FTransform World = Relative * GetComponentTransform();
    const AActor* Owner = GetOwner();
    // With no owner, an actor-space request falls through to the world transform.
    return Space == RTS_Actor && Owner ? World.GetRelativeTransform(Owner->GetActorTransform()) : World;
}

void USpringArmComponent::TickComponent(float DeltaSeconds)
{
    PendingLagSeconds = DeltaSeconds;
    UpdateComponentToWorld();
}

void USpringArmComponent::OnUpdateTransform(ETeleportType Teleport)
{
    const float Lag = PendingLagSeconds;
    // Clearing the time lets one tick pay for one smoothing step. Transform updates outside a tick
    // then see zero and snap to the exact pose.
    PendingLagSeconds = 0.0f;
    UpdateDesiredArmLocation(Lag);
}

FRotator USpringArmComponent::GetTargetRotation() const
{
    FRotator Desired = GetComponentRotation();
    if (bUsePawnControlRotation)
        if (const IPawnControls* Controls = dynamic_cast<const IPawnControls*>(GetOwner())) Desired = Controls->GetControlRotation();
    // Axes that are not inherited keep the arm's own relative value.
    if (!bInheritPitch) Desired.Pitch = RelativeRotation.Pitch;
    if (!bInheritYaw) Desired.Yaw = RelativeRotation.Yaw;
    if (!bInheritRoll) Desired.Roll = RelativeRotation.Roll;
    // Control rotation pitch 30, yaw 90, roll 5 with roll not inherited and a relative roll of 0
    // gives 30, 90, 0.
    return Desired;
}

void USpringArmComponent::UpdateDesiredArmLocation(float LagDeltaSeconds)
{
    FRotator DesiredRotation = GetTargetRotation();
    FVector ArmOrigin = GetComponentLocation() + TargetOffset;
    // The first update has no earlier pose to blend from, so it goes straight to the target.
    const bool bLag = bHasPrevious && LagDeltaSeconds > 0.0f;
    if (bLag && bEnableCameraRotationLag)
        DesiredRotation = FMath::RInterpTo(PreviousDesiredRotation, DesiredRotation, LagDeltaSeconds, CameraRotationLagSpeed);
    if (bLag && bEnableCameraLag)
    {
        ArmOrigin = FMath::VInterpTo(PreviousArmOrigin, ArmOrigin, LagDeltaSeconds, CameraLagSpeed);
        const FVector Exact = GetComponentLocation() + TargetOffset;
        // With a limit of 100, an origin lagging 250 units behind is pulled to 100 units along the
        // same line. A limit of zero or less turns the cap off.
        if (CameraLagMaxDistance > 0.0f && FVector::Dist(ArmOrigin, Exact) > CameraLagMaxDistance)
            ArmOrigin = Exact + (ArmOrigin - Exact).GetClampedToMaxSize(CameraLagMaxDistance);
    }
    // The smoothed pose is saved before the sweep, so a blocked arm does not disturb the lag.
    PreviousDesiredRotation = DesiredRotation;
    PreviousArmOrigin = ArmOrigin;
    bHasPrevious = true;

    // With the origin at zero, no rotation, length 300 and socket offset (0, 0, 50), the end is
    // (-300, 0, 50).
    const FVector End = ArmOrigin - DesiredRotation.Vector() * TargetArmLength + DesiredRotation.RotateVector(SocketOffset);
    UnfixedCameraPosition = End;
    FVector Result = End;
    bIsCameraFixed = false;
    const UWorld* World = GetWorld();
    const IWorldCollision* Collision = World ? World->GetCollision() : nullptr;
    double HitTime = 1.0;
    if (bDoCollisionTest && TargetArmLength != 0.0f && Collision
        && Collision->SweepSphereBlocking(ArmOrigin, End, ProbeSize, ProbeChannel, GetOwner(), HitTime))
    {
        // HitTime is a fraction of the path: 0.5 puts the socket halfway between origin and end.
        Result = ArmOrigin + (End - ArmOrigin) * FMath::Clamp(HitTime, 0.0, 1.0);
        bIsCameraFixed = true;
    }

    const FTransform SocketWorld(DesiredRotation, Result);
    const FTransform Relative = SocketWorld.GetRelativeTransform(GetComponentTransform());
    RelativeSocketLocation = Relative.GetLocation();
    RelativeSocketRotation = Relative.GetRotation();
}
