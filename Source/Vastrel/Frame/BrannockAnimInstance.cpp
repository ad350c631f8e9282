/*
 * Gives the animation class its four clips and its proxy. The constructor fills the sequence
 * properties that both the proxy's graph and the character's single-node playback read, and the
 * create and destroy overrides pair one heap allocation with one delete.
 */
#include "Frame/BrannockAnimInstance.h"

#include "Animation/AnimSequence.h"
#include "Frame/BrannockAnimInstanceProxy.h"
#include "Object/ConstructorHelpers.h"
#include "Object/Property.h"

VASTREL_PROPERTIES(UBrannockAnimInstance, IdleAnimation, WalkAnimation, RunAnimation, JumpAnimation, RootNode, IdleNode, WalkNode, RunNode, JumpNode,
                   WalkRunBlend, IdleMoveBlend, JumpBlend)

UBrannockAnimInstance::UBrannockAnimInstance()
{
    // The finders are function-local statics, so the path lookups run on the first construction
    // and later instances only copy the results.
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Idle(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Idle.A_Tavinne_Idle"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Walk(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Walk.A_Tavinne_Walk"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Run(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Run.A_Tavinne_Run"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Jump(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Jump.A_Tavinne_Jump"));
    IdleAnimation = Idle.Object;
    WalkAnimation = Walk.Object;
    RunAnimation = Run.Object;
    JumpAnimation = Jump.Object;
}

FAnimInstanceProxy* UBrannockAnimInstance::CreateAnimInstanceProxy()
{
    return new FBrannockAnimInstanceProxy(this);
}

// Deletes through the base pointer, which needs a virtual destructor on FAnimInstanceProxy.
void UBrannockAnimInstance::DestroyAnimInstanceProxy(FAnimInstanceProxy* InProxy)
{
    delete InProxy;
}
