/*
 * Connects the mixer to SDL: starts the audio subsystem, opens the default output device and
 * renders from SDL's callback. Each of the two owning objects undoes its step in its destructor,
 * so the library object must outlive the device. The mixer must outlive the device as well,
 * because the callback holds a plain pointer to it.
 */
#include "Audio/SdlAudioDevice.h"

#include "Audio/AudioMixer.h"

#include <SDL.h>

namespace
{
// SDL calls this on its own audio thread, where the mixer's lock guards the voices. A stereo float
// frame takes 8 bytes, so 8192 bytes ask for 1024 frames.
void RenderCallback(void* Mixer, Uint8* Stream, int NumBytes)
{
    const int32 Frames = NumBytes / static_cast<int32>(sizeof(float) * FAudioMixer::NumChannels);
    static_cast<FAudioMixer*>(Mixer)->Render(reinterpret_cast<float*>(Stream), Frames);
}
} // namespace

TUniquePtr<FSdlAudioLibrary> FSdlAudioLibrary::Start(FString& OutError)
{
    // SDL counts these starts, so each success needs one matching quit. The destructor makes it,
    // and a failed start creates no object.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        OutError = FString::Printf("SDL audio is unavailable: %s", SDL_GetError());
        return nullptr;
    }
    return TUniquePtr<FSdlAudioLibrary>(new FSdlAudioLibrary());
}

FSdlAudioLibrary::~FSdlAudioLibrary()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The library argument is not read; asking for it makes callers start SDL audio first.
TUniquePtr<FSdlAudioDevice> FSdlAudioDevice::Open(const FSdlAudioLibrary&, FAudioMixer& Mixer, FString& OutError)
{
    SDL_AudioSpec Wanted{};
    Wanted.freq = FAudioMixer::SampleRate;
    Wanted.format = AUDIO_F32SYS;
    Wanted.channels = FAudioMixer::NumChannels;
    Wanted.samples = 1024;
    Wanted.callback = RenderCallback;
    Wanted.userdata = &Mixer;
    // No allowed changes: SDL converts to whatever the hardware wants, the mixer always sees its own format.
    SDL_AudioSpec Obtained{};
    const SDL_AudioDeviceID Device = SDL_OpenAudioDevice(nullptr, 0, &Wanted, &Obtained, 0);
    if (Device == 0)
    {
        OutError = FString::Printf("no audio device opens: %s", SDL_GetError());
        return nullptr;
    }
    // SDL opens a device paused, and the callback would not be asked for sound without this.
    SDL_PauseAudioDevice(Device, 0);
    const char* Driver = SDL_GetCurrentAudioDriver();
    return TUniquePtr<FSdlAudioDevice>(new FSdlAudioDevice(Device, FString::Printf("SDL (%s)", Driver ? Driver : "?")));
}

FSdlAudioDevice::FSdlAudioDevice(uint32 InDeviceId, FString InName) : DeviceId(InDeviceId), Name(MoveTemp(InName)) {}

FSdlAudioDevice::~FSdlAudioDevice()
{
    // Once this returns SDL no longer runs the callback, so the mixer may be destroyed.
    SDL_CloseAudioDevice(DeviceId);
}
