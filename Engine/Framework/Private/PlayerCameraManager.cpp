/*
 * Answers camera queries by asking the owning player controller on each call, so this actor stores
 * no view state of its own. Location and rotation both come from one view point query, and the
 * field of view comes from the controller's view camera.
 */
#include "Framework/PlayerCameraManager.h"

#include "Framework/PlayerController.h"
#include "World/CameraComponent.h"

APlayerController* APlayerCameraManager::GetOwningPlayerController() const
{
    // Null when the owner is not a player controller; both callers test for that.
    return Cast<APlayerController>(GetOwner());
}

void APlayerCameraManager::GetCameraViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    if (const APlayerController* Controller = GetOwningPlayerController())
    {
        Controller->GetPlayerViewPoint(OutLocation, OutRotation);
        return;
    }
    OutLocation = GetActorLocation();
    OutRotation = GetActorRotation();
}

FVector APlayerCameraManager::GetCameraLocation() const
{
    FVector Location;
    FRotator Rotation;
    GetCameraViewPoint(Location, Rotation);
    return Location;
}

FRotator APlayerCameraManager::GetCameraRotation() const
{
    FVector Location;
    FRotator Rotation;
    GetCameraViewPoint(Location, Rotation);
    return Rotation;
}

float APlayerCameraManager::GetFOVAngle() const
{
    const APlayerController* Controller = GetOwningPlayerController();
    const UCameraComponent* Camera = Controller ? Controller->FindViewCamera() : nullptr;
    // 90 covers a missing controller as well as a view target without an active camera.
    // GetViewportProjection uses the same fallback, so change both together.
    return Camera ? Camera->FieldOfView : 90.0f;
}
