// FNullAudioDevice: consumes the mixer's output at the pace of the time it is given. Frame counts are derived
// from the total time so far, so many small steps render exactly as many frames as one large step.
#pragma once

#include "Audio/AudioDevice.h"

class FAudioMixer;

class FNullAudioDevice final : public IAudioDevice
{
public:
    explicit FNullAudioDevice(FAudioMixer& Mixer);

    FString GetName() const override { return FString("null"); }
    bool IsNull() const override { return true; }
    // Negative steps are ignored.
    void Update(double DeltaSeconds) override;

    int64 GetFramesRendered() const { return FramesRendered; }

private:
    static constexpr int32 ChunkFrames = 1024;

    FAudioMixer& Mixer;
    double SecondsElapsed = 0.0;
    int64 FramesRendered = 0;
    float Scratch[ChunkFrames * 2];
};
