// FAnimInstanceProxy: the part of an anim instance that runs the node graph. The instance creates it
// (CreateAnimInstanceProxy) and drives it every tick: PreUpdate on the game thread, where it may read the owner;
// then UpdateAnimationNode, sync-group resolution and, when the component refreshes its bones, Evaluate. A proxy
// that builds a graph links its nodes in Initialize, initialises its root there, and updates and evaluates the
// root in its overrides; the base versions only keep the engine's bookkeeping (Evaluate falls back to the custom
// root when there is one, else to the reference pose).
//
// Sync groups: a sequence player in a group registers during the update instead of advancing. After the update
// each group's leader (see EAnimGroupRole) advances by its own rate and every follower jumps to the leader's
// normalised time.
#pragma once

#include "Animation/AnimNodeBase.h"
#include "Core/Array.h"
#include "Core/Name.h"
#include "Animation/AnimSequence.h"

class UAnimInstance;
class USkeletalMeshComponent;
struct FAnimNode_SequencePlayer;

struct FAnimInstanceProxy
{
public:
    FAnimInstanceProxy() = default;
    explicit FAnimInstanceProxy(UAnimInstance* InAnimInstance) : AnimInstanceObject(InAnimInstance) {}
    virtual ~FAnimInstanceProxy() = default;

    // --- queries
    UAnimInstance* GetAnimInstanceObject() const { return AnimInstanceObject; }
    USkeletalMeshComponent* GetSkelMeshComponent() const;
    // The skeleton of the component's mesh; empty while there is none.
    const FReferenceSkeleton& GetRequiredBones() const;
    float GetDeltaSeconds() const { return CurrentDeltaSeconds; }

    // --- for nodes during the update
    void RegisterSyncGroupPlayer(FAnimNode_SequencePlayer& Player, const FAnimationUpdateContext& Context);
    void NotifySequenceEnded(UAnimSequence* Sequence);

    // --- driven by the anim instance
    // Update step of one frame: UpdateAnimationNode with a full-weight context, then the sync groups.
    void UpdateAnimation();
    // Evaluates into Pose (reset to the reference pose first).
    void EvaluateAnimation(FCompactPose& Pose);
    // Sequences that ended since the last call, in the order they ended.
    void TakeEndedSequences(TArray<UAnimSequence*>& OutSequences);

    // --- overridable steps
    // Once, when the instance is set up: binds the instance.
    virtual void Initialize(UAnimInstance* InAnimInstance);
    // Game thread, every tick before the update: records the frame's time.
    virtual void PreUpdate(UAnimInstance* InAnimInstance, float DeltaSeconds);
    // Every tick: drive the graph here.
    virtual void UpdateAnimationNode(const FAnimationUpdateContext& InContext) {}
    virtual FAnimNode_Base* GetCustomRootNode() { return nullptr; }
    virtual void GetCustomNodes(TArray<FAnimNode_Base*>& OutNodes) {}
    // After the skeleton changed.
    virtual void CacheBones();
    // Writes the pose; false leaves the reference pose.
    virtual bool Evaluate(FPoseContext& Output);

private:
    struct FSyncEntry
    {
        FName Group;
        FAnimNode_SequencePlayer* Player = nullptr;
        float Weight = 0.0f;
        float DeltaTime = 0.0f;
    };

    void ResolveSyncGroups();
    int32 FindLeader(FName Group) const;

    UAnimInstance* AnimInstanceObject = nullptr;
    float CurrentDeltaSeconds = 0.0f;
    // Per-frame scratch, kept to reuse its storage.
    TArray<FSyncEntry> SyncEntries;
    TArray<TObjectPtr<UAnimSequence>> EndedSequences;
};
