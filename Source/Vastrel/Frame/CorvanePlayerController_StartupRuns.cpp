// The verification switch table of the start-up and the rule that holds the saved space back.
#include "Core/CommandLine.h"
#include "Core/Parse.h"
#include "Frame/CorvanePlayerController.h"
#include "Frame/CorvaneStartupRuns.h"
#include "World/World.h"

namespace
{
using FRun = void (ACorvanePlayerController::*)();

// Turns command-line switches into a plan of delayed runs, then arms each run as a one-shot timer.
// PlanCorvaneStartupRuns works from the text alone: the switch table comes first, then the
// persistence runs and the decision whether the saved space is loaded. ArmVerificationRuns copies
// the plan's paths and load flag to the controller and sets the timers. The branding and rescue
// runs stay outside the plan and read the command line themselves.
struct FFlagRun
{
    const char* Switch;
    float DelaySeconds;
    FRun Run;
};

// The switch table in arming order; a row with a value field is a "=" switch, armed whenever it is given, also
// with an empty value (the run then reports the missing file itself).
struct FTableRow
{
    const char* Switch;
    float DelaySeconds;
    FRun Run;
    // Null marks a plain flag; otherwise it names the plan field that receives the text after the
    // "=".
    FString FCorvaneStartupPlan::*ValueField;
    // Second spelling that arms the same run. It defaults to null, so rows without one leave it
    // out.
    const char* OrSwitch = nullptr;
};

// Row order is the order of arming, not of starting: CorvaneRTSVerify at 1.5 s starts before
// CorvaneStartupCapture at 3.0 s, which stands above it. The names matter too: the two capture
// switches lack "Verify" and so, given alone, do not hold the saved space back.
const FTableRow SwitchTable[] = {
    {"CorvaneVerify", 1.5f, &ACorvanePlayerController::MovementVerify, nullptr},
    {"CorvaneStartupCapture", 3.0f, &ACorvanePlayerController::StartupCaptureLambda, nullptr},
    {"CorvaneRTSVerify", 1.5f, &ACorvanePlayerController::RtsVerify, nullptr},
    {"CorvaneUnitPlacementVerify", 2.5f, &ACorvanePlayerController::UnitPlacementVerify, nullptr},
    {"CorvaneUnitPreviewVerify", 2.5f, &ACorvanePlayerController::UnitPreviewVerify, nullptr},
    {"CorvaneUnitInteractionVerify", 2.5f, &ACorvanePlayerController::UnitInteractionVerify, nullptr},
    {"CorvaneBgmVerify", 2.0f, &ACorvanePlayerController::BgmVerify, nullptr},
    {"CorvanePlaylistVerifyFile=", 2.5f, &ACorvanePlayerController::PlaylistVerify, &FCorvaneStartupPlan::PlaylistVerifyFilePath},
    {"CorvaneVisualCapture", 5.0f, &ACorvanePlayerController::VisualCaptureVerify, nullptr},
    {"CorvaneSkillVerify", 2.0f, &ACorvanePlayerController::SkillPanelVerify, nullptr, "CorvaneInterfaceVerify"},
    {"CorvaneCreationVerify", 2.0f, &ACorvanePlayerController::CreationVerify, nullptr},
    {"CorvanePelloryFeatureVerify", 3.0f, &ACorvanePlayerController::PelloryFeatureVerifyLambda, nullptr},
    {"CorvaneTraversalVerify", 1.5f, &ACorvanePlayerController::TraversalVerify, nullptr},
    {"CorvaneControlsVerify", 2.0f, &ACorvanePlayerController::ControlsVerify, nullptr},
    {"CorvaneScreenshotVerify", 2.0f, &ACorvanePlayerController::ScreenshotVerify, nullptr},
    {"CorvaneCameraVerify", 2.0f, &ACorvanePlayerController::CameraVerify, nullptr},
    {"CorvaneGlbVerifyFile=", 2.5f, &ACorvanePlayerController::GlbVerify, &FCorvaneStartupPlan::GlbVerifyFilePath},
    {"CorvaneFrameImageVerifyFile=", 2.5f, &ACorvanePlayerController::FrameImageVerify, &FCorvaneStartupPlan::FrameImageVerifyFilePath},
    {"CorvaneFrameMakerVerify", 2.5f, &ACorvanePlayerController::FrameMakerVerify, nullptr},
};

// These are looked up by name because CorvanePersistenceSeed has no "Verify" in it, so the general
// text search would miss it and the saved space would be loaded as well.
const FFlagRun PersistenceRuns[] = {
    {"CorvanePersistenceSeed", 2.0f, &ACorvanePlayerController::PersistenceSeed},
    {"CorvanePersistenceLoadVerify", 2.0f, &ACorvanePlayerController::PersistenceLoadVerify},
    {"CorvaneSystemMenuVerify", 2.0f, &ACorvanePlayerController::SystemMenuVerify},
};
const FFlagRun GlbPersistenceRun = {"CorvaneGlbPersistenceLoadVerify", 2.0f, &ACorvanePlayerController::GlbPersistenceLoadVerify};
const FFlagRun PackageRun = {"CorvaneDefaultSpacePackageVerify", 6.0f, &ACorvanePlayerController::DefaultSpacePackageVerify};
// Shorter than the other delays in the plan, so the load is due before any run armed with it, such
// as the package run at 6.0 s.
constexpr float StartupLoadDelaySeconds = 0.75f;

bool Has(const FString& CommandLine, const char* Switch)
{
    return FParse::Param(CommandLine, FString(Switch));
}

void Add(FCorvaneStartupPlan& Plan, const char* Name, float DelaySeconds, FRun Run)
{
    Plan.Runs.Add(FCorvaneStartupRun{Name, DelaySeconds, Run});
}

void PlanSwitchTable(const FString& CommandLine, FCorvaneStartupPlan& Plan)
{
    for (const FTableRow& Row : SwitchTable)
    {
        if (!Row.ValueField)
        {
            // One timer for either spelling of a run.
            if (Has(CommandLine, Row.Switch) || (Row.OrSwitch && Has(CommandLine, Row.OrSwitch))) Add(Plan, Row.Switch, Row.DelaySeconds, Row.Run);
            continue;
        }
        FString Value;
        if (!FParse::Value(CommandLine, FString(Row.Switch), Value)) continue;
        // Row.ValueField is resolved first, so this writes the field the row points to: the value
        // of CorvaneGlbVerifyFile= lands in GlbVerifyFilePath.
        Plan.*Row.ValueField = Value;
        Add(Plan, Row.Switch, Row.DelaySeconds, Row.Run);
    }
}

// Picks one of three outcomes. CorvanePersistenceSeed alone arms its run at 2.0 s and no load.
// CorvaneCreationVerify alone adds nothing here. An empty command line, or one with the package
// switch and no persistence switch, plans the load at 0.75 s; the package run follows at 6.0 s.
void PlanPersistence(const FString& CommandLine, FCorvaneStartupPlan& Plan)
{
    // Needed before the text search, because the package switch contains "Verify" itself and would
    // otherwise hold back the load that goes with it.
    const bool bPackage = Has(CommandLine, PackageRun.Switch);
    bool bAnyPersistence = false;
    for (const FFlagRun& Run : PersistenceRuns)
    {
        if (!Has(CommandLine, Run.Switch)) continue;
        bAnyPersistence = true;
        Add(Plan, Run.Switch, Run.DelaySeconds, Run.Run);
    }
    const bool bGlb = Has(CommandLine, GlbPersistenceRun.Switch);
    if (bAnyPersistence || bGlb)
    {
        if (bGlb) Add(Plan, GlbPersistenceRun.Switch, GlbPersistenceRun.DelaySeconds, GlbPersistenceRun.Run);
    }
    else if (CommandLineHasSwitchContaining(CommandLine, FString("Verify")) && !bPackage)
    {
        return;
    }
    else
    {
        // Flag and run belong together: the flag makes saves wait for the load, so setting it
        // without adding the run would leave them waiting for a load that was never armed.
        Plan.bLoadSavedSpace = true;
        Add(Plan, "StartupLoadSpace", StartupLoadDelaySeconds, &ACorvanePlayerController::StartupLoadSpace);
    }
    if (bPackage) Add(Plan, PackageRun.Switch, PackageRun.DelaySeconds, PackageRun.Run);
}
} // namespace

