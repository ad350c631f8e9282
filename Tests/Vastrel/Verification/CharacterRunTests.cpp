// The character runs on a flat test floor: the movement run's verdict and what a broken tuning value does to
// it, the camera run, the runs that cannot start, the rescue run on the garden, and the start-up state text.
#include "../Frame/FrameTestWorld.h"

#include "Core/ExitRequest.h"
#include "Core/Log.h"
#include "Frame/CorvaneScreenshotService.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMeshActor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Every line the runs report, and screenshots that are asked for but never drawn.
class FRunCapture
{
public:
    FRunCapture()
    {
        // The exit request is process-wide state, so one left by an earlier test would break the
        // checks that no quit has been asked for yet.
        FExitRequest::Clear();
        FCorvaneScreenshotService::SetRequestFunction([](const FString& Path, bool, FCorvaneScreenshotDone OnDone) { OnDone(Path, false); });
    }
    ~FRunCapture()
    {
        FCorvaneScreenshotService::SetRequestFunction(nullptr);
        FExitRequest::Clear();
    }

    // The first captured line holding Prefix, from Prefix on; empty when there is none.
    std::string LineStarting(const char* Prefix) const
    {
        for (const FString& Line : Log.Lines())
        {
            const std::string Text = Line.ToUtf8();
            // The prefix may sit in the middle of a line. Cutting the text there lets callers test
            // for a beginning with rfind(Text, 0) == 0, which looks at position 0 only.
            const size_t At = Text.find(Prefix);
            if (At != std::string::npos) return Text.substr(At);
        }
        // An empty result makes that rfind check return npos, so a missing report fails the test
        // just as a wrong one does.
        return std::string();
    }

    FScopedLogCapture Log;
};

// Options not set here keep their defaults. A test that needs others changes the returned copy
// before it builds the world from it.
FFrameWorldOptions WithSwitches(const char* CommandLine, const char* MapName = "FrameTestMap")
{
    FFrameWorldOptions Options;
    Options.CommandLine = FString(CommandLine);
    Options.MapName = FString(MapName);
    return Options;
}

// Break is applied to a world that is already running, so each case spoils one value in the middle
// of a run instead of configuring it beforehand.
struct FTuningCase
{
    const char* Name;
    std::function<void(FFrameWorld&)> Break;
    // The criteria the broken value must fail, as the line's Failed field lists them.
    const char* Failed;
};
} // namespace

TEST(VerificationMovementRun, PassesOnAFlatFloorAndQuitsAfterItsLastFrame)
{
    FRunCapture Capture;
    FFrameWorld Frame(WithSwitches("-nullrhi -CorvaneVerify -CorvaneVerifyQuit"));
    Frame.Start();
    Frame.TickSeconds(1.5);
    Frame.Tick(2);
    // An assertion, because the times below count from a run that has begun at about 1.5 s. The
    // quit is then due near 1.5 + 6.75 = 8.25 s: the first check comes at about 7.4 s, when the
    // verdict is out but no quit is asked for, and the second at about 8.3 s.
    ASSERT_TRUE(Frame.Controller->bMovementVerifyActive);
    Frame.TickSeconds(5.9);
    const std::string Line = Capture.LineStarting("TRIMBAL_CORVANE_VERIFY");
    EXPECT_EQ(Line.rfind("TRIMBAL_CORVANE_VERIFY PASS Forward=", 0), 0u) << Line;
    EXPECT_EQ(Line.find("Failed="), std::string::npos) << Line;
    // The quit waits for 6.75 s of run time.
    EXPECT_FALSE(FExitRequest::IsRequested());
    Frame.TickSeconds(0.9);
    EXPECT_TRUE(FExitRequest::IsRequested());
    EXPECT_EQ(FExitRequest::GetExitCode(), 0);
}

TEST(VerificationMovementRun, ABrokenTuningValueFailsAndNamesTheField)
{
    // The speeds in the first case share a base of 975 cm/s: 80 % of it is 780 and 90 % is 877.5.
    const FTuningCase Cases[] = {
        // 80 % bypasses the setter's floor of 100 %: running reaches 780 cm/s, not 877.5.
        {"run speed", [](FFrameWorld& F) { F.Character->MovementSpeedPercent = 80.0f; }, "RunSpeed"},
        {"a one-metre jump", [](FFrameWorld& F) { F.Controller->SetJumpHeightMeters(1.0f); }, "Vertical,JumpHeight"},
        {"no flash-jump charges", [](FFrameWorld& F) { F.Controller->FlashJumpMaxCharges = 0; }, "FlashSpeed"},
    };
    for (const FTuningCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRunCapture Capture;
        FFrameWorld Frame(WithSwitches("-nullrhi -CorvaneVerify"));
        Frame.Start();
        // After the run's first step, which binds the character afresh.
        Frame.TickSeconds(1.6);
        ASSERT_TRUE(Frame.Controller->bMovementVerifyActive);
        Case.Break(Frame);
        // This reaches about 8.6 s, past the 8.25 s at which a run with the quit switch would have
        // ended, so the missing exit request below means something.
        Frame.TickSeconds(7.0);
        const std::string Line = Capture.LineStarting("TRIMBAL_CORVANE_VERIFY");
        EXPECT_EQ(Line.rfind("TRIMBAL_CORVANE_VERIFY FAIL ", 0), 0u) << Line;
        // The text must follow "Failed=" directly, so the named criteria have to lead the list in
        // this order. Further names after them are accepted.
        EXPECT_NE(Line.find(std::string("Failed=") + Case.Failed), std::string::npos) << Line;
        // Without its quit switch a run never ends the program.
        EXPECT_FALSE(FExitRequest::IsRequested());
    }
}

