#include "Animation/CompactPose.h"

#include "PoseBatch.h"

#include <cstring>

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

namespace
{
// Count (1 to 4) bones of From blended towards To into Out, which may be either; the four rotations are mixed and
// normalised component-wise.
[[gnu::always_inline]] inline void BlendBones(const FTransform* From, const FTransform* To, FTransform* Out, int32 Count, double Weight)
{
    PoseMath::FLanes FromRotations[4], ToRotations[4];
    for (int32 Lane = 0; Lane < 4; ++Lane)
    {
        // Lanes past Count blend identity with itself.
        FromRotations[Lane] = PoseMath::Load(Lane < Count ? From[Lane].GetRotation() : FQuat::Identity);
        ToRotations[Lane] = PoseMath::Load(Lane < Count ? To[Lane].GetRotation() : FQuat::Identity);
    }
    const PoseBatch::FQuatLanes A = PoseBatch::Gather(FromRotations[0], FromRotations[1], FromRotations[2], FromRotations[3]);
    const PoseBatch::FQuatLanes B = PoseBatch::Gather(ToRotations[0], ToRotations[1], ToRotations[2], ToRotations[3]);
    // Towards whichever of +/-B lies on A's side, so the blend takes the short way round; then FQuat::GetNormalized.
    const PoseBatch::FQuatLanes Mixed = PoseBatch::MixShortestPath(A, B, PoseBatch::Dot(A, B), Weight);
    const PoseMath::FLanes SizeSquared = PoseBatch::Dot(Mixed, Mixed);
    PoseMath::FLanes Rotations[4];
    PoseBatch::Scatter(PoseBatch::Scale(Mixed, PoseBatch::InvSqrt(SizeSquared)), Rotations);
    for (int32 Lane = 0; Lane < Count; ++Lane)
    {
        const PoseMath::FTranslationScale Parts =
            PoseMath::Lerp(PoseMath::LoadTranslationScale(From[Lane]), PoseMath::LoadTranslationScale(To[Lane]), Weight);
        Out[Lane].SetRotation(SizeSquared[Lane] >= SMALL_NUMBER ? PoseMath::ToQuat(Rotations[Lane]) : FQuat::Identity);
        PoseMath::StoreTranslationScale(Out[Lane], Parts);
    }
}
} // namespace

VASTREL_POSE_LOOP void FCompactPose::Blend(const FCompactPose& A, const FCompactPose& B, float Alpha)
{
    checkf(A.Num() == B.Num(), "FCompactPose::Blend: poses of different skeletons (%d and %d bones)", A.Num(), B.Num());
    Skeleton = A.Skeleton;
    Bones.SetNum(A.Num());
    const int32 Count = A.Num();
    int32 First = 0;
    for (; First + 4 <= Count; First += 4) BlendBones(A.Bones.GetData() + First, B.Bones.GetData() + First, Bones.GetData() + First, 4, Alpha);
    if (First < Count) BlendBones(A.Bones.GetData() + First, B.Bones.GetData() + First, Bones.GetData() + First, Count - First, Alpha);
}

namespace
{
// After this many poses in a row that matched nothing, so many are composed without keeping a copy: a crowd spread
// over its clips would pay for the copies and never use them.
constexpr int32 MissesBeforePause = 8;
constexpr int32 PausedPoses = 64;

// The last pose turned into component space on this thread, and its result.
struct FLastComposedPose
{
    uint64 Revision = 0;
    TArray<FTransform> Local;
    TArray<FTransform> Component;
    int32 Misses = 0;
    int32 Paused = 0;

    bool Matches(uint64 InRevision, const TArray<FTransform>& Bones) const
    {
        return Revision != 0 && Revision == InRevision && Local.Num() == Bones.Num() &&
               std::memcmp(Local.GetData(), Bones.GetData(), sizeof(FTransform) * static_cast<size_t>(Bones.Num())) == 0;
    }
};
} // namespace

// Characters sharing a skeleton and playing the same clip at the same time have bit-identical local poses: the
// next of them gets a copy of the result.
void FCompactPose::ToComponentSpace(TArray<FTransform>& OutTransforms) const
{
    thread_local FLastComposedPose Last;
    const uint64 Revision = Skeleton ? Skeleton->GetRevision() : 0;
    if (Last.Matches(Revision, Bones))
    {
        Last.Misses = 0;
        OutTransforms = Last.Component;
        return;
    }
    ComposeBones(OutTransforms);
    if (Revision == 0) return;
    if (Last.Paused > 0)
    {
        --Last.Paused;
        return;
    }
    if (++Last.Misses > MissesBeforePause)
    {
        Last = FLastComposedPose{.Paused = PausedPoses};
        return;
    }
    Last.Revision = Revision;
    Last.Local = Bones;
    Last.Component = OutTransforms;
}

VASTREL_POSE_LOOP void FCompactPose::ComposeBones(TArray<FTransform>& OutTransforms) const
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
