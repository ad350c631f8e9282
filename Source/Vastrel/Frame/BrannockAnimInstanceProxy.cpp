/*
 * Wires the owner's blend nodes into a locomotion graph and drives it. Initialize links walk and
 * run into one blend, idle against that blend, and the jump over both, then starts the root. On
 * later frames PreUpdate copies speed and falling from the character, UpdateAnimationNode turns
 * them into weights and play rates, and Evaluate pulls the pose through the same root. The nodes
 * live in the owner, held by raw pointer, so the proxy must not outlive it.
 */
#include "Frame/BrannockAnimInstanceProxy.h"

#include "Core/Math/MathUtility.h"
#include "Frame/BrannockAnimInstance.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Physics/CharacterMovementComponent.h"

namespace
{
const FName LocomotionGroup("BrannockLocomotion");

void SetUpPlayer(FAnimNode_SequencePlayer& Player, UAnimSequence* Sequence, bool bLoop)
{
    Player.SetSequence(Sequence);
    Player.bLoopAnimation = bLoop;
}

void SetUpFloatBlend(FBrannockTwoWayBlend& Blend, FAnimNode_Base& A, FAnimNode_Base& B, bool bResetChildren)
{
    Blend.A.SetLinkNode(&A);
    Blend.B.SetLinkNode(&B);
    Blend.AlphaInputType = EAnimAlphaInputType::Float;
    Blend.bResetChildOnActivation = bResetChildren;
}

// Walk and run share one sync group, so the leading clip sets the cycle position and the other
// follows; without it the feet would drift apart while the two are mixed.
void JoinLocomotionGroup(FAnimNode_SequencePlayer& Player)
{
    Player.GroupName = LocomotionGroup;
    Player.Method = EAnimSyncMethod::SyncGroup;
    Player.GroupRole = EAnimGroupRole::CanBeLeader;
}
} // namespace

FBrannockAnimInstanceProxy::FBrannockAnimInstanceProxy(UBrannockAnimInstance* InOwner) : FAnimInstanceProxy(InOwner), Owner(InOwner)
{
}

void FBrannockAnimInstanceProxy::Initialize(UAnimInstance* InAnimInstance)
{
    FAnimInstanceProxy::Initialize(InAnimInstance);
    if (!Owner) return;
    UBrannockAnimInstance& Graph = *Owner;
    SetUpPlayer(Graph.IdleNode, Graph.IdleAnimation.Get(), true);
    SetUpPlayer(Graph.WalkNode, Graph.WalkAnimation.Get(), true);
    SetUpPlayer(Graph.RunNode, Graph.RunAnimation.Get(), true);
    SetUpPlayer(Graph.JumpNode, Graph.JumpAnimation.Get(), false);
    Graph.JumpNode.PlayRate = 1.0f;
    JoinLocomotionGroup(Graph.WalkNode);
    JoinLocomotionGroup(Graph.RunNode);

    // No reset here: restarting a clip as its weight rises from zero would break the shared
    // stride.
    SetUpFloatBlend(Graph.WalkRunBlend, Graph.WalkNode, Graph.RunNode, false);
    SetUpFloatBlend(Graph.IdleMoveBlend, Graph.IdleNode, Graph.WalkRunBlend, true);
    Graph.JumpBlend.A.SetLinkNode(&Graph.IdleMoveBlend);
    Graph.JumpBlend.B.SetLinkNode(&Graph.JumpNode);
    Graph.JumpBlend.AlphaInputType = EAnimAlphaInputType::Bool;
    Graph.JumpBlend.AlphaBoolBlend.BlendInTime = 0.12f;
    Graph.JumpBlend.AlphaBoolBlend.BlendOutTime = 0.16f;
    Graph.JumpBlend.AlphaBoolBlend.BlendOption = EAlphaBlendOption::Cubic;
    // The jump clip does not loop, so without a reset on activation a second jump would show the
    // held last frame instead of starting over.
    Graph.JumpBlend.bResetChildOnActivation = true;

    Graph.RootNode.Result.SetLinkNode(&Graph.JumpBlend);
    // The root initialises its children through the links, so this has to follow the linking
    // above.
    Graph.RootNode.Initialize_AnyThread(FAnimationInitializeContext(this));
    SmoothedMoveAlpha = 0.0f;
    SmoothedRunAlpha = 0.0f;
}