TEST(VerificationCameraRun, GlidesToEightHundredAndFailsWhenTheArmLags)
{
    struct FCase
    {
        const char* Name;
        // Zero leaves the arm's own speed limit untouched.
        float MaxSpeedAfterWheel;
        const char* Verdict;
    };
    // An arm capped at 100 cm/s is far short of 800 cm after 1.25 s.
    const FCase Cases[] = {{"as tuned", 0.0f, "TRIMBAL_CAMERA_SMOOTH_VERIFY PASS WheelStep=100.0cm"},
                           {"slow arm", 100.0f, "TRIMBAL_CAMERA_SMOOTH_VERIFY FAIL WheelStep=100.0cm"}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRunCapture Capture;
        FFrameWorld Frame(WithSwitches("-nullrhi -CorvaneCameraVerify -CorvaneCameraVerifyQuit"));
        Frame.Start();
        Frame.TickSeconds(2.0);
        Frame.Tick(1);
        ASSERT_TRUE(Frame.Controller->CameraRun.bActive);
        EXPECT_FLOAT_EQ(Frame.Controller->DesiredArmLength, 800.0f);
        // Set only after the wheel steps have raised the wanted length to 800 cm, so the cap slows
        // the glide and not the request. In the 1.3 s that follow, the arm can cover about 130 cm.
        if (Case.MaxSpeedAfterWheel > 0.0f) Frame.Controller->ArmMaxSpeed = Case.MaxSpeedAfterWheel;
        Frame.TickSeconds(1.3);
        const std::string Line = Capture.LineStarting("TRIMBAL_CAMERA_SMOOTH_VERIFY");
        EXPECT_EQ(Line.rfind(Case.Verdict, 0), 0u) << Line;
        if (Case.MaxSpeedAfterWheel > 0.0f) EXPECT_NE(Line.find(" Failed=End"), std::string::npos) << Line;
        EXPECT_FALSE(FExitRequest::IsRequested());
        // The verdict comes before the quit, and a failed run has to quit as well as a passed one.
        Frame.TickSeconds(1.6);
        EXPECT_TRUE(FExitRequest::IsRequested());
    }
}

