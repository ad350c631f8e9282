// UAnimSequence: a clip of per-bone tracks (translation, rotation, scale keys in the bone's parent space). Tracks
// name their bone, so the clip poses any skeleton with bones of those names; bones without a track keep the
// skeleton's reference pose, and a channel without keys leaves that part of the reference pose.
//
// Sampling clamps the time to [0, length] and interpolates between the two keys around it (linear for
// translation and scale, shortest-path spherical for rotation, or holds the earlier key for step tracks).
#pragma once

#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "Core/Name.h"
#include "Core/Templates.h"
#include "Animation/Skeleton.h"
#include "Object/Object.h"

class FCompactPose;
class FCompiledClip;
class FReferenceSkeleton;

enum class EAnimInterpolation : uint8
{
    Linear,
    Step
};

// Keys of one part of a bone's transform: times ascending, one value per time.
template <typename T> struct TAnimChannel
{
    TArray<float> Times;
    TArray<T> Values;
    EAnimInterpolation Interpolation = EAnimInterpolation::Linear;

    bool IsEmpty() const { return Values.IsEmpty(); }
    void AddKey(float Time, const T& Value) { Times.Add(Time); Values.Add(Value); }
    // Misuse on an empty channel.
    T Evaluate(float Time) const;
    // The same value; the search for the keys around Time starts at KeyHint, which is left at the key Time
    // passed. Any hint gives the same answer; a good one (the last sample's) saves the search.
    T Evaluate(float Time, int32& KeyHint) const;
};

struct FBoneAnimationTrack
{
    FName BoneName;
    TAnimChannel<FVector> Translation;
    TAnimChannel<FQuat> Rotation;
    TAnimChannel<FVector> Scale;
};

// A sequence bound to one player's skeleton: the bone each of the clip's channels drives, and the key hints of the
// clip's timelines (channels keyed at the same times share one). Playback moves about a key a frame, so the last
// sample's keys are where the next lookup starts. SampleTracks binds again by itself when the binding was made
// for another clip, another skeleton or the clip's tracks before an edit; Reset forces it (a skeleton changed in
// place).
struct FAnimSequenceBinding
{
    void Reset() { ClipStamp = 0; }

    // The compiled clip and the skeleton the binding was made for.
    uint32 ClipStamp = 0;
    const FReferenceSkeleton* Skeleton = nullptr;
    // INDEX_NONE for a bone the skeleton lacks.
    TArray<int32> ChannelBones;
    TArray<int32> TimelineKeys;
};

class UAnimSequence : public UObject
{
    VASTREL_CLASS(UAnimSequence, UObject)

public:
    UAnimSequence();
    ~UAnimSequence() override;

    // --- clip
    // Seconds; never negative.
    float GetPlayLength() const { return SequenceLength; }
    void SetPlayLength(float Seconds);
    // Frames per second of the source keys (30 when the source gives no hint).
    float GetFrameRate() const { return FrameRate; }
    void SetFrameRate(float InFrameRate) { FrameRate = InFrameRate; }
    int32 GetNumberOfFrames() const;
    // The skeleton the clip was made for; informational, since tracks bind by bone name.
    USkeleton* GetSkeleton() const { return Skeleton.Get(); }
    void SetSkeleton(USkeleton* InSkeleton) { Skeleton = InSkeleton; }

    // --- tracks
    // Returns the new track, or the existing one of that bone. Edit the track through the reference before the
    // clip is next sampled: sampling compiles the tracks at the first sample after this call and reads only the
    // compiled form from then on.
    FBoneAnimationTrack& FindOrAddTrack(FName BoneName);
    const FBoneAnimationTrack* FindTrack(FName BoneName) const;
    const TArray<FBoneAnimationTrack>& GetTracks() const { return Tracks; }

    // --- sampling
    // Binds the clip to Skeleton; SampleTracks does it when needed, this makes it happen now.
    void BindTracks(const FReferenceSkeleton& Skeleton, FAnimSequenceBinding& OutBinding) const;
    // Writes the tracked bones of OutPose (reset to a skeleton) at Time; untracked bones are left as they are.
    // The binding keeps the keys found, for the next sample.
    void SampleTracks(float Time, FAnimSequenceBinding& Binding, FCompactPose& OutPose) const;
    // The whole pose at Time: the reference pose with this clip's tracks applied.
    void GetBonePose(float Time, const FReferenceSkeleton& Skeleton, FCompactPose& OutPose) const;

private:
    const FCompiledClip& GetCompiled() const;

    TArray<FBoneAnimationTrack> Tracks;
    // The tracks laid out for sampling; built on demand, dropped by FindOrAddTrack. Edits happen at load, before
    // any pose reads the clip, so the lazy build needs no lock.
    mutable TUniquePtr<FCompiledClip> Compiled;
    TObjectPtr<USkeleton> Skeleton;
    float SequenceLength = 0.0f;
    float FrameRate = 30.0f;
};
