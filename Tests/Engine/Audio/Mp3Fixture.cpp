/*
 * Synthesises sines, encodes them with LAME in memory, and offers the helpers the reader tests use
 * to wrap and measure the result. Encoding follows LAME's required order: settings,
 * lame_init_params, the sample buffers chunk by chunk, a flush, then the info frame and the
 * statistics, and the handle is closed last. ChannelRms later measures the level of decoded
 * samples against the amplitudes used here.
 */
#include "Mp3Fixture.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace AudioTest
{
FMp3Fixture EncodeSineMp3(const FMp3Spec& Spec)
{
    lame_global_flags* Lame = lame_init();
    lame_set_in_samplerate(Lame, Spec.SampleRate);
    lame_set_out_samplerate(Lame, Spec.SampleRate);
    lame_set_num_channels(Lame, Spec.NumChannels);
    lame_set_mode(Lame, Spec.NumChannels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(Lame, Spec.BitrateKbps);
    lame_set_VBR(Lame, vbr_off);
    // LAME writes this frame by default, so it has to be switched off explicitly for fixtures that
    // should hold audio frames only.
    lame_set_bWriteVbrTag(Lame, Spec.bInfoFrame ? 1 : 0);
    lame_set_quality(Lame, 7);
    lame_init_params(Lame);

    FMp3Fixture Fixture;
    Fixture.InputFrames = std::llround(Spec.Seconds * Spec.SampleRate);
    constexpr int32 Chunk = 4096;
    float Left[Chunk];
    float Right[Chunk];
    TArray<uint8> Out;
    // LAME's worst case for a chunk is 1.25 * 4096 + 7200 = 12320 bytes; this gives 15392.
    Out.SetNum(Chunk * 2 + 7200);
    for (int64 First = 0; First < Fixture.InputFrames; First += Chunk)
    {
        const int32 Count = static_cast<int32>(std::min<int64>(Chunk, Fixture.InputFrames - First));
        for (int32 Index = 0; Index < Count; ++Index)
        {
            // Time comes from the absolute frame index, so the sine runs on without a jump from
            // one chunk to the next.
            const double Time = static_cast<double>(First + Index) / Spec.SampleRate;
            Left[Index] = LeftAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * Time));
            Right[Index] = RightAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 660.0 * Time));
        }
        const int32 Written = lame_encode_buffer_ieee_float(Lame, Left, Spec.NumChannels == 2 ? Right : Left, Count,
                                                            Out.GetData(), Out.Num());
        // LAME reports errors as negative counts; the max turns those into an empty insert.
        Fixture.Bytes.GetStdVector().insert(Fixture.Bytes.end(), Out.begin(), Out.begin() + std::max(Written, 0));
    }
    const int32 Flushed = lame_encode_flush(Lame, Out.GetData(), Out.Num());
    Fixture.Bytes.GetStdVector().insert(Fixture.Bytes.end(), Out.begin(), Out.begin() + std::max(Flushed, 0));
    // The encoder left room for the info frame at the start; now that it knows the padding it fills it in.
    if (Spec.bInfoFrame)
    {
        const size_t TagBytes = lame_get_lametag_frame(Lame, Out.GetData(), size_t(Out.Num()));
        std::copy(Out.begin(), Out.begin() + std::min<size_t>(TagBytes, size_t(Fixture.Bytes.Num())), Fixture.Bytes.begin());
    }
    Fixture.NumMpegFrames = lame_get_frameNum(Lame);
    Fixture.SamplesPerMpegFrame = lame_get_framesize(Lame);
    lame_close(Lame);
    return Fixture;
}

TArray<uint8> MakeId3v2Tag(const TArray<uint8>& Payload)
{
    TArray<uint8> Tag = {'I', 'D', '3', 4, 0, 0};
    // Seven bits go into each size byte, highest first, so 255 is written as 0, 0, 1, 0x7F. The
    // size leaves out the ten header bytes.
    for (int32 Shift : {21, 14, 7, 0})
        Tag.Add(static_cast<uint8>((Payload.Num() >> Shift) & 0x7F));
    Tag.Append(Payload);
    return Tag;
}

double ChannelRms(const TArray<int16>& Samples, int32 NumChannels, int32 Channel, int32 FirstFrame, int32 EndFrame)
{
    double Sum = 0.0;
    for (int32 Frame = FirstFrame; Frame < EndFrame; ++Frame)
    {
        const double Value = Samples[Frame * NumChannels + Channel] / 32767.0;
        Sum += Value * Value;
    }
    // An empty range gives 0 instead of dividing by zero.
    return EndFrame > FirstFrame ? std::sqrt(Sum / (EndFrame - FirstFrame)) : 0.0;
}
} // namespace AudioTest
