// The scale tool's self-check on a picture frame, which the frame maker run calls on the frame it reloaded.
#include "Creation/CorvaneCreationModeComponent.h"
#include "Creation/CorvaneRuntimeTransformGizmo.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

#include <cmath>

namespace
{
// The 1.24 thresholds in VerifyScaleTool sit just under this factor, so the two must change
// together.
constexpr double GrowFactor = 1.25;

// A quaternion and its negation describe the same rotation, so B is tried with both signs.
bool SameRotation(const FQuat& A, const FQuat& B, double Tolerance)
{
    return A.Equals(B, Tolerance) || A.Equals(B * -1.0, Tolerance);
}

struct FFaceSize
{
    double Width = 0.0;
    double Height = 0.0;
};

// The frame's face measured through its transform: its mesh's extent along X (width) and Z (height).
FFaceSize MeasureFace(const AActor& Actor, const FVector& Extent)
{
    // The two points mirror each other about the local origin, so an X extent of 50 at scale 2
    // measures 200. The actor's position cancels out.
    return {UCorvaneCreationModeComponent::MeasureTransformedDistance(&Actor, FVector(Extent.X, 0.0, 0.0), FVector(-Extent.X, 0.0, 0.0)),
            UCorvaneCreationModeComponent::MeasureTransformedDistance(&Actor, FVector(0.0, 0.0, Extent.Z), FVector(0.0, 0.0, -Extent.Z))};
}
} // namespace

double UCorvaneCreationModeComponent::MeasureTransformedDistance(const AActor* Actor, const FVector& LocalA, const FVector& LocalB)
{
    // Without an actor or a root the identity transform applies, and the result is the plain local
    // distance.
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    const FTransform Transform = Root ? Root->GetComponentTransform() : FTransform::Identity;
    return FVector::Dist(Transform.TransformPosition(LocalA), Transform.TransformPosition(LocalB));
}

bool UCorvaneCreationModeComponent::VerifyScaleTool(AActor* Actor)
{
    const UStaticMeshComponent* MeshComponent = IsValid(Actor) ? FindPrimaryMeshComponent(Actor) : nullptr;
    const UStaticMesh* Mesh = MeshComponent ? MeshComponent->GetStaticMesh() : nullptr;
    if (!Mesh || !IsPictureFrameActor(Actor)) return false;

    // Selection, tool and transform are saved here because the check changes all three on the live
    // actor.
    AActor* PreviousSelection = GetSelectedActor();
    const ECorvaneCreationTool PreviousTool = CurrentTool;
    const FTransform Start = Actor->GetActorTransform();
    const FVector Scale = Start.GetScale3D();
    const FVector Extent = Mesh->GetBounds().BoxExtent;

    SetSelectedActor(Actor);
    SetCreationTool(ECorvaneCreationTool::Scale);
    const bool bAligned = TransformGizmo && SameRotation(TransformGizmo->GetActorQuat(), Actor->GetActorQuat(), 0.001);

    const FFaceSize Before = MeasureFace(*Actor, Extent);
    Actor->SetActorScale3D(FVector(Scale.X * GrowFactor, Scale.Y, Scale.Z));
    UpdateGizmoPlacement();
    const FFaceSize Wider = MeasureFace(*Actor, Extent);
    // Starts again from the saved scale, so X is back to its old value and only the height should
    // differ from Before.
    Actor->SetActorScale3D(FVector(Scale.X, Scale.Y, Scale.Z * GrowFactor));
    UpdateGizmoPlacement();
    const FFaceSize Taller = MeasureFace(*Actor, Extent);
    // A face 100 wide must measure more than 124 after growing to 125, while its height may drift
    // by at most 0.05.
    const bool bWidthScales = Wider.Width > 1.24 * Before.Width && std::abs(Wider.Height - Before.Height) <= 0.05;
    const bool bHeightScales = Taller.Height > 1.24 * Before.Height && std::abs(Taller.Width - Before.Width) <= 0.05;
    // A dot product of 0.999 allows about 2.5 degrees of tilt. This has to be read before the
    // start transform is put back.
    const bool bAxesKept = FVector::DotProduct(Actor->GetActorForwardVector(), Start.GetRotation().GetAxisX()) >= 0.999 &&
                           FVector::DotProduct(Actor->GetActorUpVector(), Start.GetRotation().GetAxisZ()) >= 0.999;

    Actor->SetActorTransform(Start, false, nullptr, ETeleportType::TeleportPhysics);
    SetCreationTool(PreviousTool);
    SetSelectedActor(PreviousSelection);
    return bAligned && bWidthScales && bHeightScales && bAxesKept;
}
