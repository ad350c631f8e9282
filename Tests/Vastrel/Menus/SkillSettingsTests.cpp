// The nine skill setters: quantisation and limits, and where each value goes (the character now or at its next
// bind, the flash-jump charges in the air).
#include "../Frame/FrameTestWorld.h"

#include "Skills/CorvaneFireballProjectile.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace
{
// Puts the nine settings behind one pair of float functions, so the same loops can test defaults,
// rounding, limits and not-a-number for all of them. A setter rounds its input to the setting's
// step, clamps it and stores it on the controller. The later cases follow the stored values
// onward: speed and jump height into the movement component, charges into the count already used
// in the air, hearts and spread into projectiles in flight. Those cases compare with literal
// factors, so a changed factor has to be changed here too.
struct FSkill
{
    const char* Name;
    // The two counts arrive as float and are cut to int32 inside their rows, so their cases use
    // whole numbers; a fraction would be lost before the setter saw it.
    std::function<void(ACorvanePlayerController&, float)> Set;
    std::function<float(const ACorvanePlayerController&)> Get;
};

// The order matters: the defaults case pairs this table by index with a plain array of values.
const FSkill Skills[] = {
    {"speed", [](ACorvanePlayerController& C, float V) { C.SetMovementSpeedPercent(V); },
     [](const ACorvanePlayerController& C) { return C.MovementSpeedPercent; }},
    {"jump", [](ACorvanePlayerController& C, float V) { C.SetJumpHeightMeters(V); },
     [](const ACorvanePlayerController& C) { return C.JumpHeightMeters; }},
    {"flash distance", [](ACorvanePlayerController& C, float V) { C.SetFlashJumpDistanceMeters(V); },
     [](const ACorvanePlayerController& C) { return C.FlashJumpDistanceMeters; }},
    {"flash charges", [](ACorvanePlayerController& C, float V) { C.SetFlashJumpMaxCharges(static_cast<int32>(V)); },
     [](const ACorvanePlayerController& C) { return static_cast<float>(C.FlashJumpMaxCharges); }},
    {"arc", [](ACorvanePlayerController& C, float V) { C.SetLoveShotArcHeightMeters(V); },
     [](const ACorvanePlayerController& C) { return C.FireballArcHeightMeters; }},
    {"landing", [](ACorvanePlayerController& C, float V) { C.SetLoveShotLandingDistanceMeters(V); },
     [](const ACorvanePlayerController& C) { return C.FireballLandingDistanceMeters; }},
    {"shot speed", [](ACorvanePlayerController& C, float V) { C.SetLoveShotSpeedMetersPerSecond(V); },
     [](const ACorvanePlayerController& C) { return C.FireballMovementSpeedMetersPerSecond; }},
    {"hearts", [](ACorvanePlayerController& C, float V) { C.SetLoveShotImpactHeartCount(static_cast<int32>(V)); },
     [](const ACorvanePlayerController& C) { return static_cast<float>(C.FireballImpactHeartCount); }},
    {"spread", [](ACorvanePlayerController& C, float V) { C.SetLoveShotImpactSpreadPercent(V); },
     [](const ACorvanePlayerController& C) { return C.FireballImpactSpreadPercent; }},
};

const FSkill& SkillNamed(const char* Name)
{
    for (const FSkill& Skill : Skills)
    {
        if (std::string(Skill.Name) == Name) return Skill;
    }
    // A misspelled name in a case table stops the test instead of letting it run on the wrong
    // setting.
    throw std::runtime_error(Name);
}
} // namespace

TEST(MenusSkills, DefaultsLieOnTheirGrids)
{
    FFrameWorld Frame;
    // In the order of Skills. The world is not started here, so these are the controller's initial
    // values and the setters have to work before play begins.
    const float Defaults[] = {100.0f, 3.0f, 5.0f, 1.0f, 4.0f, 20.0f, 18.0f, 20.0f, 50.0f};
    for (size_t Index = 0; Index < std::size(Skills); ++Index)
    {
        SCOPED_TRACE(Skills[Index].Name);
        EXPECT_FLOAT_EQ(Skills[Index].Get(*Frame.Controller), Defaults[Index]);
        // Setting the default again changes nothing.
        Skills[Index].Set(*Frame.Controller, Defaults[Index]);
        EXPECT_FLOAT_EQ(Skills[Index].Get(*Frame.Controller), Defaults[Index]);
    }
}

