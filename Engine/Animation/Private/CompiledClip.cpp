#include "CompiledClip.h"

#include "KeySampling.h"

#include <atomic>
#include <cstring>

namespace
{
uint32 NextStamp()
{
    static std::atomic<uint32> Counter{0};
    return ++Counter;
}

// Same bits, not same value: NaN times group with themselves, and either way the samples come out the same.
bool SameTimes(const TArray<float>& A, const TArray<float>& B)
{
    return A.Num() == B.Num() && std::memcmp(A.GetData(), B.GetData(), sizeof(float) * size_t(A.Num())) == 0;
}

template <typename T> using TChannelOf = TAnimChannel<T> FBoneAnimationTrack::*;

// Each channel's values in the block, key-major.
template <typename T, typename FBlock> void FillValues(FBlock& Block, int32 KeyCount, const TArray<FBoneAnimationTrack>& Tracks, TChannelOf<T> Channel)
{
    const int32 ChannelCount = Block.Tracks.Num();
    Block.Values.SetNum(KeyCount * ChannelCount);
    for (int32 Index = 0; Index < ChannelCount; ++Index)
    {
        const TArray<T>& Keys = (Tracks[Block.Tracks[Index]].*Channel).Values;
        for (int32 Key = 0; Key < KeyCount; ++Key) Block.Values[Key * ChannelCount + Index] = Keys[Key];
    }
}

// Writes the block's channels at Span into their bones; ChannelBones moves past the block.
template <typename T, typename FBlock, typename FSetter>
[[gnu::always_inline]] inline void WriteBlock(const FBlock& Block, const KeySampling::FKeySpan& Span, const int32*& ChannelBones, FTransform* Bones,
                                              int32 BoneCount, FSetter Set)
{
    const int32 Count = Block.Tracks.Num();
    const T* From = Block.Values.GetData() + Span.Before * Count;
    const int32* Target = ChannelBones;
    ChannelBones += Count;
    if (Span.bHold)
    {
        for (int32 Index = 0; Index < Count; ++Index)
            if (uint32(Target[Index]) < uint32(BoneCount)) Set(Bones[Target[Index]], From[Index]);
        return;
    }
    const T* To = From + Count;
    for (int32 Index = 0; Index < Count; ++Index)
        if (uint32(Target[Index]) < uint32(BoneCount)) Set(Bones[Target[Index]], KeySampling::Interpolate(From[Index], To[Index], Span.Alpha));
}
} // namespace

FCompiledClip::FCompiledClip(const TArray<FBoneAnimationTrack>& Tracks) : Stamp(NextStamp())
{
    for (int32 Track = 0; Track < Tracks.Num(); ++Track)
    {
        AddChannel(Tracks[Track].Translation, Track, &FTimeline::Translations);
        AddChannel(Tracks[Track].Rotation, Track, &FTimeline::Rotations);
        AddChannel(Tracks[Track].Scale, Track, &FTimeline::Scales);
    }
    for (FTimeline& Timeline : Timelines)
    {
        const int32 KeyCount = Timeline.Times.Num();
        FillValues<FVector>(Timeline.Translations, KeyCount, Tracks, &FBoneAnimationTrack::Translation);
        FillValues<FQuat>(Timeline.Rotations, KeyCount, Tracks, &FBoneAnimationTrack::Rotation);
        FillValues<FVector>(Timeline.Scales, KeyCount, Tracks, &FBoneAnimationTrack::Scale);
    }
}

// --- queries

void FCompiledClip::GetChannelTracks(TArray<int32>& OutTracks) const
{
    OutTracks.Reset();
    for (const FTimeline& Timeline : Timelines)
    {
        OutTracks.Append(Timeline.Translations.Tracks);
        OutTracks.Append(Timeline.Rotations.Tracks);
        OutTracks.Append(Timeline.Scales.Tracks);
    }
}

// --- sampling

VASTREL_POSE_LOOP void FCompiledClip::Sample(float Time, const int32* ChannelBones, int32* TimelineKeys, FTransform* Bones, int32 BoneCount) const
{
    for (const FTimeline& Timeline : Timelines)
    {
        const KeySampling::FKeySpan Span = KeySampling::Locate(Timeline.Times.GetData(), Timeline.Times.Num(), Time, Timeline.Interpolation, *TimelineKeys++);
        WriteBlock<FVector>(Timeline.Translations, Span, ChannelBones, Bones, BoneCount, [](FTransform& Bone, const FVector& V) { Bone.SetTranslation(V); });
        WriteBlock<FQuat>(Timeline.Rotations, Span, ChannelBones, Bones, BoneCount, [](FTransform& Bone, const FQuat& Q) { Bone.SetRotation(Q); });
        WriteBlock<FVector>(Timeline.Scales, Span, ChannelBones, Bones, BoneCount, [](FTransform& Bone, const FVector& V) { Bone.SetScale3D(V); });
    }
}

// --- helpers

template <typename T> void FCompiledClip::AddChannel(const TAnimChannel<T>& Channel, int32 Track, TChannelBlock<T> FTimeline::*Block)
{
    if (Channel.IsEmpty()) return;
    checkf(Channel.Times.Num() == Channel.Values.Num(), "UAnimSequence: a channel needs one time per key (%d times, %d values)",
           Channel.Times.Num(), Channel.Values.Num());
    (FindOrAddTimeline(Channel.Times, Channel.Interpolation).*Block).Tracks.Add(Track);
}

FCompiledClip::FTimeline& FCompiledClip::FindOrAddTimeline(const TArray<float>& Times, EAnimInterpolation Interpolation)
{
    for (FTimeline& Timeline : Timelines)
        if (Timeline.Interpolation == Interpolation && SameTimes(Timeline.Times, Times)) return Timeline;
    FTimeline& Timeline = Timelines.AddDefaulted_GetRef();
    Timeline.Times = Times;
    Timeline.Interpolation = Interpolation;
    return Timeline;
}
