// The traversal run: a patrol of nine waypoints across the palace hall at full speed, checking the path length,
// heights, time in the air, the far camera arm and where the feet stand at the end.
//
// Its start point and floor height belong to the palace hall; elsewhere it ends at once with a FAIL that says so.

#include "Animation/SkeletalMeshComponent.h"
#include "Core/Math/MathUtility.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvanePlayerController.h"
#include "Physics/CharacterMovementComponent.h"
#include "Verification/CorvaneVerificationHarness.h"
#include "World/SpringArmComponent.h"
#include "World/World.h"

#include <limits>

namespace
{
const char* const RunName = "TRAVERSAL_PATROL";
const char* const QuitSwitch = "CorvaneTraversalVerifyQuit";
const char* const PatrolMapName = "Demo_Voziruzadovar";
const FVector PatrolStart(85.0, 1600.0, 202.5);
// Only X and Y steer the patrol; the zero heights are not read. The straight legs from the start
// add up to about 111,850 units.
const FVector PatrolWaypoints[] = {{85.0, 6000.0, 0.0},     {85.0, 10000.0, 0.0},   {9000.0, 1600.0, 0.0},
                                   {9000.0, 10000.0, 0.0},  {-9000.0, 10000.0, 0.0}, {-9000.0, -9000.0, 0.0},
                                   {9000.0, -9000.0, 0.0},  {9000.0, 9000.0, 0.0},   {-800.0, 9000.0, 0.0}};
constexpr float PatrolSpeedPercent = 900.0f;
constexpr float PatrolArmLength = 3900.0f;
constexpr double ReachedDistanceSquared = 62500.0; // 250 cm
// For the whole route this asks for an average of roughly 2,500 units per second, which is why the
// speed is raised for the run.
constexpr float TimeoutSeconds = 45.0f;
constexpr double LowestFloorZ = 150.0;
constexpr double FarCameraFromY = 8000.0;
constexpr float VisualTopZ = 71.63f;
constexpr float QuitDelaySeconds = 1.5f;
} // namespace

void ACorvanePlayerController::TraversalVerify()
{
    EnterCharacterMode();
    if (!ControlledCharacter || !ControlledCharacter->GetCharacterMovement()) return ReportCorvaneVerifyRefusal(RunName, FString("NoCharacter"), QuitSwitch);
    const FString MapName = GetWorld()->GetMapName();
    // A substring test, so a map name with a prefix before the expected name is still accepted.
    if (!MapName.Contains(FString(PatrolMapName), ESearchCase::IgnoreCase))
    {
        return ReportCorvaneVerifyRefusal(RunName, FString::Printf("NotPalaceHall Map=%s Expected=%s", MapName, PatrolMapName), QuitSwitch);
    }

    // The reset must come before the speed is stored, because the old speed is kept in the same
    // struct.
    TraversalRun = FCorvaneTraversalRunState();
    TraversalRun.SavedMovementSpeedPercent = MovementSpeedPercent;
    SetMovementSpeedPercent(PatrolSpeedPercent);

    ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    Character->GetCharacterMovement()->StopMovementImmediately();
    // Moves without a sweep, so nothing between the old place and the start can stop the
    // character.
    Character->SetActorLocation(PatrolStart, false, nullptr, ETeleportType::TeleportPhysics);
    DesiredArmLength = PatrolArmLength;
    ArmSmoothTime = 0.24f;
    ArmMaxSpeed = 12000.0f;
    // With the collision test on, walls could pull the camera in and push the measured arm below
    // the 3500 that the result needs.
    SetBoomCollisionTest(false);
    SetBoomArmLength(PatrolArmLength);

    FCorvaneTraversalRunState& Run = TraversalRun;
    for (const FVector& Waypoint : PatrolWaypoints) Run.Waypoints.Add(Waypoint);
    // Read after the teleport, so the jump to the start doesn't count as distance walked.
    Run.LastLocation = Character->GetActorLocation();
    Run.MinCameraArm = std::numeric_limits<float>::max();
    Run.MinZ = Run.MaxZ = static_cast<float>(Run.LastLocation.Z);
    // Set last: TraversalVerifyTick does nothing until the waypoints and start values are in
    // place.
    Run.bActive = true;
}

