#include "Launch/LaunchSettings.h"

#include "Assets/AssetPath.h"
#include "Core/Log.h"
#include "Core/Parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogLaunchSettings);

namespace
{
constexpr int32 MaxFixedFPS = 1000;
// A year: beyond it a run has no end worth waiting for.
constexpr double MaxExitAfterSeconds = 365.0 * 24 * 3600;

// The number after Key, when it is given, is a whole number or any number as asked, and lies in [Min, Max]. A
// value that is given but unusable is reported with what happens instead, and false is returned.
bool ReadNumber(const FString& CommandLine, const char* Key, double Min, double Max, bool bWhole, const char* Instead, double& OutValue)
{
    FString Text;
    if (!FParse::Value(CommandLine, FString(Key), Text)) return false;
    const std::string Utf8 = Text.ToUtf8();
    char* End = nullptr;
    errno = 0;
    const double Value = std::strtod(Utf8.c_str(), &End);
    const bool bUsable = !Utf8.empty() && End == Utf8.c_str() + Utf8.size() && errno == 0 && std::isfinite(Value) && Value >= Min && Value <= Max
        && (!bWhole || Value == std::floor(Value));
    if (bUsable)
    {
        OutValue = Value;
        return true;
    }
    VASTREL_LOG(LogLaunchSettings, Warning, "-%s%s cannot be used: it takes %s from %g to %g; %s.", FString(Key), Text, FString(bWhole ? "a whole number" : "a number"), Min, Max,
                FString(Instead));
    return false;
}

// A map's asset path (/Game/Maps/Name or /Game/Maps/Name.Name) names the map Name; any other asset path is
// kept as written, for the level loader to refuse with its message.
FString MapNameOfAssetPath(const FString& Token)
{
    FAssetPath Path;
    const bool bMap = FAssetPath::Parse(Token, Path) && Path.PackageName.Equals("/Game/Maps/" + Path.GetPackageLeaf(), ESearchCase::CaseSensitive)
        && Path.ObjectName.Equals(Path.GetPackageLeaf(), ESearchCase::CaseSensitive);
    return bMap ? Path.GetPackageLeaf() : Token;
}

// The first token that is not a switch; an asset path (/Game/...) counts as a map, not as a switch.
FString FindMapName(const FString& CommandLine)
{
    int32 Position = 0;
    FString Token;
    while (FParse::Token(CommandLine, Position, Token))
    {
        if (Token.StartsWith("/Game/", ESearchCase::CaseSensitive)) return MapNameOfAssetPath(Token);
        if (!Token.IsEmpty() && !Token.StartsWith("-") && !Token.StartsWith("/")) return Token;
    }
    return FString();
}
} // namespace

FLaunchSettings FLaunchSettings::FromCommandLine(const FString& CommandLine, const FString& DefaultMapName)
{
    FLaunchSettings Settings;
    Settings.MapName = FindMapName(CommandLine);
    if (Settings.MapName.IsEmpty()) Settings.MapName = DefaultMapName;

    double Number = 0.0;
    if (ReadNumber(CommandLine, "FixedFPS=", 1, MaxFixedFPS, true, "frames follow real time", Number)) Settings.FixedFPS = int32(Number);
    if (ReadNumber(CommandLine, "ExitAfterSeconds=", 0, MaxExitAfterSeconds, false, "the run does not end by itself", Number)) Settings.ExitAfterSeconds = Number;
    if (ReadNumber(CommandLine, "RandSeed=", INT32_MIN, INT32_MAX, true, "the random numbers are not repeatable", Number)) Settings.RandSeed = int32(Number);

    Settings.bNullRHI = FParse::Param(CommandLine, TEXT("nullrhi"));
    FParse::Value(CommandLine, TEXT("EngineScreenshot="), Settings.EngineScreenshotPath);
    return Settings;
}
