/*
 * Builds the action mappings, axis mappings and axis sensitivities from a config file. FromConfig
 * starts from an empty object and runs one reader per section, and LoadFromFile replaces the whole
 * object with its result. A bad entry is logged and skipped, so the rest of its line still counts.
 * UPlayerInput takes the shared instance from GetDefault and looks mappings and sensitivities up
 * in it while matching events and sampling axes.
 */
#include "Input/InputSettings.h"

#include "Core/ConfigFile.h"
#include "Core/Paths.h"
#include "InputLog.h"

VASTREL_DEFINE_LOG_CATEGORY(LogInput);

namespace
{
const char* const ActionSection = "ActionMappings";
const char* const AxisSection = "AxisMappings";
const char* const AxisConfigSection = "AxisConfig";

// The comma-separated entries of one mapping line, blanks trimmed, empty ones dropped.
TArray<FString> EntriesOf(const FConfigFile& Config, const char* Section, const FString& Name)
{
    FString Line;
    Config.GetString(Section, Name, Line);
    TArray<FString> Entries;
    Line.ParseIntoArray(Entries, ",");
    for (FString& Entry : Entries) Entry.TrimStartAndEndInline();
    // Must follow the trim: in "W, ,S" the middle entry is empty only once its blank is gone.
    Entries.RemoveAll([](const FString& Entry) { return Entry.IsEmpty(); });
    return Entries;
}

// "Key" or "Key Scale".
bool ParseAxisEntry(const FString& Entry, FKey& OutKey, float& OutScale)
{
    // Starts as the whole entry, for the case without a blank: "W" gives key W and scale 1, "S -1"
    // gives key S and scale -1.
    FString KeyName = Entry;
    FString ScaleText;
    if (Entry.Split(" ", &KeyName, &ScaleText)) ScaleText.TrimStartAndEndInline();
    const FKey Key{FName(KeyName)};
    if (!Key.IsValid()) return false;
    if (!ScaleText.IsEmpty() && !ScaleText.IsNumeric()) return false;
    // Written only after both checks, so a failed parse leaves the caller's values alone.
    OutKey = Key;
    OutScale = ScaleText.IsEmpty() ? 1.0f : ScaleText.ToFloat();
    return true;
}
} // namespace

const FInputSettings& FInputSettings::GetDefault()
{
    // Loaded once, on the first call. Later edits to the file do not reach this instance.
    static const FInputSettings Settings = [] {
        FInputSettings Result;
        Result.LoadFromFile(FPaths::Combine(FPaths::ProjectConfigDir(), FString("Input.ini")));
        return Result;
    }();
    return Settings;
}

FInputSettings FInputSettings::FromConfig(const FConfigFile& Config)
{
    FInputSettings Result;
    Result.ReadActions(Config);
    Result.ReadAxes(Config);
    Result.ReadAxisConfig(Config);
    return Result;
}

bool FInputSettings::LoadFromFile(const FString& Path)
{
    FConfigFile Config;
    const bool bRead = Config.Read(Path);
    if (!bRead) VASTREL_LOG(LogInput, Warning, "No input mappings: cannot read %s", Path);
    *this = FromConfig(Config);
    // The object has been replaced either way. The result only tells whether the file was read.
    return bRead;
}

void FInputSettings::ReadActions(const FConfigFile& Config)
{
    // One name may list several chords, and each becomes a mapping of its own.
    for (const FString& Name : Config.GetKeys(ActionSection))
        for (const FString& Entry : EntriesOf(Config, ActionSection, Name))
        {
            FInputChord Chord;
            if (FInputChord::Parse(Entry, Chord)) AddActionMapping({FName(Name), Chord});
            else VASTREL_LOG(LogInput, Warning, "Action %s: skipped \"%s\", not a key chord", Name, Entry);
        }
}

void FInputSettings::ReadAxes(const FConfigFile& Config)
{
    for (const FString& Name : Config.GetKeys(AxisSection))
        for (const FString& Entry : EntriesOf(Config, AxisSection, Name))
        {
            FKey Key;
            float Scale = 1.0f;
            if (ParseAxisEntry(Entry, Key, Scale)) AddAxisMapping({FName(Name), Key, Scale});
            else VASTREL_LOG(LogInput, Warning, "Axis %s: skipped \"%s\", not a key and scale", Name, Entry);
        }
}

void FInputSettings::ReadAxisConfig(const FConfigFile& Config)
{
    for (const FString& Name : Config.GetKeys(AxisConfigSection))
    {
        const FKey Key{FName(Name)};
        FString Text;
        Config.GetString(AxisConfigSection, Name, Text);
        Text.TrimStartAndEndInline();
        // Only keys of kind MouseAxis pass, so "MouseX=0.5" is taken and "W=0.5" is skipped.
        if (!Key.IsValid() || !Key.IsAxis1D() || !Text.IsNumeric())
        {
            VASTREL_LOG(LogInput, Warning, "Axis config: skipped %s=\"%s\", not an axis key and a sensitivity", Name, Text);
            continue;
        }
        SetAxisSensitivity(Key, Text.ToFloat());
    }
}

void FInputSettings::SetAxisSensitivity(const FKey& Key, float Sensitivity)
{
    // Zero or less would silence or invert the axis, which no setting means to do.
    if (!(Sensitivity > 0.0f))
    {
        VASTREL_LOG(LogInput, Warning, "Axis config: %s keeps its sensitivity, %f is not above 0", Key.ToString(), Sensitivity);
        return;
    }
    AxisSensitivities.Add(Key, Sensitivity);
}

float FInputSettings::GetAxisSensitivity(const FKey& Key) const
{
    // A factor of 1 passes the raw movement through unchanged. ProcessInputStack asks for every
    // key it tracks, so a missing entry is the normal case.
    const float* Sensitivity = AxisSensitivities.Find(Key);
    return Sensitivity ? *Sensitivity : 1.0f;
}
