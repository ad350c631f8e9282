// FAudioEngine: the process's one mixer and the device that plays it. Sound components find it through Get().
#pragma once

#include "Audio/AudioDevice.h"
#include "Audio/AudioMixer.h"

class FSdlAudioLibrary;

class FAudioEngine
{
public:
    // --- lifetime (game thread)
    // Opens SDL's device, or the null device under -nosound or when SDL opens none; logs which. Replaces an
    // engine started before (its voices go with it). SDL's audio library, once started, stays started until the
    // engine goes, device or not: stopping it waits for SDL's hot-plug thread.
    static void Startup();
    static void Startup(bool bNoSound);
    static void Shutdown();
    // The started engine; the first call without Startup starts one on the null device (tests, tools).
    static FAudioEngine& Get();
    // The started engine or null; never starts one.
    static FAudioEngine* Find();

    // --- servicing (game thread, once a frame after the world's tick)
    // Advances the null device by the frame's time, then delivers the finished notifications.
    void Update(double DeltaSeconds);

    // --- access
    FAudioMixer& GetMixer() { return Mixer; }
    IAudioDevice& GetDevice() { return *Device; }

    ~FAudioEngine();

private:
    explicit FAudioEngine(bool bNoSound);

    // Declared first, so that it stops after the device and the mixer. The device is declared after the mixer so
    // that it stops pulling before the mixer goes.
    TUniquePtr<FSdlAudioLibrary> SdlAudio;
    FAudioMixer Mixer;
    TUniquePtr<IAudioDevice> Device;
};
