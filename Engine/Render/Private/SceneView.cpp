/*
 * Chooses the viewpoint for a frame and builds its matrices. The first player controller decides,
 * else the first player start, else the view's defaults stay.
 */
#include "Render/SceneView.h"

#include "Framework/PlayerController.h"
#include "World/CameraComponent.h"
#include "World/PlayerStart.h"
#include "World/World.h"

FSceneView FSceneView::FromWorld(const UWorld& World)
{
    FSceneView View;
    const TArray<APlayerController*> Controllers = World.GetAllActorsOfClass<APlayerController>();
    if (!Controllers.IsEmpty())
    {
        Controllers[0]->GetPlayerViewPoint(View.Location, View.Rotation);
        // Without a view camera the default field of view is kept, while location and rotation
        // still come from the controller.
        if (const UCameraComponent* Camera = Controllers[0]->FindViewCamera()) View.FieldOfView = Camera->FieldOfView;
        return View;
    }
    const TArray<APlayerStart*> Starts = World.GetAllActorsOfClass<APlayerStart>();
    if (!Starts.IsEmpty())
    {
        View.Location = Starts[0]->GetActorLocation();
        View.Rotation = Starts[0]->GetActorRotation();
    }
    return View;
}

FMatrix FSceneView::GetViewMatrix() const
{
    const FQuat Orientation = Rotation.Quaternion();
    // The up vector comes from the rotation itself, so roll is kept and looking straight up or
    // down does not degenerate.
    return FMatrix::MakeLookAt(Location, Location + Orientation.GetAxisX(), Orientation.GetAxisZ());
}

FMatrix FSceneView::GetProjectionMatrix(double Aspect) const
{
    return FMatrix::MakePerspective(FieldOfView, Aspect, NearClip, FarClip);
}
