/*
 * Hands queued samples to the reader and fills the rest of the request with zeros.
 */
#include "ProceduralSoundStream.h"

#include "ProceduralAudioQueue.h"

#include <algorithm>

FProceduralSoundStream::FProceduralSoundStream(TSharedPtr<FProceduralAudioQueue> InQueue, int32 InSampleRate,
                                               int32 InNumChannels)
    : Queue(MoveTemp(InQueue)), SampleRate(InSampleRate), NumChannels(InNumChannels)
{
    checkf(Queue && SampleRate > 0 && (NumChannels == 1 || NumChannels == 2),
           "a procedural stream needs a queue, a positive rate and one or two channels");
}

int32 FProceduralSoundStream::Read(int16* OutSamples, int32 MaxFrames)
{
    const int32 Got = Queue->Pop(OutSamples, MaxFrames, NumChannels);
    std::fill(OutSamples + Got * NumChannels, OutSamples + MaxFrames * NumChannels, int16(0));
    // Claims the full request even when the queue ran dry. A mixer voice takes a short read as the
    // end of the stream, so it would finish and miss whatever is queued later.
    return MaxFrames;
}
