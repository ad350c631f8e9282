// FSdlAudioDevice: SDL2's default output at 48 kHz stereo float, fed from the mixer on SDL's audio thread.
#pragma once

#include "Audio/AudioDevice.h"
#include "Core/Templates.h"

class FAudioMixer;

class FSdlAudioDevice final : public IAudioDevice
{
public:
    // Null, with the reason in OutError, when SDL has no audio driver or no device opens.
    static TUniquePtr<FSdlAudioDevice> Open(FAudioMixer& Mixer, FString& OutError);
    // Stops the callback before returning, so the mixer may go right after.
    ~FSdlAudioDevice() override;

    FString GetName() const override { return Name; }
    bool IsNull() const override { return false; }
    void Update(double DeltaSeconds) override {}

private:
    FSdlAudioDevice(uint32 DeviceId, FString Name);

    uint32 DeviceId;
    FString Name;
};
