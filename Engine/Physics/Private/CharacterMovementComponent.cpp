// UCharacterMovementComponent. Sections: mode and tuning, tick, walking, stepping, floor, falling, rotation,
// moves.
#include "Physics/CharacterMovementComponent.h"

#include "World/CapsuleComponent.h"
#include "World/PawnControls.h"
#include "World/World.h"

namespace
{
// The capsule hovers this far above its floor, so moves along the floor never touch it.
constexpr double FloorHover = 1.0;
// A floor gap within this distance of FloorHover is left alone, so standing still does not jitter.
constexpr double FloorHoverSlack = 0.5;
// Extra depth pushed out of a penetration, so the retried move starts clear.
constexpr double DepenetrationMargin = 0.1;
// Progress below this counts as none (a step-up that cannot move across fails).
constexpr double MinProgress = 1e-3;
// An edge touched this close to the capsule's rim is not stood on.
constexpr double EdgeRejectDistance = 0.15;
// How far past an edge contact the surface under it is probed.
constexpr double EdgeProbeOffset = 0.5;
// The floor probe under the capsule's bottom, as a share of its radius: narrow enough to clear what touches
// the capsule's side, wide enough not to slip into cracks.
constexpr double FloorProbeRadiusScale = 0.5;

FVector Horizontal(const FVector& V)
{
    return FVector(V.X, V.Y, 0.0);
}

// Horizontal Delta moved along the plane with Normal, so that it keeps its horizontal part.
FVector AlongPlane(const FVector& Delta, const FVector& Normal)
{
    if (Normal.Z < KINDA_SMALL_NUMBER) return Horizontal(Delta);
    return FVector(Delta.X, Delta.Y, -(Normal.X * Delta.X + Normal.Y * Delta.Y) / Normal.Z);
}
} // namespace

UCharacterMovementComponent::UCharacterMovementComponent() = default;

// --- mode and tuning

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMode)
{
    MovementMode = NewMode;
    if (NewMode == MOVE_Walking) Velocity.Z = 0.0;
    if (NewMode == MOVE_None) Velocity = FVector::ZeroVector;
    if (NewMode != MOVE_Walking) CurrentFloor = FHitResult();
}

void UCharacterMovementComponent::DisableMovement()
{
    SetMovementMode(MOVE_None);
}

void UCharacterMovementComponent::RestartMovement()
{
    Velocity = FVector::ZeroVector;
    Acceleration = FVector::ZeroVector;
    InputVector = FVector::ZeroVector;
    PendingLaunchVelocity = FVector::ZeroVector;
    bPendingLaunch = false;
    CurrentFloor = FHitResult();
    if (!GetCapsule()) return;
    SetMovementMode(SnapToFloor() ? MOVE_Walking : MOVE_Falling);
}

void UCharacterMovementComponent::SetWalkableFloorAngle(float Degrees)
{
    SetWalkableFloorZ(static_cast<float>(FMath::Cos(FMath::DegreesToRadians(FMath::Clamp(Degrees, 0.0f, 90.0f)))));
}

float UCharacterMovementComponent::GetWalkableFloorAngle() const
{
    return static_cast<float>(FMath::RadiansToDegrees(FMath::Acos(WalkableFloorZ)));
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
    return Hit.bBlockingHit && Hit.ImpactNormal.Z >= WalkableFloorZ - KINDA_SMALL_NUMBER;
}

float UCharacterMovementComponent::GetGravityZ() const
{
    return -980.0f * GravityScale;
}

