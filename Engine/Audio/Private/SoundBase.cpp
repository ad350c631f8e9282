/*
 * Supplies the fallback for sounds without a stream of their own: a warning and null, on which
 * Play gives up.
 */
#include "Audio/SoundBase.h"

#include "Audio/SoundStream.h"
#include "AudioLog.h"

TSharedPtr<ISoundStream> USoundBase::CreateStream(float StartSeconds) const
{
    VASTREL_LOG(LogAudio, Warning, "%s has no sound data to play", GetName());
    return nullptr;
}
