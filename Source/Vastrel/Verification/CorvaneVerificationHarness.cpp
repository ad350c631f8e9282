/*
 * Shared steps for verification runs: reading command-line switches, sending keys, requesting
 * screenshots, delaying work on world timers, and reporting a result before asking the process to
 * exit. Outcomes travel as text: failed checks gather in an FCorvaneVerifyChecks object, a PASS or
 * FAIL line is built, and that line is logged or saved. Quitting through a switch uses status 0
 * even after a refusal, so the line carries the verdict, not the exit status.
 */
#include "Verification/CorvaneVerificationHarness.h"

#include "Core/CommandLine.h"
#include "Core/ExitRequest.h"
#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Log.h"
#include "Core/Parse.h"
#include "Core/Paths.h"
#include "Frame/CorvaneGameMode.h"
#include "Frame/CorvaneScreenshotService.h"
#include "Framework/PlayerController.h"
#include "Input/InputKeyEventArgs.h"
#include "Object/Object.h"
#include "World/TimerManager.h"
#include "World/World.h"

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneVerify);

bool HasCorvaneVerifySwitch(const char* Switch)
{
    return FParse::Param(FCommandLine::Get(), FString(Switch));
}

// A failed creation only logs a warning; the path is returned regardless, so callers can't take it
// as proof that the folder exists.
FString MakeCorvaneVerifyFolder(const char* FolderName)
{
    const FString Folder = FPaths::Combine(FPaths::ProjectSavedDir(), FString(FolderName));
    if (!FFileManager::Get().MakeDirectory(Folder, true)) VASTREL_LOG(LogCorvaneVerify, Warning, "Could not create the folder %s", Folder);
    return Folder;
}

// The returned path is where the image is meant to go; success is known only in the callback.
FString RequestCorvaneVerifyScreenshot(const char* FolderName, const FString& FileName)
{
    const FString Path = FPaths::Combine(MakeCorvaneVerifyFolder(FolderName), FileName);
    // The run's own checks judge what it captured; a lost file is only worth a line in the log.
    FCorvaneScreenshotService::Request(Path, true, [](const FString& WrittenPath, bool bWritten) {
        if (!bWritten) VASTREL_LOG(LogCorvaneVerify, Warning, "Verification screenshot %s was not written", WrittenPath);
    });
    return Path;
}

// Sends one edge per call, so a full key tap takes two: true, then false.
void SendCorvaneVerifyKey(APlayerController& Controller, const FKey& Key, bool bPressed)
{
    Controller.InputKey(FInputKeyEventArgs(Key, bPressed ? IE_Pressed : IE_Released, bPressed ? 1.0f : 0.0f));
}

// False covers a missing switch, an empty path and a failed write alike.
bool SaveCorvaneCreationResultLine(const FString& Line)
{
    FString Path;
    if (!FParse::Value(FCommandLine::Get(), FString("CorvaneCreationVerifyResult="), Path) || Path.IsEmpty()) return false;
    // The file helper creates missing folders and logs a failure with the path.
    return FFileHelper::SaveStringToFile(Line, Path);
}

// The weak binding drops the step if Owner is destroyed before the timer fires. The handle is
// discarded, so callers cannot cancel the step.
void ArmCorvaneVerifyStep(UWorld& World, const UObject& Owner, float DelaySeconds, TFunction<void()> Step)
{
    FTimerHandle Unkept;
    World.GetTimerManager().SetTimer(Unkept, FTimerDelegate::CreateWeakLambda(&Owner, std::move(Step)), DelaySeconds, false);
}

// Runs Step at once when there is no game mode or nothing is loading; otherwise it re-arms itself
// every 0.05 s. WaitedSeconds adds up the requested delays, not measured time, so the 30 s limit
// means about 600 polls and slow frames can stretch it.
void RunCorvaneVerifyStepAfterMusicLoads(UWorld& World, const UObject& Owner, TFunction<void()> Step, float WaitedSeconds)
{
    constexpr float PollSeconds = 0.05f;
    constexpr float WaitLimitSeconds = 30.0f;
    const ACorvaneGameMode* GameMode = World.GetAuthGameMode<ACorvaneGameMode>();
    if (!GameMode || !GameMode->IsMp3FileLoading() || WaitedSeconds >= WaitLimitSeconds) return Step();
    ArmCorvaneVerifyStep(World, Owner, PollSeconds, [&World, &Owner, Step = MoveTemp(Step), WaitedSeconds] {
        RunCorvaneVerifyStepAfterMusicLoads(World, Owner, Step, WaitedSeconds + PollSeconds);
    });
}

// Takes no owner, so the quit does not depend on some object staying alive.
void ArmCorvaneQuitStep(UWorld& World, float DelaySeconds)
{
    FTimerHandle Unkept;
    World.GetTimerManager().SetTimer(Unkept, [] { RequestCorvaneVerifyQuit(); }, DelaySeconds, false);
}

void RequestCorvaneVerifyQuit()
{
    RequestCorvaneVerifyExitWithStatus(0);
}

void RequestCorvaneVerifyExitWithStatus(int32 Status)
{
    FExitRequest::Request(Status);
}

bool QuitIfCorvaneSwitch(const char* QuitSwitch)
{
    if (!HasCorvaneVerifySwitch(QuitSwitch)) return false;
    RequestCorvaneVerifyQuit();
    return true;
}

// For example, "Stair", false and "Reason=NoFloor" give "TRIMBAL_Stair FAIL Reason=NoFloor"; empty
// Fields leave no trailing space.
FString MakeCorvaneVerifyLine(const char* RunName, bool bPass, const FString& Fields)
{
    FString Line = FString::Printf("TRIMBAL_%s %s", RunName, bPass ? "PASS" : "FAIL");
    if (!Fields.IsEmpty()) Line += FString(" ") + Fields;
    return Line;
}

const char* CorvaneVerifyFlag(bool bValue)
{
    return bValue ? "true" : "false";
}

FString CorvaneVerifyNameOf(const UObject* Object)
{
    return Object ? Object->GetName() : FString("None");
}

// Passes bHolds through, so callers can branch on it while failures accumulate in call order.
bool FCorvaneVerifyChecks::Check(const char* Name, bool bHolds)
{
    if (bHolds) return true;
    if (!FailedNames.IsEmpty()) FailedNames += FString(",");
    FailedNames += FString(Name);
    return false;
}

// After "A" and "B" fail this gives " Failed=A,B"; the leading space lets it follow other fields
// directly.
FString FCorvaneVerifyChecks::FailedField() const
{
    return FailedNames.IsEmpty() ? FString() : FString(" Failed=") + FailedNames;
}

void ReportCorvaneVerifyLine(const FString& Line)
{
    // Passing Line as an argument keeps any percent sign in it from being read as a format.
    VASTREL_LOG(LogCorvaneVerify, Display, "%s", Line);
}

void ReportCorvaneVerifyRefusal(const char* RunName, const FString& Reason, const char* QuitSwitch)
{
    ReportCorvaneVerifyLine(MakeCorvaneVerifyLine(RunName, false, FString("Reason=") + Reason));
    QuitIfCorvaneSwitch(QuitSwitch);
}
