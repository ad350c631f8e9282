/*
 * Copies interleaved frames out of decoded PCM that it shares and does not change. The cursor
 * belongs to the stream, so several streams can play the same PCM at different places.
 */
#include "PcmSoundStream.h"

#include <algorithm>
#include <cstring>

FPcmSoundStream::FPcmSoundStream(TSharedPtr<const FSoundPcm> InPcm, int64 StartFrame, bool bInLooping)
    : Pcm(MoveTemp(InPcm)), bLooping(bInLooping)
{
    checkf(Pcm && Pcm->IsValid(), "a PCM stream needs valid PCM");
    Cursor = std::clamp<int64>(StartFrame, 0, Pcm->GetNumFrames());
}

int32 FPcmSoundStream::Read(int16* OutSamples, int32 MaxFrames)
{
    const int32 Channels = Pcm->NumChannels;
    const int64 Total = Pcm->GetNumFrames();
    int32 Done = 0;
    while (Done < MaxFrames)
    {
        // Looping wraps within one read: at frame 90 of 100, a request for 30 copies 10, then 20
        // from the start, and so does not come back short.
        if (Cursor == Total)
        {
            if (!bLooping)
                break;
            Cursor = 0;
        }
        const int32 Frames = static_cast<int32>(std::min<int64>(MaxFrames - Done, Total - Cursor));
        std::memcpy(OutSamples + Done * Channels, Pcm->Samples.GetData() + Cursor * Channels,
                    sizeof(int16) * Frames * Channels);
        Cursor += Frames;
        Done += Frames;
    }
    return Done;
}
