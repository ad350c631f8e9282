// Mesh components: the mesh base, static meshes and instanced static meshes.
#include "World/InstancedStaticMeshComponent.h"
#include "World/MaterialInterface.h"
#include "World/StaticMesh.h"
#include "World/Actor.h"

// --- mesh base

UMeshComponent::UMeshComponent() = default;

// Null entries are kept, so a position in the result equals the material index.
TArray<UMaterialInterface*> UMeshComponent::GetMaterials() const
{
    TArray<UMaterialInterface*> Materials;
    for (int32 Index = 0; Index < GetNumMaterials(); ++Index) Materials.Add(GetMaterial(Index));
    return Materials;
}

// On a static mesh component, GetMaterial then falls back to the materials of the mesh itself.
void UMeshComponent::EmptyOverrideMaterials()
{
    OverrideMaterials.Empty();
    MarkRenderStateDirty();
}

// --- static mesh

UStaticMeshComponent::UStaticMeshComponent()
{
    SetCollisionProfileName(FName("BlockAllDynamic"));
}

// Returns true only when the mesh really changes. Setting the same mesh again leaves render and
// collision state alone, while null is allowed and removes the mesh.
bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    if (StaticMesh.Get() == NewMesh) return false;
    StaticMesh = NewMesh;
    MarkRenderStateDirty();
    MarkCollisionDirty();
    return true;
}

UStaticMesh* UStaticMeshComponent::GetStaticMesh() const
{
    return StaticMesh.Get();
}

int32 UStaticMeshComponent::GetNumMaterials() const
{
    const UStaticMesh* Mesh = GetStaticMesh();
    // Overrides may outnumber the mesh's slots: three overrides on a mesh with two slots give 3.
    // Without a mesh the overrides alone count.
    return FMath::Max(OverrideMaterials.Num(), Mesh ? Mesh->StaticMaterials.Num() : 0);
}

UMaterialInterface* UStaticMeshComponent::GetMaterial(int32 ElementIndex) const
{
    // An empty override slot does not hide the mesh's material, because a null result here moves
    // on to the mesh.
    if (UMaterialInterface* Override = Super::GetMaterial(ElementIndex)) return Override;
    const UStaticMesh* Mesh = GetStaticMesh();
    return Mesh ? Mesh->GetMaterial(ElementIndex) : nullptr;
}

bool UStaticMeshComponent::DoesSocketExist(FName SocketName) const
{
    const UStaticMesh* Mesh = GetStaticMesh();
    return Mesh && Mesh->FindSocket(SocketName);
}

// A socket on the mesh is answered here, and an unknown name or a missing mesh goes to the base
// class.
FTransform UStaticMeshComponent::GetSocketTransform(FName SocketName, ERelativeTransformSpace Space) const
{
    const UStaticMesh* Mesh = GetStaticMesh();
    const FStaticMeshSocket* Socket = Mesh ? Mesh->FindSocket(SocketName) : nullptr;
    if (!Socket) return Super::GetSocketTransform(SocketName, Space);
    if (Space == RTS_Component) return Socket->RelativeTransform;
    // The socket transform stands on the left because it applies first, followed by the
    // component's placement in the world.
    const FTransform World = Socket->RelativeTransform * GetComponentTransform();
    const AActor* Owner = GetOwner();
    return Space == RTS_Actor && Owner ? World.GetRelativeTransform(Owner->GetActorTransform()) : World;
}

FBoxSphereBounds UStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    const UStaticMesh* Mesh = GetStaticMesh();
    // A mesh with no valid box has nothing to transform, so the base class supplies the bounds.
    if (!Mesh || !Mesh->GetBoundingBox().IsValid()) return Super::CalcBounds(LocalToWorld);
    return FBoxSphereBounds(Mesh->GetBoundingBox().TransformBy(LocalToWorld));
}

// --- instances

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform, bool bWorldSpace)
{
    // Instances are stored relative to the component, so they follow when it moves. With an
    // unrotated, unscaled component at (100, 0, 0), a world position of (150, 0, 0) is stored as
    // (50, 0, 0).
    const int32 Index = PerInstanceTransforms.Add(bWorldSpace ? InstanceTransform.GetRelativeTransform(GetComponentTransform()) : InstanceTransform);
    MarkRenderStateDirty();
    MarkCollisionDirty();
    return Index;
}

bool UInstancedStaticMeshComponent::UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewTransform, bool bWorldSpace)
{
    if (!PerInstanceTransforms.IsValidIndex(InstanceIndex)) return false;
    PerInstanceTransforms[InstanceIndex] = bWorldSpace ? NewTransform.GetRelativeTransform(GetComponentTransform()) : NewTransform;
    MarkRenderStateDirty();
    MarkCollisionDirty();
    return true;
}

// Later instances move down by one: after removing index 3, the former index 4 is 3. Indices held
// by callers must be adjusted.
bool UInstancedStaticMeshComponent::RemoveInstance(int32 InstanceIndex)
{
    if (!PerInstanceTransforms.IsValidIndex(InstanceIndex)) return false;
    PerInstanceTransforms.RemoveAt(InstanceIndex);
    MarkRenderStateDirty();
    MarkCollisionDirty();
    return true;
}

void UInstancedStaticMeshComponent::ClearInstances()
{
    PerInstanceTransforms.Empty();
    MarkRenderStateDirty();
    MarkCollisionDirty();
}

// OutTransform is left untouched when the index is invalid, so check the result before reading it.
bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex, FTransform& OutTransform, bool bWorldSpace) const
{
    if (!PerInstanceTransforms.IsValidIndex(InstanceIndex)) return false;
    OutTransform = bWorldSpace ? PerInstanceTransforms[InstanceIndex] * GetComponentTransform() : PerInstanceTransforms[InstanceIndex];
    return true;
}

FBoxSphereBounds UInstancedStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    const UStaticMesh* Mesh = GetStaticMesh();
    FBox Box;
    // The mesh box is transformed once per instance and the results are merged, which makes the
    // cost grow with the instance count.
    if (Mesh && Mesh->GetBoundingBox().IsValid())
        for (const FTransform& Instance : PerInstanceTransforms) Box += Mesh->GetBoundingBox().TransformBy(Instance * LocalToWorld);
    // With no instances or no usable mesh, the bounds shrink to a point at the component's
    // location.
    return Box.IsValid() ? FBoxSphereBounds(Box) : FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
}
