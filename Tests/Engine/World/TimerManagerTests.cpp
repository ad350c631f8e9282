/*
 * Tests the timer manager by stepping a world frame by frame and comparing what fired, and in
 * which order, with an expected string. FTimerScene holds the world and the string: Arm sets a
 * timer whose callback appends its name, and World.Tick then runs what has come due. The test that
 * binds timers to an object counts calls in GTargetCalls instead.
 */
#include "WorldFixture.h"

#include "Object/ObjectGlobals.h"
#include "World/TimerManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FTimerCase
{
    const char* Name;
    float Delay;
    bool bLoop;
};

// Kept outside the target so that it can still be read after the target is marked as garbage. It
// outlives each test and has to be zeroed before use.
int32 GTargetCalls = 0;

class UTimerTarget : public UObject
{
    VASTREL_CLASS(UTimerTarget, UObject)

public:
    void Fire() { ++GTargetCalls; }
};

// Runs frames through the world's timer phase.
struct FTimerScene
{
    FWorldFixture World;
    std::string Fired;

    FTimerManager& Timers() { return World->GetTimerManager(); }
    void Arm(FTimerHandle& Handle, const char* Name, float Delay, bool bLoop = false)
    {
        // The callback keeps this and the Name pointer, not a copy of the text, so the scene must
        // stay where it is and the name must outlive the timer. String literals do.
        Timers().SetTimer(Handle, [this, Name]() { Fired += Name; }, Delay, bLoop);
    }
};
} // namespace

TEST(TimerManager, FiresDueTimersInDueOrderThenArmingOrder)
{
    const FTimerCase Cases[] = {{"A", 0.5f, false}, {"B", 0.2f, false}, {"C", 0.5f, false}, {"D", 0.2f, false}, {"E", 2.0f, false}, {"L", 0.3f, true}};
    FTimerScene Scene;
    FTimerHandle Handles[6];
    for (int32 Index = 0; Index < 6; ++Index) Scene.Arm(Handles[Index], Cases[Index].Name, Cases[Index].Delay, Cases[Index].bLoop);

    // One long frame covers the due times up to 1.0. B and D share 0.2 and A and C share 0.5, so
    // each pair keeps its arming order; E, due at 2.0, still has 1.0 to go.
    Scene.World.Tick(1.0f);
    // The looping timer fires at 0.3, 0.6 and 0.9: it interleaves with the one-shots by due time.
    EXPECT_EQ(Scene.Fired, "BDLACLL");
    EXPECT_TRUE(Scene.Timers().IsTimerActive(Handles[4]));
    EXPECT_FALSE(Scene.Timers().IsTimerActive(Handles[0]));
    EXPECT_NEAR(Scene.Timers().GetTimerRemaining(Handles[4]), 1.0f, 1e-4f);
}

TEST(TimerManager, BoundaryFiresAtDueTimeNotBefore)
{
    FTimerScene Scene;
    FTimerHandle Handle;
    Scene.Arm(Handle, "X", 0.2f);
    Scene.World.Tick(0.19f);
    EXPECT_EQ(Scene.Fired, "");
    EXPECT_NEAR(Scene.Timers().GetTimerElapsed(Handle), 0.19f, 1e-5f);
    // The two steps add up to 0.2 within float rounding, and the timer is expected in this frame,
    // not a later one.
    Scene.World.Tick(0.01f);
    EXPECT_EQ(Scene.Fired, "X");
}

TEST(TimerManager, RearmingReplacesThePendingCall)
{
    FTimerScene Scene;
    FTimerHandle Handle;
    Scene.Arm(Handle, "old", 0.1f);
    Scene.Arm(Handle, "new", 0.5f);
    // The replaced timer would have been due at 0.1, so silence at 0.3 shows that its call is
    // gone.
    Scene.World.Tick(0.3f);
    EXPECT_EQ(Scene.Fired, "");
    Scene.World.Tick(0.3f);
    EXPECT_EQ(Scene.Fired, "new");

    // A delay of zero arms nothing and leaves the handle invalid.
    Scene.Arm(Handle, "gone", 0.0f);
    EXPECT_FALSE(Handle.IsValid());
}

