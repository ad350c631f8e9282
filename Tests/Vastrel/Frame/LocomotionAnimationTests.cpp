// The character's locomotion animation: the state and play rate at their thresholds, and the return to idle
// when the character stands still, also against a wall or a steep slope with no key held.
#include "FrameTestWorld.h"

#include "Animation/AnimSequence.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/SkeletalMeshComponent.h"
#include "Frame/BrannockAnimInstance.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace
{

// Checks the choice of movement animation twice: as plain functions of falling, run key and speed,
// and in a ticking world where the character walks into an obstacle and stops. The world tests
// press and release W through the input driver, then read the chosen state, the clip being played
// and its position. A position that advances by the time elapsed proves that the clip keeps
// running and is not restarted, which the state alone would not show.
UBoxComponent* AddBoxAhead(FFrameWorld& Frame, double Distance, const FVector& Extent, double Pitch = 0.0)
{
    AActor* Obstacle = Frame.World.Spawn<AActor>(FName("TestObstacle"));
    UBoxComponent* Box = NewObject<UBoxComponent>(Obstacle, UBoxComponent::StaticClass(), FName("Box"));
    Box->SetCollisionProfileName(FName("BlockAll"));
    Obstacle->SetRootComponent(Box);
    Box->RegisterComponent();
    Box->SetBoxExtent(Extent);
    const FVector Character = Frame.Character->GetActorLocation();
    // Distance runs along X from the character to the box's centre, and Extent holds half sizes,
    // so a wall 200 ahead with X extent 20 has its near face at 180. The centre sits at world Z 0,
    // not at the character's height. A positive pitch raises the far end into a ramp, and a
    // negative one leans the top of a wall away.
    Obstacle->SetActorLocationAndRotation(FVector(Character.X + Distance, Character.Y, 0.0), FRotator(Pitch, 0.0, 0.0));
    return Box;
}

// Null when the mesh has no single node instance, so a comparison with the idle clip fails instead
// of crashing.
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
    // Both speed limits are exclusive: 5 still stands and 450 still walks. The moving rates match
    // speed / 390 for a walk and speed / 975 for a run, with a floor of 0.72: 450 / 390 = 1.154,
    // while 200 / 390 = 0.51 is raised to 0.72. At 6 cm/s the walk plays at 1 instead of the
    // floor, and a jump plays at 1 whatever the speed.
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
        // The rate is computed from the state just chosen, so a wrong state can fail both checks.
        EXPECT_NEAR(ABrannockPlayerCharacter::ComputePlayRate(State, Case.Speed), Case.Rate, 1e-4);
    }
}

TEST(FrameLocomotion, TheAnimationReturnsToIdleWhenTheCharacterStandsStill)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FFrameWorld&)> AddObstacle;
    };
    // The slopes touch the capsule's side while its bottom stands on the floor.
    const FCase Cases[] = {
        {"in the open", [](FFrameWorld&) {}},
        {"blocked by a wall", [](FFrameWorld& Frame) { AddBoxAhead(Frame, 200.0, FVector(20.0, 500.0, 300.0)); }},
        {"blocked by a slope too steep to walk", [](FFrameWorld& Frame) { AddBoxAhead(Frame, 300.0, FVector(200.0, 300.0, 20.0), 55.0); }},
        {"blocked by a wall leaning back", [](FFrameWorld& Frame) { AddBoxAhead(Frame, 200.0, FVector(20.0, 300.0, 150.0), -30.0); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FFrameWorld Frame;
        Frame.Start();
        // Added after Start, because the box is placed relative to where the character stands at
        // that moment.
        Case.AddObstacle(Frame);
        Frame.Input->Press(EKeys::W);
        Frame.TickSeconds(2.0);
        Frame.Input->Release(EKeys::W);
        Frame.TickSeconds(1.0);
        // 5 cm/s is the highest speed that still counts as standing in the threshold table.
        EXPECT_LE(Frame.HorizontalSpeed(), 5.0);
        const UAnimSequence* IdleSequence = GetDefault<UBrannockAnimInstance>()->IdleAnimation.Get();
        ASSERT_TRUE(IdleSequence);
        // A state that flips every frame restarts its clip every frame: the pose would freeze on its first frame.
        const UAnimSingleNodeInstance* Instance = Frame.Character->GetMesh()->GetSingleNodeInstance();
        const float PositionBefore = Instance->GetPosition();
        // Every frame is counted, since a state that flips back and forth could happen to be idle
        // on the last one.
        int32 FramesNotIdle = 0;
        for (int32 Tick = 0; Tick < 30; ++Tick)
        {
            Frame.Tick();
            if (Frame.Character->MovementAnimation != EBrannockMovementAnimation::Idle) ++FramesNotIdle;
        }
        EXPECT_EQ(FramesNotIdle, 0);
        EXPECT_FALSE(Frame.Movement()->IsFalling());
        EXPECT_EQ(PlayedAsset(Frame), IdleSequence);
        // 30 frames at rate 1 advance the clip by 0.5 s, and fmod follows the loop: in a 2 s clip,
        // 1.8 becomes 0.3. The tolerance is a little over one frame of 1/60 s.
        EXPECT_NEAR(Instance->GetPosition(), std::fmod(PositionBefore + 0.5f, Instance->GetLength()), 0.02);
    }
}

TEST(FrameLocomotion, TheIdleClipPlaysFromTheStartBeforeAnyMove)
{
    FFrameWorld Frame;
    Frame.Start();
    const UAnimSingleNodeInstance* Instance = Frame.Character->GetMesh()->GetSingleNodeInstance();
    ASSERT_NE(Instance, nullptr);
    ASSERT_EQ(PlayedAsset(Frame), GetDefault<UBrannockAnimInstance>()->IdleAnimation.Get());
    // The position is taken as it stands after Start, so the check does not depend on how far the
    // clip has already played.
    const float PositionBefore = Instance->GetPosition();
    Frame.TickSeconds(0.5);
    EXPECT_TRUE(Instance->IsPlaying());
    EXPECT_TRUE(Instance->IsLooping());
    EXPECT_NEAR(Instance->GetPosition(), std::fmod(PositionBefore + 0.5f, Instance->GetLength()), 0.02);
}
