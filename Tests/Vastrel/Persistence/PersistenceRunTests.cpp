// The seed and load-check runs, each in a world of its own as they run in two processes: their verdicts, exit
// statuses and the criteria a broken slot fails.
#include "PersistenceTestWorld.h"

#include "Core/ExitRequest.h"
#include "Core/Log.h"

#include <functional>

using namespace PersistenceTest;

namespace
{
// Both runs use this one slot: the seed run writes it, BreakSlot edits it and the load check reads
// it. The expected log lines spell the name out again, so a change here has to be made there too.
const char* const SeedSlot = "CorvaneSpace_AutomationRestart_v2";
const char* const SeedSwitches = "-nullrhi -CorvanePersistenceSeed -CorvanePersistenceSeedQuit";
const char* const LoadSwitches = "-nullrhi -CorvanePersistenceLoadVerify -CorvanePersistenceLoadVerifyQuit";

// Options passed to the world replace its default ones, so the start-up load has to be armed here
// again.
FFrameWorldOptions WithSwitches(const char* CommandLine)
{
    FFrameWorldOptions Options;
    Options.CommandLine = FString(CommandLine);
    Options.bHoldStartupLoad = false;
    return Options;
}

// One start of the program with the run's switches, past the run's 2 s; the exit status it asked for (-1: none).
int32 RunOnce(const char* CommandLine, bool bWithLevelActors)
{
    // The exit request is static and outlives a world. Without the clear, a run that asks for no
    // exit would report the status of the run before it.
    FExitRequest::Clear();
    FPersistenceWorld World(WithSwitches(CommandLine));
    if (bWithLevelActors)
    {
        // With the engine cube's edge of 100 units the floor is 10 units thick, so its centre at
        // -5 puts its top at 0, and the unscaled bench at 50 stands on it.
        World.AddLevelActor("SM_Floor", FVector(0.0, 0.0, -5.0))->SetActorScale3D(FVector(100.0, 100.0, 0.1));
        World.AddLevelActor("SM_Bench", FVector(200.0, 0.0, 50.0));
    }
    // The level actors have to be there before the start, because BeginPlay takes the baseline
    // that a later deletion is measured against.
    World.Start();
    World.TickSeconds(2.1);
    const int32 Status = FExitRequest::IsRequested() ? FExitRequest::GetExitCode() : -1;
    // The seed slot outlives this start as it outlives the seed process; the world deletes only the level's slot.
    World.Pc().CurrentSpaceSlotName.Empty();
    return Status;
}

// Stands between a seed run and a load run. A failed ASSERT leaves just this function, not the
// test that called it, so the load run still follows.
void BreakSlot(const std::function<void(UCorvaneSpaceSaveGame&)>& Break)
{
    UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(FString(SeedSlot), 0));
    ASSERT_NE(Save, nullptr);
    Break(*Save);
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, FString(SeedSlot), 0));
}
} // namespace

TEST(PersistenceRuns, TheSeedThenTheLoadCheckPassInTwoStarts)
{
    FScopedLogCapture Log;
    EXPECT_EQ(RunOnce(SeedSwitches, true), 0);
    // The source is the bench: the floor comes first but is too large to be picked.
    EXPECT_TRUE(Log.Contains(FString("TRIMBAL_PERSISTENCE_SEED PASS Slot=CorvaneSpace_AutomationRestart_v2 Source=SM_Bench "
                                     "RuntimeId=2D6B9AC491D84361B68F73E21694CA55")));
    // The second start spawns the bench anew, so its deletion can come from nothing but the slot.
    EXPECT_EQ(RunOnce(LoadSwitches, true), 0);
    EXPECT_TRUE(Log.Contains(FString("TRIMBAL_PERSISTENCE_LOAD_VERIFY PASS Slot=CorvaneSpace_AutomationRestart_v2 Copy=CorvaneCreatedProp")));
    UGameplayStatics::DeleteGameInSlot(FString(SeedSlot), 0);
}

