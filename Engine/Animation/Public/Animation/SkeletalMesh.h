// USkeletalMesh: a skinned triangle mesh bound to a USkeleton. Vertices are in component space at the bind pose;
// each carries up to four bone influences whose weights sum to 1. The renderer skins with
// RefBasesInvMatrix[Bone] * (the bone's posed component-space matrix).
#pragma once

#include "Animation/Skeleton.h"
#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "Object/Object.h"

class UMaterialInterface;

inline constexpr int32 MAX_BONE_INFLUENCES = 4;

struct FSkeletalMeshVertex
{
    FVector Position = FVector::ZeroVector;
    FVector Normal = FVector::UpVector;
    // Tangent direction; W of the bitangent sign (+1 or -1).
    FVector4 Tangent = FVector4(1, 0, 0, 1);
    FVector2D UV0 = FVector2D(0, 0);
    // Indices into the mesh's reference skeleton; unused slots have weight 0.
    uint16 InfluenceBones[MAX_BONE_INFLUENCES] = {0, 0, 0, 0};
    float InfluenceWeights[MAX_BONE_INFLUENCES] = {1.0f, 0.0f, 0.0f, 0.0f};
};

// A run of the index buffer drawn with one material slot.
struct FSkelMeshSection
{
    int32 MaterialIndex = 0;
    int32 FirstIndex = 0;
    int32 NumTriangles = 0;
};

struct FSkeletalMaterial
{
    FName MaterialSlotName;
    TObjectPtr<UMaterialInterface> MaterialInterface;
};

// A named point fixed to a bone.
struct FSkeletalMeshSocket
{
    FName SocketName;
    FName BoneName;
    FTransform RelativeTransform;
};

class USkeletalMesh : public UObject
{
    VASTREL_CLASS(USkeletalMesh, UObject)

public:
    USkeletalMesh() = default;

    // --- skeleton
    USkeleton* GetSkeleton() const { return Skeleton.Get(); }
    void SetSkeleton(USkeleton* InSkeleton) { Skeleton = InSkeleton; }
    // The skeleton's hierarchy; empty without a skeleton.
    const FReferenceSkeleton& GetRefSkeleton() const;
    // Inverse component-space bind matrices, one per bone of the reference skeleton.
    TArray<FMatrix> RefBasesInvMatrix;
    // Fills RefBasesInvMatrix from the reference pose, for meshes whose bind pose is the reference pose.
    void CalculateInvRefMatrices();

    // --- geometry (level of detail 0)
    TArray<FSkeletalMeshVertex> Vertices;
    TArray<uint32> Indices;
    TArray<FSkelMeshSection> Sections;
    int32 GetNumTriangles() const { return Indices.Num() / 3; }
    // Recomputes the bind-pose bounds and each bone's influence box; call after filling vertices and the
    // inverse bind matrices.
    void MarkGeometryChanged();
    // Bind-pose bounds in mesh space.
    const FBoxSphereBounds& GetBounds() const { return Bounds; }
    // The box, in the bone's bind space, of every vertex the bone influences; invalid for bones that move none.
    const TArray<FBox>& GetBoneInfluenceBoxes() const { return BoneInfluenceBoxes; }

    // --- materials
    TArray<FSkeletalMaterial> Materials;
    const TArray<FSkeletalMaterial>& GetMaterials() const { return Materials; }
    // Null for an index out of range or a slot without material.
    UMaterialInterface* GetMaterial(int32 MaterialIndex) const;
    // INDEX_NONE when no slot has that name.
    int32 GetMaterialIndex(FName SlotName) const;

    // --- sockets
    TArray<FSkeletalMeshSocket> Sockets;
    const FSkeletalMeshSocket* FindSocket(FName SocketName) const;

private:
    TObjectPtr<USkeleton> Skeleton;
    FBoxSphereBounds Bounds;
    TArray<FBox> BoneInfluenceBoxes;
};
