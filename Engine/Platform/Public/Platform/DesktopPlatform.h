// FDesktopPlatform: desktop services outside the game window. The open-file dialog runs zenity as a child
// process with an argument vector (never a shell) and blocks the calling thread until the user closes it.
//
// Contracts:
// - A cancel is told from a failure: closing the dialog or pressing cancel is Cancelled; no display, no zenity,
//   a dialog that cannot start or exits with an error is Failed, with the reason in Error (also logged).
// - Filter patterns are globs of "*", "?" and plain characters ("*.mp3"); ASCII letters match in either case, so
//   "*.mp3" also lists SONG.MP3. A pattern holding a blank is left out.
// - Tests install a handler that stands in for the user's pick; the zenity path is not run while it is set.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"
#include "Core/Templates.h"

struct FFileDialogFilter
{
    // The name the dialog lists, such as "MP3 Audio (*.mp3)".
    FString Description;
    // Globs such as "*.mp3"; "*" lists every file.
    TArray<FString> Patterns;
};

struct FOpenFileDialogParams
{
    FString Title;
    // The folder the dialog opens in; empty leaves the choice to the dialog.
    FString InitialFolder;
    // The first filter is selected when the dialog opens.
    TArray<FFileDialogFilter> Filters;
    bool bMultiple = false;
};

enum class EFileDialogOutcome : uint8
{
    Picked,
    Cancelled,
    Failed,
};

struct FOpenFileDialogResult
{
    EFileDialogOutcome Outcome = EFileDialogOutcome::Cancelled;
    // Absolute paths in the dialog's order; empty unless Picked.
    TArray<FString> Files;
    // Why the dialog failed; empty otherwise.
    FString Error;
};

class FDesktopPlatform
{
public:
    using FOpenFileDialogHandler = TFunction<FOpenFileDialogResult(const FOpenFileDialogParams&)>;

    // --- dialogs
    // Modal: returns when the user has picked or cancelled. Picked always carries at least one file, and one at
    // most without bMultiple.
    static FOpenFileDialogResult OpenFileDialog(const FOpenFileDialogParams& Params);

    // --- test seam
    // Replaces the dialog for every later call; an empty function brings zenity back.
    static void SetOpenFileDialogHandler(FOpenFileDialogHandler Handler);

    // --- zenity
    // The argument vector of the dialog, program name first.
    static TArray<FString> MakeZenityArguments(const FOpenFileDialogParams& Params);
    // A glob whose ASCII letters match either case ("*.mp3" becomes "*.[mM][pP]3").
    static FString MakeCaseInsensitivePattern(const FString& Pattern);
};
