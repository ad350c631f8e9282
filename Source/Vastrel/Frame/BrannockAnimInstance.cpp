#include "Frame/BrannockAnimInstance.h"

#include "Animation/AnimSequence.h"
#include "Object/ConstructorHelpers.h"

UBrannockAnimInstance::UBrannockAnimInstance()
{
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Idle(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Idle.A_Tavinne_Idle"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Walk(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Walk.A_Tavinne_Walk"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Run(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Run.A_Tavinne_Run"));
    static ConstructorHelpers::FObjectFinder<UAnimSequence> Jump(TEXT("/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Jump.A_Tavinne_Jump"));
    IdleAnimation = Idle.Object;
    WalkAnimation = Walk.Object;
    RunAnimation = Run.Object;
    JumpAnimation = Jump.Object;
}
