/*
 * Keeps one process-wide command line as a single string. The argument form skips the program
 * name, quotes each argument that needs it, joins them with blanks and passes the result to the
 * string form, which replaces what was stored.
 */
#include "Core/CommandLine.h"

namespace
{
FString& Storage()
{
    static FString CommandLine;
    return CommandLine;
}

bool NeedsQuotes(const FString& Argument)
{
    // An empty argument would vanish in the join, so it becomes a pair of quotes.
    if (Argument.IsEmpty()) return true;
    for (const TCHAR Unit : Argument.GetStd())
        if (FChar::IsWhitespace(Unit) || Unit == u'"' || Unit == u'\'') return true;
    return false;
}

// Inside double quotes FParse reads \" and \\ as one character each.
FString Quote(const FString& Argument)
{
    FString Result = "\"";
    for (const TCHAR Unit : Argument.GetStd())
    {
        if (Unit == u'"' || Unit == u'\\') Result.AppendChar(u'\\');
        Result.AppendChar(Unit);
    }
    return Result.AppendChar(u'"');
}
} // namespace

void FCommandLine::Set(int32 ArgC, const char* const* ArgV)
{
    TArray<FString> Arguments;
    for (int32 Index = 1; Index < ArgC; ++Index)
    {
        const FString Argument(ArgV[Index]);
        Arguments.Add(NeedsQuotes(Argument) ? Quote(Argument) : Argument);
    }
    Set(FString::Join(Arguments, " "));
}

void FCommandLine::Set(const FString& CommandLine)
{
    Storage() = CommandLine;
}

const FString& FCommandLine::Get()
{
    return Storage();
}
