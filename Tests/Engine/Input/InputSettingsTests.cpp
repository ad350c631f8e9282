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
}

TEST(InputSettings, BadEntriesAreSkippedWithAWarningAndTheRestKept)
{
    FConfigFile Config;
    Config.SetString("AxisMappings", "Zoom", "MouseWheelAxis 2.5, Nope 1, S x, PageUp, ,");
    Config.SetString("ActionMappings", "Undo", "Ctrl+Z, Bogus+Z");
    Config.SetString("ActionMappings", "Save", "ctrl+s");
    FScopedLogCapture Log;
    const FInputSettings Settings = FInputSettings::FromConfig(Config);

    ExpectAxes(Settings, {{"Zoom", EKeys::MouseWheelAxis, 2.5f}, {"Zoom", EKeys::PageUp, 1.0f}});
    ASSERT_EQ(Settings.GetActionMappings().Num(), 2);
    EXPECT_EQ(Settings.GetActionMappings()[0].Chord, FInputChord(EKeys::Z, false, true));
    EXPECT_EQ(Settings.GetActionMappings()[1].ActionName, FName("Save"));
    EXPECT_EQ(Settings.GetActionMappings()[1].Chord, FInputChord(EKeys::S, false, true));
    EXPECT_TRUE(Log.Contains("\"Nope 1\""));
    EXPECT_TRUE(Log.Contains("\"S x\""));
    EXPECT_TRUE(Log.Contains("\"Bogus+Z\""));
}

TEST(InputSettings, MissingFileLeavesNoMappings)
{
    FInputSettings Settings = FInputSettings::GetDefault();
    FScopedLogCapture Log;
    EXPECT_FALSE(Settings.LoadFromFile("/nonexistent/Input.ini"));
    EXPECT_TRUE(Settings.GetAxisMappings().IsEmpty());
    EXPECT_TRUE(Settings.GetActionMappings().IsEmpty());
    EXPECT_TRUE(Log.Contains("No input mappings"));
}
} // namespace
