// The simple shapes: box, sphere and capsule.
#include "World/BoxComponent.h"
#include "World/CapsuleComponent.h"
#include "World/SphereComponent.h"

// Overrides the NoCollision profile set by the primitive base constructor, which runs first.
UShapeComponent::UShapeComponent()
{
    SetCollisionProfileName(FName("OverlapAllDynamic"));
}

// --- box

void UBoxComponent::SetBoxExtent(const FVector& NewExtent)
{
    BoxExtent = NewExtent;
    MarkCollisionDirty();
    MarkRenderStateDirty();
}

FBoxSphereBounds UBoxComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    // The box is symmetric about the origin and transformed as a whole, so rotation and scale both
    // shape the bounds.
    return FBoxSphereBounds(FBox(-BoxExtent, BoxExtent).TransformBy(LocalToWorld));
}

// --- sphere

void USphereComponent::SetSphereRadius(float NewRadius)
{
    SphereRadius = NewRadius;
    MarkCollisionDirty();
    MarkRenderStateDirty();
}

float USphereComponent::GetScaledSphereRadius() const
{
    // The smallest absolute axis scale is used so the sphere stays round: radius 50 at scale (2,
    // -1, 3) stays 50.
    return SphereRadius * static_cast<float>(GetComponentScale().GetAbs().GetMin());
}

FBoxSphereBounds USphereComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    // Uses the same rule as GetScaledSphereRadius, but with the transform passed in; the two
    // should change together.
    const double Radius = SphereRadius * LocalToWorld.GetScale3D().GetAbs().GetMin();
    return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector(Radius), Radius);
}

// --- capsule

void UCapsuleComponent::InitCapsuleSize(float NewRadius, float NewHalfHeight)
{
    // The half height includes the round caps, so it is raised to at least the radius, which must
    // be clamped first: (50, 20) becomes 50 and 50, a sphere.
    CapsuleRadius = FMath::Max(0.0f, NewRadius);
    CapsuleHalfHeight = FMath::Max(CapsuleRadius, NewHalfHeight);
}

void UCapsuleComponent::SetCapsuleSize(float NewRadius, float NewHalfHeight)
{
    // InitCapsuleSize only stores the clamped sizes; the notifications are added here.
    InitCapsuleSize(NewRadius, NewHalfHeight);
    MarkCollisionDirty();
    MarkRenderStateDirty();
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
    // Radius follows the smaller of X and Y, and half height follows Z alone: a 40 by 92 capsule
    // at scale (1, 2, 1.5) measures 40 by 138.
    const FVector Scale = GetComponentScale().GetAbs();
    return CapsuleRadius * static_cast<float>(FMath::Min(Scale.X, Scale.Y));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
    return CapsuleHalfHeight * static_cast<float>(FMath::Abs(GetComponentScale().Z));
}

FBoxSphereBounds UCapsuleComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    const FVector Extent(CapsuleRadius, CapsuleRadius, CapsuleHalfHeight);
    return FBoxSphereBounds(FBox(-Extent, Extent).TransformBy(LocalToWorld));
}
