// FCompiledClip: a sequence's tracks regrouped for posing a crowd. Channels whose keys fall at the same times,
// with the same interpolation, share one timeline, so a sample searches once per timeline instead of once per
// channel (a clip exported at one frame rate has a single timeline). A timeline keeps its channels' values key
// after key, so the two keys a sample mixes lie next to each other for every channel, and four channels to a
// group, component-wise (see PoseBatch), so a sample interpolates four channels at once.
#pragma once

#include "Animation/AnimSequence.h"
#include "PoseBatch.h"

class FCompiledClip
{
public:
    // Channels without values are left out; misuse when a channel's times and values differ in number.
    explicit FCompiledClip(const TArray<FBoneAnimationTrack>& Tracks);

    // --- queries
    // Unique among every clip compiled in this process, so a binding can tell it is still current.
    uint32 GetStamp() const { return Stamp; }
    int32 GetNumTimelines() const { return Timelines.Num(); }
    // The track of each channel lane, in the order Sample reads the lanes' bones; INDEX_NONE for the lanes that
    // pad a timeline's last group of four.
    void GetChannelTracks(TArray<int32>& OutTracks) const;

    // --- sampling
    // Writes every channel at Time into its bone: ChannelBones[i] for the i-th lane of GetChannelTracks, skipped
    // when outside [0, BoneCount). TimelineKeys holds one key hint per timeline (see KeySampling::Locate).
    void Sample(float Time, const int32* ChannelBones, int32* TimelineKeys, FTransform* Bones, int32 BoneCount) const;

private:
    // Channels of one part of the transform on one timeline, in groups of four lanes: the track of each lane, and
    // the values, key-major and component-wise: Values[(Key * Groups + Group) * Components + Component] holds
    // that component of the group's four channels.
    template <typename T> struct TChannelBlock
    {
        TArray<int32> LaneTracks;
        TArray<PoseBatch::FStoredLanes> Values;
    };

    struct FTimeline
    {
        TArray<float> Times;
        EAnimInterpolation Interpolation = EAnimInterpolation::Linear;
        TChannelBlock<FVector> Translations;
        TChannelBlock<FQuat> Rotations;
        TChannelBlock<FVector> Scales;
    };

    template <typename T> void AddChannel(const TAnimChannel<T>& Channel, int32 Track, TChannelBlock<T> FTimeline::*Block);
    FTimeline& FindOrAddTimeline(const TArray<float>& Times, EAnimInterpolation Interpolation);

    uint32 Stamp = 0;
    TArray<FTimeline> Timelines;
};
