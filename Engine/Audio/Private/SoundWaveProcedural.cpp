/*
 * Lets game code feed raw audio bytes into a queue that is created with the wave and handed to
 * each stream it makes, so several playbacks of one wave share a single queue.
 */
#include "Audio/SoundWaveProcedural.h"

#include "AudioLog.h"
#include "ProceduralAudioQueue.h"
#include "ProceduralSoundStream.h"

USoundWaveProcedural::USoundWaveProcedural() : Queue(MakeShared<FProceduralAudioQueue>()) {}

void USoundWaveProcedural::QueueAudio(const uint8* AudioData, int32 BufferSize)
{
    Queue->Queue(AudioData, BufferSize);
}

void USoundWaveProcedural::ResetAudio()
{
    Queue->Reset();
}

int32 USoundWaveProcedural::GetAvailableAudioByteCount() const
{
    return Queue->GetQueuedBytes();
}

TSharedPtr<ISoundStream> USoundWaveProcedural::CreateStream(float StartSeconds) const
{
    // The stream's format is fixed from these values when it is created, so they must be set
    // first. StartSeconds plays no part.
    if (SampleRate <= 0 || (NumChannels != 1 && NumChannels != 2))
    {
        VASTREL_LOG(LogAudio, Warning, "%s: set a sample rate and one or two channels before playing it (%d Hz, %d channels)",
                    GetName(), SampleRate, NumChannels);
        return nullptr;
    }
    return MakeShared<FProceduralSoundStream>(Queue, SampleRate, NumChannels);
}
