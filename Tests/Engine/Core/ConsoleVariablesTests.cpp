/*
 * Checks the console variable registry: who may overwrite a value, how values convert between
 * types, and how text commands reach a variable. Variables are registered with the one global
 * FConsoleManager, so each test has to take its own out again, through the fixture or through the
 * lifetime of a TAutoConsoleVariable. A set passes two gates, the priority of the setter and
 * whether the text fits the type, and failing either leaves the value as it was. Several tests
 * also capture the log, since unknown names and bad values are reported there.
 */
#include "Core/ConsoleVariables.h"
#include "Core/Log.h"

#include <gtest/gtest.h>

namespace
{
// Registers its variables for one test and removes them after it.
class ConsoleVariablesTest : public testing::Test
{
protected:
    // The test framework builds a new fixture for each test and destroys it even when an assertion
    // has failed, so names do not leak into the next test. Pointers returned by Register should
    // not be kept beyond it.
    ~ConsoleVariablesTest() override
    {
        for (const FString& Name : Registered) FConsoleManager::Get().UnregisterConsoleVariable(Name);
    }
    // The type of Default decides the type of the variable, so 1 makes an int and 1.0f a float.
    // Writing 1 where a float is meant would change which texts Set accepts.
    template <typename T> IConsoleVariable* Register(const char* Name, const T& Default)
    {
        Registered.Add(FString(Name));
        return FConsoleManager::Get().RegisterConsoleVariable(FString(Name), Default, "test variable");
    }

    TArray<FString> Registered;
};
} // namespace

TEST_F(ConsoleVariablesTest, LowerPrioritySetsAreIgnored)
{
    IConsoleVariable* Variable = Register("Test.Priority", 1);
    struct FStep
    {
        const char* Value;
        EConsoleVariableFlags SetBy;
        bool bApplied;
        int32 After;
    };
    // The steps build on each other, because an applied set also raises the priority the next one
    // must reach. Equal priority is enough, as 7 after 6 shows, and lower is refused: 9 from the
    // console leaves the 8 from the command line. The last row has enough priority but fails on
    // its text.
    const FStep Steps[] = {
        {"2", ECVF_SetByScalability, true, 2},
        {"3", ECVF_SetByConstructor, false, 2},
        {"4", ECVF_SetByProjectSetting, true, 4},
        {"5", ECVF_SetByGameSetting, false, 4},
        {"6", ECVF_SetByConsole, true, 6},
        {"7", ECVF_SetByConsole, true, 7},
        {"8", ECVF_SetByCommandline, true, 8},
        {"9", ECVF_SetByConsole, false, 8},
        {"10", ECVF_SetByCode, true, 10},
        {"11", ECVF_SetByCommandline, false, 10},
        {"not a number", ECVF_SetByCode, false, 10},
    };
    for (const FStep& Step : Steps)
    {
        EXPECT_EQ(Variable->Set(Step.Value, Step.SetBy), Step.bApplied) << Step.Value;
        EXPECT_EQ(Variable->GetInt(), Step.After) << Step.Value;
    }
    EXPECT_EQ(Variable->GetSetBy(), ECVF_SetByCode);
}

TEST_F(ConsoleVariablesTest, ValuesConvertBetweenTypes)
{
    struct FCase
    {
        IConsoleVariable* Variable;
        const char* Text;
        bool bApplied;
        bool Bool;
        int32 Int;
        float Float;
        const char* String;
    };
    IConsoleVariable* Flag = Register("Test.Flag", false);
    IConsoleVariable* Count = Register("Test.Count", 0);
    IConsoleVariable* Scale = Register("Test.Scale", 1.0f);
    IConsoleVariable* Label = Register("Test.Label", "none");
    // Row order matters: a refused text must leave the value of the row before it, so Count still
    // reads -12 after 1.5. Reading a float as int cuts off the fraction, 2.75 to 2 and 0.1 to 0,
    // yet 0.1 is true as a bool. A string variable keeps its text unchanged and converts it on
    // reading; text that is no number reads as 0 and false.
    const FCase Cases[] = {
        {Flag, "True", true, true, 1, 1.0f, "true"},
        {Flag, "0", true, false, 0, 0.0f, "false"},
        {Flag, "2", false, false, 0, 0.0f, "false"},
        {Count, "-12", true, true, -12, -12.0f, "-12"},
        {Count, "1.5", false, true, -12, -12.0f, "-12"},
        {Scale, "0.1", true, true, 0, 0.1f, "0.1"},
        {Scale, "2.75", true, true, 2, 2.75f, "2.75"},
        {Scale, "inf", false, true, 2, 2.75f, "2.75"},
        // Beyond int32 the integer read saturates.
        {Scale, "-3e9", true, true, INT32_MIN, -3e9f, "-3e+09"},
        {Label, "1e20", true, true, INT32_MAX, 1e20f, "1e20"},
        {Label, "3.5", true, true, 3, 3.5f, "3.5"},
        {Label, "한글 텍스트", true, false, 0, 0.0f, "한글 텍스트"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Variable->GetName().ToUtf8() + " = " + Case.Text);
        // No priority is passed, so each set has the same one and a refusal here comes from the
        // text alone.
        EXPECT_EQ(Case.Variable->Set(Case.Text), Case.bApplied);
        EXPECT_EQ(Case.Variable->GetBool(), Case.Bool);
        EXPECT_EQ(Case.Variable->GetInt(), Case.Int);
        EXPECT_FLOAT_EQ(Case.Variable->GetFloat(), Case.Float);
        EXPECT_EQ(Case.Variable->GetString(), FString(Case.String));
    }
}

