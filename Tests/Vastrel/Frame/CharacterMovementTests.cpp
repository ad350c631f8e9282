// The character driven as the user drives it: WASD through the controller's InputKey, Shift, Space.
#include "FrameTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// These tests press keys through the frame world's input and measure how far, how high and how
// fast the character then moves. Skill values are set on the controller before Start, and ticks at
// 60 per second carry the motion. A first Space on the ground is a plain jump; another one in the
// air starts a flash jump, which spends a charge that comes back after landing. Most checks allow
// a tolerance because positions are sampled once per frame.
struct FSpeedCase
{
    const char* Name;
    bool bHoldShift;
    float SpeedPercent;
    double ExpectedSpeed;
};

// Highest Z of the character above its take-off over the whole jump.
double MeasureJumpApex(FFrameWorld& Frame)
{
    const double StartZ = Frame.Character->GetActorLocation().Z;
    double Highest = StartZ;
    Frame.Input->Tap(EKeys::SpaceBar);
    // 240 frames are 4 s, long enough for the way up and the landing; the caller checks that the
    // character is back on the ground.
    for (int32 Step = 0; Step < 240; ++Step)
    {
        Frame.Tick();
        Highest = FMath::Max(Highest, Frame.Character->GetActorLocation().Z);
    }
    return Highest - StartZ;
}
} // namespace

TEST(FrameCharacter, WalkAndRunSpeeds)
{
    // The speeds are multiples of the 390 walk: 2.5 times with Shift, 2 times at 200 %.
    const FSpeedCase Cases[] = {
        {"W walks at 390 cm/s", false, 100.0f, 390.0},
        {"Shift+W runs at 975 cm/s", true, 100.0f, 975.0},
        {"a 200 % skill walks at 780 cm/s", false, 200.0f, 780.0},
    };
    for (const FSpeedCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FFrameWorld Frame;
        Frame.Controller->MovementSpeedPercent = Case.SpeedPercent;
        Frame.Start();
        if (Case.bHoldShift) Frame.Input->Press(EKeys::LeftShift);
        Frame.Input->Press(EKeys::W);
        // Long enough to get past the acceleration, so the settled speed is measured.
        Frame.TickSeconds(2.0);
        EXPECT_NEAR(Frame.HorizontalSpeed(), Case.ExpectedSpeed, 2.0);
        // Forward is the camera's yaw.
        EXPECT_GT(Frame.Movement()->Velocity.X, Case.ExpectedSpeed * 0.99);
    }
}

TEST(FrameCharacter, ShiftReleaseReturnsToWalking)
{
    FFrameWorld Frame;
    Frame.Start();
    Frame.Input->Press(EKeys::LeftShift);
    Frame.Input->Press(EKeys::W);
    Frame.TickSeconds(1.0);
    // W stays down, so the character has to slow to a walk rather than stop.
    Frame.Input->Release(EKeys::LeftShift);
    Frame.TickSeconds(2.0);
    EXPECT_NEAR(Frame.HorizontalSpeed(), 390.0, 2.0);
}

TEST(FrameCharacter, JumpApexFollowsJumpHeight)
{
    const struct
    {
        float Meters;
        double ExpectedApex;
    } Cases[] = {{3.0f, 300.0}, {5.0f, 500.0}, {1.0f, 100.0}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Meters);
        FFrameWorld Frame;
        Frame.Controller->JumpHeightMeters = Case.Meters;
        Frame.Start();
        // Lets the character settle on the floor, so that the jump starts from the ground and
        // StartZ is its resting height.
        Frame.Tick(10);
        EXPECT_NEAR(MeasureJumpApex(Frame), Case.ExpectedApex, 4.0);
        EXPECT_TRUE(Frame.Movement()->IsMovingOnGround());
    }
}

TEST(FrameCharacter, FlashJumpSpendsChargesAndCoversItsDistance)
{
    FFrameWorld Frame;
    Frame.Start();
    Frame.Tick(10);
    Frame.Input->Tap(EKeys::SpaceBar);
    Frame.Tick(15);
    ASSERT_TRUE(Frame.Movement()->IsFalling());
    // The jump from the ground costs no charge.
    EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, 0);

    const double StartX = Frame.Character->GetActorLocation().X;
    Frame.Input->Tap(EKeys::SpaceBar);
    // Checked without a tick: the key press itself spends the charge and starts the dash.
    EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, 1);
    EXPECT_TRUE(Frame.Controller->bFlashJumpActive);
    EXPECT_EQ(Frame.Controller->FlashBurstComponents.Num(), 16);
    // A second Space in the same air time does nothing with one charge.
    Frame.Input->Tap(EKeys::SpaceBar);
    EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, 1);

    // The phase ends in the first frame whose elapsed time reaches 0.34 s (21 frames at 60 per second).
    Frame.Tick(20);
    EXPECT_TRUE(Frame.Controller->bFlashJumpActive);
    Frame.Tick(1);
    EXPECT_FALSE(Frame.Controller->bFlashJumpActive);
    // The character faces +X at start; the dash covers FlashJumpDistanceMeters (5 m) during the phase.
    EXPECT_NEAR(Frame.Character->GetActorLocation().X - StartX, 500.0, 40.0);
    // No movement key is held, so nothing of the dash speed may remain.
    EXPECT_NEAR(Frame.HorizontalSpeed(), 0.0, 1.0);

    Frame.TickSeconds(2.0);
    ASSERT_TRUE(Frame.Movement()->IsMovingOnGround());
    // Landing gives the charge back, and by then the burst's components and light are gone.
    EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, 0);
    EXPECT_EQ(Frame.Controller->FlashBurstComponents.Num(), 0);
    EXPECT_EQ(Frame.Controller->FlashBurstLight, nullptr);
}

TEST(FrameCharacter, FlashJumpDistanceFollowsTheSkill)
{
    const struct
    {
        float Meters;
        int32 MaxCharges;
    } Cases[] = {{2.0f, 1}, {8.0f, 2}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Meters);
        FFrameWorld Frame;
        Frame.Controller->FlashJumpDistanceMeters = Case.Meters;
        Frame.Controller->FlashJumpMaxCharges = Case.MaxCharges;
        // A 10 m jump keeps the character in the air for both dashes of 21 frames; landing between
        // them would reset the count.
        Frame.Controller->JumpHeightMeters = 10.0f;
        Frame.Start();
        Frame.Tick(10);
        Frame.Input->Tap(EKeys::SpaceBar);
        Frame.Tick(10);
        double StartX = Frame.Character->GetActorLocation().X;
        for (int32 Charge = 0; Charge < Case.MaxCharges; ++Charge)
        {
            // Each dash is measured from its own start, not from the take-off.
            StartX = Frame.Character->GetActorLocation().X;
            Frame.Input->Tap(EKeys::SpaceBar);
            EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, Charge + 1);
            Frame.Tick(21);
            // The tolerance is 8 % of the distance: 16 cm for 2 m, 64 cm for 8 m.
            EXPECT_NEAR(Frame.Character->GetActorLocation().X - StartX, Case.Meters * 100.0, Case.Meters * 8.0);
        }
        // One press more than there are charges must leave the count at its maximum.
        Frame.Input->Tap(EKeys::SpaceBar);
        EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, Case.MaxCharges);
    }
}