TEST(VerificationRuns, ARunThatCannotStartFailsWithItsReasonAndQuits)
{
    struct FCase
    {
        const char* Name;
        const char* CommandLine;
        const char* MapName;
        bool bCharacter;
        // Just past the moment the run would begin, e.g. 1.6 s for the movement run that starts
        // near 1.5 s. A full movement run quits only near 8.25 s, so an exit request this early
        // must come from the refusal.
        double Seconds;
        const char* Line;
    };
    const FCase Cases[] = {
        {"movement without a character", "-nullrhi -CorvaneVerify -CorvaneVerifyQuit", "FrameTestMap", false, 1.6,
         "TRIMBAL_CORVANE_VERIFY FAIL Reason=NoCharacter"},
        {"camera without a character", "-nullrhi -CorvaneCameraVerify -CorvaneCameraVerifyQuit", "FrameTestMap", false, 2.1,
         "TRIMBAL_CAMERA_SMOOTH_VERIFY FAIL Reason=NoCameraBoom"},
        {"traversal outside the palace hall", "-nullrhi -CorvaneTraversalVerify -CorvaneTraversalVerifyQuit", "FrameTestMap", true, 1.6,
         "TRIMBAL_TRAVERSAL_PATROL FAIL Reason=NotPalaceHall Map=FrameTestMap"},
        {"visual capture without a character", "-nullrhi -CorvaneVisualCapture -CorvaneVisualCaptureQuit", "FrameTestMap", false, 5.1,
         "TRIMBAL_VISUAL_CAPTURE FAIL Reason=NoCharacter"},
        {"rescue outside the garden", "-nullrhi -CorvanePelloryRescueVerify -CorvanePelloryRescueVerifyQuit", "FrameTestMap", true, 1.1,
         "TRIMBAL_PELLORY_RESCUE_VERIFY FAIL Reason=NotGarden"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRunCapture Capture;
        FFrameWorldOptions Options = WithSwitches(Case.CommandLine, Case.MapName);
        // Has to be set before the world is constructed from these options.
        Options.bSpawnCharacter = Case.bCharacter;
        FFrameWorld Frame(Options);
        Frame.Start();
        Frame.TickSeconds(Case.Seconds);
        // Searching for the shared prefix takes the first report of whichever run wrote one, so a
        // line from another run ahead of the expected one fails the case.
        EXPECT_EQ(Capture.LineStarting("TRIMBAL_").rfind(Case.Line, 0), 0u) << Capture.LineStarting("TRIMBAL_");
        EXPECT_TRUE(FExitRequest::IsRequested());
    }
}

TEST(VerificationRescueRun, TheGardenBringsTheDroppedCharacterBackToTheEntry)
{
    FRunCapture Capture;
    FFrameWorldOptions Options = WithSwitches("-nullrhi -CorvanePelloryRescueVerify -CorvanePelloryRescueVerifyQuit", "Modular_Pellory_Map");
    Options.FloorTopZ = 2068.0;
    // The start height is also the height expected after the rescue. A character left at the 300
    // cm drop would be 1860 cm short of it, far outside the 5 cm tolerance.
    Options.CharacterLocation = FVector(0.0, 0.0, 2160.0);
    FFrameWorld Frame(Options);
    Frame.Start();
    Frame.TickSeconds(0.9);
    EXPECT_FALSE(FExitRequest::IsRequested());
    // The drop to 300 cm is below the rescue height, so the next frame puts the character back at the entry.
    Frame.TickSeconds(0.2);
    EXPECT_NEAR(Frame.Character->GetActorLocation().Z, 2160.0, 5.0);
    // The search also matches inside a longer word, so this rules out the refusal line
    // TRIMBAL_PELLORY_RESCUE_VERIFY too. The quit follows later, within the next 0.5 s.
    EXPECT_EQ(Capture.LineStarting("RESCUE_VERIFY"), std::string());
    Frame.TickSeconds(0.5);
    EXPECT_TRUE(FExitRequest::IsRequested());
}

TEST(VerificationStartupCapture, StateTextListsNearActorsWithinItsLimitAndTheFloorTile)
{
    FRunCapture Capture;
    FFrameWorld Frame(WithSwitches("-nullrhi"));
    Frame.Start();
    const std::string Without = Frame.Controller->BuildStartupStateText().ToUtf8();
    // The expected text stops at "X=", which fixes the order of the opening fields but leaves the
    // coordinates open.
    EXPECT_EQ(Without.rfind("Map=FrameTestMap\nPelloryMap=false\nPawn=Tavinne\nLocation=X=", 0), 0u) << Without;
    EXPECT_NE(Without.find("\nEntryApplied=false\n"), std::string::npos);
    EXPECT_NE(Without.find("\nShowStatic=-1 ShowInstanced=-1 ShowLandscape=-1 ShowSkeletal=-1\n"), std::string::npos) << Without;
    EXPECT_EQ(Without.find("Floor="), std::string::npos);
    EXPECT_EQ(Frame.Controller->BuildStartupFloorLine(), FString());

    // Enough near actors to pass the 5000-character limit, one far actor, and the tile by another case.
    for (int32 Index = 0; Index < 80; ++Index) Frame.World.Spawn<AStaticMeshActor>(FName(FString::Printf("Near_%d", Index)), FTransform(FVector(10.0 * Index, 0.0, 0.0)));
    Frame.World.Spawn<AStaticMeshActor>(FName("Far_Away"), FTransform(FVector(4000.0, 0.0, 0.0)));
    Frame.World.Spawn<AStaticMeshActor>(FName("Floor_Tile_1x1_6"), FTransform(FVector(100.0, 100.0, 0.0)));
    const std::string With = Frame.Controller->BuildStartupStateText().ToUtf8();
    // "Actors=" begins the totals after the listing, and the "Actor=" entries cannot match it
    // because of the s. Its position therefore measures the listing: at least 5000 characters,
    // with under 200 to spare for the entry that crosses the limit.
    const size_t Counts = With.find("Actors=");
    ASSERT_NE(Counts, std::string::npos);
    EXPECT_GE(Counts, 5000u);
    EXPECT_LT(Counts, 5200u);
    EXPECT_EQ(With.find("Actor=Far_Away"), std::string::npos);
    EXPECT_EQ(With.find("Actor=Near_79 "), std::string::npos) << "listing should stop at the limit";
    // The total is not cut with the listing: 80 near actors and the tile make 81, and the far
    // actor is left out.
    EXPECT_NE(With.find("NearbyStaticMeshes=81\n"), std::string::npos) << With.substr(Counts);
    EXPECT_NE(With.find("Floor=Floor_Tile_1x1_6 Mesh=None Visible="), std::string::npos) << With.substr(Counts);
    EXPECT_EQ(Frame.Controller->BuildStartupFloorLine().ToUtf8().rfind("Floor=Floor_Tile_1x1_6 ", 0), 0u);
}
