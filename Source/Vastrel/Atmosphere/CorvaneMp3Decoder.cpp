/*
 * Turns an MP3 file into interleaved 16-bit PCM in two layers. DecodeMp3File checks the size,
 * loads the bytes and creates the frame decoder; DecodeMp3Bytes walks Offset past the tag and info
 * frame, then frame by frame, appending samples to Out.Pcm. The first frame with samples fixes the
 * format that later ones must match. Failures in the walk go through Fail, so partial PCM never
 * reaches the caller, and encoder samples are dropped only after the last frame.
 */
#include "Atmosphere/CorvaneMp3Decoder.h"

#include "Audio/Mp3FrameDecoder.h"
#include "Audio/Mp3InfoFrame.h"
#include "Audio/Mp3TrackBuffer.h"
#include "Audio/SoundPcm.h"
#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Core/Log.h"

#include <algorithm>
#include <bit>
#include <climits>

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneMp3);

namespace
{
const char* const UnreadableText = "MP3 파일을 읽을 수 없습니다.";
const char* const TooLargeText = "MP3 파일은 256MB 이하만 추가할 수 있습니다.";
const char* const DecodeFailedText = "MP3 오디오 프레임을 디코딩하지 못했습니다.";
const char* const NoFrameText = "지원되는 MP3 오디오 프레임을 찾지 못했습니다.";
const char* const ChannelsText = "현재는 모노 또는 스테레오 MP3만 지원합니다.";
const char* const FormatChangeText = "곡 중간에 오디오 형식이 바뀌는 MP3는 지원하지 않습니다.";
const char* const TooLongText = "MP3가 너무 길거나 디코딩 데이터가 올바르지 않습니다.";
const char* const NoAudioText = "재생 가능한 MP3 오디오 데이터가 없습니다.";
// Never shown: a cancelled decode's result is dropped.
const char* const CancelledText = "decoding was cancelled";

// Discards PCM already gathered from earlier frames; the constant false lets callers return the
// call itself.
bool Fail(FCorvaneDecodedMp3& Out, FString& OutError, const char* Text)
{
    Out = FCorvaneDecodedMp3();
    OutError = FString(Text);
    return false;
}

// The ID3v2 size is synchsafe: seven bits from each of bytes 6 to 9, most significant first.
int64 AudioStartOffset(const TArray<uint8>& Bytes)
{
    const uint8* Data = Bytes.GetData();
    if (Bytes.Num() < 10 || Data[0] != 'I' || Data[1] != 'D' || Data[2] != '3') return 0;
    // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so audio starts at 267 once the 10-byte header
    // is added.
    const int64 TagSize = (int64(Data[6] & 0x7F) << 21) | (int64(Data[7] & 0x7F) << 14) | (int64(Data[8] & 0x7F) << 7) | int64(Data[9] & 0x7F);
    return std::min<int64>(TagSize + 10, Bytes.Num());
}

// The player's PCM is little-endian 16-bit, as the samples are in memory here: a frame goes in as one copy.
static_assert(std::endian::native == std::endian::little);
void AppendSamples(TArray<uint8>& Pcm, const int16* Samples, int32 Count)
{
    // Count covers all channels: 1,152 stereo samples per channel arrive as 2,304 and add 4,608
    // bytes.
    const uint8* Bytes = reinterpret_cast<const uint8*>(Samples);
    Pcm.GetStdVector().insert(Pcm.GetStdVector().end(), Bytes, Bytes + size_t(Count) * sizeof(int16));
}

} // namespace

