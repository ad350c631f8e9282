/*
 * Stores a clip as editable per-bone tracks and samples it through a compiled copy built on
 * demand. Asking for a track to edit drops that copy, and the next sample builds a new one with a
 * new stamp. A binding remembers the stamp and skeleton it was made for, so sampling can reuse its
 * bone indices and key hints until either differs. Sampling overwrites just the bone parts that
 * have keys, so the pose must be filled beforehand.
 */
#include "Animation/AnimSequence.h"

#include "Animation/CompactPose.h"
#include "CompiledClip.h"
#include "KeySampling.h"

#include <algorithm>
#include <cmath>

template <typename T> T TAnimChannel<T>::Evaluate(float Time, int32& KeyHint) const
{
    const int32 Count = Values.Num();
    checkf(Count > 0 && Times.Num() == Count, "TAnimChannel::Evaluate: the channel needs one time per key, and a key");
    const KeySampling::FKeySpan Span = KeySampling::Locate(Times.GetData(), Count, Time, Interpolation, KeyHint);
    const T& From = Values[Span.Before];
    // On hold the key after Before is not read, since there may be none.
    return Span.bHold ? From : KeySampling::Interpolate(From, Values[Span.Before + 1], Span.Alpha);
}

template <typename T> T TAnimChannel<T>::Evaluate(float Time) const
{
    int32 KeyHint = INDEX_NONE;
    return Evaluate(Time, KeyHint);
}

template struct TAnimChannel<FVector>;
template struct TAnimChannel<FQuat>;

// Defined here, where FCompiledClip is a complete type, as destroying the owned Compiled needs.
UAnimSequence::UAnimSequence() = default;
UAnimSequence::~UAnimSequence() = default;

// --- clip

void UAnimSequence::SetPlayLength(float Seconds)
{
    SequenceLength = std::max(Seconds, 0.0f);
}

int32 UAnimSequence::GetNumberOfFrames() const
{
    // Counts both end frames: 2 seconds at 30 frames per second give 61, and an empty clip gives
    // 1.
    return static_cast<int32>(std::lround(SequenceLength * FrameRate)) + 1;
}

// --- tracks

FBoneAnimationTrack& UAnimSequence::FindOrAddTrack(FName BoneName)
{
    // The caller edits the track through the reference.
    Compiled.reset();
    for (FBoneAnimationTrack& Track : Tracks)
        if (Track.BoneName == BoneName) return Track;
    // Adding can move the array, so references returned earlier must not be kept across this.
    FBoneAnimationTrack& Track = Tracks.AddDefaulted_GetRef();
    Track.BoneName = BoneName;
    return Track;
}

const FBoneAnimationTrack* UAnimSequence::FindTrack(FName BoneName) const
{
    return Tracks.FindByPredicate([BoneName](const FBoneAnimationTrack& Track) { return Track.BoneName == BoneName; });
}

// --- sampling

void UAnimSequence::BindTracks(const FReferenceSkeleton& InSkeleton, FAnimSequenceBinding& OutBinding) const
{
    const FCompiledClip& Clip = GetCompiled();
    OutBinding.ClipStamp = Clip.GetStamp();
    OutBinding.Skeleton = &InSkeleton;
    Clip.GetChannelTracks(OutBinding.ChannelBones);
    // The list arrives holding track numbers and is rewritten in place as bone indices; padding
    // lanes stay INDEX_NONE.
    for (int32& Bone : OutBinding.ChannelBones)
        if (Bone != INDEX_NONE) Bone = InSkeleton.FindBoneIndex(Tracks[Bone].BoneName);
    OutBinding.TimelineKeys.Init(INDEX_NONE, Clip.GetNumTimelines());
}

void UAnimSequence::SampleTracks(float Time, FAnimSequenceBinding& Binding, FCompactPose& OutPose) const
{
    const FReferenceSkeleton* PoseSkeleton = OutPose.GetSkeleton();
    if (!PoseSkeleton) return;
    const FCompiledClip& Clip = GetCompiled();
    if (Binding.ClipStamp != Clip.GetStamp() || Binding.Skeleton != PoseSkeleton) BindTracks(*PoseSkeleton, Binding);
    Clip.Sample(std::clamp(Time, 0.0f, SequenceLength), Binding.ChannelBones.GetData(), Binding.TimelineKeys.GetData(), OutPose.GetData(), OutPose.Num());
}

void UAnimSequence::GetBonePose(float Time, const FReferenceSkeleton& InSkeleton, FCompactPose& OutPose) const
{
    FAnimSequenceBinding Binding;
    OutPose.ResetToRefPose(InSkeleton);
    SampleTracks(Time, Binding, OutPose);
}

// --- helpers

const FCompiledClip& UAnimSequence::GetCompiled() const
{
    if (!Compiled) Compiled = MakeUnique<FCompiledClip>(Tracks);
    return *Compiled;
}
