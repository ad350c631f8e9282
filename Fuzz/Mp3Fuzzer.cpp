// libFuzzer target: MP3 bytes through the music player's decoder and the engine's MP3 reader (both on minimp3),
// with the info-frame reader they share. A decode that succeeds must hold whole sample frames of 1 or 2 channels.
#include "Atmosphere/CorvaneMp3Decoder.h"
#include "Audio/Mp3FrameDecoder.h"
#include "Audio/Mp3InfoFrame.h"
#include "Audio/Mp3Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TArray<uint8> Bytes;
    Bytes.GetStdVector().assign(Data, Data + Size);

    FMp3InfoFrame InfoFrame;
    if (ParseMp3InfoFrame(Data, int64(Size), InfoFrame) && (InfoFrame.FrameBytes <= 0 || size_t(InfoFrame.FrameBytes) > Size)) __builtin_trap();

    // A smaller sample budget than the player's keeps each input fast; the paths are the same.
    FCorvaneMp3Limits Limits;
    Limits.MaxTotalSamples = 4'000'000;
    const TUniquePtr<IMp3FrameDecoder> Decoder = IMp3FrameDecoder::Create();
    FCorvaneDecodedMp3 Decoded;
    FString Error;
    if (DecodeMp3Bytes(Bytes, *Decoder, Limits, Decoded, Error))
    {
        if ((Decoded.NumChannels != 1 && Decoded.NumChannels != 2) || Decoded.Pcm.Num() % (2 * Decoded.NumChannels) != 0 || Decoded.Pcm.IsEmpty()) __builtin_trap();
    }
    else if (Error.IsEmpty() || !Decoded.Pcm.IsEmpty())
        __builtin_trap();

    FSoundPcm Pcm;
    if (FMp3Reader::Read(Bytes, Pcm, Error, *Decoder) && (Pcm.NumChannels < 1 || Pcm.NumChannels > 2 || Pcm.Samples.Num() % Pcm.NumChannels != 0)) __builtin_trap();
    return 0;
}
