#include "Animation/CompactPose.h"

#include "PoseMath.h"

void FCompactPose::ResetToRefPose(const FReferenceSkeleton& InSkeleton)
{
    Skeleton = &InSkeleton;
    ResetToRefPose();
}

void FCompactPose::ResetToRefPose()
{
    if (!Skeleton)
    {
        Bones.Reset();
        return;
    }
    // Copy assignment keeps the storage of a pose already sized.
    Bones = Skeleton->GetRefBonePose();
}

VASTREL_POSE_LOOP void FCompactPose::Blend(const FCompactPose& A, const FCompactPose& B, float Alpha)
{
    checkf(A.Num() == B.Num(), "FCompactPose::Blend: poses of different skeletons (%d and %d bones)", A.Num(), B.Num());
    Skeleton = A.Skeleton;
    Bones.SetNum(A.Num());
    const double Weight = Alpha;
    const FTransform* FromBones = A.Bones.GetData();
    const FTransform* ToBones = B.Bones.GetData();
    FTransform* Out = Bones.GetData();
    for (int32 Index = 0; Index < A.Num(); ++Index)
    {
        const FTransform& From = FromBones[Index];
        const FTransform& To = ToBones[Index];
        // Interpolate towards whichever of +/-To lies on From's side, so the blend takes the short way round.
        const PoseMath::FLanes FromRotation = PoseMath::Load(From.GetRotation()), ToRotation = PoseMath::Load(To.GetRotation());
        const PoseMath::FLanes Mixed = PoseMath::MixShortestPath(FromRotation, ToRotation, PoseMath::Dot(FromRotation, ToRotation), Weight);
        const FQuat Rotation = PoseMath::ToQuat(Mixed).GetNormalized();
        Out[Index] = FTransform(Rotation, PoseMath::Lerp(From.GetTranslation(), To.GetTranslation(), Weight),
                                PoseMath::Lerp(From.GetScale3D(), To.GetScale3D(), Weight));
    }
}

VASTREL_POSE_LOOP void FCompactPose::ToComponentSpace(TArray<FTransform>& OutTransforms) const
{
    OutTransforms.SetNum(Bones.Num());
    const FTransform* Local = Bones.GetData();
    FTransform* Out = OutTransforms.GetData();
    const FMeshBoneInfo* Info = Skeleton ? Skeleton->GetBoneInfo().GetData() : nullptr;
    checkf(!Skeleton || Skeleton->GetNum() == Bones.Num(), "FCompactPose: the skeleton changed after the pose was reset");
    // Parents precede children, so each parent is final when its children read it.
    for (int32 Index = 0; Index < Bones.Num(); ++Index)
    {
        const int32 Parent = Info ? Info[Index].ParentIndex : INDEX_NONE;
        Out[Index] = Parent == INDEX_NONE ? Local[Index] : PoseMath::Compose(Local[Index], Out[Parent]);
    }
}
