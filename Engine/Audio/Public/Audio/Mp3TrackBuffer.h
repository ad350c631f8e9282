// Room for a whole decoded MP3 track in one buffer, so that decoding fills it without copying it as it grows.
#pragma once

#include "Core/CoreTypes.h"

#include <algorithm>
#include <vector>

// Reserves room for the track whose first audio frame was FrameBytes long and gave FrameElements elements, with
// BytesLeft bytes after that frame: exact for a constant bit rate, a first guess otherwise. At most MaxElements.
template <typename T> void ReserveMp3Track(std::vector<T>& Buffer, int64 BytesLeft, int32 FrameBytes, int64 FrameElements, int64 MaxElements)
{
    const int64 Frames = BytesLeft / std::max(FrameBytes, 1) + 1;
    Buffer.reserve(size_t(std::min(Frames * FrameElements, MaxElements)));
}
