#include "Launch/LaunchSettings.h"

#include "Core/Log.h"

#include <gtest/gtest.h>

namespace
{
// Values that cannot be used are reported and leave the default; usable ones at the bounds are taken.
TEST(LaunchSettings, UnusableValuesWarnAndKeepTheirDefault)
{
    struct FCase
    {
        const char* CommandLine;
        int32 FixedFPS;
        double ExitAfterSeconds;
        const char* Warning; // empty: no warning
    };
    const FCase Cases[] = {
        {"-FixedFPS=60 -ExitAfterSeconds=2.5", 60, 2.5, ""},
        {"-FixedFPS=1000 -ExitAfterSeconds=0", 1000, 0.0, ""},
        {"-ExitAfterSeconds=nan", 0, -1.0, "-ExitAfterSeconds=nan cannot be used"},
        {"-ExitAfterSeconds=1e40", 0, -1.0, "-ExitAfterSeconds=1e40 cannot be used"},
        {"-ExitAfterSeconds=inf", 0, -1.0, "-ExitAfterSeconds=inf cannot be used"},
        {"-ExitAfterSeconds=-1", 0, -1.0, "-ExitAfterSeconds=-1 cannot be used"},
        {"-ExitAfterSeconds=5s", 0, -1.0, "the run does not end by itself"},
        {"-FixedFPS=0", 0, -1.0, "-FixedFPS=0 cannot be used"},
        {"-FixedFPS=1001", 0, -1.0, "-FixedFPS=1001 cannot be used"},
        {"-FixedFPS=59.94", 0, -1.0, "frames follow real time"},
        {"-FixedFPS=sixty", 0, -1.0, "-FixedFPS=sixty cannot be used"},
    };
    for (const FCase& Case : Cases)
    {
        FScopedLogCapture Log;
        const FLaunchSettings Settings = FLaunchSettings::FromCommandLine(FString(Case.CommandLine), FString("Default"));
        EXPECT_EQ(Settings.FixedFPS, Case.FixedFPS) << Case.CommandLine;
        EXPECT_EQ(Settings.ExitAfterSeconds, Case.ExitAfterSeconds) << Case.CommandLine;
        if (*Case.Warning) EXPECT_TRUE(Log.Contains(Case.Warning)) << Case.CommandLine;
        else EXPECT_FALSE(Log.Contains("cannot be used")) << Case.CommandLine;
    }
}

TEST(LaunchSettings, RandSeedIsAWholeInt32OrNothing)
{
    EXPECT_EQ(FLaunchSettings::FromCommandLine(FString("-RandSeed=-7"), FString()).RandSeed, TOptional<int32>(-7));
    EXPECT_EQ(FLaunchSettings::FromCommandLine(FString("-RandSeed=2147483647"), FString()).RandSeed, TOptional<int32>(2147483647));
    FScopedLogCapture Log;
    EXPECT_FALSE(FLaunchSettings::FromCommandLine(FString("-RandSeed=2147483648"), FString()).RandSeed.has_value());
    EXPECT_TRUE(Log.Contains("-RandSeed=2147483648 cannot be used"));
    EXPECT_FALSE(FLaunchSettings::FromCommandLine(FString(), FString()).RandSeed.has_value());
}

// The map is the first token that is not a switch; an asset path is a map, not a switch, and names the map only
// when it lies in /Game/Maps (others are left for the level loader to refuse).
TEST(LaunchSettings, MapComesFromANameOrAnAssetPath)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"ModernArtMuseum -nullrhi", "ModernArtMuseum"},
        {"-nullrhi ModernArtMuseum", "ModernArtMuseum"},
        {"/Game/Maps/ModernArtMuseum.ModernArtMuseum -nullrhi", "ModernArtMuseum"},
        {"-nullrhi /Game/Maps/Demo", "Demo"},
        {"/Game/Props/Chair.Chair", "/Game/Props/Chair.Chair"},
        {"/Game/Maps/Demo.Other", "/Game/Maps/Demo.Other"},
        {"-nullrhi /FixedFPS=60", "Default"},
        {"", "Default"},
    };
    for (const auto& [CommandLine, Map] : Cases) EXPECT_EQ(FLaunchSettings::FromCommandLine(FString(CommandLine), FString("Default")).MapName, FString(Map)) << CommandLine;
}
} // namespace
