/*
 * Plays a single clip by making a sequence player the root node of a custom proxy. The playback
 * state lives in that proxy: the setters and getters here reach through to its player and its
 * playing flag. The proxy therefore has to exist before the player is used, and GetPlayer checks
 * for that. An update advances the player while the flag is set, and clears the flag once a clip
 * that doesn't loop stands at its end.
 */
#include "Animation/AnimSingleNodeInstance.h"

#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNode_SequencePlayer.h"

namespace
{
// The single-node graph: one player, advanced only while playing.
struct FAnimSingleNodeInstanceProxy : FAnimInstanceProxy
{
    using FAnimInstanceProxy::FAnimInstanceProxy;

    void UpdateAnimationNode(const FAnimationUpdateContext& InContext) override
    {
        // The end test comes after the advance, so the update that reaches the end also clears
        // bPlaying. A clip of length 0 that doesn't loop stops on its first update.
        if (bPlaying) Player.Update_AnyThread(InContext);
        // A clip played once stops at its end, as the game expects of a finished jump.
        if (!Player.bLoopAnimation && Player.GetSequence() && Player.GetAccumulatedTime() >= Player.GetCurrentAssetLength()) bPlaying = false;
    }
    FAnimNode_Base* GetCustomRootNode() override { return &Player; }
    void GetCustomNodes(TArray<FAnimNode_Base*>& OutNodes) override { OutNodes.Add(&Player); }

    FAnimNode_SequencePlayer Player;
    bool bPlaying = false;
};

FAnimSingleNodeInstanceProxy* GetSingleNodeProxy(const UAnimSingleNodeInstance& Instance)
{
    // Unchecked cast: it relies on CreateAnimInstanceProxy making this proxy type.
    return static_cast<FAnimSingleNodeInstanceProxy*>(Instance.GetProxyOnGameThread());
}
} // namespace

// --- sequence

void UAnimSingleNodeInstance::SetAnimationAsset(UAnimSequence* NewAsset, bool bIsLooping, float InPlayRate)
{
    FAnimNode_SequencePlayer& Player = GetPlayer();
    // Setting the current clip again keeps its position and changes just looping and rate.
    if (Player.GetSequence() != NewAsset)
    {
        Player.SetSequence(NewAsset);
        Player.SetAccumulatedTime(0.0f);
    }
    Player.bLoopAnimation = bIsLooping;
    Player.PlayRate = InPlayRate;
}

UAnimSequence* UAnimSingleNodeInstance::GetAnimationAsset() const { return GetPlayer().GetSequence(); }
float UAnimSingleNodeInstance::GetLength() const { return GetPlayer().GetCurrentAssetLength(); }

// --- playback

void UAnimSingleNodeInstance::SetPlaying(bool bIsPlaying) { GetSingleNodeProxy(*this)->bPlaying = bIsPlaying; }
// Unlike the calls through GetPlayer, this answers false before initialization instead of failing
// the check.
bool UAnimSingleNodeInstance::IsPlaying() const { return IsInitialized() && GetSingleNodeProxy(*this)->bPlaying; }
void UAnimSingleNodeInstance::SetLooping(bool bIsLooping) { GetPlayer().bLoopAnimation = bIsLooping; }
bool UAnimSingleNodeInstance::IsLooping() const { return GetPlayer().bLoopAnimation; }
void UAnimSingleNodeInstance::SetPlayRate(float InPlayRate) { GetPlayer().PlayRate = InPlayRate; }
float UAnimSingleNodeInstance::GetPlayRate() const { return GetPlayer().PlayRate; }
void UAnimSingleNodeInstance::SetPosition(float InPosition) { GetPlayer().SetAccumulatedTime(InPosition); }
float UAnimSingleNodeInstance::GetPosition() const { return GetPlayer().GetAccumulatedTime(); }

// --- lifecycle overrides

FAnimInstanceProxy* UAnimSingleNodeInstance::CreateAnimInstanceProxy()
{
    return new FAnimSingleNodeInstanceProxy(this);
}

// --- helpers

FAnimNode_SequencePlayer& UAnimSingleNodeInstance::GetPlayer() const
{
    checkf(IsInitialized(), "UAnimSingleNodeInstance: used before InitializeAnimation (the component does it when it has a mesh)");
    return GetSingleNodeProxy(*this)->Player;
}
