/*
 * Holds the process's single audio engine and chooses its output: the SDL device if sound is
 * wanted and it opens, otherwise the null device. Either way Device is set after construction, so
 * Update needs no check. Update lets the device advance first and then runs the finish callbacks
 * on the calling thread.
 */
#include "Audio/AudioEngine.h"

#include "Audio/NullAudioDevice.h"
#include "Audio/SdlAudioDevice.h"
#include "AudioLog.h"
#include "Core/CommandLine.h"
#include "Core/Parse.h"

namespace
{
TUniquePtr<FAudioEngine>& Instance()
{
    static TUniquePtr<FAudioEngine> Engine;
    return Engine;
}
} // namespace

FAudioEngine::FAudioEngine(bool bNoSound)
{
    // Starts as the reason for silence under -nosound; an SDL step that fails replaces it, so the
    // log line names the actual cause.
    FString Error("-nosound");
    if (!bNoSound)
        SdlAudio = FSdlAudioLibrary::Start(Error);
    if (SdlAudio)
        Device = FSdlAudioDevice::Open(*SdlAudio, Mixer, Error);
    if (!Device)
    {
        Device = MakeUnique<FNullAudioDevice>(Mixer);
        VASTREL_LOG(LogAudio, Display, "Audio plays on the null device (%s)", Error);
        return;
    }
    VASTREL_LOG(LogAudio, Display, "Audio plays on %s", Device->GetName());
}

FAudioEngine::~FAudioEngine() = default;

void FAudioEngine::Startup()
{
    Startup(FParse::Param(FCommandLine::Get(), "nosound"));
}

void FAudioEngine::Startup(bool bNoSound)
{
    // The old engine goes first: SDL allows one open default device per process.
    Instance().reset();
    Instance().reset(new FAudioEngine(bNoSound));
}

void FAudioEngine::Shutdown()
{
    Instance().reset();
}

FAudioEngine& FAudioEngine::Get()
{
    // Use before Startup gets a silent engine; Find returns null instead.
    if (!Instance())
        Instance().reset(new FAudioEngine(true));
    return *Instance();
}

FAudioEngine* FAudioEngine::Find()
{
    return Instance().get();
}

void FAudioEngine::Update(double DeltaSeconds)
{
    Device->Update(DeltaSeconds);
    Mixer.DispatchFinished();
}
