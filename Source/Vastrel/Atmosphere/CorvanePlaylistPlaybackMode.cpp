/*
 * Brings a playback mode number into 0 to 2 and gives its Korean label; the label lookup clamps
 * first, so 7 is treated as 2.
 */
#include "Atmosphere/CorvanePlaylistPlaybackMode.h"

#include "Core/Math/MathUtility.h"

int32 ClampPlaylistPlaybackMode(int32 Mode)
{
    return FMath::Clamp(Mode, 0, 2);
}

FText GetPlaylistPlaybackModeLabel(int32 Mode)
{
    switch (static_cast<ECorvanePlaylistPlaybackMode>(ClampPlaylistPlaybackMode(Mode)))
    {
    case ECorvanePlaylistPlaybackMode::Sequential: return FText::FromString(FString("순차 재생"));
    case ECorvanePlaylistPlaybackMode::RepeatOne: return FText::FromString(FString("한 곡 반복"));
    case ECorvanePlaylistPlaybackMode::Shuffle: break;
    }
    // Shuffle leaves the switch to end here, so every path returns a label.
    return FText::FromString(FString("랜덤 재생"));
}