// Looks for the text inside switch names, ignoring case. Plain words and values do not count:
// "-CorvaneGlbVerifyFile=a.glb" matches "Verify", "-Map=VerifyRoom" does not.
bool CommandLineHasSwitchContaining(const FString& CommandLine, const FString& Text)
{
    int32 Position = 0;
    FString Token;
    while (FParse::Token(CommandLine, Position, Token))
    {
        if (Token.IsEmpty() || (Token[0] != u'-' && Token[0] != u'/')) continue;
        FString Name = Token.Mid(1);
        FString Left;
        // The value is cut off before the slash test below, so "/Verify=/home/x" still counts as a
        // switch although its value is a path.
        if (Name.Split(FString("="), &Left, nullptr)) Name = Left;
        // "/Name" is a switch, "/home/user/Verify" a path.
        if (Token[0] == u'/' && Name.Contains(FString("/"))) continue;
        if (Name.Contains(Text, ESearchCase::IgnoreCase)) return true;
    }
    return false;
}

FCorvaneStartupPlan PlanCorvaneStartupRuns(const FString& CommandLine)
{
    FCorvaneStartupPlan Plan;
    PlanSwitchTable(CommandLine, Plan);
    PlanPersistence(CommandLine, Plan);
    return Plan;
}

// Armed apart from the plan, yet its switch contains "Verify", so the plan sees it too and holds
// the saved space back.
void ACorvanePlayerController::ArmBrandingRun()
{
    if (!Has(FCommandLine::Get(), "CorvaneBrandingDialogVerify")) return;
    FTimerHandle Handle;
    GetWorld()->GetTimerManager().SetTimer(Handle, this, &ACorvanePlayerController::BrandingDialogVerify, 2.0f, false);
}

