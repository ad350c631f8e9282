// The time-of-day and season presets of the lighting. The controller and the saved settings keep them as int32,
// where -1 means a custom look that no preset describes.
#pragma once

#include "Core/CoreTypes.h"

enum class ECorvaneTimePreset : int32
{
    Morning = 0,
    Day = 1,
    Sunset = 2,
    Night = 3
};

enum class ECorvaneSeasonPreset : int32
{
    Spring = 0,
    Summer = 1,
    Autumn = 2,
    Winter = 3
};

// Number of presets of each kind; valid indices are 0 to CorvanePresetCount - 1.
inline constexpr int32 CorvanePresetCount = 4;
inline constexpr int32 CorvaneCustomPreset = -1;
