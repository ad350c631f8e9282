// FAnimNode_TwoWayBlend: blends pose A towards pose B by an alpha, given directly (Float) or driven by a bool
// that eases the alpha to 1 over BlendInTime and back to 0 over BlendOutTime. A branch whose weight is zero is
// neither updated nor evaluated; with bResetChildOnActivation it is re-initialised when it comes back.
#pragma once

#include "Animation/AnimNodeBase.h"

enum class EAnimAlphaInputType : uint8
{
    Float,
    Bool
};

enum class EAlphaBlendOption : uint8
{
    Linear,
    // Smooth in and out: 3t^2 - 2t^3.
    Cubic
};

struct FInputAlphaBoolBlend
{
    VASTREL_STRUCT(FInputAlphaBoolBlend)

public:
    // Seconds; 0 switches at once.
    float BlendInTime = 0.0f;
    float BlendOutTime = 0.0f;
    EAlphaBlendOption BlendOption = EAlphaBlendOption::Linear;
};

struct FAnimNode_TwoWayBlend : FAnimNode_Base
{
    VASTREL_STRUCT(FAnimNode_TwoWayBlend)

public:
    // --- result of the last update
    // The weight of B in [0, 1].
    float GetInternalBlendAlpha() const { return InternalBlendAlpha; }

    // --- passes
    void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
    void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
    void Update_AnyThread(const FAnimationUpdateContext& Context) override;
    void Evaluate_AnyThread(FPoseContext& Output) override;

    // --- settings and inputs
    FPoseLink A;
    FPoseLink B;
    EAnimAlphaInputType AlphaInputType = EAnimAlphaInputType::Float;
    float Alpha = 0.0f;
    bool bAlphaBoolEnabled = false;
    FInputAlphaBoolBlend AlphaBoolBlend;
    bool bResetChildOnActivation = false;

private:
    float ComputeAlpha(float DeltaTime);
    void UpdateChild(FPoseLink& Child, float Weight, bool& bWasRelevant, const FAnimationUpdateContext& Context);

    float InternalBlendAlpha = 0.0f;
    // Linear progress of the bool blend, before the blend option's curve.
    float BoolBlendProgress = 0.0f;
    bool bARelevant = false;
    bool bBRelevant = false;
};
