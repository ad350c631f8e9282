// APlayerController's view operations: the camera manager, projection, deprojection and traces under screen
// positions.
#include "Framework/PlayerController.h"

#include "Framework/PlayerCameraManager.h"
#include "World/CameraComponent.h"
#include "World/World.h"

void APlayerController::SpawnPlayerCameraManager()
{
    UWorld* World = GetWorld();
    // One manager per controller: a repeated call keeps the existing one. Without a world none is
    // spawned, so GetPlayerCameraManager can return null.
    if (!World || PlayerCameraManager) return;
    FActorSpawnParameters Parameters;
    // The owner is the manager's only link back: its GetOwningPlayerController casts GetOwner, and
    // without it the manager would report its own transform.
    Parameters.Owner = this;
    Parameters.ObjectFlags = RF_Transient;
    PlayerCameraManager = World->SpawnActor<APlayerCameraManager>(APlayerCameraManager::StaticClass(), FTransform(), Parameters);
}

APlayerCameraManager* APlayerController::GetPlayerCameraManager() const
{
    return PlayerCameraManager.Get();
}

// Computed anew on each call from the current view and viewport size, so a stored copy goes stale
// once the view moves or the viewport is resized.
FViewportProjection APlayerController::GetViewportProjection() const
{
    FVector Location;
    FRotator Rotation;
    GetPlayerViewPoint(Location, Rotation);
    // Looked up separately because GetPlayerViewPoint hands out no field of view. Both lookups use
    // the same view target, so the angle belongs to the same camera as the location.
    const UCameraComponent* Camera = FindViewCamera();
    return FViewportProjection(Location, Rotation, Camera ? Camera->FieldOfView : 90.0f, ViewportSize);
}

bool APlayerController::ProjectWorldLocationToScreen(const FVector& WorldLocation, FVector2D& OutScreenLocation, bool bPlayerViewportRelative) const
{
    return GetViewportProjection().ProjectWorldToScreen(WorldLocation, OutScreenLocation);
}

bool APlayerController::DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& OutWorldLocation, FVector& OutWorldDirection) const
{
    return GetViewportProjection().DeprojectScreenToWorld(FVector2D(ScreenX, ScreenY), OutWorldLocation, OutWorldDirection);
}

bool APlayerController::DeprojectMousePositionToWorld(FVector& OutWorldLocation, FVector& OutWorldDirection) const
{
    float MouseX = 0.0f, MouseY = 0.0f;
    // Zeroed first, so an unknown mouse position leaves zero vectors and not the caller's old
    // values.
    OutWorldLocation = OutWorldDirection = FVector::ZeroVector;
    return GetMousePosition(MouseX, MouseY) && DeprojectScreenPositionToWorld(MouseX, MouseY, OutWorldLocation, OutWorldDirection);
}

bool APlayerController::GetHitResultAtScreenPosition(const FVector2D& ScreenPosition, ECollisionChannel TraceChannel, bool bTraceComplex,
                                                     FHitResult& OutHit) const
{
    // Reset before the early return, so a missing world or failed deprojection does not leave an
    // earlier hit in OutHit.
    OutHit = FHitResult();
    FVector Origin, Direction;
    const UWorld* World = GetWorld();
    if (!World || !DeprojectScreenPositionToWorld(static_cast<float>(ScreenPosition.X), static_cast<float>(ScreenPosition.Y), Origin, Direction))
        return false;
    // The trace ends at the origin plus the scaled direction: from (0, 0, 0) along (1, 0, 0) with
    // the default distance, that is (100000, 0, 0).
    return World->LineTraceSingleByChannel(OutHit, Origin, Origin + Direction * HitResultTraceDistance, TraceChannel,
                                           FCollisionQueryParams(FName("ClickableTrace"), bTraceComplex));
}

bool APlayerController::GetHitResultUnderCursor(ECollisionChannel TraceChannel, bool bTraceComplex, FHitResult& OutHit) const
{
    float MouseX = 0.0f, MouseY = 0.0f;
    // Needed here as well, since an unknown mouse position ends the call before
    // GetHitResultAtScreenPosition can do its own reset.
    OutHit = FHitResult();
    return GetMousePosition(MouseX, MouseY) && GetHitResultAtScreenPosition(FVector2D(MouseX, MouseY), TraceChannel, bTraceComplex, OutHit);
}