bool UCharacterMovementComponent::IsValidFloor(const FHitResult& Hit) const
{
    if (IsWalkable(Hit)) return true;
    if (!Hit.bBlockingHit || Hit.bStartPenetrating) return false;
    // An edge under the rim of the capsule carries it while it moves onto the walkable surface beyond the
    // edge (climbing a step); standing still or moving away, it slides off.
    const FVector ToImpact = Horizontal(Hit.ImpactPoint - Hit.Location);
    const UCapsuleComponent* Capsule = GetCapsule();
    if (ToImpact.Size() > Capsule->GetScaledCapsuleRadius() - EdgeRejectDistance) return false;
    const double Toward = Horizontal(Velocity) | ToImpact;
    // Away from the edge under its own steam, not pushed back against a slope it is walking into.
    if (Toward < 0.0) return (Horizontal(Acceleration) | ToImpact) <= 0.0 && HasStepBelow(Hit);
    if (Toward == 0.0) return false;
    const FVector Probe = Hit.ImpactPoint + ToImpact.GetSafeNormal() * EdgeProbeOffset;
    FHitResult Surface;
    FCollisionQueryParams Params(FName("CharacterFloorEdge"), false, GetOwner());
    return GetWorld()->LineTraceSingleByChannel(Surface, Probe + FVector(0, 0, 2), Probe - FVector(0, 0, 2), Capsule->GetCollisionObjectType(), Params) &&
           IsWalkable(Surface);
}

bool UCharacterMovementComponent::HasStepBelow(const FHitResult& EdgeHit) const
{
    const UCapsuleComponent* Capsule = GetCapsule();
    const FVector Centre = EdgeHit.Location;
    const double Bottom = Centre.Z - Capsule->GetScaledCapsuleHalfHeight();
    FHitResult Surface;
    FCollisionQueryParams Params(FName("CharacterStepDown"), false, GetOwner());
    return GetWorld()->LineTraceSingleByChannel(Surface, Centre, FVector(Centre.X, Centre.Y, Bottom - MaxStepHeight), Capsule->GetCollisionObjectType(), Params) &&
           IsWalkable(Surface);
}

bool UCharacterMovementComponent::DoJump()
{
    if (MovementMode != MOVE_Walking) return false;
    Velocity.Z = JumpZVelocity;
    SetMovementMode(MOVE_Falling);
    return true;
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVelocity)
{
    PendingLaunchVelocity = LaunchVelocity;
    bPendingLaunch = true;
}

// --- tick

void UCharacterMovementComponent::BeginPlay()
{
    Super::BeginPlay();
    if (!GetCapsule() || MovementMode == MOVE_None) return;
    SetMovementMode(SnapToFloor() ? MOVE_Walking : MOVE_Falling);
}

void UCharacterMovementComponent::TickComponent(float DeltaSeconds)
{
    if (!GetCapsule() || MovementMode == MOVE_None || DeltaSeconds <= 0.0f) return;
    InputVector = ConsumeInputVector().GetClampedToMaxSize(1.0);
    if (!ShouldSimulate()) return;
    if (bPendingLaunch)
    {
        Velocity = PendingLaunchVelocity;
        bPendingLaunch = false;
        SetMovementMode(MOVE_Falling);
    }
    const int32 Steps = FMath::Clamp(FMath::CeilToInt(DeltaSeconds / FMath::Max(MaxSimulationTimeStep, 1e-4f) - 1e-4f), 1, FMath::Max(MaxSimulationIterations, 1));
    for (int32 Step = 0; Step < Steps && MovementMode != MOVE_None; ++Step) SimulateStep(DeltaSeconds / Steps);
    UpdateRotation(DeltaSeconds);
}

UCapsuleComponent* UCharacterMovementComponent::GetCapsule() const
{
    return Cast<UCapsuleComponent>(UpdatedComponent.Get());
}

bool UCharacterMovementComponent::ShouldSimulate() const
{
    const IPawnControls* Controls = GetPawnControls();
    return bRunPhysicsWithNoController || !Controls || Controls->IsControlled();
}

void UCharacterMovementComponent::SimulateStep(float DeltaSeconds)
{
    if (MovementMode == MOVE_Walking) WalkStep(DeltaSeconds);
    else if (MovementMode == MOVE_Falling) FallStep(DeltaSeconds);
}

// --- walking

