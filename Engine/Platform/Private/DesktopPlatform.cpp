#include "Platform/DesktopPlatform.h"

#include "ChildProcess.h"
#include "DisplayEnvironment.h"
#include "PlatformLog.h"

namespace
{
// zenity's exit status for cancel or a closed window; anything but 0 and this is an error.
constexpr int32 ZenityCancelled = 1;

FDesktopPlatform::FOpenFileDialogHandler& DialogHandler()
{
    static FDesktopPlatform::FOpenFileDialogHandler Handler;
    return Handler;
}

bool IsAsciiLetter(TCHAR Unit)
{
    return (Unit >= 'a' && Unit <= 'z') || (Unit >= 'A' && Unit <= 'Z');
}

TCHAR OtherCase(TCHAR Unit)
{
    return Unit <= 'Z' ? TCHAR(Unit - 'A' + 'a') : TCHAR(Unit - 'a' + 'A');
}

// zenity reads "NAME | PATTERN PATTERN": a bar in the name or a blank in a pattern would change the split.
FString MakeZenityFilter(const FFileDialogFilter& Filter)
{
    FString Argument = FString("--file-filter=") + Filter.Description.Replace(FString("|"), FString("/")) + FString(" |");
    for (const FString& Pattern : Filter.Patterns)
    {
        const FString Clean = Pattern.TrimStartAndEnd();
        if (Clean.IsEmpty() || Clean.Contains(FString(" "))) continue;
        Argument += FString(" ") + FDesktopPlatform::MakeCaseInsensitivePattern(Clean);
    }
    return Argument;
}

FOpenFileDialogResult Failed(const FString& Error)
{
    VASTREL_LOG(LogPlatform, Warning, "Open-file dialog failed: %s", Error);
    FOpenFileDialogResult Result;
    Result.Outcome = EFileDialogOutcome::Failed;
    Result.Error = Error;
    return Result;
}

// One path a line; the trailing newline ends the last one.
TArray<FString> ParsePickedFiles(const std::string& Output)
{
    TArray<FString> Files;
    FString(Output).ParseIntoArray(Files, FString("\n"), true);
    return Files;
}

FOpenFileDialogResult RunZenity(const FOpenFileDialogParams& Params)
{
    if (!HasDisplayEnvironment()) return Failed(FString("no display to show the dialog on"));
    const FChildProcessResult Child = FChildProcess::Run(FDesktopPlatform::MakeZenityArguments(Params));
    if (!Child.bStarted) return Failed(Child.Error);
    if (Child.bOutputTruncated) return Failed(FString("the dialog printed more than can be read"));
    // GTK that cannot reach the display exits as a cancel does; only its message tells them apart.
    if (FString(Child.Stderr).Contains(FString("cannot open display"))) return Failed(FString("zenity cannot open the display"));

    FOpenFileDialogResult Result;
    if (Child.ExitCode == ZenityCancelled) return Result;
    if (Child.ExitCode != 0)
    {
        return Failed(FString::Printf("zenity ended with status %d: %s", Child.ExitCode, FString(Child.Stderr).TrimStartAndEnd()));
    }
    Result.Files = ParsePickedFiles(Child.Stdout);
    if (!Params.bMultiple && Result.Files.Num() > 1) Result.Files.SetNum(1);
    if (!Result.Files.IsEmpty()) Result.Outcome = EFileDialogOutcome::Picked;
    return Result;
}
} // namespace

FOpenFileDialogResult FDesktopPlatform::OpenFileDialog(const FOpenFileDialogParams& Params)
{
    FOpenFileDialogResult Result = DialogHandler() ? DialogHandler()(Params) : RunZenity(Params);
    // The contract holds for stand-ins too: Picked means files, and one file without bMultiple.
    if (Result.Outcome != EFileDialogOutcome::Picked) Result.Files.Empty();
    else if (Result.Files.IsEmpty()) Result.Outcome = EFileDialogOutcome::Cancelled;
    else if (!Params.bMultiple) Result.Files.SetNum(1);
    return Result;
}

void FDesktopPlatform::SetOpenFileDialogHandler(FOpenFileDialogHandler Handler)
{
    DialogHandler() = std::move(Handler);
}

TArray<FString> FDesktopPlatform::MakeZenityArguments(const FOpenFileDialogParams& Params)
{
    TArray<FString> Arguments;
    Arguments.Add(FString("zenity"));
    Arguments.Add(FString("--file-selection"));
    Arguments.Add(FString("--title=") + Params.Title);
    if (Params.bMultiple)
    {
        Arguments.Add(FString("--multiple"));
        Arguments.Add(FString("--separator=\n"));
    }
    // The trailing slash makes zenity open the folder instead of proposing it as a file name.
    if (!Params.InitialFolder.IsEmpty()) Arguments.Add(FString("--filename=") + Params.InitialFolder + FString("/"));
    for (const FFileDialogFilter& Filter : Params.Filters) Arguments.Add(MakeZenityFilter(Filter));
    return Arguments;
}

FString FDesktopPlatform::MakeCaseInsensitivePattern(const FString& Pattern)
{
    FString Result;
    for (int32 Index = 0; Index < Pattern.Len(); ++Index)
    {
        const TCHAR Unit = Pattern[Index];
        if (!IsAsciiLetter(Unit))
        {
            Result.AppendChar(Unit);
            continue;
        }
        const TCHAR Lower = Unit <= 'Z' ? OtherCase(Unit) : Unit;
        Result.AppendChar('[').AppendChar(Lower).AppendChar(OtherCase(Lower)).AppendChar(']');
    }
    return Result;
}