TEST(TimerManager, NextFrameTimerArmedDuringAFrameFiresInTheNext)
{
    FTimerScene Scene;
    // Armed before the first frame: fires in it.
    Scene.Timers().SetTimerForNextTick([&Scene]() {
        Scene.Fired += "1";
        Scene.Timers().SetTimerForNextTick([&Scene]() { Scene.Fired += "2"; });
    });
    Scene.World.Tick();
    EXPECT_EQ(Scene.Fired, "1");
    Scene.World.Tick();
    EXPECT_EQ(Scene.Fired, "12");
}

TEST(TimerManager, PausedWorldHoldsTimers)
{
    FTimerScene Scene;
    FTimerHandle Handle;
    Scene.Arm(Handle, "X", 0.5f);
    Scene.Timers().SetTimerForNextTick([&Scene]() { Scene.Fired += "N"; });
    Scene.World->SetPause(true);
    // Three paused frames of one second: real time moves on by 3.0 while game time and both timers
    // stand still.
    Scene.World.Tick(1.0f, 3);
    EXPECT_EQ(Scene.Fired, "");
    EXPECT_NEAR(Scene.Timers().GetTimerRemaining(Handle), 0.5f, 1e-5f);
    EXPECT_DOUBLE_EQ(Scene.World->GetTimeSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(Scene.World->GetRealTimeSeconds(), 3.0);
    Scene.World->SetPause(false);
    Scene.World.Tick(0.5f);
    EXPECT_EQ(Scene.Fired, "NX");
}

TEST(TimerManager, ObjectBoundTimerIsDroppedWhenItsObjectDies)
{
    FTimerScene Scene;
    GTargetCalls = 0;
    UTimerTarget* Target = NewObject<UTimerTarget>(Scene.World.Get());
    FTimerHandle Method, Lambda;
    Scene.Timers().SetTimer(Method, Target, &UTimerTarget::Fire, 0.1f, true);
    Scene.Timers().SetTimer(Lambda, FTimerDelegate::CreateWeakLambda(Target, []() { ++GTargetCalls; }), 0.1f, true);
    Scene.World.Tick(0.1f);
    EXPECT_EQ(GTargetCalls, 2);

    Target->MarkAsGarbage();
    EXPECT_FALSE(Scene.Timers().IsTimerActive(Method));
    EXPECT_FLOAT_EQ(Scene.Timers().GetTimerRemaining(Lambda), -1.0f);
    // Both loops would have fired several more times in this half second, so the unchanged count
    // shows that neither runs.
    Scene.World.Tick(0.5f);
    EXPECT_EQ(GTargetCalls, 2);
}

TEST(TimerManager, CallbacksMayClearAndRearmTimers)
{
    FTimerScene Scene;
    FTimerHandle Self, Victim, Loop;
    Scene.Arm(Victim, "V", 0.3f);
    Scene.Timers().SetTimer(Self, [&]() {
        Scene.Fired += "S";
        Scene.Timers().ClearTimer(Victim);
        // Fired is "LS" here, two characters, so the handle is re-armed while its own callback is
        // still running.
        if (Scene.Fired.size() < 3) Scene.Arm(Self, "R", 0.1f);
    }, 0.2f, false);
    Scene.Timers().SetTimer(Loop, [&]() {
        Scene.Fired += "L";
        Scene.Timers().ClearTimer(Loop);
    }, 0.1f, true);

    Scene.World.Tick(1.0f);
    // L clears itself after one call; S clears V before it is due and re-arms its own handle as R, which
    // counts from the time of this frame's timer phase.
    EXPECT_EQ(Scene.Fired, "LS");
    Scene.World.Tick(0.1f);
    EXPECT_EQ(Scene.Fired, "LSR");
    EXPECT_FALSE(Scene.Timers().IsTimerActive(Loop));
    EXPECT_FALSE(Scene.Timers().IsTimerActive(Victim));
}
