// FWavReader: a RIFF/WAVE file, held in memory, into PCM16.
#pragma once

#include "Audio/SoundPcm.h"
#include "Core/String.h"

struct FWavReader
{
    // Reads integer PCM of 8, 16, 24 or 32 bits and 32-bit float (also in the extensible format), mono or
    // stereo. Unknown chunks are skipped. A data chunk cut short by the end of the file keeps its whole frames.
    // Fails with OutError (and an empty OutPcm) on anything else.
    static bool Read(const TArray<uint8>& Bytes, FSoundPcm& OutPcm, FString& OutError);
};
