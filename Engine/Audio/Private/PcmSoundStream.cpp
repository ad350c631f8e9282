#include "PcmSoundStream.h"

#include <algorithm>
#include <cstring>

FPcmSoundStream::FPcmSoundStream(TSharedPtr<const FSoundPcm> InPcm, int64 StartFrame) : Pcm(MoveTemp(InPcm))
{
    checkf(Pcm && Pcm->IsValid(), "a PCM stream needs valid PCM");
    Cursor = std::clamp<int64>(StartFrame, 0, Pcm->GetNumFrames());
}

int32 FPcmSoundStream::Read(int16* OutSamples, int32 MaxFrames)
{
    const int32 Frames = static_cast<int32>(std::min<int64>(MaxFrames, Pcm->GetNumFrames() - Cursor));
    const int32 Channels = Pcm->NumChannels;
    std::memcpy(OutSamples, Pcm->Samples.GetData() + Cursor * Channels, sizeof(int16) * Frames * Channels);
    Cursor += Frames;
    return Frames;
}