// LoadingOverlay has to be settled before this call, because the last check decides by it whether
// the rescue run gets a timer here.
void ACorvanePlayerController::ArmVerificationRuns()
{
    const FCorvaneStartupPlan Plan = PlanCorvaneStartupRuns(FCommandLine::Get());
    // The plan is gone when this method returns, while the runs start later, so the paths have to
    // be kept in members.
    GlbVerifyFilePath = Plan.GlbVerifyFilePath;
    FrameImageVerifyFilePath = Plan.FrameImageVerifyFilePath;
    PlaylistVerifyFilePath = Plan.PlaylistVerifyFilePath;
    // Saves wait for the start-up load; a run that holds it back can save at once.
    bStartupSpaceLoadPending = Plan.bLoadSavedSpace;
    for (const FCorvaneStartupRun& Run : Plan.Runs)
    {
        // Each run has its own handle, which is not kept.
        FTimerHandle Handle;
        GetWorld()->GetTimerManager().SetTimer(Handle, this, Run.Run, Run.DelaySeconds, false);
    }
    // The rescue run starts when the loading overlay lifts; where none went up (headless, or not the garden) it
    // would never start, so it starts as long after BeginPlay instead.
    if (!LoadingOverlay && Has(FCommandLine::Get(), "CorvanePelloryRescueVerify"))
    {
        FTimerHandle Handle;
        GetWorld()->GetTimerManager().SetTimer(Handle, this, &ACorvanePlayerController::PelloryRescueVerifyLambda, 1.0f, false);
    }
}
