// The camera driven through the controller: wheel, F, middle clicks, right-button orbit and the damped arm.
#include "FrameTestWorld.h"

#include "World/SpringArmComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// These tests send wheel, key and mouse input through the frame world and read the camera state
// back. Zoom has two stages: input changes the controller's DesiredArmLength, and the boom's
// TargetArmLength follows it over later ticks. The zoom table therefore checks the desired length
// and the collision flag, while the spring tests watch the boom from tick to tick. Orbit input
// goes into CameraOrbitRotation when a tick runs, and only while the right button is held.
USpringArmComponent* Boom(FFrameWorld& Frame)
{
    return Frame.Character->CameraBoom.Get();
}

struct FZoomCase
{
    const char* Name;
    float StartLength;
    // A function rather than a key, because some cases need ticks between or after their clicks.
    std::function<void(FFrameWorld&)> Act;
    float ExpectedLength;
    bool bExpectCollisionTest;
};
} // namespace

TEST(FrameCamera, ZoomTargetsAndLimits)
{
    // One wheel step is 100 cm and the result is clamped to 300..25000: 24950 plus three steps
    // would be 25250 and ends at 25000.
    const FZoomCase Cases[] = {
        {"ten wheel-ups from 300 stay at 300", 300.0f, [](FFrameWorld& F) { F.Input->Wheel(10); }, 300.0f, true},
        {"a wheel-down from 1000 gives 1100 without collision test", 1000.0f, [](FFrameWorld& F) { F.Input->Wheel(-1); }, 1100.0f, false},
        {"a wheel-up from 1000 gives 900 with collision test", 1000.0f, [](FFrameWorld& F) { F.Input->Wheel(1); }, 900.0f, true},
        {"the wheel stops at 25000", 24950.0f, [](FFrameWorld& F) { F.Input->Wheel(-3); }, 25000.0f, false},
        {"F returns to 300 with collision test", 25000.0f, [](FFrameWorld& F) { F.Input->Tap(EKeys::F); }, 300.0f, true},
        {"one middle click zooms to 7000 after 0.25 s", 300.0f,
         [](FFrameWorld& F) {
             F.Input->Tap(EKeys::MiddleMouseButton);
             // 14 frames at 60 per second are 0.233 s, so the click is still waiting for a
             // possible second one. The two frames below bring it to 0.267 s, past the limit.
             F.Tick(14);
             EXPECT_FLOAT_EQ(F.Controller->DesiredArmLength, 300.0f);
             F.Tick(2);
         },
         7000.0f, false},
        {"two middle clicks within 0.25 s zoom to 25000 at once", 300.0f,
         [](FFrameWorld& F) {
             F.Input->Tap(EKeys::MiddleMouseButton);
             // 0.1 s, well inside the double-click time. No tick follows the second tap, so the
             // zoom must happen in the key handling itself.
             F.Tick(6);
             F.Input->Tap(EKeys::MiddleMouseButton);
         },
         25000.0f, false},
    };
    for (const FZoomCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FFrameWorld Frame;
        Frame.Start();
        // Sets only the desired length; the boom keeps its own, which this test does not read.
        Frame.Controller->DesiredArmLength = Case.StartLength;
        Case.Act(Frame);
        EXPECT_FLOAT_EQ(Frame.Controller->DesiredArmLength, Case.ExpectedLength);
        EXPECT_EQ(Boom(Frame)->bDoCollisionTest, Case.bExpectCollisionTest);
    }
}

TEST(FrameCamera, ArmSpringApproachesWithoutOvershoot)
{
    FFrameWorld Frame;
    Frame.Start();
    ASSERT_FLOAT_EQ(Boom(Frame)->TargetArmLength, 300.0f);
    // Seven steps of 100 cm: 300 becomes 1000.
    Frame.Input->Wheel(-7);
    ASSERT_FLOAT_EQ(Frame.Controller->DesiredArmLength, 1000.0f);
    // No time, no movement.
    Frame.Tick(1, 0.0f);
    EXPECT_FLOAT_EQ(Boom(Frame)->TargetArmLength, 300.0f);
    float Previous = Boom(Frame)->TargetArmLength;
    for (int32 Step = 0; Step < 120; ++Step)
    {
        Frame.Tick();
        const float Length = Boom(Frame)->TargetArmLength;
        // The arm may neither shrink on its way out nor pass 1000, which rules out any swinging
        // around the target.
        EXPECT_GE(Length, Previous);
        EXPECT_LE(Length, 1000.0f);
        Previous = Length;
    }
    EXPECT_NEAR(Previous, 1000.0f, 0.5f);

    // Back down: the spring comes from above and stops at the target.
    Frame.Input->Tap(EKeys::F);
    for (int32 Step = 0; Step < 120; ++Step)
    {
        Frame.Tick();
        EXPECT_GE(Boom(Frame)->TargetArmLength, 300.0f);
    }
    EXPECT_NEAR(Boom(Frame)->TargetArmLength, 300.0f, 0.5f);
}

