// What every verification run shares: reading its switches, the one-shot steps that advance it, quitting, the
// result line, the creation run's result file and the output folders under the saved directory.
//
// Contracts:
// - A run never ends the program without its quit switch; quitting is an orderly exit after the current frame.
// - Steps are one-shot timers whose handles nobody keeps: an armed step cannot be cancelled. A step bound to an
//   object runs only while that object lives (timers bound to an object are weak in this engine).
// - Output folders and files are written without checks of their own beyond a logged warning: a run goes on and
//   reports what its own checks find.
#pragma once

#include "Core/String.h"
#include "Core/Templates.h"

class APlayerController;
class UObject;
class UWorld;
struct FKey;

// Output folders under the saved directory.
inline constexpr const char* CorvaneVerifyFolderName = "TrimbalVerify";
inline constexpr const char* CorvaneVisualFolderName = "TrimbalVisual";
inline constexpr const char* CorvaneSkillPanelFolderName = "TrimbalSkillPanel";

// --- switches
// True when the command line holds -Switch or /Switch as a whole token, in any case.
bool HasCorvaneVerifySwitch(const char* Switch);

// --- output
// <Saved>/<FolderName>, created with its parents (a failure is logged; the path is returned either way).
FString MakeCorvaneVerifyFolder(const char* FolderName);
// The creation run's result file, named by "-CorvaneCreationVerifyResult=PATH": exactly the line, no line break,
// UTF-8 without a byte-order mark, replacing an earlier file, missing folders created. False without the switch
// or with an empty value (nothing is written), and (with a logged warning) when the file cannot be written.
bool SaveCorvaneCreationResultLine(const FString& Line);

// <Saved>/<FolderName>/<FileName>, asked of the engine with the interface shown and replacing an earlier file;
// the folder is made first. Returns the path; a file that is not written is logged.
FString RequestCorvaneVerifyScreenshot(const char* FolderName, const FString& FileName);

// --- simulated input
// A key through the controller's key hook, as the platform sends it: pressed with 1, released with 0.
void SendCorvaneVerifyKey(APlayerController& Controller, const FKey& Key, bool bPressed);

// --- steps
// Runs Step once, DelaySeconds from now, only while Owner still lives.
void ArmCorvaneVerifyStep(UWorld& World, const UObject& Owner, float DelaySeconds, TFunction<void()> Step);
// A step bound to nothing that only quits, DelaySeconds from now.
void ArmCorvaneQuitStep(UWorld& World, float DelaySeconds);
// Runs Step now when no track decodes on the game mode's worker, else once none does (polled every 0.05 s), but
// after 30 s of waiting at the latest, so that the checks after it fail instead of never running. Fixed-step runs
// move game time faster than a decode moves on.
void RunCorvaneVerifyStepAfterMusicLoads(UWorld& World, const UObject& Owner, TFunction<void()> Step, float WaitedSeconds = 0.0f);

// --- quitting
// The orderly exit with status 0.
void RequestCorvaneVerifyQuit();
// The orderly exit with Status: the persistence runs' 0 (pass), 2 (failed seed) or 3 (failed load check).
void RequestCorvaneVerifyExitWithStatus(int32 Status);
// Quits when QuitSwitch is present; returns whether it asked to.
bool QuitIfCorvaneSwitch(const char* QuitSwitch);

// --- result lines
// "TRIMBAL_<RunName> PASS <Fields>" (or FAIL); RunName in capitals, Fields blank-separated Key=Value pairs,
// may be empty.
FString MakeCorvaneVerifyLine(const char* RunName, bool bPass, const FString& Fields);
// How result lines print flags.
const char* CorvaneVerifyFlag(bool bValue);
// An object's name, "None" for a missing one.
FString CorvaneVerifyNameOf(const UObject* Object);
// Hands the line to the log under LogCorvaneVerify at Display. The log writes every line to standard output and
// to <Saved>/Logs/Vastrel.log in every build configuration, so scripts read the verdict from either.
void ReportCorvaneVerifyLine(const FString& Line);

// A run that cannot start (no character, no fox, wrong level): "TRIMBAL_<RunName> FAIL Reason=<Reason>", then
// the quit when QuitSwitch is present, so that no run leaves the program waiting.
void ReportCorvaneVerifyRefusal(const char* RunName, const FString& Reason, const char* QuitSwitch);

// The named criteria of one verdict, in the order checked. A failed verdict names what failed.
class FCorvaneVerifyChecks
{
public:
    // Returns bHolds, so a check can also be read where it is made.
    bool Check(const char* Name, bool bHolds);
    bool Passed() const { return FailedNames.IsEmpty(); }
    // " Failed=Name,Name" for the failed criteria; empty when all hold.
    FString FailedField() const;

private:
    FString FailedNames;
};
