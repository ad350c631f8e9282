/*
 * Turns per-bone tracks into blocks of values laid out for sampling, then samples them straight
 * into bone transforms. Construction runs in two passes: the first sorts channels into timelines
 * and notes which track feeds each lane, the second pads the lanes and copies the keys. Sampling
 * finds the key span once for a timeline and applies it to translations, rotations and scales in
 * that order. GetChannelTracks lists the lanes in the same order, and the caller turns that list
 * into the bone indices Sample walks, so the two must change together.
 */
#include "CompiledClip.h"

#include "KeySampling.h"

#include <atomic>
#include <cstring>

namespace
{
using PoseMath::FLanes;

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

// Names the channel by member, since translation and scale share the type FVector and can't be
// told apart by T alone.
template <typename T> using TChannelOf = TAnimChannel<T> FBoneAnimationTrack::*;

// A part of the transform as the lanes of a block hold it, and the value of the lanes that pad a group.
template <typename T> struct TPart;
template <> struct TPart<FVector>
{
    static constexpr int32 Components = 3;
    static FLanes Padding() { return FLanes{}; }
    static PoseBatch::FVectorLanes Group(const PoseBatch::FStoredLanes* Values)
    {
        return {PoseBatch::Load(Values[0]), PoseBatch::Load(Values[1]), PoseBatch::Load(Values[2])};
    }
};
template <> struct TPart<FQuat>
{
    static constexpr int32 Components = 4;
    // Identity keeps a padding lane a unit rotation, which all zeros would not be.
    static FLanes Padding() { return PoseMath::Load(FQuat::Identity); }
    static PoseBatch::FQuatLanes Group(const PoseBatch::FStoredLanes* Values)
    {
        return {PoseBatch::Load(Values[0]), PoseBatch::Load(Values[1]), PoseBatch::Load(Values[2]), PoseBatch::Load(Values[3])};
    }
};

// Pads the block's lanes to whole groups and fills its values from the channels of its tracks.
template <typename T, typename FBlock> void FillValues(FBlock& Block, int32 KeyCount, const TArray<FBoneAnimationTrack>& Tracks, TChannelOf<T> Channel)
{
    constexpr int32 Components = TPart<T>::Components;
    while (Block.LaneTracks.Num() % 4 != 0) Block.LaneTracks.Add(INDEX_NONE);
    const int32 Groups = Block.LaneTracks.Num() / 4;
    // Needs the padded lane count: 5 tracks pad to 8 lanes, so 2 groups, and 10 keys of
    // translations take 10 * 2 * 3 = 60 entries.
    Block.Values.SetNum(KeyCount * Groups * Components);
    for (int32 Lane = 0; Lane < Block.LaneTracks.Num(); ++Lane)
    {
        const int32 Track = Block.LaneTracks[Lane];
        const FLanes Padding = TPart<T>::Padding();
        for (int32 Key = 0; Key < KeyCount; ++Key)
        {
            const FLanes Value = Track == INDEX_NONE ? Padding : PoseMath::Load((Tracks[Track].*Channel).Values[Key]);
            // Lane 5 at key 3 with 2 groups of translations starts at entry (3 * 2 + 5 / 4) * 3 =
            // 21, in lane 5 % 4 = 1; Y and Z follow in entries 22 and 23.
            PoseBatch::FStoredLanes* Group = &Block.Values[(Key * Groups + Lane / 4) * Components];
            for (int32 Component = 0; Component < Components; ++Component) Group[Component].Lane[Lane % 4] = Value[Component];
        }
    }
}

// Writes the block's channels at Span into their bones; ChannelBones moves past the block.
template <typename T, typename FBlock, typename FSetter>
[[gnu::always_inline]] inline void WriteBlock(const FBlock& Block, const KeySampling::FKeySpan& Span, const int32*& ChannelBones, FTransform* Bones,
                                              int32 BoneCount, FSetter Set)
{
    constexpr int32 Components = TPart<T>::Components;
    const int32 Groups = Block.LaneTracks.Num() / 4;
    const PoseBatch::FStoredLanes* From = Block.Values.GetData() + Span.Before * Groups * Components;
    // The same groups one key later. At the last key there is no such data, so To may be read just
    // when bHold is false.
    const PoseBatch::FStoredLanes* To = From + Groups * Components;
    const int32* Target = ChannelBones;
    // Moves on by whole groups, padding included, so the next block starts at its own bones even
    // where this one skips some.
    ChannelBones += Groups * 4;
    for (int32 Group = 0; Group < Groups; ++Group, From += Components, To += Components, Target += 4)
    {
        FLanes Values[4];
        if (Span.bHold) PoseBatch::Scatter(TPart<T>::Group(From), Values);
        else KeySampling::InterpolateFour(TPart<T>::Group(From), TPart<T>::Group(To), Span.Alpha, Values);
        // As uint32, INDEX_NONE becomes a huge number, so one comparison drops both padding lanes
        // and indices past the pose.
        for (int32 Lane = 0; Lane < 4; ++Lane)
            if (uint32(Target[Lane]) < uint32(BoneCount)) Set(Bones[Target[Lane]], Values[Lane]);
    }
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
    // Waits until the tracks have all been sorted, because a late channel could add a group and
    // shift the place of the keys already stored.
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
        OutTracks.Append(Timeline.Translations.LaneTracks);
        OutTracks.Append(Timeline.Rotations.LaneTracks);
        OutTracks.Append(Timeline.Scales.LaneTracks);
    }
}

