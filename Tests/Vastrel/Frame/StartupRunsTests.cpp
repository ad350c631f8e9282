// The verification switch table of the start-up: which runs a command line arms, at which delay, in which order,
// and whether the saved space loads.
#include "Frame/CorvaneStartupRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Turns a command line into a start-up plan and compares it with a table, without running any of
// the planned steps. Each row goes through PlanCorvaneStartupRuns, and Describe flattens the
// result to text so that names, delays and order are compared in one step. The file paths carried
// by some switches are checked separately.
struct FPlanCase
{
    const char* CommandLine;
    // "Name@Delay" in arming order.
    std::vector<std::string> ExpectedRuns;
    // In each row this agrees with whether StartupLoadSpace is among the expected runs; the plan
    // reports both.
    bool bExpectLoad;
};

// Delays are compared as text with two decimals, so smaller differences do not show. It also
// checks that each run has a function to call.
std::vector<std::string> Describe(const FCorvaneStartupPlan& Plan)
{
    std::vector<std::string> Runs;
    for (const FCorvaneStartupRun& Run : Plan.Runs)
    {
        char Delay[16];
        std::snprintf(Delay, sizeof(Delay), "%.2f", Run.DelaySeconds);
        Runs.push_back(std::string(Run.Name) + "@" + Delay);
        EXPECT_NE(Run.Run, nullptr);
    }
    return Runs;
}
} // namespace

TEST(FrameStartupRuns, SwitchTable)
{
    // Runs come in a fixed order, neither that of the command line nor that of the delays: the
    // capture at 3.00 is listed before the load at 0.75. A switch with "verify" in its name, in
    // any case and even if unknown, turns the saved space off. CorvaneDefaultSpacePackageVerify
    // alone keeps it on, and so does its pairing with CorvaneBgmVerify, but not with
    // CorvanePersistenceLoadVerify. Two switches that share a run arm it once.
    const FPlanCase Cases[] = {
        {"", {"StartupLoadSpace@0.75"}, true},
        {"Modular_Pellory_Map -nullrhi", {"StartupLoadSpace@0.75"}, true},
        // Only switch names count for "Verify": a folder, a value or the map name never does.
        {"-SavedDir=/home/u/verify/Saved", {"StartupLoadSpace@0.75"}, true},
        {"/home/u/Verify/Vastrel -ExecCmds=\"Verify 1\"", {"StartupLoadSpace@0.75"}, true},
        {"VerifyMap", {"StartupLoadSpace@0.75"}, true},
        {"-CorvaneStartupCapture", {"CorvaneStartupCapture@3.00", "StartupLoadSpace@0.75"}, true},
        {"-corvaneverify", {"CorvaneVerify@1.50"}, false},
        {"/CorvaneVerify", {"CorvaneVerify@1.50"}, false},
        {"-SomeOtherVERIFYRun", {}, false},
        {"-CorvaneVerifyQuit", {}, false},
        {"-CorvaneCameraVerify -CorvaneVerify", {"CorvaneVerify@1.50", "CorvaneCameraVerify@2.00"}, false},
        {"-CorvaneInterfaceVerify", {"CorvaneSkillVerify@2.00"}, false},
        {"-CorvaneSkillVerify -CorvaneInterfaceVerify", {"CorvaneSkillVerify@2.00"}, false},
        {"-CorvaneGlbVerifyFile=/tmp/a.glb", {"CorvaneGlbVerifyFile=@2.50"}, false},
        {"-CorvaneGlbVerifyFile=", {"CorvaneGlbVerifyFile=@2.50"}, false},
        {"-CorvanePlaylistVerifyFile=/tmp/a.mp3 -CorvaneFrameImageVerifyFile=/tmp/a.png",
         {"CorvanePlaylistVerifyFile=@2.50", "CorvaneFrameImageVerifyFile=@2.50"}, false},
        {"-CorvaneSystemMenuVerify -CorvanePersistenceSeed -CorvaneGlbPersistenceLoadVerify",
         {"CorvanePersistenceSeed@2.00", "CorvaneSystemMenuVerify@2.00", "CorvaneGlbPersistenceLoadVerify@2.00"}, false},
        {"-CorvaneGlbPersistenceLoadVerify", {"CorvaneGlbPersistenceLoadVerify@2.00"}, false},
        {"-CorvaneDefaultSpacePackageVerify", {"StartupLoadSpace@0.75", "CorvaneDefaultSpacePackageVerify@6.00"}, true},
        {"-CorvanePersistenceLoadVerify -CorvaneDefaultSpacePackageVerify",
         {"CorvanePersistenceLoadVerify@2.00", "CorvaneDefaultSpacePackageVerify@6.00"}, false},
        {"-CorvaneBgmVerify -CorvaneDefaultSpacePackageVerify",
         {"CorvaneBgmVerify@2.00", "StartupLoadSpace@0.75", "CorvaneDefaultSpacePackageVerify@6.00"}, true},
        {"-CorvaneBrandingDialogVerify", {}, false},
    };
    for (const FPlanCase& Case : Cases)
    {
        SCOPED_TRACE(Case.CommandLine);
        const FCorvaneStartupPlan Plan = PlanCorvaneStartupRuns(FString(Case.CommandLine));
        EXPECT_EQ(Describe(Plan), Case.ExpectedRuns);
        EXPECT_EQ(Plan.bLoadSavedSpace, Case.bExpectLoad);
    }
}

TEST(FrameStartupRuns, FileSwitchValuesAreKept)
{
    // Quotes let a path contain a space and are not part of the kept value. An empty value gives
    // an empty path, although the table shows that such a switch can still arm its run.
    const FCorvaneStartupPlan Plan =
        PlanCorvaneStartupRuns(FString("-CorvaneGlbVerifyFile=\"/tmp/my models/a.glb\" -CorvaneFrameImageVerifyFile= -CorvanePlaylistVerifyFile=b.mp3"));
    EXPECT_EQ(Plan.GlbVerifyFilePath, FString("/tmp/my models/a.glb"));
    EXPECT_TRUE(Plan.FrameImageVerifyFilePath.IsEmpty());
    EXPECT_EQ(Plan.PlaylistVerifyFilePath, FString("b.mp3"));
}
