/*
 * Creates an audio component inside the world of the context object, gives it the sound and
 * volume, and registers it. SpawnSound2D does the same through CreateSound2D and then starts
 * playback. Both return null without a valid sound or a world.
 */
#include "Audio/AudioStatics.h"

#include "Audio/AudioComponent.h"
#include "Audio/SoundBase.h"
#include "AudioLog.h"
#include "Object/ObjectGlobals.h"
#include "World/World.h"

UAudioComponent* FAudioStatics::CreateSound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier,
                                              float PitchMultiplier, const UObject* ConcurrencySettings,
                                              bool bPersistAcrossLevelTransition, bool bAutoDestroy)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    if (!IsValid(Sound) || !World)
        return nullptr;
    // Any pitch other than exactly 1 is reported, but the component is still created.
    if (PitchMultiplier != 1.0f)
        VASTREL_LOG(LogAudio, Warning, "%s: pitch %.2f is not supported; it plays at its own pitch", Sound->GetName(), PitchMultiplier);
    UAudioComponent* Component = NewObject<UAudioComponent>(World);
    Component->SetSound(Sound);
    Component->SetVolumeMultiplier(VolumeMultiplier);
    // HandleFinished reads this when the sound ends by itself, after which the component destroys
    // itself; a call to Stop alone does not trigger that.
    Component->bAutoDestroy = bAutoDestroy;
    Component->RegisterComponent();
    return Component;
}

UAudioComponent* FAudioStatics::SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier,
                                             float PitchMultiplier, float StartTime, const UObject* ConcurrencySettings,
                                             bool bPersistAcrossLevelTransition, bool bAutoDestroy)
{
    UAudioComponent* Component = CreateSound2D(WorldContextObject, Sound, VolumeMultiplier, PitchMultiplier,
                                               ConcurrencySettings, bPersistAcrossLevelTransition, bAutoDestroy);
    // Play can end without a voice, for example when the sound yields no stream, so a returned
    // component does not prove that anything is playing.
    if (Component)
        Component->Play(StartTime);
    return Component;
}
