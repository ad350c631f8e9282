/*
 * Derives a mesh's bind-pose data and answers lookups of materials and sockets.
 * CalculateInvRefMatrices must run before MarkGeometryChanged, which sizes the bone boxes by the
 * inverse matrices and uses them to move vertices into bone space.
 */
#include "Animation/SkeletalMesh.h"

#include "World/MaterialInterface.h"

const FReferenceSkeleton& USkeletalMesh::GetRefSkeleton() const
{
    // A shared empty skeleton lets a mesh without one still return a valid reference.
    static const FReferenceSkeleton Empty;
    return Skeleton ? Skeleton->GetReferenceSkeleton() : Empty;
}

void USkeletalMesh::CalculateInvRefMatrices()
{
    const TArray<FTransform> ComponentSpace = GetRefSkeleton().ComputeComponentSpaceRefPose();
    RefBasesInvMatrix.SetNum(ComponentSpace.Num());
    for (int32 Index = 0; Index < ComponentSpace.Num(); ++Index) RefBasesInvMatrix[Index] = ComponentSpace[Index].ToMatrixWithScale().Inverse();
}

void USkeletalMesh::MarkGeometryChanged()
{
    FBox Box;
    BoneInfluenceBoxes.Init(FBox(), RefBasesInvMatrix.Num());
    for (const FSkeletalMeshVertex& Vertex : Vertices)
    {
        Box += Vertex.Position;
        for (int32 Slot = 0; Slot < MAX_BONE_INFLUENCES; ++Slot)
        {
            const int32 Bone = Vertex.InfluenceBones[Slot];
            // A slot with no weight must not stretch its bone's box. A vertex is added to the box
            // of each bone that moves it, so the boxes can later follow the bones in any pose.
            if (Vertex.InfluenceWeights[Slot] > 0.0f && BoneInfluenceBoxes.IsValidIndex(Bone))
                BoneInfluenceBoxes[Bone] += RefBasesInvMatrix[Bone].TransformPosition(Vertex.Position);
        }
    }
    Bounds = FBoxSphereBounds(Box);
}

UMaterialInterface* USkeletalMesh::GetMaterial(int32 MaterialIndex) const
{
    return Materials.IsValidIndex(MaterialIndex) ? Materials[MaterialIndex].MaterialInterface.Get() : nullptr;
}

int32 USkeletalMesh::GetMaterialIndex(FName SlotName) const
{
    return Materials.IndexOfByPredicate([SlotName](const FSkeletalMaterial& Material) { return Material.MaterialSlotName == SlotName; });
}

const FSkeletalMeshSocket* USkeletalMesh::FindSocket(FName SocketName) const
{
    if (SocketName.IsNone()) return nullptr;
    return Sockets.FindByPredicate([SocketName](const FSkeletalMeshSocket& Socket) { return Socket.SocketName == SocketName; });
}
