// FAnimNode_Root: the graph's output; it passes every pass to its Result link.
#pragma once

#include "Animation/AnimNodeBase.h"

struct FAnimNode_Root : FAnimNode_Base
{
    VASTREL_STRUCT(FAnimNode_Root)

public:
    // --- passes
    void Initialize_AnyThread(const FAnimationInitializeContext& Context) override { Result.Initialize(Context); }
    void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override { Result.CacheBones(Context); }
    void Update_AnyThread(const FAnimationUpdateContext& Context) override { Result.Update(Context); }
    void Evaluate_AnyThread(FPoseContext& Output) override { Result.Evaluate(Output); }

    FPoseLink Result;
};
