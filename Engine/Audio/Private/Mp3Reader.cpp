/*
 * Decodes a whole MP3 held in memory into one run of 16-bit PCM. It steps over a leading ID3v2 tag
 * and an info frame, then decodes frame by frame; the first audio frame fixes the sample rate and
 * channel count that later ones must match. At the end the info frame's delay and padding figures
 * go into trimming the track. A failure empties the output and sets the error text.
 */
#include "Audio/Mp3Reader.h"

#include "Audio/Mp3FrameDecoder.h"
#include "Audio/Mp3InfoFrame.h"
#include "Audio/Mp3TrackBuffer.h"

#include <algorithm>
#include <climits>

namespace
{
// Throws away what was decoded so far, so a failed read leaves no partial track, and returns false
// for the caller to pass on.
bool Fail(FSoundPcm& OutPcm, FString& OutError, const char* Reason)
{
    OutPcm = FSoundPcm();
    OutError = FString(Reason);
    return false;
}
} // namespace

// Returns the offset of the first byte after the tag, or 0 without a tag. Size bytes 0, 0, 2, 1
// mean 2 * 128 + 1 = 257, so the result is 267, or 277 with a footer, since the size counts
// neither the header nor the footer. A size that runs past the file is cut to its end.
int64 FMp3Reader::SkipId3v2Tag(const TArray<uint8>& Bytes)
{
    const uint8* Data = Bytes.GetData();
    if (Bytes.Num() < 10 || Data[0] != 'I' || Data[1] != 'D' || Data[2] != '3')
        return 0;
    // The size is synchsafe: seven bits from each of four bytes, most significant first.
    const int64 Size = (int64(Data[6] & 0x7F) << 21) | (int64(Data[7] & 0x7F) << 14) | (int64(Data[8] & 0x7F) << 7) |
                       int64(Data[9] & 0x7F);
    const bool bHasFooter = (Data[5] & 0x10) != 0;
    return std::min<int64>(10 + Size + (bHasFooter ? 10 : 0), Bytes.Num());
}

bool FMp3Reader::Read(const TArray<uint8>& Bytes, FSoundPcm& OutPcm, FString& OutError, IMp3FrameDecoder& Decoder)
{
    OutPcm = FSoundPcm();
    OutError.Empty();
    // MP3 frames can draw on data from earlier ones, so a decoder used before must forget its last
    // file.
    Decoder.Init();

    int16 Frame[IMp3FrameDecoder::MaxSamplesPerFrame];
    const int64 Size = Bytes.Num();
    int64 Offset = SkipId3v2Tag(Bytes);
    // The info frame holds no audio: decoded, it would be a frame of silence in front of the track.
    FMp3InfoFrame InfoFrame;
    if (ParseMp3InfoFrame(Bytes.GetData() + Offset, Size - Offset, InfoFrame)) Offset += InfoFrame.FrameBytes;
    while (Offset < Size)
    {
        const int32 Remaining = static_cast<int32>(std::min<int64>(Size - Offset, INT32_MAX));
        FMp3FrameInfo Info;
        const int32 SamplesPerChannel = Decoder.DecodeFramePcm16(Bytes.GetData() + Offset, Remaining, Frame, Info);
        if (SamplesPerChannel < 0)
            return Fail(OutPcm, OutError, "the MP3 decoder failed on a frame");
        // Nothing consumed: too few bytes left for a header; step on so the loop always ends.
        Offset += std::max(Info.FrameBytes, 1);
        // Bytes were skipped without yielding audio. This has to come before the format checks,
        // because the format fields are not filled in for such a step.
        if (SamplesPerChannel == 0)
            continue;
        if ((Info.Channels != 1 && Info.Channels != 2) || Info.SampleRate <= 0)
            return Fail(OutPcm, OutError, "only mono and stereo MP3 files are supported");
        // A rate of 0 marks that no audio frame has been accepted yet.
        if (OutPcm.SampleRate == 0)
        {
            OutPcm.SampleRate = Info.SampleRate;
            OutPcm.NumChannels = Info.Channels;
            // Offset is already past the first frame, so the size passed covers just the bytes
            // after it.
            ReserveMp3Track(OutPcm.Samples.GetStdVector(), Size - Offset, Info.FrameBytes, int64(SamplesPerChannel) * Info.Channels, INT32_MAX);
        }
        else if (OutPcm.SampleRate != Info.SampleRate || OutPcm.NumChannels != Info.Channels)
            return Fail(OutPcm, OutError, "the MP3 changes its sample rate or channel count between frames");
        const int32 Count = std::min(SamplesPerChannel * Info.Channels, IMp3FrameDecoder::MaxSamplesPerFrame);
        OutPcm.Samples.GetStdVector().insert(OutPcm.Samples.end(), Frame, Frame + Count);
    }
    // Without a decoded frame the channel count is still 0 and there is nothing to trim.
    if (OutPcm.NumChannels > 0) DropMp3EncoderSamples(OutPcm.Samples.GetStdVector(), OutPcm.NumChannels, InfoFrame);
    if (!OutPcm.IsValid())
        return Fail(OutPcm, OutError, "the file holds no MP3 audio frame");
    return true;
}

bool FMp3Reader::Read(const TArray<uint8>& Bytes, FSoundPcm& OutPcm, FString& OutError)
{
    const TUniquePtr<IMp3FrameDecoder> Decoder = IMp3FrameDecoder::Create();
    return Read(Bytes, OutPcm, OutError, *Decoder);
}
