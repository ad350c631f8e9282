// FAnimNode_SequencePlayer: plays one sequence at a rate, looping or once. A player in a sync group does not
// advance on its own: the group's leader advances and every follower takes the leader's normalised time (see
// FAnimInstanceProxy). A player that runs off the end of a non-looping clip holds the last frame and reports
// the end once.
#pragma once

#include "Animation/AnimNodeBase.h"
#include "Core/Name.h"
#include "Animation/AnimSequence.h"


enum class EAnimSyncMethod : uint8
{
    DoNotSync,
    // Joins the group named GroupName.
    SyncGroup
};

enum class EAnimGroupRole : uint8
{
    // Leads when it has the highest blend weight of the group's possible leaders.
    CanBeLeader,
    AlwaysFollower,
    // Leads whenever it plays; among several, the heaviest.
    AlwaysLeader
};

struct FAnimNode_SequencePlayer : FAnimNode_Base
{
    VASTREL_STRUCT(FAnimNode_SequencePlayer)

public:
    // --- sequence
    // A different sequence starts at StartPosition.
    void SetSequence(UAnimSequence* NewSequence);
    UAnimSequence* GetSequence() const { return Sequence.Get(); }
    float GetCurrentAssetLength() const;

    // --- time
    float GetAccumulatedTime() const { return InternalTimeAccumulator; }
    // Clamped to the clip.
    void SetAccumulatedTime(float Time);
    // Time over length, 0 for an empty clip.
    float GetNormalizedTime() const;
    // Moves the clock by DeltaTime (already scaled by the play rate), wrapping when looping; returns true when
    // a non-looping clip reached its end in this step.
    bool AdvanceTime(float DeltaTime);

    // --- passes
    // Rewinds to StartPosition.
    void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
    void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
    void Update_AnyThread(const FAnimationUpdateContext& Context) override;
    void Evaluate_AnyThread(FPoseContext& Output) override;

    // --- settings
    float PlayRate = 1.0f;
    bool bLoopAnimation = true;
    float StartPosition = 0.0f;
    FName GroupName;
    EAnimGroupRole GroupRole = EAnimGroupRole::CanBeLeader;
    EAnimSyncMethod Method = EAnimSyncMethod::DoNotSync;

private:
    bool IsInSyncGroup() const { return Method == EAnimSyncMethod::SyncGroup && !GroupName.IsNone(); }

    TObjectPtr<UAnimSequence> Sequence;
    float InternalTimeAccumulator = 0.0f;
    bool bReachedEnd = false;
    // Sequence bound to the skeleton last seen; sampling binds again when either changes.
    FAnimSequenceBinding Binding;
};