void UCharacterMovementComponent::WalkStep(float DeltaSeconds)
{
    CalcWalkingVelocity(DeltaSeconds);
    const FVector Start = UpdatedComponent->GetComponentLocation();
    const FVector FloorNormal = IsWalkable(CurrentFloor) ? CurrentFloor.ImpactNormal : FVector::UpVector;
    MoveAlongFloor(AlongPlane(Velocity * DeltaSeconds, FloorNormal));
    if (SnapToFloor()) return;
    if (bCanWalkOffLedges)
    {
        SetMovementMode(MOVE_Falling);
        return;
    }
    UpdatedComponent->SetWorldLocation(Start, false, nullptr, ETeleportType::TeleportPhysics);
    Velocity = FVector::ZeroVector;
    SnapToFloor();
}

void UCharacterMovementComponent::CalcWalkingVelocity(float DeltaSeconds)
{
    const FVector Input = Horizontal(InputVector).GetClampedToMaxSize(1.0);
    const double InputSize = Input.Size();
    const double MaxSpeed = InputSize > 0.0 ? FMath::Max<double>(MaxWalkSpeed * InputSize, MinAnalogWalkSpeed) : 0.0;
    Acceleration = Input * MaxAcceleration;
    FVector Planar = Horizontal(Velocity);
    const double Speed = Planar.Size();
    if (InputSize > 0.0 && Speed <= MaxSpeed * (1.0 + KINDA_SMALL_NUMBER))
    {
        // Friction turns the current velocity towards the input before the acceleration adds to it.
        Planar -= (Planar - Input / InputSize * Speed) * FMath::Min(1.0, DeltaSeconds * static_cast<double>(GroundFriction));
        Planar = (Planar + Acceleration * DeltaSeconds).GetClampedToMaxSize(MaxSpeed);
    }
    else if (Speed > 0.0)
    {
        // Braking never reverses the velocity, and with input stops at the input's speed.
        const double Deceleration = BrakingDecelerationWalking + GroundFriction * BrakingFrictionFactor * Speed;
        const double NewSpeed = FMath::Max(Speed - Deceleration * DeltaSeconds, MaxSpeed);
        Planar = Planar / Speed * FMath::Max(0.0, NewSpeed);
    }
    Velocity = Planar;
}

void UCharacterMovementComponent::MoveAlongFloor(const FVector& Delta)
{
    FHitResult Hit;
    if (!SafeMove(Delta, Hit)) return;
    const FVector Remaining = Delta * (1.0 - Hit.Time);
    if (IsWalkable(Hit) && Hit.ImpactPoint.Z <= GetCapsuleBottom() + MaxStepHeight)
    {
        FHitResult RampHit;
        SafeMove(AlongPlane(Remaining, Hit.ImpactNormal), RampHit);
        return;
    }
    if (StepUp(Remaining, Hit)) return;
    // A wall, or a slope too steep to walk: slide along its horizontal normal, never up it.
    const FVector WallNormal = Horizontal(Hit.ImpactNormal).GetSafeNormal();
    if (WallNormal.IsZero()) return;
    if ((Velocity | WallNormal) < 0.0) Velocity -= WallNormal * (Velocity | WallNormal);
    const FVector Slide = Horizontal(Remaining) - WallNormal * (Horizontal(Remaining) | WallNormal);
    FHitResult SlideHit;
    SafeMove(Slide, SlideHit);
}

// --- stepping

