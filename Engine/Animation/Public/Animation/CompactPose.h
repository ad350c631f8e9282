// FCompactPose: one local (parent-relative) transform per bone of a reference skeleton. Poses are sized once and
// reused, so a steady frame allocates nothing.
#pragma once

#include "Animation/ReferenceSkeleton.h"

class FCompactPose
{
public:
    // --- setup
    // Sizes the pose to the skeleton and copies its reference pose; keeps the skeleton for later resets.
    void ResetToRefPose(const FReferenceSkeleton& InSkeleton);
    // Back to the reference pose of the skeleton it was last reset to.
    void ResetToRefPose();
    const FReferenceSkeleton* GetSkeleton() const { return Skeleton; }

    // --- bones
    int32 Num() const { return Bones.Num(); }
    FTransform& operator[](int32 BoneIndex) { return Bones[BoneIndex]; }
    const FTransform& operator[](int32 BoneIndex) const { return Bones[BoneIndex]; }
    const TArray<FTransform>& GetBones() const { return Bones; }
    // Unchecked access for loops over every bone.
    FTransform* GetData() { return Bones.GetData(); }

    // --- operations
    // This pose becomes A blended towards B by Alpha (0 gives A, 1 gives B): translation and scale
    // linearly, rotation by normalised shortest-path interpolation. A, B and this pose share one skeleton;
    // this pose may be A or B.
    void Blend(const FCompactPose& A, const FCompactPose& B, float Alpha);
    // Component-space transforms (child times parent), one per bone; OutTransforms is resized as needed.
    void ToComponentSpace(TArray<FTransform>& OutTransforms) const;

private:
    void ComposeBones(TArray<FTransform>& OutTransforms) const;

    const FReferenceSkeleton* Skeleton = nullptr;
    TArray<FTransform> Bones;
};