// Speed moves in steps of ten, the metre values in tenths and spread in whole percents. Speed 105
// is 10.5 steps, goes up to 11 and is stored as 110; rounding halves to even would give 100. 955
// becomes 960 first and is then cut to 900. Infinities pass through the rounding and end at a
// limit.
TEST(MenusSkills, SettersRoundHalvesUpThenClamp)
{
    const struct
    {
        const char* Skill;
        float Input;
        float Stored;
    } Cases[] = {
        {"speed", 104.0f, 100.0f},
        {"speed", 105.0f, 110.0f},
        {"speed", 955.0f, 900.0f},
        {"speed", 40.0f, 100.0f},
        {"speed", 1000.0f, 900.0f},
        {"jump", 0.04f, 1.0f},
        {"jump", 3.25f, 3.3f},
        {"jump", 12.0f, 10.0f},
        {"flash distance", 0.5f, 1.0f},
        {"flash distance", 7.75f, 7.8f},
        {"flash distance", 10.5f, 10.0f},
        {"flash charges", 0.0f, 1.0f},
        {"flash charges", -3.0f, 1.0f},
        {"flash charges", 11.0f, 10.0f},
        {"arc", 0.5f, 1.0f},
        {"arc", 4.25f, 4.3f},
        {"arc", 15.5f, 15.0f},
        {"landing", 4.0f, 5.0f},
        {"landing", 20.25f, 20.3f},
        {"landing", 61.0f, 60.0f},
        {"shot speed", 4.0f, 5.0f},
        {"shot speed", 18.75f, 18.8f},
        {"shot speed", 50.5f, 50.0f},
        {"hearts", 0.0f, 1.0f},
        {"hearts", 61.0f, 60.0f},
        {"spread", 24.5f, 25.0f},
        {"spread", 100.5f, 101.0f},
        {"spread", 100.4f, 100.0f},
        {"spread", 151.0f, 150.0f},
        {"jump", INFINITY, 10.0f},
        {"speed", -INFINITY, 100.0f},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Skill << " " << Case.Input);
        // A new world for each row, so a value left by the row before cannot pass for the result
        // of this one.
        FFrameWorld Frame;
        const FSkill& Skill = SkillNamed(Case.Skill);
        Skill.Set(*Frame.Controller, Case.Input);
        EXPECT_FLOAT_EQ(Skill.Get(*Frame.Controller), Case.Stored);
    }
}

TEST(MenusSkills, NotANumberKeepsTheValue)
{
    FFrameWorld Frame;
    for (const FSkill& Skill : Skills)
    {
        // The rows of the two counts cast to int32, and converting not-a-number to an integer is
        // undefined in C++, so they are left out.
        if (std::string(Skill.Name) == "flash charges" || std::string(Skill.Name) == "hearts") continue;
        SCOPED_TRACE(Skill.Name);
        const float Before = Skill.Get(*Frame.Controller);
        Skill.Set(*Frame.Controller, NAN);
        EXPECT_FLOAT_EQ(Skill.Get(*Frame.Controller), Before);
    }
}

// No tick separates the setters from the checks: the movement component must be updated inside the
// setter call itself.
TEST(MenusSkills, SpeedAndJumpReachTheBoundCharacterAtOnce)
{
    FFrameWorld Frame;
    Frame.Start();
    ASSERT_NE(Frame.Controller->ControlledCharacter, nullptr);
    Frame.Controller->SetMovementSpeedPercent(250.0f);
    Frame.Controller->SetJumpHeightMeters(6.0f);
    EXPECT_FLOAT_EQ(Frame.Movement()->MaxWalkSpeed, 250.0f * 3.9f);
    // Launch speed and gravity both grow with the height. The peak of a jump goes with speed
    // squared over gravity, so a factor of six in both gives 36 / 6, six times the height, in an
    // unchanged time.
    EXPECT_FLOAT_EQ(Frame.Movement()->JumpZVelocity, 6.0f * 320.0f);
    EXPECT_FLOAT_EQ(Frame.Movement()->GravityScale, 6.0f * 0.52244896f);
    Frame.Character->SetRunning(true);
    // Running swaps the factor 3.9 for 9.75 while the stored 250 percent still applies, so the
    // change of gait must not fall back to the default speed.
    EXPECT_FLOAT_EQ(Frame.Movement()->MaxWalkSpeed, 250.0f * 9.75f);
}