bool UCharacterMovementComponent::StepUp(const FVector& Delta, const FHitResult& Hit)
{
    const double Bottom = GetCapsuleBottom();
    if (MaxStepHeight <= 0.0f || Hit.ImpactPoint.Z > Bottom + MaxStepHeight || Horizontal(Delta).IsNearlyZero()) return false;
    const FVector Start = UpdatedComponent->GetComponentLocation();
    auto Fail = [this, &Start]() {
        UpdatedComponent->SetWorldLocation(Start, false, nullptr, ETeleportType::TeleportPhysics);
        return false;
    };
    FHitResult StepHit;
    SafeMove(FVector(0, 0, MaxStepHeight), StepHit);
    const double Raised = UpdatedComponent->GetComponentLocation().Z - Start.Z;
    const FVector Before = UpdatedComponent->GetComponentLocation();
    SafeMove(Horizontal(Delta), StepHit);
    if (FVector::Dist2D(Before, UpdatedComponent->GetComponentLocation()) < MinProgress) return Fail();
    FHitResult Floor;
    if (!SafeMove(FVector(0, 0, -(Raised + MaxStepHeight)), Floor) || !IsValidFloor(Floor)) return Fail();
    if (Floor.ImpactPoint.Z > Bottom + MaxStepHeight) return Fail();
    CurrentFloor = Floor;
    return true;
}

// --- floor

double UCharacterMovementComponent::GetCapsuleBottom() const
{
    const UCapsuleComponent* Capsule = GetCapsule();
    return Capsule->GetComponentLocation().Z - Capsule->GetScaledCapsuleHalfHeight();
}

bool UCharacterMovementComponent::FindFloor(double Reach, FHitResult& OutFloor, double& OutGap) const
{
    const UWorld* World = GetWorld();
    const IWorldCollision* Collision = World ? World->GetCollision() : nullptr;
    const UCapsuleComponent* Capsule = GetCapsule();
    OutFloor = FHitResult();
    if (!Collision) return false;
    const FVector Location = Capsule->GetComponentLocation();
    if (!Collision->SweepComponent(Capsule, Location - FVector(0, 0, Reach), Capsule->GetComponentQuat(), OutFloor)) return false;
    OutGap = OutFloor.bStartPenetrating ? -OutFloor.PenetrationDepth : Location.Z - OutFloor.Location.Z;
    return IsValidFloor(OutFloor) || FindFloorUnderBottom(Reach, OutFloor, OutGap);
}

bool UCharacterMovementComponent::FindFloorUnderBottom(double Reach, FHitResult& OutFloor, double& OutGap) const
{
    // The capsule's side can rest on a wall or a slope too steep to stand on while its bottom stands on the
    // floor; a narrower sphere inside the bottom finds that floor, so standing there is not a fall.
    const UCapsuleComponent* Capsule = GetCapsule();
    const double Radius = Capsule->GetScaledCapsuleRadius() * FloorProbeRadiusScale;
    const FVector Start = Capsule->GetComponentLocation() - FVector(0, 0, Capsule->GetScaledCapsuleHalfHeight() - Radius);
    FHitResult Hit;
    FCollisionQueryParams Params(FName("CharacterFloorBottom"), false, GetOwner());
    if (!GetWorld()->SweepSingleByChannel(Hit, Start, Start - FVector(0, 0, Reach), FQuat::Identity, Capsule->GetCollisionObjectType(),
                                          FCollisionShape::MakeSphere(Radius), Params) ||
        Hit.bStartPenetrating || !IsWalkable(Hit))
        return false;
    OutGap = Start.Z - Hit.Location.Z;
    OutFloor = Hit;
    OutFloor.Location = Capsule->GetComponentLocation() - FVector(0, 0, OutGap);
    return true;
}

bool UCharacterMovementComponent::SnapToFloor()
{
    FHitResult Floor;
    double Gap = 0.0;
    if (!FindFloor(MaxStepHeight + FloorHover + FloorHoverSlack, Floor, Gap))
    {
        CurrentFloor = FHitResult();
        return false;
    }
    CurrentFloor = Floor;
    if (FMath::Abs(Gap - FloorHover) > FloorHoverSlack)
    {
        FHitResult Hit;
        SafeMove(FVector(0, 0, FloorHover - Gap), Hit);
    }
    return true;
}

void UCharacterMovementComponent::Land(const FHitResult& Hit)
{
    SetMovementMode(MOVE_Walking);
    CurrentFloor = Hit;
    SnapToFloor();
    if (IPawnControls* Controls = GetPawnControls()) Controls->NotifyLanded(Hit);
}

// --- falling

