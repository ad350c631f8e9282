/*
 * Builds the start-up window settings from command-line switches, leaving the defaults wherever a
 * size is absent or out of range.
 */
#include "Platform/WindowSettings.h"

#include "Core/Parse.h"
#include "PlatformLog.h"

VASTREL_DEFINE_LOG_CATEGORY(LogPlatform);

namespace
{
constexpr int32 MaxSide = 16384;

// InOutSide comes in holding the default and changes only for a usable value. -ResX=20000 logs a
// warning and keeps 1280, while ResY is still judged separately.
void ReadSide(const FString& CommandLine, const char* Key, int32& InOutSide)
{
    int32 Value = 0;
    if (!FParse::Value(CommandLine, FString(Key), Value)) return;
    if (Value < 1 || Value > MaxSide)
    {
        VASTREL_LOG(LogPlatform, Warning, "-%s%d is not a usable size; keeping %d.", Key, Value, InOutSide);
        return;
    }
    InOutSide = Value;
}
} // namespace

FWindowSettings FWindowSettings::FromCommandLine(const FString& CommandLine)
{
    FWindowSettings Settings;
    ReadSide(CommandLine, "ResX=", Settings.Size.X);
    ReadSide(CommandLine, "ResY=", Settings.Size.Y);
    Settings.bWindowed = FParse::Param(CommandLine, TEXT("windowed"));
    Settings.bOffscreen = FParse::Param(CommandLine, TEXT("Offscreen"));
    Settings.bNullRHI = FParse::Param(CommandLine, TEXT("nullrhi"));
    return Settings;
}
