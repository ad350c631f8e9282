// The character's locomotion animation: the state and play rate at their thresholds, and the return to idle
// when the character stands still, also against a wall with no key held.
#include "FrameTestWorld.h"

#include "Animation/AnimSequence.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Frame/BrannockAnimInstance.h"

#include <gtest/gtest.h>

namespace
{

// A wall across the character's path, 200 cm ahead.
void AddWallAhead(FFrameWorld& Frame)
{
    AActor* WallActor = Frame.World.Spawn<AActor>(FName("TestWall"));
    UBoxComponent* Wall = NewObject<UBoxComponent>(WallActor, UBoxComponent::StaticClass(), FName("Wall"));
    Wall->SetCollisionProfileName(FName("BlockAll"));
    WallActor->SetRootComponent(Wall);
    Wall->RegisterComponent();
    Wall->SetBoxExtent(FVector(20.0, 500.0, 300.0));
    WallActor->SetActorLocation(Frame.Character->GetActorLocation() + FVector(200.0, 0.0, 0.0));
}

const UAnimSequence* PlayedAsset(const FFrameWorld& Frame)
{
    const UAnimSingleNodeInstance* Instance = Frame.Character->GetMesh()->GetSingleNodeInstance();
    return Instance ? Instance->GetAnimationAsset() : nullptr;
}
} // namespace

TEST(FrameLocomotion, StatesAndRatesAtTheirThresholds)
{
    struct FCase
    {
        const char* Name;
        bool bFalling;
        bool bRunHeld;
        float Speed;
        EBrannockMovementAnimation State;
        float Rate;
    };
    const FCase Cases[] = {
        {"450 cm/s with run held walks", false, true, 450.0f, EBrannockMovementAnimation::Walk, 1.1538461f},
        {"451 cm/s with run held runs", false, true, 451.0f, EBrannockMovementAnimation::Run, 0.72f},
        {"5 cm/s stands", false, false, 5.0f, EBrannockMovementAnimation::Idle, 1.0f},
        {"6 cm/s walks at the plain rate", false, false, 6.0f, EBrannockMovementAnimation::Walk, 1.0f},
        {"200 cm/s walks at 0.72", false, false, 200.0f, EBrannockMovementAnimation::Walk, 0.72f},
        {"600 cm/s with run held runs at 0.72", false, true, 600.0f, EBrannockMovementAnimation::Run, 0.72f},
        {"1100 cm/s with run held runs at 1.128", false, true, 1100.0f, EBrannockMovementAnimation::Run, 1.1282051f},
        {"falling wins over running", true, true, 1100.0f, EBrannockMovementAnimation::Jump, 1.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const EBrannockMovementAnimation State = ABrannockPlayerCharacter::ChooseMovementAnimation(Case.bFalling, Case.bRunHeld, Case.Speed);
        EXPECT_EQ(State, Case.State);
        EXPECT_NEAR(ABrannockPlayerCharacter::ComputePlayRate(State, Case.Speed), Case.Rate, 1e-4);
    }
}

TEST(FrameLocomotion, TheAnimationReturnsToIdleWhenTheCharacterStandsStill)
{
    for (const bool bAgainstAWall : {false, true})
    {
        SCOPED_TRACE(bAgainstAWall ? "blocked by a wall" : "in the open");
        FFrameWorld Frame;
        Frame.Start();
        if (bAgainstAWall) AddWallAhead(Frame);
        Frame.Input->Press(EKeys::W);
        Frame.TickSeconds(bAgainstAWall ? 2.0 : 0.5);
        if (!bAgainstAWall) EXPECT_EQ(Frame.Character->MovementAnimation, EBrannockMovementAnimation::Walk);
        Frame.Input->Release(EKeys::W);
        Frame.TickSeconds(1.0);
        EXPECT_LE(Frame.HorizontalSpeed(), 5.0);
        EXPECT_EQ(Frame.Character->MovementAnimation, EBrannockMovementAnimation::Idle);
        const UAnimSequence* IdleSequence = GetDefault<UBrannockAnimInstance>()->IdleAnimation.Get();
        ASSERT_TRUE(IdleSequence);
        EXPECT_EQ(PlayedAsset(Frame), IdleSequence);
    }
}
