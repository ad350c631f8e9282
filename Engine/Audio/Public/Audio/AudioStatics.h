// 2D sounds for game code: what UGameplayStatics::SpawnSound2D and CreateSound2D do.
#pragma once

class UAudioComponent;
class UObject;
class USoundBase;

struct FAudioStatics
{
    // A new audio component in the world of WorldContextObject, playing Sound from StartTime at once. Null for
    // a null sound or a context in no world. Pitch must be 1 (a warning otherwise: pitch is not modelled);
    // concurrency settings and level persistence are accepted and ignored (there is one level at a time).
    static UAudioComponent* SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier = 1.0f,
                                         float PitchMultiplier = 1.0f, float StartTime = 0.0f,
                                         const UObject* ConcurrencySettings = nullptr, bool bPersistAcrossLevelTransition = false,
                                         bool bAutoDestroy = true);
    // The same component, not yet playing: call Play on it.
    static UAudioComponent* CreateSound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier = 1.0f,
                                          float PitchMultiplier = 1.0f, const UObject* ConcurrencySettings = nullptr,
                                          bool bPersistAcrossLevelTransition = false, bool bAutoDestroy = true);
};
