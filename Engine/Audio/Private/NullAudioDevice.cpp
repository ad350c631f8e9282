/*
 * Renders the mixer by the caller's clock and discards the samples, so sounds advance and finish
 * without audio hardware.
 */
#include "Audio/NullAudioDevice.h"

#include "Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

FNullAudioDevice::FNullAudioDevice(FAudioMixer& InMixer) : Mixer(InMixer) {}

void FNullAudioDevice::Update(double DeltaSeconds)
{
    // Written as a negation so that NaN returns here too and cannot spoil the running total.
    if (!(DeltaSeconds > 0.0))
        return;
    SecondsElapsed += DeltaSeconds;
    // Working from the total time keeps per-update rounding errors from adding up.
    const int64 Due = std::llround(SecondsElapsed * FAudioMixer::SampleRate);
    while (FramesRendered < Due)
    {
        const int32 Frames = static_cast<int32>(std::min<int64>(Due - FramesRendered, ChunkFrames));
        Mixer.Render(Scratch, Frames);
        FramesRendered += Frames;
    }
}
