// How the playlist picks the next track. The controller and the saved settings hold it as int32.
#pragma once

#include "Core/CoreTypes.h"
#include "Core/Text.h"

enum class ECorvanePlaylistPlaybackMode : uint8
{
    Sequential = 0,
    RepeatOne = 1,
    Shuffle = 2
};

// Any int32 into 0..2.
int32 ClampPlaylistPlaybackMode(int32 Mode);
// The mode's name in the status line: "순차 재생", "한 곡 반복", "랜덤 재생" (after clamping).
FText GetPlaylistPlaybackModeLabel(int32 Mode);