void FBrannockAnimInstanceProxy::PreUpdate(UAnimInstance* InAnimInstance, float DeltaSeconds)
{
    FAnimInstanceProxy::PreUpdate(InAnimInstance, DeltaSeconds);
    // Cleared first, so an owner that is not a character leaves the graph idling instead of
    // keeping last frame's values.
    Speed = 0.0f;
    bFalling = false;
    const ACharacter* Character = InAnimInstance ? Cast<ACharacter>(InAnimInstance->GetOwningActor()) : nullptr;
    if (!Character) return;
    const FVector Velocity = Character->GetVelocity();
    Speed = static_cast<float>(FVector(Velocity.X, Velocity.Y, 0.0).Size());
    const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    bFalling = Movement && Movement->IsFalling();
}

float FBrannockAnimInstanceProxy::EaseAlpha(float Current, float Target, float RisingRate, float FallingRate, float DeltaSeconds)
{
    const float Gap = Target - Current;
    // Compares squares, which handles both signs; without the snap the proportional step below
    // would only creep toward the target.
    if (Gap * Gap < 1e-8f) return Target;
    const float Rate = Gap > 0.0f ? RisingRate : FallingRate;
    // With rate 10 and a 0.016 s frame, 0 moves toward 1 as 0.16, then 0.294. The clamp keeps a
    // long frame from overshooting: from 0.1 s on, that rate lands exactly on the target.
    return Current + FMath::Clamp(Rate * DeltaSeconds, 0.0f, 1.0f) * Gap;
}

void FBrannockAnimInstanceProxy::UpdateAnimationNode(const FAnimationUpdateContext& InContext)
{
    FAnimInstanceProxy::UpdateAnimationNode(InContext);
    if (!Owner) return;
    const float DeltaSeconds = InContext.GetDeltaTime();
    // Full move weight comes at 115 cm/s, well below the 390 of a normal walk; 61.5 cm/s gives
    // (61.5 - 8) / 107 = 0.5.
    const float MoveTarget = FMath::Clamp((Speed - 8.0f) / (115.0f - 8.0f), 0.0f, 1.0f);
    // Run weight starts just where the 100 percent walk tops out, so that walk stays unmixed; 645
    // cm/s gives 255 / 510 = 0.5.
    const float RunTarget = FMath::Clamp((Speed - 390.0f) / (900.0f - 390.0f), 0.0f, 1.0f);
    SmoothedMoveAlpha = EaseAlpha(SmoothedMoveAlpha, MoveTarget, 10.0f, 7.0f, DeltaSeconds);
    SmoothedRunAlpha = EaseAlpha(SmoothedRunAlpha, RunTarget, 6.5f, 8.0f, DeltaSeconds);

    UBrannockAnimInstance& Graph = *Owner;
    // Weights, the jump flag and play rates must be set before the root update below, which passes
    // them down the graph in the same frame.
    Graph.IdleMoveBlend.Alpha = SmoothedMoveAlpha;
    Graph.WalkRunBlend.Alpha = SmoothedRunAlpha;
    Graph.JumpBlend.bAlphaBoolEnabled = bFalling;
    Graph.WalkNode.PlayRate = ABrannockPlayerCharacter::ComputePlayRate(EBrannockMovementAnimation::Walk, Speed);
    Graph.RunNode.PlayRate = ABrannockPlayerCharacter::ComputePlayRate(EBrannockMovementAnimation::Run, Speed);
    Graph.RootNode.Update_AnyThread(InContext);
}

FAnimNode_Base* FBrannockAnimInstanceProxy::GetCustomRootNode()
{
    return Owner ? &Owner->RootNode : nullptr;
}

void FBrannockAnimInstanceProxy::GetCustomNodes(TArray<FAnimNode_Base*>& OutNodes)
{
    if (!Owner) return;
    UBrannockAnimInstance& Graph = *Owner;
    // The casts give the braced list a single element type. A node added to the graph has to be
    // added here too.
    for (FAnimNode_Base* Node : {static_cast<FAnimNode_Base*>(&Graph.RootNode), static_cast<FAnimNode_Base*>(&Graph.JumpBlend),
                                 static_cast<FAnimNode_Base*>(&Graph.IdleMoveBlend), static_cast<FAnimNode_Base*>(&Graph.WalkRunBlend),
                                 static_cast<FAnimNode_Base*>(&Graph.IdleNode), static_cast<FAnimNode_Base*>(&Graph.WalkNode),
                                 static_cast<FAnimNode_Base*>(&Graph.RunNode), static_cast<FAnimNode_Base*>(&Graph.JumpNode)})
    {
        OutNodes.Add(Node);
    }
}

void FBrannockAnimInstanceProxy::CacheBones()
{
    if (Owner) Owner->RootNode.CacheBones_AnyThread(FAnimationCacheBonesContext(this));
}

bool FBrannockAnimInstanceProxy::Evaluate(FPoseContext& Output)
{
    if (!Owner) return false;
    Owner->RootNode.Evaluate_AnyThread(Output);
    return true;
}
