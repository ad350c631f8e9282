/*
 * Checks how input settings are read: from the project's file, from a config built in memory with
 * faulty entries, and from a path that does not exist. Mappings are compared in list order through
 * ExpectAxes. Where entries are refused or a file is missing, a log capture is opened before the
 * load so that the warnings can be checked too.
 */
#include "Core/ConfigFile.h"
#include "Core/Log.h"
#include "Input/InputSettings.h"

#include <gtest/gtest.h>

namespace
{
struct FAxisRow
{
    const char* Axis;
    FKey Key;
    float Scale;
};

// The count is asserted first because the loop indexes Mappings once per expected row. A failed
// assertion leaves this helper but not the calling test, which carries on with its own checks.
void ExpectAxes(const FInputSettings& Settings, std::initializer_list<FAxisRow> Expected)
{
    const TArray<FInputAxisKeyMapping>& Mappings = Settings.GetAxisMappings();
    ASSERT_EQ(Mappings.Num(), static_cast<int32>(Expected.size()));
    int32 Index = 0;
    for (const FAxisRow& Row : Expected)
    {
        SCOPED_TRACE(Row.Axis);
        EXPECT_EQ(Mappings[Index].AxisName, FName(Row.Axis));
        EXPECT_EQ(Mappings[Index].Key, Row.Key);
        EXPECT_FLOAT_EQ(Mappings[Index].Scale, Row.Scale);
        ++Index;
    }
}

TEST(InputSettings, ProjectFileMapsMovementLookAndJump)
{
    // These values come from the project's input file, so a change to its mappings or
    // sensitivities has to be repeated here. The order of the rows counts as well.
    const FInputSettings& Settings = FInputSettings::GetDefault();
    ExpectAxes(Settings, {{"MoveForward", EKeys::W, 1.0f},
                          {"MoveForward", EKeys::S, -1.0f},
                          {"MoveRight", EKeys::D, 1.0f},
                          {"MoveRight", EKeys::A, -1.0f},
                          {"Turn", EKeys::MouseX, 1.0f},
                          {"LookUp", EKeys::MouseY, -1.0f}});
    ASSERT_EQ(Settings.GetActionMappings().Num(), 1);
    EXPECT_EQ(Settings.GetActionMappings()[0].ActionName, FName("Jump"));
    EXPECT_EQ(Settings.GetActionMappings()[0].Chord, FInputChord(EKeys::SpaceBar));
    EXPECT_FLOAT_EQ(Settings.GetAxisSensitivity(EKeys::MouseX), 0.07f);
    EXPECT_FLOAT_EQ(Settings.GetAxisSensitivity(EKeys::MouseY), 0.07f);
    EXPECT_FLOAT_EQ(Settings.GetAxisSensitivity(EKeys::MouseWheelAxis), 1.0f);
}

TEST(InputSettings, BadEntriesAreSkippedWithAWarningAndTheRestKept)
{
    FConfigFile Config;
    // Two of these entries survive: the wheel with scale 2.5, and PageUp, which has no number and
    // so gets scale 1. "Nope" is no known key, "x" is no number, and the blank entries after the
    // last commas add nothing.
    Config.SetString("AxisMappings", "Zoom", "MouseWheelAxis 2.5, Nope 1, S x, PageUp, ,");
    Config.SetString("ActionMappings", "Undo", "Ctrl+Z, Bogus+Z");
    // Key and modifier names are matched without regard to case, so this gives the same chord as
    // "Ctrl+S".
    Config.SetString("ActionMappings", "Save", "ctrl+s");
    Config.SetString("AxisConfig", "MouseX", "0.25");
    Config.SetString("AxisConfig", "MouseY", "0");
    Config.SetString("AxisConfig", "SpaceBar", "2");
    Config.SetString("AxisConfig", "MouseWheelAxis", "fast");
    FScopedLogCapture Log;
    const FInputSettings Settings = FInputSettings::FromConfig(Config);

    ExpectAxes(Settings, {{"Zoom", EKeys::MouseWheelAxis, 2.5f}, {"Zoom", EKeys::PageUp, 1.0f}});
    ASSERT_EQ(Settings.GetActionMappings().Num(), 2);
    // The second argument of the chord is Shift and the third is Ctrl, so this is Ctrl+Z. The
    // refused "Bogus+Z" leaves no mapping behind, which is why Save follows at index 1.
    EXPECT_EQ(Settings.GetActionMappings()[0].Chord, FInputChord(EKeys::Z, false, true));
    EXPECT_EQ(Settings.GetActionMappings()[1].ActionName, FName("Save"));
    EXPECT_EQ(Settings.GetActionMappings()[1].Chord, FInputChord(EKeys::S, false, true));
    EXPECT_TRUE(Log.Contains("\"Nope 1\""));
    EXPECT_TRUE(Log.Contains("\"S x\""));
    EXPECT_TRUE(Log.Contains("\"Bogus+Z\""));
    // A sensitivity needs an axis key and a number above 0; the refused ones stay at 1.
    EXPECT_FLOAT_EQ(Settings.GetAxisSensitivity(EKeys::MouseX), 0.25f);
    EXPECT_FLOAT_EQ(Settings.GetAxisSensitivity(EKeys::MouseY), 1.0f);
    EXPECT_FLOAT_EQ(Settings.GetAxisSensitivity(EKeys::SpaceBar), 1.0f);
    EXPECT_FLOAT_EQ(Settings.GetAxisSensitivity(EKeys::MouseWheelAxis), 1.0f);
    EXPECT_TRUE(Log.Contains("SpaceBar=\"2\""));
    EXPECT_TRUE(Log.Contains("MouseWheelAxis=\"fast\""));
}

TEST(InputSettings, MissingFileLeavesNoMappings)
{
    // The settings start out with the project's mappings, so the empty lists below show that a
    // failed load clears what was there.
    FInputSettings Settings = FInputSettings::GetDefault();
    FScopedLogCapture Log;
    EXPECT_FALSE(Settings.LoadFromFile("/nonexistent/Input.ini"));
    EXPECT_TRUE(Settings.GetAxisMappings().IsEmpty());
    EXPECT_TRUE(Settings.GetActionMappings().IsEmpty());
    EXPECT_TRUE(Log.Contains("No input mappings"));
}
} // namespace
