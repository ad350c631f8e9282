#include "Animation/CompactPose.h"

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

void FCompactPose::Blend(const FCompactPose& A, const FCompactPose& B, float Alpha)
{
    checkf(A.Num() == B.Num(), "FCompactPose::Blend: poses of different skeletons (%d and %d bones)", A.Num(), B.Num());
    Skeleton = A.Skeleton;
    Bones.SetNum(A.Num());
    const double Weight = Alpha;
    for (int32 Index = 0; Index < A.Num(); ++Index)
    {
        const FTransform& From = A.Bones[Index];
        const FTransform& To = B.Bones[Index];
        // Interpolate towards whichever of +/-To lies on From's side, so the blend takes the short way round.
        const FQuat ToRotation = (From.GetRotation() | To.GetRotation()) < 0.0 ? To.GetRotation() * -1.0 : To.GetRotation();
        const FQuat Rotation = (From.GetRotation() * (1.0 - Weight) + ToRotation * Weight).GetNormalized();
        const FVector Translation = From.GetTranslation() + (To.GetTranslation() - From.GetTranslation()) * Weight;
        const FVector Scale = From.GetScale3D() + (To.GetScale3D() - From.GetScale3D()) * Weight;
        Bones[Index] = FTransform(Rotation, Translation, Scale);
    }
}

void FCompactPose::ToComponentSpace(TArray<FTransform>& OutTransforms) const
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
        Out[Index] = Parent == INDEX_NONE ? Local[Index] : Local[Index] * Out[Parent];
    }
}