void UCharacterMovementComponent::FallStep(float DeltaSeconds)
{
    const FVector OldPlanar = Horizontal(Velocity);
    FVector Planar = OldPlanar;
    Acceleration = Horizontal(InputVector) * MaxAcceleration * AirControl;
    if (!Acceleration.IsNearlyZero())
    {
        Planar = (Planar + Acceleration * DeltaSeconds).GetClampedToMaxSize(FMath::Max<double>(MaxWalkSpeed, OldPlanar.Size()));
    }
    else if (const double Speed = Planar.Size(); Speed > 0.0)
    {
        const double Deceleration = BrakingDecelerationFalling + FallingLateralFriction * Speed;
        Planar *= FMath::Max(0.0, Speed - Deceleration * DeltaSeconds) / Speed;
    }
    const double OldZ = Velocity.Z;
    const double NewZ = OldZ + GetGravityZ() * DeltaSeconds;
    // The mean of the old and new velocity is exact for constant acceleration.
    const FVector Delta = (OldPlanar + Planar) * (0.5 * DeltaSeconds) + FVector(0, 0, (OldZ + NewZ) * 0.5 * DeltaSeconds);
    Velocity = FVector(Planar.X, Planar.Y, NewZ);

    FHitResult Hit;
    if (!SafeMove(Delta, Hit)) return;
    if (Delta.Z <= 0.0 && IsValidFloor(Hit))
    {
        Land(Hit);
        return;
    }
    const FVector Normal = Hit.ImpactNormal;
    if ((Velocity | Normal) < 0.0) Velocity -= Normal * (Velocity | Normal);
    const FVector Remaining = Delta * (1.0 - Hit.Time);
    FHitResult SlideHit;
    if (SafeMove(Remaining - Normal * (Remaining | Normal), SlideHit) && Velocity.Z <= 0.0 && IsValidFloor(SlideHit)) Land(SlideHit);
}

// --- rotation

void UCharacterMovementComponent::UpdateRotation(float DeltaSeconds)
{
    double TargetYaw = 0.0;
    if (bOrientRotationToMovement)
    {
        if (Horizontal(Acceleration).IsNearlyZero()) return;
        TargetYaw = Acceleration.Rotation().Yaw;
    }
    else if (bUseControllerDesiredRotation)
    {
        const IPawnControls* Controls = GetPawnControls();
        if (!Controls) return;
        TargetYaw = Controls->GetControlRotation().Yaw;
    }
    else
    {
        return;
    }
    const FRotator Current = UpdatedComponent->GetComponentRotation();
    const double MaxTurn = RotationRate.Yaw < 0.0 ? 360.0 : RotationRate.Yaw * DeltaSeconds;
    const double Turn = FMath::Clamp(FMath::FindDeltaAngleDegrees(Current.Yaw, TargetYaw), -MaxTurn, MaxTurn);
    UpdatedComponent->SetWorldRotation(FRotator(Current.Pitch, FRotator::NormalizeAxis(Current.Yaw + Turn), Current.Roll));
}

// --- moves

bool UCharacterMovementComponent::SafeMove(const FVector& Delta, FHitResult& OutHit)
{
    OutHit = FHitResult();
    if (Delta.IsNearlyZero(1e-6)) return false;
    UpdatedComponent->SetWorldLocation(UpdatedComponent->GetComponentLocation() + Delta, true, &OutHit);
    if (!OutHit.bStartPenetrating) return OutHit.bBlockingHit;
    // Already inside something: push out along its normal, then try the move once more.
    const FVector Out = OutHit.Normal * (OutHit.PenetrationDepth + DepenetrationMargin);
    UpdatedComponent->SetWorldLocation(UpdatedComponent->GetComponentLocation() + Out, false, nullptr, ETeleportType::TeleportPhysics);
    UpdatedComponent->SetWorldLocation(UpdatedComponent->GetComponentLocation() + Delta, true, &OutHit);
    return OutHit.bBlockingHit;
}
