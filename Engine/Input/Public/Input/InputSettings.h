// FInputSettings: the named actions and axes and the keys behind them, read from Content/Config/Input.ini.
//
//   [ActionMappings]          one line per action: Name=Chord, Chord, ...
//   Jump=SpaceBar             a chord is a key name, optionally after Ctrl+, Shift+, Alt+ ("Ctrl+Z")
//   [AxisMappings]            one line per axis: Name=Key Scale, Key Scale, ...
//   MoveForward=W 1, S -1     a missing scale is 1
//   [AxisConfig]              one line per axis key: Key=Sensitivity
//   MouseX=0.07               the key's raw movement is scaled by it before any mapping sees it; 1 when missing
//
// Entries with an unknown key or an unreadable scale are skipped with a warning; the rest of the line stays.
#pragma once

#include "Core/Array.h"
#include "Core/Map.h"
#include "Input/InputChord.h"

class FConfigFile;

struct FInputActionKeyMapping
{
    FName ActionName;
    FInputChord Chord;
};

struct FInputAxisKeyMapping
{
    FName AxisName;
    FKey Key;
    float Scale = 1.0f;
};

class FInputSettings
{
public:
    // --- the project's settings
    // Content/Config/Input.ini, read on first use; empty (with a warning) when the file cannot be read.
    static const FInputSettings& GetDefault();

    // --- reading
    static FInputSettings FromConfig(const FConfigFile& Config);
    // False (settings empty) when the file cannot be read.
    bool LoadFromFile(const FString& Path);

    // --- mappings
    void AddActionMapping(const FInputActionKeyMapping& Mapping) { ActionMappings.Add(Mapping); }
    void AddAxisMapping(const FInputAxisKeyMapping& Mapping) { AxisMappings.Add(Mapping); }
    const TArray<FInputActionKeyMapping>& GetActionMappings() const { return ActionMappings; }
    const TArray<FInputAxisKeyMapping>& GetAxisMappings() const { return AxisMappings; }

    // --- axis keys
    // A sensitivity must be above 0; other values are refused with a warning and the key keeps its old one.
    void SetAxisSensitivity(const FKey& Key, float Sensitivity);
    // 1 for a key without an entry.
    float GetAxisSensitivity(const FKey& Key) const;

private:
    void ReadActions(const FConfigFile& Config);
    void ReadAxes(const FConfigFile& Config);
    void ReadAxisConfig(const FConfigFile& Config);

    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;
    TMap<FKey, float> AxisSensitivities;
};
