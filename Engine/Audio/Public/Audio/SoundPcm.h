// FSoundPcm: decoded sound as signed 16-bit samples, channels interleaved. What the file readers produce and
// what a sound wave keeps; immutable once a wave owns it, so the audio thread can read it without a lock.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"

struct FSoundPcm
{
    int32 SampleRate = 0;
    int32 NumChannels = 0;
    TArray<int16> Samples;

    int32 GetNumFrames() const { return NumChannels > 0 ? Samples.Num() / NumChannels : 0; }
    // Seconds of sound; 0 when the format is unknown.
    double GetDuration() const { return SampleRate > 0 ? static_cast<double>(GetNumFrames()) / SampleRate : 0.0; }
    bool IsValid() const { return SampleRate > 0 && (NumChannels == 1 || NumChannels == 2) && !Samples.IsEmpty(); }

    // A float sample as PCM16: clamped to [-1, 1], times 32,767, rounded half up; NaN becomes 0.
    static int16 FloatToSample(float Sample);
    // FloatToSample over Count samples at once (decoders convert whole frames).
    static void FloatsToSamples(const float* Samples, int16* OutSamples, int32 Count);
};