TEST_F(ConsoleVariablesTest, ExecCmdsSetVariablesAtConsolePriority)
{
    IConsoleVariable* CreationMode = Register("Test.StartInCreationMode", false);
    IConsoleVariable* Placement = Register("Test.StartWithUnitPlacement", false);
    IConsoleVariable* Speed = Register("Test.Speed", 1.0f);
    IConsoleVariable* Title = Register("Test.Title", "");
    FScopedLogCapture Capture;

    // The value is split at commas, blanks around a command are dropped and the empty command is
    // skipped. The escaped quotes survive the command-line parse as plain quotes, and the command
    // then strips them, leaving a b.
    FConsoleManager::Get().ExecCommandsFromCommandLine(
        "Map -nullrhi -ExecCmds=\"test.startincreationmode 1, Test.Speed 2.5,Test.Missing 3, , Test.Title \\\"a b\\\"\" -Other=1");

    EXPECT_TRUE(CreationMode->GetBool());
    EXPECT_EQ(CreationMode->GetSetBy(), ECVF_SetByConsole);
    EXPECT_FALSE(Placement->GetBool());
    // A variable that no command names keeps its default and the priority it was registered with.
    EXPECT_EQ(Placement->GetSetBy(), ECVF_SetByConstructor);
    EXPECT_FLOAT_EQ(Speed->GetFloat(), 2.5f);
    EXPECT_EQ(Title->GetString(), FString("a b"));
    // An unknown name is logged but does not stop the rest, since Test.Title comes after it and
    // was still set.
    EXPECT_TRUE(Capture.Contains("Unknown console variable Test.Missing"));
    // The game's own reset at console priority still wins over what -ExecCmds set.
    EXPECT_TRUE(CreationMode->Set(false, ECVF_SetByConsole));
    EXPECT_FALSE(CreationMode->GetBool());
}

TEST_F(ConsoleVariablesTest, ProcessCommandFindsNamesInAnyCase)
{
    IConsoleVariable* Variable = Register("Test.Mixed.Case", 5);
    EXPECT_EQ(FConsoleManager::Get().FindConsoleVariable("TEST.MIXED.CASE"), Variable);
    // The whole name has to match; the first part of a dotted name finds nothing.
    EXPECT_EQ(FConsoleManager::Get().FindConsoleVariable("Test.Mixed"), nullptr);

    FScopedLogCapture Capture;
    EXPECT_TRUE(FConsoleManager::Get().ProcessCommand("  test.mixed.case   9 "));
    EXPECT_EQ(Variable->GetInt(), 9);
    // A name without a value prints the current value and counts as handled.
    EXPECT_TRUE(FConsoleManager::Get().ProcessCommand("Test.Mixed.Case"));
    EXPECT_TRUE(Capture.Contains("Test.Mixed.Case = \"9\""));
    // Text of the wrong type makes the command fail, and the log names the variable, its type and
    // the text.
    EXPECT_FALSE(FConsoleManager::Get().ProcessCommand("Test.Mixed.Case nine"));
    EXPECT_TRUE(Capture.Contains("Console variable Test.Mixed.Case (int) cannot take \"nine\""));
    EXPECT_EQ(Variable->GetInt(), 9);
}

// The inner braces end the variable's life before the last lookup, which must then find nothing.
// Until then the manager and the object share one variable, so off, set by command, shows through
// GetValueOnGameThread.
TEST(AutoConsoleVariableTest, RegistersForItsLifetime)
{
    {
        TAutoConsoleVariable<bool> Variable("Test.Auto.Flag", true, "an automatic variable");
        EXPECT_TRUE(Variable.GetValueOnGameThread());
        IConsoleVariable* Found = FConsoleManager::Get().FindConsoleVariable("test.auto.flag");
        // Stops the test on a mismatch, because Found is dereferenced next.
        ASSERT_EQ(Found, Variable.AsVariable());
        EXPECT_EQ(Found->GetHelp(), FString("an automatic variable"));
        EXPECT_TRUE(FConsoleManager::Get().ProcessCommand("Test.Auto.Flag off"));
        EXPECT_FALSE(Variable.GetValueOnGameThread());
    }
    EXPECT_EQ(FConsoleManager::Get().FindConsoleVariable("Test.Auto.Flag"), nullptr);

    TAutoConsoleVariable<FString> Text("Test.Auto.Text", FString("기본값"), "");
    EXPECT_EQ(Text.GetValueOnGameThread(), FString("기본값"));
}
