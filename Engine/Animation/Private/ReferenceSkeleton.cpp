/*
 * Keeps a bone hierarchy as two parallel arrays, bone info and local reference pose. AddBone
 * insists that a parent is added before its children, and ComputeComponentSpaceRefPose relies on
 * that to finish in one forward pass.
 */
#include "Animation/ReferenceSkeleton.h"

#include "AnimationLog.h"

#include <atomic>

VASTREL_DEFINE_LOG_CATEGORY(LogAnimation);

int32 FReferenceSkeleton::AddBone(FName Name, int32 ParentIndex, const FTransform& LocalRefPose)
{
    checkf(ParentIndex == INDEX_NONE || (ParentIndex >= 0 && ParentIndex < Bones.Num()),
           "FReferenceSkeleton::AddBone: the parent (%d) must be added before its children", ParentIndex);
    RefBonePose.Add(LocalRefPose);
    // Each change takes a fresh number, so a stored revision that differs shows the skeleton has
    // changed.
    Revision = NextRevision();
    return Bones.Add(FMeshBoneInfo{Name, ParentIndex});
}

void FReferenceSkeleton::Empty()
{
    Bones.Empty();
    RefBonePose.Empty();
    Revision = NextRevision();
}

uint64 FReferenceSkeleton::NextRevision()
{
    // One counter serves all skeletons, and being atomic it gives each call a different number
    // even across threads.
    static std::atomic<uint64> Last{0};
    return ++Last;
}

int32 FReferenceSkeleton::FindBoneIndex(FName Name) const
{
    if (Name.IsNone()) return INDEX_NONE;
    return Bones.IndexOfByPredicate([Name](const FMeshBoneInfo& Bone) { return Bone.Name == Name; });
}

TArray<FTransform> FReferenceSkeleton::ComputeComponentSpaceRefPose() const
{
    TArray<FTransform> ComponentSpace;
    ComponentSpace.SetNum(Bones.Num());
    for (int32 Index = 0; Index < Bones.Num(); ++Index)
    {
        const int32 Parent = Bones[Index].ParentIndex;
        ComponentSpace[Index] = Parent == INDEX_NONE ? RefBonePose[Index] : RefBonePose[Index] * ComponentSpace[Parent];
    }
    return ComponentSpace;
}
