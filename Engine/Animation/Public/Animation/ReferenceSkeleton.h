// FReferenceSkeleton: bone names, the hierarchy and the reference (bind) pose. Bones are ordered parents first,
// so one pass from index 0 builds component-space transforms.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "Core/Name.h"

struct FMeshBoneInfo
{
    FName Name;
    // INDEX_NONE for a root bone.
    int32 ParentIndex = INDEX_NONE;
};

class FReferenceSkeleton
{
public:
    // --- building
    // Misuse when the parent does not come before the new bone.
    int32 AddBone(FName Name, int32 ParentIndex, const FTransform& LocalRefPose);
    void Empty();

    // --- queries
    int32 GetNum() const { return Bones.Num(); }
    // INDEX_NONE when no bone has that name (names compare case-insensitively, as every FName does).
    int32 FindBoneIndex(FName Name) const;
    FName GetBoneName(int32 BoneIndex) const { return Bones[BoneIndex].Name; }
    int32 GetParentIndex(int32 BoneIndex) const { return Bones[BoneIndex].ParentIndex; }
    const TArray<FMeshBoneInfo>& GetBoneInfo() const { return Bones; }
    // Local (parent-relative) reference transforms, one per bone.
    const TArray<FTransform>& GetRefBonePose() const { return RefBonePose; }
    // Reference transforms in component space.
    TArray<FTransform> ComputeComponentSpaceRefPose() const;
    // Changes with every change of the hierarchy; two skeletons share one only while one is an unchanged copy
    // of the other.
    uint64 GetRevision() const { return Revision; }

private:
    static uint64 NextRevision();

    TArray<FMeshBoneInfo> Bones;
    TArray<FTransform> RefBonePose;
    uint64 Revision = NextRevision();
};
