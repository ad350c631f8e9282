#include "Animation/AnimSequence.h"

#include "Animation/CompactPose.h"
#include "PoseMath.h"

#include <algorithm>
#include <cmath>

namespace
{
[[gnu::always_inline]] inline FVector Interpolate(const FVector& A, const FVector& B, double Alpha) { return PoseMath::Lerp(A, B, Alpha); }
// Neighbouring keys of a dense clip are a few degrees apart, where the normalised blend is as good as the
// spherical one (under 0.01 degree off) at a fraction of the cost; wider gaps take the spherical path.
[[gnu::always_inline]] inline FQuat Interpolate(const FQuat& A, const FQuat& B, double Alpha)
{
    const PoseMath::FLanes From = PoseMath::Load(A), To = PoseMath::Load(B);
    const double Dot = PoseMath::Dot(From, To);
    if (FMath::Abs(Dot) < 0.999) [[unlikely]] return FQuat::Slerp(A, B, Alpha);
    const PoseMath::FLanes Mixed = PoseMath::MixShortestPath(From, To, Dot, Alpha);
    // Never near zero: the keys are within a few degrees of each other.
    return PoseMath::ToQuat(Mixed * (1.0 / std::sqrt(PoseMath::Dot(Mixed, Mixed))));
}

// The key Time has passed, as a search of the whole channel finds it; for a channel of two keys or more with
// Keys[0] < Time < Keys[Count - 1]. Tries the key after Hint first, where forward playback usually lands.
int32 FindKeyBefore(const float* Keys, int32 Count, float Time, int32 Hint)
{
    const int32 Next = Hint + 1;
    if (Next >= 0 && Next < Count - 1 && Keys[Next] <= Time && Time < Keys[Next + 1]) return Next;
    return static_cast<int32>(std::upper_bound(Keys, Keys + Count, Time) - Keys) - 1;
}

// The channel's value at Time. Inlined into the pose loop, which runs it for every channel of every character.
template <typename T> [[gnu::always_inline]] inline T EvaluateChannel(const TAnimChannel<T>& Channel, float Time, int32& KeyHint)
{
    const int32 Count = Channel.Values.Num();
    checkf(Count > 0 && Channel.Times.Num() == Count, "TAnimChannel::Evaluate: the channel needs one time per key, and a key");
    const float* Keys = Channel.Times.GetData();
    const T* Data = Channel.Values.GetData();
    int32 Before = KeyHint;
    // Strictly inside the hinted span, the search would find the same key; anything else (the ends, a NaN time,
    // a stale hint) takes the full rules.
    if (!(Before >= 0 && Before < Count - 1 && Keys[Before] < Time && Time < Keys[Before + 1])) [[unlikely]]
    {
        if (Count == 1 || !(Time > Keys[0])) return Data[0];
        if (Time >= Keys[Count - 1]) return Data[Count - 1];
        Before = KeyHint = FindKeyBefore(Keys, Count, Time, KeyHint);
    }
    if (Channel.Interpolation == EAnimInterpolation::Step) return Data[Before];
    const int32 After = Before + 1;
    const float Span = Keys[After] - Keys[Before];
    const double Alpha = Span > 0.0f ? (Time - Keys[Before]) / Span : 0.0;
    return Interpolate(Data[Before], Data[After], Alpha);
}
} // namespace

template <typename T> T TAnimChannel<T>::Evaluate(float Time, int32& KeyHint) const
{
    return EvaluateChannel(*this, Time, KeyHint);
}

template <typename T> T TAnimChannel<T>::Evaluate(float Time) const
{
    int32 KeyHint = INDEX_NONE;
    return EvaluateChannel(*this, Time, KeyHint);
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

void UAnimSequence::BindTracks(const FReferenceSkeleton& Skeleton, TArray<FBoneTrackBinding>& OutBindings) const
{
    OutBindings.SetNum(Tracks.Num());
    for (int32 Index = 0; Index < Tracks.Num(); ++Index) OutBindings[Index] = FBoneTrackBinding{Skeleton.FindBoneIndex(Tracks[Index].BoneName)};
}

VASTREL_POSE_LOOP void UAnimSequence::SampleTracks(float Time, TArray<FBoneTrackBinding>& Bindings, FCompactPose& OutPose) const
{
    checkf(Bindings.Num() == Tracks.Num(), "UAnimSequence::SampleTracks: the bindings were made for another sequence");
    const float Clamped = std::clamp(Time, 0.0f, SequenceLength);
    const FBoneAnimationTrack* Track = Tracks.GetData();
    FBoneTrackBinding* Binding = Bindings.GetData();
    FTransform* Bones = OutPose.GetData();
    const int32 BoneCount = OutPose.Num();
    for (int32 Index = 0; Index < Tracks.Num(); ++Index, ++Track, ++Binding)
    {
        const int32 Bone = Binding->BoneIndex;
        if (Bone < 0 || Bone >= BoneCount) continue;
        FTransform& Target = Bones[Bone];
        if (!Track->Translation.IsEmpty()) Target.SetTranslation(EvaluateChannel(Track->Translation, Clamped, Binding->TranslationKey));
        if (!Track->Rotation.IsEmpty()) Target.SetRotation(EvaluateChannel(Track->Rotation, Clamped, Binding->RotationKey));
        if (!Track->Scale.IsEmpty()) Target.SetScale3D(EvaluateChannel(Track->Scale, Clamped, Binding->ScaleKey));
    }
}

void UAnimSequence::GetBonePose(float Time, const FReferenceSkeleton& Skeleton, FCompactPose& OutPose) const
{
    TArray<FBoneTrackBinding> Bindings;
    BindTracks(Skeleton, Bindings);
    OutPose.ResetToRefPose(Skeleton);
    SampleTracks(Time, Bindings, OutPose);
}