TEST(MenusSkills, ValuesSetBeforeAnyCharacterReachItAtTheBind)
{
    FFrameWorldOptions Options;
    Options.bSpawnCharacter = false;
    FFrameWorld Frame(Options);
    Frame.Start();
    ASSERT_EQ(Frame.Controller->ControlledCharacter, nullptr);
    // With no character to write to, the setters can only store the values; nothing may be
    // dereferenced here.
    Frame.Controller->SetMovementSpeedPercent(900.0f);
    Frame.Controller->SetJumpHeightMeters(10.0f);

    Frame.Character =
        Frame.World.Spawn<ABrannockPlayerCharacter>(FName("Tavinne"), FTransform(FVector(0.0, 0.0, 100.0)));
    // The bind itself has to apply what was stored: 900 * 3.9 = 3510 for the walking speed and 10
    // * 320 = 3200 for the jump. No setter is called after it.
    Frame.Controller->BindControlledCharacter();
    ASSERT_EQ(Frame.Controller->ControlledCharacter, Frame.Character);
    EXPECT_FLOAT_EQ(Frame.Movement()->MaxWalkSpeed, 3510.0f);
    EXPECT_FLOAT_EQ(Frame.Movement()->JumpZVelocity, 3200.0f);
}

TEST(MenusSkills, LoweringTheChargesInTheAirLeavesNoneUntilLanding)
{
    FFrameWorld Frame;
    // The greatest jump height keeps the character in the air long enough for all the taps and
    // ticks before the landing.
    Frame.Controller->SetJumpHeightMeters(10.0f);
    Frame.Controller->SetFlashJumpMaxCharges(5);
    Frame.Start();
    Frame.Tick(10);
    // The first tap leaves the ground and uses no charge; the four in the loop below are the flash
    // jumps.
    Frame.Input->Tap(EKeys::SpaceBar);
    Frame.Tick(10);
    ASSERT_TRUE(Frame.Movement()->IsFalling());
    for (int32 Charge = 0; Charge < 4; ++Charge)
    {
        Frame.Input->Tap(EKeys::SpaceBar);
        Frame.Tick(3);
    }
    ASSERT_EQ(Frame.Controller->FlashJumpChargesUsed, 4);

    Frame.Controller->SetFlashJumpMaxCharges(2);
    // The used count is cut from 4 to the new maximum of 2, so the charges left are 2 - 2 = 0 and
    // not a negative number.
    EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, 2);
    // Lets the last flash jump run out while the character is still falling. Otherwise the refusal
    // of the next tap could come from a jump in progress instead of the missing charges.
    Frame.Tick(25);
    ASSERT_FALSE(Frame.Controller->bFlashJumpActive);
    ASSERT_TRUE(Frame.Movement()->IsFalling());
    Frame.Input->Tap(EKeys::SpaceBar);
    EXPECT_FALSE(Frame.Controller->bFlashJumpActive);
    EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, 2);

    Frame.TickSeconds(3.0);
    ASSERT_TRUE(Frame.Movement()->IsMovingOnGround());
    // Landing gives the charges back by setting the used count to zero; until then raising or
    // lowering the maximum is judged against what was used.
    EXPECT_EQ(Frame.Controller->FlashJumpChargesUsed, 0);
}

TEST(MenusSkills, HeartsAndSpreadReachProjectilesInFlightButTheArcDoesNot)
{
    FFrameWorld Frame;
    Frame.Start();
    ACorvaneFireballProjectile* Projectile =
        Frame.World.Spawn<ACorvaneFireballProjectile>(FName("Heart"), FTransform(FVector(0.0, 0.0, 300.0)));
    Projectile->Launch(FVector(2000.0, 0.0, 0.0), nullptr, 400.0f, 1800.0f);
    // Read back from the projectile, so the last check compares it with its own launch value and
    // not with the controller's setting.
    const float ArcBefore = Projectile->GetArcHeight();

    Frame.Controller->SetLoveShotImpactHeartCount(33);
    EXPECT_EQ(Projectile->GetImpactHeartCount(), 33);
    Frame.Controller->SetLoveShotImpactSpreadPercent(120.0f);
    EXPECT_FLOAT_EQ(Projectile->GetImpactBurstScale(), 1.2f);
    // The count set before must survive the spread update, which would overwrite it if both were
    // sent with a stale count.
    EXPECT_EQ(Projectile->GetImpactHeartCount(), 33);
    Frame.Controller->SetLoveShotArcHeightMeters(12.0f);
    // The arc belongs to a path already being flown, so the new setting must leave this projectile
    // as it was launched.
    EXPECT_FLOAT_EQ(Projectile->GetArcHeight(), ArcBefore);
}