TEST(PersistenceRuns, TheLoadCheckFailsWithStatusThreeOnASlotThatBreaksARule)
{
    const struct
    {
        const char* Name;
        std::function<void(UCorvaneSpaceSaveGame&)> Break;
        // Compared with the end of the log line, leading space included, so the case's criterion
        // must be the sole one that failed: "Failed=CopyTransform,SourceDeleted" matches neither
        // name.
        const char* Failed;
    } Cases[] = {
        {"the seed lighting in the file",
         [](UCorvaneSpaceSaveGame& Save) {
             Save.Settings.SunIntensityPercent = 177.0f;
             Save.Settings.SunElevationDegrees = 17.0f;
             Save.Settings.SunAzimuthDegrees = 271.0f;
             Save.Settings.ShadowSourceAngleDegrees = 12.0f;
             Save.Settings.SkyIntensityPercent = 73.0f;
             Save.Settings.SkyTemperatureKelvin = 4200.0f;
             Save.Settings.PostSaturationPercent = 33.0f;
             Save.Settings.PostContrastPercent = 177.0f;
             Save.Settings.PostGammaPercent = 73.0f;
             Save.Settings.PostTemperatureAmount = -44.0f;
             Save.Settings.PostTintAmount = 23.0f;
             Save.Settings.bPostProcessEnabled = false;
         },
         " Failed=LightingNotSaved"},
        {"post-process off in the file", [](UCorvaneSpaceSaveGame& Save) { Save.Settings.bPostProcessEnabled = false; }, " Failed=LightingNotSaved"},
        {"the copy's record lost",
         [](UCorvaneSpaceSaveGame& Save) { Save.Actors.RemoveAll([](const FCorvaneSavedActorState& Record) { return Record.bRuntimeCreated; }); },
         " Failed=CopyTransform"},
        {"the source not deleted",
         [](UCorvaneSpaceSaveGame& Save) { Save.Actors.RemoveAll([](const FCorvaneSavedActorState& Record) { return !Record.bRuntimeCreated; }); },
         " Failed=SourceDeleted"},
        {"the key of the unit panel lost", [](UCorvaneSpaceSaveGame& Save) { Save.Shortcuts.Empty(); }, " Failed=ShortcutJ"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A capture for each case: the first two cases expect the same criterion, so with a shared
        // log the first one's line would satisfy the second.
        FScopedLogCapture Log;
        ASSERT_EQ(RunOnce(SeedSwitches, true), 0);
        BreakSlot(Case.Break);
        EXPECT_EQ(RunOnce(LoadSwitches, true), 3);
        bool bNamed = false;
        for (const FString& Line : Log.Lines())
            bNamed |= Line.Contains(FString("TRIMBAL_PERSISTENCE_LOAD_VERIFY FAIL")) && Line.EndsWith(FString(Case.Failed));
        EXPECT_TRUE(bNamed) << Case.Failed;
    }
    UGameplayStatics::DeleteGameInSlot(FString(SeedSlot), 0);
}

TEST(PersistenceRuns, WithoutASourceOrASeedSlotTheRunsFailWithTheirStatuses)
{
    // The slot is a file that another test may have left behind, and the load check below needs it
    // absent.
    UGameplayStatics::DeleteGameInSlot(FString(SeedSlot), 0);
    FScopedLogCapture Log;
    EXPECT_EQ(RunOnce(SeedSwitches, false), 2);
    EXPECT_TRUE(Log.Contains(FString("TRIMBAL_PERSISTENCE_SEED FAIL Slot=CorvaneSpace_AutomationRestart_v2 Source=None")));
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(FString(SeedSlot), 0));
    EXPECT_EQ(RunOnce(LoadSwitches, true), 3);
    // With no slot all five criteria fail, LightingNotSaved among them: a missing file does not
    // count as lighting left unsaved.
    EXPECT_TRUE(Log.Contains(FString("Failed=Loaded,CopyTransform,SourceDeleted,LightingNotSaved,ShortcutJ")));
}
