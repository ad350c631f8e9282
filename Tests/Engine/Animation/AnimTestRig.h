// Skeletons, meshes and clips built in code for the animation tests and the benchmark.
//
// The chain: "Root" at the origin, "Tip" 100 cm along Root's X. The "Swing" clip turns Root about Z from 0 to
// 90 degrees over one second (two keys), so Tip sits at (100 cos a, 100 sin a, 0) with a = 90 t degrees.
#pragma once

#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNode_Root.h"
#include "Animation/AnimNode_SequencePlayer.h"
#include "Animation/AnimNode_TwoWayBlend.h"
#include "Animation/AnimSequence.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshComponent.h"
#include "World/Actor.h"

namespace AnimTestRig
{
// A mesh over a chain of BoneCount bones, each 100 cm along its parent's X, with one vertex on each bone's
// far end (so the bounds follow the pose).
USkeletalMesh* MakeChainMesh(UObject* Outer, int32 BoneCount = 2);
// Root turning about Z from 0 to EndDegrees over Length seconds.
UAnimSequence* MakeSwing(UObject* Outer, float Length = 1.0f, double EndDegrees = 90.0);
// A clip that holds Root at Location for its whole Length.
UAnimSequence* MakeHold(UObject* Outer, const FVector& Location, float Length = 1.0f);
// The Tip location of the chain with Root turned by Degrees about Z.
FVector TipAt(double Degrees);
} // namespace AnimTestRig

// Root <- Blend(PlayerA, PlayerB), the shape of the game's locomotion graphs.
struct FTwoPlayerBlendProxy : FAnimInstanceProxy
{
    using FAnimInstanceProxy::FAnimInstanceProxy;

    void Initialize(UAnimInstance* InAnimInstance) override;
    void UpdateAnimationNode(const FAnimationUpdateContext& InContext) override { Root.Update_AnyThread(InContext); }
    FAnimNode_Base* GetCustomRootNode() override { return &Root; }

    FAnimNode_Root Root;
    FAnimNode_TwoWayBlend Blend;
    FAnimNode_SequencePlayer PlayerA;
    FAnimNode_SequencePlayer PlayerB;
};

// An actor whose root is a skeletal mesh component, as characters have.
class ARigActor : public AActor
{
    VASTREL_CLASS(ARigActor, AActor)

public:
    ARigActor();
    TObjectPtr<USkeletalMeshComponent> Mesh;
};
