/*
 * Checks how a raw command-line string is split into tokens and how switches, values and the map
 * name are looked up in it. The FParse tests take literal text and mostly compare against tables,
 * so a further matching rule can be covered by adding a row. The last test goes the other way: it
 * stores an argument list through FCommandLine::Set and expects the tokens read back to equal
 * those arguments. That stored line outlives the test, so it is emptied at the end.
 */
#include "Core/CommandLine.h"
#include "Core/Parse.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// FParse::Token moves Position forward and fills Token, and its bool result ends the loop. The
// result has to decide when to stop, not the text, because a quoted empty string is a real token
// with no characters.
TArray<FString> AllTokens(const FString& Stream)
{
    TArray<FString> Tokens;
    FString Token;
    for (int32 Position = 0; FParse::Token(Stream, Position, Token);) Tokens.Add(Token);
    return Tokens;
}
} // namespace

// A match needs one leading dash or slash and then the name, in any letter case, up to the end of
// the token. Quotes are resolved first, so a quoted -CorvaneVerify matches as a token of its own,
// while the same text inside the -ExecCmds value belongs to a larger token and does not. The name
// passed in may carry its own dash.
TEST(ParseTest, ParamMatchesWholeTokensOnly)
{
    struct FCase
    {
        const char* Stream;
        const char* Name;
        bool bExpected;
    };
    const FCase Cases[] = {
        {"Modular_Pellory_Map -CorvaneVerify -nullrhi", "CorvaneVerify", true},
        {"-CorvaneVerifyQuit", "CorvaneVerify", false},
        {"/corvaneverify", "CorvaneVerify", true},
        {"-CORVANEVERIFY", "CorvaneVerify", true},
        {"-CorvaneVerify=1", "CorvaneVerify", false},
        {"-Corvane", "CorvaneVerify", false},
        {"CorvaneVerify", "CorvaneVerify", false},
        {"--CorvaneVerify", "CorvaneVerify", false},
        {"-ExecCmds=\"-CorvaneVerify 1\"", "CorvaneVerify", false},
        {"-a \"-CorvaneVerify\"", "CorvaneVerify", true},
        {"-nullrhi\t-CorvaneVerify", "CorvaneVerify", true},
        {"-CorvaneVerifyQuit -CorvaneVerify", "-CorvaneVerify", true},
        {"", "CorvaneVerify", false},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(FParse::Param(FString(Case.Stream), FString(Case.Name)), Case.bExpected) << Case.Stream << " / " << Case.Name;
}

// The first token with a matching key supplies the value, so /first wins over /second. A comma
// ends an unquoted value only when bStopOnSeparator is set: a,b then gives a, otherwise a,b.
// Quotes protect commas and spaces alike. A key with nothing after its equals sign is found with
// an empty value, which is not the same as a missing key.
TEST(ParseTest, ValueReadsQuotedAndUnquotedValues)
{
    struct FCase
    {
        const char* Stream;
        const char* Key;
        bool bStopOnSeparator;
        bool bFound;
        const char* Expected;
    };
    const FCase Cases[] = {
        {"Map -SavedDir=/tmp/saved -nullrhi", "SavedDir=", true, true, "/tmp/saved"},
        {"-SavedDir=\"/a b/c\" -x", "SavedDir=", true, true, "/a b/c"},
        {"\"-SavedDir=/a b/c\" -x", "SavedDir=", true, true, "/a b/c"},
        {"/saveddir='/quoted \"path\"'", "SavedDir=", true, true, "/quoted \"path\""},
        {"-SavedDir=\"say \\\"hi\\\" \\\\ there\"", "SavedDir=", true, true, "say \"hi\" \\ there"},
        {"-SavedDir=", "SavedDir=", true, true, ""},
        {"-SavedDirX=/a -SavedDir=/b", "SavedDir=", true, true, "/b"},
        {"-SavedDir=/first -SavedDir=/second", "SavedDir=", true, true, "/first"},
        {"-SavedDir /a", "SavedDir=", true, false, ""},
        {"SavedDir=/a", "SavedDir=", true, false, ""},
        {"-List=a,b -x", "List=", true, true, "a"},
        {"-List=a,b -x", "List=", false, true, "a,b"},
        {"-List=\"a,b\",c", "List=", true, true, "a,b"},
        {"-List=a,b", "-List=", true, true, "a"},
        {"-Name=한글 이름", "Name=", true, true, "한글"},
        {"-Name=\"한글 이름\"", "Name", true, true, "한글 이름"},
    };
    for (const FCase& Case : Cases)
    {
        // The rows that find nothing expect this text back, so a failed lookup must leave the
        // output alone.
        FString Value = "untouched";
        EXPECT_EQ(FParse::Value(FString(Case.Stream), FString(Case.Key), Value, Case.bStopOnSeparator), Case.bFound) << Case.Stream;
        EXPECT_EQ(Value, FString(Case.bFound ? Case.Expected : "untouched")) << Case.Stream;
    }
}

// Each key is read as int, float and bool, and the text must convert in full: 12abc does not give
// 12, and 59.5 is a float but no int. Off=0 satisfies all three types, whereas 42 is refused as a
// bool.
TEST(ParseTest, TypedValuesReadWholeOrNotAtAll)
{
    const FString Stream = "-Seed=42 -Neg=-7 -Plus=+3 -Fps=59.5 -Bad=12abc -Flag=True -Off=0 -Word=maybe -Empty=";
    struct FCase
    {
        const char* Key;
        bool bInt;
        int32 Int;
        bool bFloat;
        float Float;
        bool bBool;
        bool Bool;
    };
    const FCase Cases[] = {
        {"Seed=", true, 42, true, 42.0f, false, false},
        {"Neg=", true, -7, true, -7.0f, false, false},
        {"Plus=", true, 3, true, 3.0f, false, false},
        {"Fps=", false, 0, true, 59.5f, false, false},
        {"Bad=", false, 0, false, 0.0f, false, false},
        {"Flag=", false, 0, false, 0.0f, true, true},
        {"Off=", true, 0, true, 0.0f, true, false},
        {"Word=", false, 0, false, 0.0f, false, false},
        {"Empty=", false, 0, false, 0.0f, false, false},
        {"Missing=", false, 0, false, 0.0f, false, false},
    };
    for (const FCase& Case : Cases)
    {
        // Fresh zeros for each row keep an earlier row's result from passing as this one's.
        int32 Int = 0;
        float Float = 0.0f;
        bool Bool = false;
        EXPECT_EQ(FParse::Value(Stream, Case.Key, Int), Case.bInt) << Case.Key;
        EXPECT_EQ(FParse::Value(Stream, Case.Key, Float), Case.bFloat) << Case.Key;
        EXPECT_EQ(FParse::Value(Stream, Case.Key, Bool), Case.bBool) << Case.Key;
        EXPECT_EQ(Int, Case.Int) << Case.Key;
        EXPECT_EQ(Float, Case.Float) << Case.Key;
        EXPECT_EQ(Bool, Case.Bool) << Case.Key;
    }
}

// Quotes may open in the middle of a token and only group text, so the piece after -a= and the z
// behind the closing quote join into one token.
TEST(ParseTest, TokensFollowShellQuoting)
{
    // The outer parentheses keep the macro from splitting the list at its commas; the one-element
    // list below does not need them.
    EXPECT_EQ(AllTokens("  Map   -a=\"x y\"z 'q r' \"\" -b  "), (TArray<FString>{"Map", "-a=x yz", "q r", "", "-b"}));
    EXPECT_EQ(AllTokens("-unclosed=\"runs to the end"), TArray<FString>{"-unclosed=runs to the end"});
    EXPECT_TRUE(AllTokens("   ").IsEmpty());
}

// A slash marks a switch just as a dash does, so /log is passed over and Spaced Map is returned
// without its quotes. With switches alone the result is empty.
TEST(ParseTest, FirstNonSwitchTokenIsTheMapName)
{
    struct FCase
    {
        const char* Stream;
        const char* Expected;
    };
    const FCase Cases[] = {
        {"ModernArtMuseum -nullrhi", "ModernArtMuseum"},
        {"-nullrhi -FixedFPS=60 Demo_Voziruzadovar -x", "Demo_Voziruzadovar"},
        {"-SavedDir=\"/a b\" /log \"Spaced Map\"", "Spaced Map"},
        {"-nullrhi /Quit", ""},
        {"", ""},
    };
    for (const FCase& Case : Cases) EXPECT_EQ(FParse::FirstNonSwitchToken(FString(Case.Stream)), FString(Case.Expected)) << Case.Stream;
}

TEST(CommandLineTest, ArgumentsReadBackAsTheSameTokens)
{
    // These arguments hold what quoting can lose: spaces, double quotes, a backslash before a
    // quote, an empty argument, an apostrophe and text outside ASCII.
    const std::vector<const char*> Arguments = {
        "Vastrel", "Modular_Pellory_Map", "-SavedDir=/tmp/with space", "-Quote=say \"hi\"", "back\\slash \\\"", "", "-Name=타빈", "it's",
    };
    FCommandLine::Set(static_cast<int32>(Arguments.size()), Arguments.data());

    TArray<FString> Expected;
    // Counting starts at 1 because Set leaves the program name, argument 0, out of the stored
    // line.
    for (size_t Index = 1; Index < Arguments.size(); ++Index) Expected.Add(FString(Arguments[Index]));
    EXPECT_EQ(AllTokens(FCommandLine::Get()), Expected);

    FString SavedDir;
    EXPECT_TRUE(FParse::Value(FCommandLine::Get(), "SavedDir=", SavedDir));
    EXPECT_EQ(SavedDir, FString("/tmp/with space"));
    FCommandLine::Set(FString());
}