TEST(FrameCamera, ResetIsFasterThanAWheelZoom)
{
    // From the same far zoom, F (0.2 s, 50000 cm/s) covers more of the way in 0.5 s than a wheel zoom would.
    const auto DistanceCoveredIn = [](bool bUseReset) {
        FFrameWorld Frame;
        Frame.Start();
        Frame.Input->Tap(EKeys::MiddleMouseButton);
        // With no tick between them the two taps count as a double click and ask for 25000. The 6
        // s below let the arm travel out.
        Frame.Input->Tap(EKeys::MiddleMouseButton);
        Frame.TickSeconds(6.0);
        if (bUseReset) Frame.Input->Tap(EKeys::F);
        else
        {
            Frame.Controller->DesiredArmLength = 300.0f;
            // The target is already at its lower limit, so this step leaves it at 300 and only
            // makes the move a wheel zoom. Both runs thus head for the same length and differ in
            // their spring alone.
            Frame.Input->Wheel(1);
        }
        const float Start = Frame.Character->CameraBoom->TargetArmLength;
        Frame.TickSeconds(0.5);
        return Start - Frame.Character->CameraBoom->TargetArmLength;
    };
    EXPECT_GT(DistanceCoveredIn(true), DistanceCoveredIn(false) * 2.0f);
}

TEST(FrameCamera, RightButtonOrbitsAndLookWithoutItDoesNothing)
{
    FFrameWorld Frame;
    Frame.Start();
    const FRotator Start = Frame.Controller->CameraOrbitRotation;
    EXPECT_DOUBLE_EQ(Start.Pitch, -20.0);
    Frame.Input->MoveMouse(10.0, 0.0);
    Frame.Tick();
    EXPECT_DOUBLE_EQ(Frame.Controller->CameraOrbitRotation.Yaw, Start.Yaw);

    Frame.Input->Press(EKeys::RightMouseButton);
    Frame.Input->MoveMouse(10.0, 0.0);
    Frame.Tick();
    // 10 px at the mouse sensitivity 0.07 are 0.7 on Turn; the orbit turns 3 degrees per unit: 2.1 degrees.
    EXPECT_NEAR(Frame.Controller->CameraOrbitRotation.Yaw, Start.Yaw + 2.1, 1e-4);
    EXPECT_NEAR(Frame.Controller->GetControlRotation().Yaw, Start.Yaw + 2.1, 1e-4);
    // 20 px down tilt the view by 4.2 degrees, nowhere near a top view.
    Frame.Input->MoveMouse(0.0, 20.0);
    Frame.Tick();
    EXPECT_NEAR(Frame.Controller->CameraOrbitRotation.Pitch, -24.2, 1e-4);
    // Mouse up gives a negative LookUp; pitch rises and stops at 60.
    for (int32 Step = 0; Step < 60; ++Step)
    {
        Frame.Input->MoveMouse(0.0, -10.0);
        Frame.Tick();
    }
    EXPECT_DOUBLE_EQ(Frame.Controller->CameraOrbitRotation.Pitch, 60.0);
    // 80 frames of 2.1 degrees are 168, enough for the 140 from 60 down to -80.
    for (int32 Step = 0; Step < 80; ++Step)
    {
        Frame.Input->MoveMouse(0.0, 10.0);
        Frame.Tick();
    }
    EXPECT_DOUBLE_EQ(Frame.Controller->CameraOrbitRotation.Pitch, -80.0);
    Frame.Input->Release(EKeys::RightMouseButton);
    // No tick since the release: the flag falls in the key handling.
    EXPECT_FALSE(Frame.Controller->bOrbitingCamera);
}

TEST(FrameCamera, ADragTurnsTheOrbitByTheSameDegreesPerPixelInEveryMode)
{
    for (const bool bCreationMode : {false, true})
    {
        SCOPED_TRACE(bCreationMode ? "creation mode" : "character mode");
        FFrameWorld Frame;
        Frame.Start();
        if (bCreationMode) Frame.Controller->ToggleCreationMode();
        ASSERT_EQ(Frame.Controller->IsCreationModeActive(), bCreationMode);
        // Read after the toggle, so a change of rotation on entering the mode would not count as
        // part of the drag.
        const FRotator Start = Frame.Controller->CameraOrbitRotation;
        Frame.Input->Press(EKeys::RightMouseButton);
        // 40 px right and 20 px down in four frames: 2.8 units of Turn, 1.4 of LookUp, 3 degrees a unit.
        for (int32 Step = 0; Step < 4; ++Step)
        {
            Frame.Input->MoveMouse(10.0, 5.0);
            Frame.Tick();
        }
        Frame.Input->Release(EKeys::RightMouseButton);
        // 40 px * 0.07 * 3 = 8.4 degrees of yaw; the 20 px down give half of that in pitch.
        EXPECT_NEAR(Frame.Controller->CameraOrbitRotation.Yaw, Start.Yaw + 8.4, 1e-3);
        EXPECT_NEAR(Frame.Controller->CameraOrbitRotation.Pitch, Start.Pitch - 4.2, 1e-3);
    }
}
