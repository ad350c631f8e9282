/*
 * Mixes the poses of two child links by an alpha that comes from a clamped float or from a bool
 * faded over time. Update works out the alpha and passes it down as weights, and Evaluate uses the
 * stored result, so Update has to run first for new inputs to show. Both compare against the same
 * weight threshold, so a child too light to be updated is not evaluated either.
 */
#include "Animation/AnimNode_TwoWayBlend.h"

#include "ScopedScratchPose.h"

#include <algorithm>

namespace
{
float ApplyBlendOption(EAlphaBlendOption Option, float Progress)
{
    // Smoothstep: 0.25 becomes 0.15625 and 0.5 stays 0.5. Options other than Cubic are linear.
    if (Option == EAlphaBlendOption::Cubic) return Progress * Progress * (3.0f - 2.0f * Progress);
    return Progress;
}

// Moves Progress towards Target at a rate of one over Seconds; no time jumps straight there.
float StepTowards(float Progress, float Target, float Seconds, float DeltaTime)
{
    if (Seconds <= 0.0f) return Target;
    const float Step = DeltaTime / Seconds;
    return Target > Progress ? std::min(Target, Progress + Step) : std::max(Target, Progress - Step);
}
} // namespace

// --- passes

void FAnimNode_TwoWayBlend::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
    A.Initialize(Context);
    B.Initialize(Context);
    // Starts at the target, so a bool that is already set doesn't fade in.
    BoolBlendProgress = bAlphaBoolEnabled ? 1.0f : 0.0f;
    InternalBlendAlpha = 0.0f;
    bARelevant = false;
    bBRelevant = false;
}

void FAnimNode_TwoWayBlend::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
    A.CacheBones(Context);
    B.CacheBones(Context);
}

void FAnimNode_TwoWayBlend::Update_AnyThread(const FAnimationUpdateContext& Context)
{
    InternalBlendAlpha = ComputeAlpha(Context.GetDeltaTime());
    UpdateChild(A, 1.0f - InternalBlendAlpha, bARelevant, Context);
    UpdateChild(B, InternalBlendAlpha, bBRelevant, Context);
}

void FAnimNode_TwoWayBlend::Evaluate_AnyThread(FPoseContext& Output)
{
    if (InternalBlendAlpha <= ZERO_ANIMWEIGHT_THRESH) return A.Evaluate(Output);
    if (InternalBlendAlpha >= 1.0f - ZERO_ANIMWEIGHT_THRESH) return B.Evaluate(Output);
    A.Evaluate(Output);
    FScopedScratchPose Scratch;
    FCompactPose& PoseB = Scratch.Get();
    // B may write just some of the bones, as a clip does, so the rest must already hold the
    // reference pose.
    if (const FReferenceSkeleton* Skeleton = Output.Pose.GetSkeleton()) PoseB.ResetToRefPose(*Skeleton);
    else PoseB = FCompactPose();
    FPoseContext Second(Output.GetAnimInstanceProxy(), PoseB);
    B.Evaluate(Second);
    Output.Pose.Blend(Output.Pose, PoseB, InternalBlendAlpha);
}

// --- helpers

float FAnimNode_TwoWayBlend::ComputeAlpha(float DeltaTime)
{
    if (AlphaInputType == EAnimAlphaInputType::Float) return std::clamp(Alpha, 0.0f, 1.0f);
    const float Target = bAlphaBoolEnabled ? 1.0f : 0.0f;
    const float Seconds = bAlphaBoolEnabled ? AlphaBoolBlend.BlendInTime : AlphaBoolBlend.BlendOutTime;
    // The stored progress stays linear and the easing is applied to the returned value. With a 0.2
    // second blend-in, a 0.05 second step moves progress from 0 to 0.25, and Cubic returns
    // 0.15625.
    BoolBlendProgress = StepTowards(BoolBlendProgress, Target, Seconds, DeltaTime);
    return ApplyBlendOption(AlphaBoolBlend.BlendOption, BoolBlendProgress);
}

void FAnimNode_TwoWayBlend::UpdateChild(FPoseLink& Child, float Weight, bool& bWasRelevant, const FAnimationUpdateContext& Context)
{
    const bool bRelevant = Weight > ZERO_ANIMWEIGHT_THRESH;
    if (bRelevant && !bWasRelevant && bResetChildOnActivation) Child.Initialize(FAnimationInitializeContext(Context.GetAnimInstanceProxy()));
    bWasRelevant = bRelevant;
    if (bRelevant) Child.Update(Context.FractionalWeight(Weight));
}
