#include "Audio/SoundPcm.h"

namespace
{
// Clamped to [-1, 1] (NaN to 0), times 32,767, rounded half up. Written without library calls or branches, so a
// loop over it becomes vector code: the truncation is corrected down for negative fractions, which is floor.
inline int16 ToSample(float Sample)
{
    float Clamped = Sample > 1.0f ? 1.0f : Sample;
    Clamped = Clamped < -1.0f ? -1.0f : Clamped;
    Clamped = Sample == Sample ? Clamped : 0.0f;
    const float Scaled = Clamped * 32767.0f + 0.5f;
    const int32 Truncated = static_cast<int32>(Scaled);
    return static_cast<int16>(Truncated - (static_cast<float>(Truncated) > Scaled ? 1 : 0));
}
} // namespace

int16 FSoundPcm::FloatToSample(float Sample)
{
    return ToSample(Sample);
}

void FSoundPcm::FloatsToSamples(const float* Samples, int16* OutSamples, int32 Count)
{
    for (int32 Index = 0; Index < Count; ++Index) OutSamples[Index] = ToSample(Samples[Index]);
}