bool DecodeMp3Bytes(const TArray<uint8>& FileBytes, IMp3FrameDecoder& Decoder, const FCorvaneMp3Limits& Limits, FCorvaneDecodedMp3& Out,
                    FString& OutError, std::stop_token Stop)
{
    // A reused Out must start at SampleRate 0, which the loop reads as "format not fixed yet".
    Out = FCorvaneDecodedMp3();
    OutError.Empty();
    if (FileBytes.IsEmpty()) return Fail(Out, OutError, UnreadableText);
    if (FileBytes.Num() > Limits.MaxFileBytes) return Fail(Out, OutError, TooLargeText);

    Decoder.Init();
    int16 Frame[IMp3FrameDecoder::MaxSamplesPerFrame];
    const int64 Size = FileBytes.Num();
    int64 Offset = AudioStartOffset(FileBytes);
    // The info frame holds no audio: decoded, it would be a frame of silence in front of the track.
    FMp3InfoFrame InfoFrame;
    if (ParseMp3InfoFrame(FileBytes.GetData() + Offset, Size - Offset, InfoFrame)) Offset += InfoFrame.FrameBytes;
    int64 TotalSamples = 0;
    int32 Misses = 0;
    while (Offset < Size)
    {
        if (Stop.stop_requested()) return Fail(Out, OutError, CancelledText);
        // The decoder takes an int32 length; the clamp matters only under limits above the
        // default.
        const int32 Remaining = static_cast<int32>(std::min<int64>(Size - Offset, INT32_MAX));
        FMp3FrameInfo Info;
        const int32 SamplesPerChannel = Decoder.DecodeFramePcm16(FileBytes.GetData() + Offset, Remaining, Frame, Info);
        // Tested before FrameBytes, so a negative result fails at once instead of counting as a
        // miss.
        if (SamplesPerChannel < 0) return Fail(Out, OutError, DecodeFailedText);
        if (Info.FrameBytes <= 0)
        {
            ++Offset;
            // Exactly MaxConsecutiveMisses are tolerated; the next one fails. Data that runs out
            // sooner ends at NoAudioText instead.
            if (++Misses > Limits.MaxConsecutiveMisses) return Fail(Out, OutError, NoFrameText);
            continue;
        }
        Misses = 0;
        Offset += Info.FrameBytes;
        // The bytes are consumed and the miss count is reset, but such a frame neither fixes nor
        // checks the format.
        if (SamplesPerChannel == 0) continue;

        if ((Info.Channels != 1 && Info.Channels != 2) || Info.SampleRate <= 0) return Fail(Out, OutError, ChannelsText);
        const int64 Count = int64(SamplesPerChannel) * Info.Channels;
        if (Out.SampleRate == 0)
        {
            Out.SampleRate = Info.SampleRate;
            Out.NumChannels = Info.Channels;
            // Offset is already past this frame, so the first size counts only the bytes after it;
            // the last two are PCM bytes, hence the sizeof factors.
            ReserveMp3Track(Out.Pcm.GetStdVector(), Size - Offset, Info.FrameBytes, Count * int64(sizeof(int16)), Limits.MaxTotalSamples * int64(sizeof(int16)));
        }
        else if (Info.SampleRate != Out.SampleRate || Info.Channels != Out.NumChannels)
        {
            return Fail(Out, OutError, FormatChangeText);
        }
        // Checked before the append, so Pcm never outgrows the limit; a total exactly at it
        // passes.
        if (Count > IMp3FrameDecoder::MaxSamplesPerFrame || TotalSamples + Count > Limits.MaxTotalSamples) return Fail(Out, OutError, TooLongText);
        AppendSamples(Out.Pcm, Frame, static_cast<int32>(Count));
        TotalSamples += Count;
    }
    // The second argument is the bytes of one sample across all channels: 4 for stereo.
    if (Out.NumChannels > 0) DropMp3EncoderSamples(Out.Pcm.GetStdVector(), int64(Out.NumChannels) * 2, InfoFrame);
    // Recounted from the bytes, since the drop may have shortened Pcm.
    TotalSamples = Out.Pcm.Num() / 2;
    if (TotalSamples == 0 || Out.SampleRate <= 0 || Out.NumChannels <= 0) return Fail(Out, OutError, NoAudioText);
    // TotalSamples counts every channel: 88,200 samples of 44.1 kHz stereo last one second.
    Out.DurationSeconds = static_cast<float>(TotalSamples) / static_cast<float>(Out.SampleRate * Out.NumChannels);
    return true;
}

bool DecodeMp3File(const FString& Path, TArray<uint8>& OutPcm, int32& OutSampleRate, int32& OutNumChannels, float& OutDurationSeconds,
                   FString& OutError, std::stop_token Stop)
{
    const FCorvaneMp3Limits Limits;
    FCorvaneDecodedMp3 Decoded;
    TArray<uint8> Bytes;
    // The size decides before the read, so an oversized file is never pulled into memory.
    const int64 FileSize = FFileManager::Get().FileSize(Path);
    bool bDecoded = false;
    if (FileSize > Limits.MaxFileBytes) OutError = FString(TooLargeText);
    else if (FileSize <= 0 || !FFileHelper::LoadFileToArray(Bytes, Path, Limits.MaxFileBytes)) OutError = FString(UnreadableText);
    else
    {
        const TUniquePtr<IMp3FrameDecoder> Decoder = IMp3FrameDecoder::Create();
        bDecoded = DecodeMp3Bytes(Bytes, *Decoder, Limits, Decoded, OutError, Stop);
    }
    // A cancelled decode is no fault of the file, so it leaves no warning.
    if (!bDecoded && !Stop.stop_requested()) VASTREL_LOG(LogCorvaneMp3, Warning, "%s: %s", Path, OutError);
    // Also runs after a failure: Decoded is then empty, which clears whatever the caller's outputs
    // held.
    OutPcm = std::move(Decoded.Pcm);
    OutSampleRate = Decoded.SampleRate;
    OutNumChannels = Decoded.NumChannels;
    OutDurationSeconds = Decoded.DurationSeconds;
    return bDecoded;
}
