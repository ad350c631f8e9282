// UBrannockAnimInstance: the character's locomotion sequences and a fixed blend graph over them (idle against
// walk/run, walk against run, and a jump on top), driven by FBrannockAnimInstanceProxy. The character as built
// plays single-node animations and only reads the sequences from this class's default object; the graph runs
// when a mesh is given this class as its animation class. The constructor finds each sequence once per process.
#pragma once

#include "Animation/AnimInstance.h"
#include "Animation/AnimNode_Root.h"
#include "Animation/AnimNode_SequencePlayer.h"
#include "Frame/BrannockTwoWayBlend.h"
#include "Object/ObjectPtr.h"

class UAnimSequence;

class UBrannockAnimInstance : public UAnimInstance
{
    VASTREL_CLASS(UBrannockAnimInstance, UAnimInstance)

public:
    UBrannockAnimInstance();

    // --- sequences (reflected)
    TObjectPtr<UAnimSequence> IdleAnimation;
    TObjectPtr<UAnimSequence> WalkAnimation;
    TObjectPtr<UAnimSequence> RunAnimation;
    TObjectPtr<UAnimSequence> JumpAnimation;

    // --- graph nodes (reflected), linked by the proxy
    FAnimNode_Root RootNode;
    FAnimNode_SequencePlayer IdleNode;
    FAnimNode_SequencePlayer WalkNode;
    FAnimNode_SequencePlayer RunNode;
    FAnimNode_SequencePlayer JumpNode;
    FBrannockTwoWayBlend WalkRunBlend;
    FBrannockTwoWayBlend IdleMoveBlend;
    FBrannockTwoWayBlend JumpBlend;

protected:
    // --- proxy
    FAnimInstanceProxy* CreateAnimInstanceProxy() override;
    void DestroyAnimInstanceProxy(FAnimInstanceProxy* InProxy) override;
};
