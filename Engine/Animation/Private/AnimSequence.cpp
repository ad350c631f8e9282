#include "Animation/AnimSequence.h"

#include "Animation/CompactPose.h"

#include <algorithm>

namespace
{
FVector Interpolate(const FVector& A, const FVector& B, double Alpha) { return A + (B - A) * Alpha; }
FQuat Interpolate(const FQuat& A, const FQuat& B, double Alpha) { return FQuat::Slerp(A, B, Alpha); }
} // namespace

template <typename T> T TAnimChannel<T>::Evaluate(float Time) const
{
    checkf(!Values.IsEmpty(), "TAnimChannel::Evaluate: the channel has no keys");
    if (Values.Num() == 1 || Time <= Times[0]) return Values[0];
    if (Time >= Times.Last()) return Values.Last();
    // The first key after Time; the key before it is the one Time has passed.
    const auto Next = std::upper_bound(Times.begin(), Times.end(), Time);
    const int32 After = static_cast<int32>(Next - Times.begin());
    const int32 Before = After - 1;
    if (Interpolation == EAnimInterpolation::Step) return Values[Before];
    const float Span = Times[After] - Times[Before];
    const double Alpha = Span > 0.0f ? (Time - Times[Before]) / Span : 0.0;
    return Interpolate(Values[Before], Values[After], Alpha);
}

template struct TAnimChannel<FVector>;
template struct TAnimChannel<FQuat>;

// --- clip

void UAnimSequence::SetPlayLength(float Seconds)
{
    SequenceLength = std::max(Seconds, 0.0f);
}

int32 UAnimSequence::GetNumberOfFrames() const
{
    return static_cast<int32>(std::lround(SequenceLength * FrameRate)) + 1;
}

// --- tracks

FBoneAnimationTrack& UAnimSequence::FindOrAddTrack(FName BoneName)
{
    for (FBoneAnimationTrack& Track : Tracks)
        if (Track.BoneName == BoneName) return Track;
    FBoneAnimationTrack& Track = Tracks.AddDefaulted_GetRef();
    Track.BoneName = BoneName;
    return Track;
}

const FBoneAnimationTrack* UAnimSequence::FindTrack(FName BoneName) const
{
    return Tracks.FindByPredicate([BoneName](const FBoneAnimationTrack& Track) { return Track.BoneName == BoneName; });
}

// --- sampling

void UAnimSequence::BuildTrackToBoneMap(const FReferenceSkeleton& Skeleton, TArray<int32>& OutTrackToBone) const
{
    OutTrackToBone.SetNum(Tracks.Num());
    for (int32 Index = 0; Index < Tracks.Num(); ++Index) OutTrackToBone[Index] = Skeleton.FindBoneIndex(Tracks[Index].BoneName);
}

void UAnimSequence::SampleTracks(float Time, const TArray<int32>& TrackToBone, FCompactPose& OutPose) const
{
    checkf(TrackToBone.Num() == Tracks.Num(), "UAnimSequence::SampleTracks: the bone map was built for another sequence");
    const float Clamped = std::clamp(Time, 0.0f, SequenceLength);
    for (int32 Index = 0; Index < Tracks.Num(); ++Index)
    {
        const int32 Bone = TrackToBone[Index];
        if (Bone == INDEX_NONE || Bone >= OutPose.Num()) continue;
        const FBoneAnimationTrack& Track = Tracks[Index];
        FTransform& Target = OutPose[Bone];
        if (!Track.Translation.IsEmpty()) Target.SetTranslation(Track.Translation.Evaluate(Clamped));
        if (!Track.Rotation.IsEmpty()) Target.SetRotation(Track.Rotation.Evaluate(Clamped));
        if (!Track.Scale.IsEmpty()) Target.SetScale3D(Track.Scale.Evaluate(Clamped));
    }
}

void UAnimSequence::GetBonePose(float Time, const FReferenceSkeleton& Skeleton, FCompactPose& OutPose) const
{
    TArray<int32> TrackToBone;
    BuildTrackToBoneMap(Skeleton, TrackToBone);
    OutPose.ResetToRefPose(Skeleton);
    SampleTracks(Time, TrackToBone, OutPose);
}
