/*
 * Plays one animation clip as a leaf of the pose graph. Update moves a clock held in seconds,
 * except for a player in a sync group, which registers with the proxy instead. Evaluate then
 * samples the clip at that clock into the pose, through a binding kept between frames. The clock
 * stays within the clip's length, and a flag beside it keeps further steps in the same direction
 * from reporting the end again.
 */
#include "Animation/AnimNode_SequencePlayer.h"

#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimSequence.h"

#include <algorithm>
#include <cmath>

// --- sequence

void FAnimNode_SequencePlayer::SetSequence(UAnimSequence* NewSequence)
{
    if (Sequence.Get() == NewSequence) return;
    Sequence = NewSequence;
    bReachedEnd = false;
    // Clamps against the new clip's length, so Sequence has to be assigned first.
    SetAccumulatedTime(StartPosition);
}

float FAnimNode_SequencePlayer::GetCurrentAssetLength() const
{
    const UAnimSequence* Current = Sequence.Get();
    return Current ? Current->GetPlayLength() : 0.0f;
}

// --- time

void FAnimNode_SequencePlayer::SetAccumulatedTime(float Time)
{
    InternalTimeAccumulator = std::clamp(Time, 0.0f, GetCurrentAssetLength());
    if (InternalTimeAccumulator < GetCurrentAssetLength()) bReachedEnd = false;
}

float FAnimNode_SequencePlayer::GetNormalizedTime() const
{
    const float Length = GetCurrentAssetLength();
    return Length > 0.0f ? InternalTimeAccumulator / Length : 0.0f;
}

bool FAnimNode_SequencePlayer::AdvanceTime(float DeltaTime)
{
    const float Length = GetCurrentAssetLength();
    if (Length <= 0.0f) return false;
    const float Moved = InternalTimeAccumulator + DeltaTime;
    if (bLoopAnimation)
    {
        // With a 2 second clip, 1.5 plus 1.0 wraps to 0.5. fmod keeps the sign of its input, so
        // 0.25 minus 0.5 gives -0.25, which becomes 1.75.
        const float Wrapped = std::fmod(Moved, Length);
        InternalTimeAccumulator = Wrapped < 0.0f ? Wrapped + Length : Wrapped;
        return false;
    }
    InternalTimeAccumulator = std::clamp(Moved, 0.0f, Length);
    // Playing backwards ends at the start.
    const bool bAtEnd = DeltaTime > 0.0f ? InternalTimeAccumulator >= Length : DeltaTime < 0.0f && InternalTimeAccumulator <= 0.0f;
    const bool bJustEnded = bAtEnd && !bReachedEnd;
    bReachedEnd = bAtEnd;
    return bJustEnded;
}

// --- passes

void FAnimNode_SequencePlayer::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
    bReachedEnd = false;
    SetAccumulatedTime(StartPosition);
}

// SampleTracks tells skeletons apart by address, so one edited in place needs its binding dropped
// here to have the bones looked up again.
void FAnimNode_SequencePlayer::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
    // The skeleton may have changed in place.
    Binding.Reset();
}

void FAnimNode_SequencePlayer::Update_AnyThread(const FAnimationUpdateContext& Context)
{
    if (!Sequence) return;
    if (IsInSyncGroup())
    {
        Context.GetAnimInstanceProxy()->RegisterSyncGroupPlayer(*this, Context);
        return;
    }
    if (AdvanceTime(Context.GetDeltaTime() * PlayRate)) Context.GetAnimInstanceProxy()->NotifySequenceEnded(Sequence.Get());
}

void FAnimNode_SequencePlayer::Evaluate_AnyThread(FPoseContext& Output)
{
    if (const UAnimSequence* Current = Sequence.Get()) Current->SampleTracks(InternalTimeAccumulator, Binding, Output.Pose);
}
