/*
 * Reads switches and values from a command line. ReadToken splits the stream at whitespace outside
 * quotes, ForEachToken hands the tokens to a visitor until one is accepted, and the public lookups
 * are visitors built on that. Names match without regard to case, and the first match wins. The
 * typed overloads fetch the text first and then convert it.
 */
#include "Core/Parse.h"

#include "TextValues.h"

#include <algorithm>
#include <vector>

namespace
{
// A token's text with, for each unit, whether it stood inside quotes (a quoted ',' never ends a value).
struct FToken
{
    FString Text;
    std::vector<bool> Quoted;

    void Add(TCHAR Unit, bool bQuoted)
    {
        Text.AppendChar(Unit);
        // One flag per unit keeps both members the same length, so an index into Text is valid in
        // Quoted.
        Quoted.push_back(bQuoted);
    }
    bool IsSwitch() const { return Text.StartsWith("-") || Text.StartsWith("/"); }
    // True when the token is a switch whose name starts with Name (both without the leading '-' or '/').
    bool SwitchStartsWith(const FString& Name) const
    {
        // The length must exceed the name's to leave room for the leading mark.
        return IsSwitch() && Text.Len() > Name.Len() && Text.Mid(1, Name.Len()).Equals(Name, ESearchCase::IgnoreCase);
    }
};

void ReadQuoted(const FString& Stream, int32& Position, TCHAR Quote, FToken& Out)
{
    // Starts after the opening quote. A missing closing quote makes the rest of the stream part of
    // the token.
    for (++Position; Position < Stream.Len() && Stream[Position] != Quote; ++Position)
    {
        const TCHAR Next = Stream.GetCharAt(Position + 1);
        // A backslash escapes only inside double quotes, and only before '"' or another backslash,
        // so "C:\Maps" keeps its backslash.
        if (Quote == u'"' && Stream[Position] == u'\\' && (Next == u'"' || Next == u'\\')) ++Position;
        Out.Add(Stream[Position], true);
    }
    if (Position < Stream.Len()) ++Position;
}

bool ReadToken(const FString& Stream, int32& Position, FToken& Out)
{
    // Clears the previous token, as callers reuse one object.
    Out = FToken{};
    Position = std::max(Position, 0);
    while (Position < Stream.Len() && FChar::IsWhitespace(Stream[Position])) ++Position;
    if (Position >= Stream.Len()) return false;
    while (Position < Stream.Len() && !FChar::IsWhitespace(Stream[Position]))
    {
        const TCHAR Unit = Stream[Position];
        if (Unit == u'"' || Unit == u'\'')
        {
            ReadQuoted(Stream, Position, Unit, Out);
            // The token goes on after the closing quote, so -Map="My Level" is a single token with
            // the text -Map=My Level.
            continue;
        }
        Out.Add(Unit, false);
        ++Position;
    }
    // A bare "" is a token too, with empty text.
    return true;
}

template <typename Visitor> void ForEachToken(const FString& Stream, Visitor&& Visit)
{
    FToken Token;
    // Position moves on inside ReadToken; a visitor returns true to stop the walk.
    for (int32 Position = 0; ReadToken(Stream, Position, Token);)
        if (Visit(Token)) return;
}

// Callers may write the name with its leading '-' or '/'; it is not part of the name.
FString WithoutSwitchMark(const FString& Name)
{
    return (Name.StartsWith("-") || Name.StartsWith("/")) ? Name.RightChop(1) : Name;
}

} // namespace

bool FParse::Param(const FString& Stream, const FString& Name)
{
    const FString Wanted = WithoutSwitchMark(Name);
    bool bFound = false;
    ForEachToken(Stream, [&](const FToken& Token) {
        // The length test demands the whole name, so asking for "log" does not match -logfile. The
        // walk ends on the first true, so a later token cannot reset bFound.
        bFound = Token.IsSwitch() && Token.Text.Len() == Wanted.Len() + 1 && Token.Text.RightChop(1).Equals(Wanted, ESearchCase::IgnoreCase);
        return bFound;
    });
    return bFound;
}

bool FParse::Value(const FString& Stream, const FString& Key, FString& OutValue, bool bStopOnSeparator)
{
    FString Wanted = WithoutSwitchMark(Key);
    // With '=' as part of the key, "Map" does not match -MapList=3.
    if (!Wanted.EndsWith("=")) Wanted += "=";
    bool bFound = false;
    ForEachToken(Stream, [&](const FToken& Token) {
        if (!Token.SwitchStartsWith(Wanted)) return false;
        // Skips the mark, the key and its '='. For -Map=Arena the value starts at index 5.
        const int32 Start = 1 + Wanted.Len();
        int32 End = Start;
        while (End < Token.Text.Len() && !(bStopOnSeparator && Token.Text[End] == u',' && !Token.Quoted[static_cast<size_t>(End)])) ++End;
        // Written only on a match. -Map= counts as found, with an empty value.
        OutValue = Token.Text.Mid(Start, End - Start);
        return bFound = true;
    });
    return bFound;
}

namespace
{
template <typename T> bool ReadValue(const FString& Stream, const FString& Key, T& OutValue)
{
    FString Text;
    // Fails both when the key is absent and when its text cannot be read as T.
    return FParse::Value(Stream, Key, Text) && Vastrel::TextValues::Read(Text, OutValue);
}
} // namespace

bool FParse::Value(const FString& Stream, const FString& Key, int32& OutValue) { return ReadValue(Stream, Key, OutValue); }
bool FParse::Value(const FString& Stream, const FString& Key, float& OutValue) { return ReadValue(Stream, Key, OutValue); }
bool FParse::Value(const FString& Stream, const FString& Key, bool& OutValue) { return ReadValue(Stream, Key, OutValue); }

bool FParse::Token(const FString& Stream, int32& InOutPosition, FString& OutToken)
{
    FToken Token;
    // InOutPosition ends up just past the token, so calling again with it walks the stream. At the
    // end, OutToken keeps its old value.
    if (!ReadToken(Stream, InOutPosition, Token)) return false;
    OutToken = Token.Text;
    return true;
}

FString FParse::FirstNonSwitchToken(const FString& Stream)
{
    FString Result;
    ForEachToken(Stream, [&Result](const FToken& Token) {
        // Anything that starts with '/' counts as a switch, so an absolute path in that style is
        // passed over. Empty quoted tokens are skipped too, and the result is empty if nothing
        // else is left.
        if (Token.IsSwitch() || Token.Text.IsEmpty()) return false;
        Result = Token.Text;
        return true;
    });
    return Result;
}
