// UBrannockAnimInstance: the character's locomotion sequences. The character plays them in single-node mode and
// reads them from this class's default object; the constructor finds each once per process.
#pragma once

#include "Animation/AnimInstance.h"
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
};
