/*
 * Updates and evaluates an animation node tree for one anim instance and keeps grouped sequence
 * players in step. An update collects the grouped players as the nodes run, then advances one
 * leader per group and places the others at the same fraction of their own length. Ended sequences
 * gather until the instance takes them. Initialize must come first, because the mesh and its bones
 * are reached through the instance it stores.
 */
#include "Animation/AnimInstanceProxy.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimNode_SequencePlayer.h"
#include "Animation/SkeletalMeshComponent.h"

USkeletalMeshComponent* FAnimInstanceProxy::GetSkelMeshComponent() const
{
    return AnimInstanceObject ? AnimInstanceObject->GetSkelMeshComponent() : nullptr;
}

const FReferenceSkeleton& FAnimInstanceProxy::GetRequiredBones() const
{
    // Static so that the returned reference stays valid when there is no instance, component or
    // mesh.
    static const FReferenceSkeleton Empty;
    const USkeletalMeshComponent* Component = GetSkelMeshComponent();
    const USkeletalMesh* Mesh = Component ? Component->GetSkeletalMeshAsset() : nullptr;
    return Mesh ? Mesh->GetRefSkeleton() : Empty;
}

// --- for nodes during the update

void FAnimInstanceProxy::RegisterSyncGroupPlayer(FAnimNode_SequencePlayer& Player, const FAnimationUpdateContext& Context)
{
    // Holds a bare pointer to the player, so the node must live until the groups are resolved.
    SyncEntries.Add(FSyncEntry{Player.GroupName, &Player, Context.GetFinalBlendWeight(), Context.GetDeltaTime()});
}

void FAnimInstanceProxy::NotifySequenceEnded(UAnimSequence* Sequence)
{
    EndedSequences.Add(Sequence);
}

// --- driven by the anim instance

void FAnimInstanceProxy::UpdateAnimation()
{
    // Entries from the last update would otherwise compete for the lead with old weights.
    SyncEntries.Reset();
    UpdateAnimationNode(FAnimationUpdateContext(this, CurrentDeltaSeconds));
    // Has to follow the node update: a leader can be chosen only once all players have registered
    // their weights.
    ResolveSyncGroups();
}

void FAnimInstanceProxy::EvaluateAnimation(FCompactPose& Pose)
{
    Pose.ResetToRefPose(GetRequiredBones());
    FPoseContext Output(this, Pose);
    // Evaluate returns false when there is no root node, and the pose then falls back to the
    // reference pose.
    if (!Evaluate(Output)) Output.ResetToRefPose();
}

void FAnimInstanceProxy::TakeEndedSequences(TArray<UAnimSequence*>& OutSequences)
{
    OutSequences.Reset();
    for (const TObjectPtr<UAnimSequence>& Sequence : EndedSequences) OutSequences.Add(Sequence.Get());
    // Emptied once handed over, so each ending is reported a single time.
    EndedSequences.Reset();
}

// --- overridable steps

void FAnimInstanceProxy::Initialize(UAnimInstance* InAnimInstance)
{
    AnimInstanceObject = InAnimInstance;
    CurrentDeltaSeconds = 0.0f;
}

void FAnimInstanceProxy::PreUpdate(UAnimInstance* InAnimInstance, float DeltaSeconds)
{
    CurrentDeltaSeconds = DeltaSeconds;
}

void FAnimInstanceProxy::CacheBones()
{
    if (FAnimNode_Base* Root = GetCustomRootNode()) Root->CacheBones_AnyThread(FAnimationCacheBonesContext(this));
}

bool FAnimInstanceProxy::Evaluate(FPoseContext& Output)
{
    FAnimNode_Base* Root = GetCustomRootNode();
    if (!Root) return false;
    Root->Evaluate_AnyThread(Output);
    return true;
}

// --- sync groups

void FAnimInstanceProxy::ResolveSyncGroups()
{
    for (int32 Index = 0; Index < SyncEntries.Num(); ++Index)
    {
        const FName Group = SyncEntries[Index].Group;
        // Each group once, at its first entry.
        bool bSeen = false;
        for (int32 Earlier = 0; Earlier < Index && !bSeen; ++Earlier) bSeen = SyncEntries[Earlier].Group == Group;
        if (bSeen) continue;

        const int32 LeaderIndex = FindLeader(Group);
        if (LeaderIndex == INDEX_NONE) continue;
        FAnimNode_SequencePlayer& Leader = *SyncEntries[LeaderIndex].Player;
        // Only the leader moves by its own delta time and play rate, and only its ending is
        // reported here; the others' play rates have no effect in this step.
        if (Leader.AdvanceTime(SyncEntries[LeaderIndex].DeltaTime * Leader.PlayRate)) NotifySequenceEnded(Leader.GetSequence());
        const float Normalized = Leader.GetNormalizedTime();
        // At a normalized time of 0.25, a follower 1.2 seconds long is set to 0.3 seconds.
        for (const FSyncEntry& Entry : SyncEntries)
            if (Entry.Group == Group && Entry.Player != &Leader) Entry.Player->SetAccumulatedTime(Normalized * Entry.Player->GetCurrentAssetLength());
    }
}

int32 FAnimInstanceProxy::FindLeader(FName Group) const
{
    // Always-leaders outrank possible leaders, which outrank followers (who lead only a group of followers);
    // within a rank the heaviest wins, the first on ties.
    auto Rank = [](EAnimGroupRole Role) { return Role == EAnimGroupRole::AlwaysLeader ? 2 : Role == EAnimGroupRole::CanBeLeader ? 1 : 0; };
    int32 Best = INDEX_NONE;
    for (int32 Index = 0; Index < SyncEntries.Num(); ++Index)
    {
        const FSyncEntry& Entry = SyncEntries[Index];
        if (Entry.Group != Group) continue;
        if (Best == INDEX_NONE) { Best = Index; continue; }
        const FSyncEntry& Current = SyncEntries[Best];
        const int32 EntryRank = Rank(Entry.Player->GroupRole), CurrentRank = Rank(Current.Player->GroupRole);
        // A follower of weight 0.9, then possible leaders of 0.3, 0.6 and 0.6: the second entry
        // wins on rank, the third on weight, and the fourth only ties, so the third leads.
        if (EntryRank > CurrentRank || (EntryRank == CurrentRank && Entry.Weight > Current.Weight)) Best = Index;
    }
    return Best;
}
