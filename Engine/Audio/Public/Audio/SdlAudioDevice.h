// FSdlAudioDevice: SDL2's default output at 48 kHz stereo float, fed from the mixer on SDL's audio thread.
#pragma once

#include "Audio/AudioDevice.h"
#include "Core/Templates.h"

class FAudioMixer;

// SDL's audio library, started for as long as this object lives. Stopping it joins SDL's device hot-plug thread,
// which looks for a stop only every 0.1 s; so the audio engine keeps it until its own shutdown, also when no
// device opened, and start-up never waits for that thread.
class FSdlAudioLibrary
{
public:
    // Null, with the reason in OutError, when SDL has no audio driver.
    static TUniquePtr<FSdlAudioLibrary> Start(FString& OutError);
    FSdlAudioLibrary(const FSdlAudioLibrary&) = delete;
    FSdlAudioLibrary& operator=(const FSdlAudioLibrary&) = delete;
    ~FSdlAudioLibrary();

private:
    FSdlAudioLibrary() = default;
};

class FSdlAudioDevice final : public IAudioDevice
{
public:
    // Null, with the reason in OutError, when no device opens. The library must stay started while the device lives.
    static TUniquePtr<FSdlAudioDevice> Open(const FSdlAudioLibrary& Library, FAudioMixer& Mixer, FString& OutError);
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
