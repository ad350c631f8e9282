#include "Animation/AnimSequence.h"

#include "Animation/CompactPose.h"

#include <algorithm>
#include <cmath>

namespace
{
FVector Interpolate(const FVector& A, const FVector& B, double Alpha) { return A + (B - A) * Alpha; }
// Neighbouring keys of a dense clip are a few degrees apart, where the normalised blend is as good as the
// spherical one (under 0.01 degree off) at a fraction of the cost; wider gaps take the spherical path.
FQuat Interpolate(const FQuat& A, const FQuat& B, double Alpha)
{
    const double Dot = A | B;
    if (FMath::Abs(Dot) < 0.999) return FQuat::Slerp(A, B, Alpha);
    const double Sign = Dot < 0.0 ? -1.0 : 1.0;
    const double WeightA = 1.0 - Alpha, WeightB = Alpha * Sign;
    const FQuat Mixed(A.X * WeightA + B.X * WeightB, A.Y * WeightA + B.Y * WeightB, A.Z * WeightA + B.Z * WeightB, A.W * WeightA + B.W * WeightB);
    // Never near zero: the keys are within a few degrees of each other.
    return Mixed * (1.0 / std::sqrt(Mixed.SizeSquared()));
}
} // namespace

template <typename T> T TAnimChannel<T>::Evaluate(float Time) const
{
    checkf(!Values.IsEmpty() && Times.Num() == Values.Num(), "TAnimChannel::Evaluate: the channel needs one time per key, and a key");
    const float* Keys = Times.GetData();
    const T* Data = Values.GetData();
    const int32 Count = Values.Num();
    if (Count == 1 || Time <= Keys[0]) return Data[0];
    if (Time >= Keys[Count - 1]) return Data[Count - 1];
    // The first key after Time; the key before it is the one Time has passed.
    const int32 After = static_cast<int32>(std::upper_bound(Keys, Keys + Count, Time) - Keys);
    const int32 Before = After - 1;
    if (Interpolation == EAnimInterpolation::Step) return Data[Before];
    const float Span = Keys[After] - Keys[Before];
    const double Alpha = Span > 0.0f ? (Time - Keys[Before]) / Span : 0.0;
    return Interpolate(Data[Before], Data[After], Alpha);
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