// --- sampling

VASTREL_POSE_LOOP void FCompiledClip::Sample(float Time, const int32* ChannelBones, int32* TimelineKeys, FTransform* Bones, int32 BoneCount) const
{
    for (const FTimeline& Timeline : Timelines)
    {
        const KeySampling::FKeySpan Span = KeySampling::Locate(Timeline.Times.GetData(), Timeline.Times.Num(), Time, Timeline.Interpolation, *TimelineKeys++);
        // Each setter touches one part of the transform, so a bone with rotation keys alone keeps
        // the translation and scale already in the pose.
        WriteBlock<FVector>(Timeline.Translations, Span, ChannelBones, Bones, BoneCount, [](FTransform& Bone, FLanes V) { Bone.SetTranslation(PoseMath::ToVector(V)); });
        WriteBlock<FQuat>(Timeline.Rotations, Span, ChannelBones, Bones, BoneCount, [](FTransform& Bone, FLanes Q) { Bone.SetRotation(PoseMath::ToQuat(Q)); });
        WriteBlock<FVector>(Timeline.Scales, Span, ChannelBones, Bones, BoneCount, [](FTransform& Bone, FLanes V) { Bone.SetScale3D(PoseMath::ToVector(V)); });
    }
}

// --- helpers

template <typename T> void FCompiledClip::AddChannel(const TAnimChannel<T>& Channel, int32 Track, TChannelBlock<T> FTimeline::*Block)
{
    // Skipping empty channels means a timeline has at least one key for Locate to find.
    if (Channel.IsEmpty()) return;
    checkf(Channel.Times.Num() == Channel.Values.Num(), "UAnimSequence: a channel needs one time per key (%d times, %d values)",
           Channel.Times.Num(), Channel.Values.Num());
    (FindOrAddTimeline(Channel.Times, Channel.Interpolation).*Block).LaneTracks.Add(Track);
}

FCompiledClip::FTimeline& FCompiledClip::FindOrAddTimeline(const TArray<float>& Times, EAnimInterpolation Interpolation)
{
    for (FTimeline& Timeline : Timelines)
        if (Timeline.Interpolation == Interpolation && SameTimes(Timeline.Times, Times)) return Timeline;
    // The reference lasts until the next timeline is added; AddChannel uses it at once.
    FTimeline& Timeline = Timelines.AddDefaulted_GetRef();
    Timeline.Times = Times;
    Timeline.Interpolation = Interpolation;
    return Timeline;
}
