// FBrannockAnimInstanceProxy: runs UBrannockAnimInstance's graph. Each tick it reads the pawn's horizontal speed
// and whether it falls, eases the move and run alphas toward their targets (faster rising than falling for the
// move, the reverse for the run), paces the walk and run players by the speed and holds the jump while falling.
#pragma once

#include "Animation/AnimInstanceProxy.h"
#include "Object/ScriptStruct.h"

class UBrannockAnimInstance;

struct FBrannockAnimInstanceProxy : FAnimInstanceProxy
{
    VASTREL_STRUCT(FBrannockAnimInstanceProxy)

public:
    FBrannockAnimInstanceProxy() = default;
    explicit FBrannockAnimInstanceProxy(UBrannockAnimInstance* InOwner);

    // --- graph steps
    // Links the nodes and initialises the root; both alphas start at 0.
    void Initialize(UAnimInstance* InAnimInstance) override;
    // Speed and falling come from the owner when it is a character, else 0 and false.
    void PreUpdate(UAnimInstance* InAnimInstance, float DeltaSeconds) override;
    void UpdateAnimationNode(const FAnimationUpdateContext& InContext) override;
    FAnimNode_Base* GetCustomRootNode() override;
    void GetCustomNodes(TArray<FAnimNode_Base*>& OutNodes) override;
    void CacheBones() override;
    bool Evaluate(FPoseContext& Output) override;

    // --- the easing rule, shared with the tests
    // Snaps when within 1e-4 of the target; otherwise moves by clamp(rate x dt, 0, 1) of the gap.
    static float EaseAlpha(float Current, float Target, float RisingRate, float FallingRate, float DeltaSeconds);

    // --- state
    UBrannockAnimInstance* Owner = nullptr;
    // Horizontal speed of the pawn, cm/s.
    float Speed = 0.0f;
    float SmoothedMoveAlpha = 0.0f;
    float SmoothedRunAlpha = 0.0f;
    bool bFalling = false;
};