void ACorvanePlayerController::TraversalVerifyTick(float DeltaSeconds)
{
    if (!TraversalRun.bActive || !ControlledCharacter || !ControlledCharacter->GetCharacterMovement()) return;
    FCorvaneTraversalRunState& Run = TraversalRun;
    ABrannockPlayerCharacter* Character = ControlledCharacter.Get();
    Run.Elapsed += DeltaSeconds;
    const FVector Location = Character->GetActorLocation();
    // Sums the horizontal steps between frames, so detours count and height changes don't.
    Run.Distance += static_cast<float>(FVector::Dist2D(Run.LastLocation, Location));
    Run.LastLocation = Location;
    Run.MinZ = FMath::Min(Run.MinZ, static_cast<float>(Location.Z));
    Run.MaxZ = FMath::Max(Run.MaxZ, static_cast<float>(Location.Z));
    // The first half second is left out, and after that only frames in the far part of the hall
    // are sampled.
    if (CharacterCameraBoom && Run.Elapsed >= 0.5f && Location.Y >= FarCameraFromY)
    {
        const FVector BoomStart = CharacterCameraBoom->GetComponentLocation();
        const FVector BoomEnd = CharacterCameraBoom->GetSocketLocation(USpringArmComponent::SocketName);
        // Measures from the boom's origin to its socket, which is the arm really in use and not
        // the length asked for.
        Run.MinCameraArm = FMath::Min(Run.MinCameraArm, static_cast<float>(FVector::Dist(BoomStart, BoomEnd)));
    }
    if (Character->GetCharacterMovement()->IsFalling()) Run.FallingSeconds += DeltaSeconds;
    // The flag sticks: one sample below the floor fails the run, but the patrol goes on so that
    // its line reports complete figures.
    if (Location.Z < LowestFloorZ) Run.bFailed = true;
    if (!Run.Waypoints.IsValidIndex(Run.WaypointIndex)) return EvaluateTraversalVerify(true);

    // Height is left out, so a waypoint counts as reached within 250 units on the ground plane.
    const FVector ToWaypoint(Run.Waypoints[Run.WaypointIndex].X - Location.X, Run.Waypoints[Run.WaypointIndex].Y - Location.Y, 0.0);
    if (ToWaypoint.SizeSquared() > ReachedDistanceSquared)
    {
        Character->AddMovementInput(ToWaypoint.GetSafeNormal(), 1.0f);
        // Tested only while the current waypoint is still out of reach; a frame that reaches it
        // moves on even if the time is up.
        if (Run.Elapsed >= TimeoutSeconds)
        {
            Run.bFailed = true;
            EvaluateTraversalVerify(false);
        }
        return;
    }
    ++Run.WaypointIndex;
    if (Run.WaypointIndex >= Run.Waypoints.Num()) EvaluateTraversalVerify(true);
}

void ACorvanePlayerController::EvaluateTraversalVerify(bool bAllWaypointsReached)
{
    FCorvaneTraversalRunState& Run = TraversalRun;
    // Together with the next line this lets one run be judged only once.
    if (!Run.bActive) return;
    Run.bActive = false;
    SetMovementSpeedPercent(Run.SavedMovementSpeedPercent);
    if (ControlledCharacter) ControlledCharacter->GetCharacterMovement()->StopMovementImmediately();

    const USkeletalMeshComponent* Mesh = ControlledCharacter ? ControlledCharacter->GetMesh() : nullptr;
    // Without a mesh the foot stays at this huge negative value, so the gap is far outside the
    // limit and grounding fails.
    float MeshFootZ = -std::numeric_limits<float>::max();
    if (Mesh)
    {
        const FBoxSphereBounds Bounds = Mesh->GetBounds();
        MeshFootZ = static_cast<float>(Bounds.Origin.Z - Bounds.BoxExtent.Z);
    }
    const float FootGap = MeshFootZ - VisualTopZ;
    // Counts in both directions: the lowest point of the mesh bounds may lie from 68.63 to 74.63.
    const bool bGrounded = FMath::Abs(FootGap) <= 3.0f;
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine("FLOORA_GROUNDING", bGrounded,
                                                  FString::Printf("MeshFootZ=%.2f VisualTopZ=%.2f FootGap=%.2f", MeshFootZ, VisualTopZ, FootGap)));

    const int32 WaypointCount = Run.Waypoints.Num();
    FCorvaneVerifyChecks Checks;
    Checks.Check("Reached", bAllWaypointsReached);
    Checks.Check("NoFall", !Run.bFailed);
    // The literal 9 also fails the run when somebody shortens or extends the waypoint list without
    // updating this check.
    Checks.Check("Waypoints", Run.WaypointIndex == WaypointCount && WaypointCount == 9);
    Checks.Check("Distance", Run.Distance > 50000.0f);
    Checks.Check("FallingSeconds", Run.FallingSeconds < 1.5f);
    Checks.Check("MinZ", Run.MinZ >= LowestFloorZ);
    Checks.Check("MinCameraArm", Run.MinCameraArm >= 3500.0f);
    Checks.Check("Grounding", bGrounded);
    const FString Fields = FString::Printf("Waypoints=%d/%d Distance=%.1f MinZ=%.1f MaxZ=%.1f MinCameraArm=%.1f FallingSeconds=%.2f Elapsed=%.1f",
                                           Run.WaypointIndex, WaypointCount, Run.Distance, Run.MinZ, Run.MaxZ, Run.MinCameraArm, Run.FallingSeconds,
                                           Run.Elapsed);
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine(RunName, Checks.Passed(), Fields + Checks.FailedField()));
    CaptureVerificationScreenshot(FString("TraversalPatrol"));
    // The wait leaves time for the screenshot to be written before the process may quit.
    ArmCorvaneVerifyStep(*GetWorld(), *this, QuitDelaySeconds, [] { QuitIfCorvaneSwitch(QuitSwitch); });
}
