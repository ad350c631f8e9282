/*
 * Turns float stereo samples into one MP3 byte stream in memory. LAME is configured first,
 * lame_init_params then fixes the settings, the whole track is encoded in one call, and a flush
 * collects what the encoder still holds.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <cstdio>

namespace ContentBuilder
{
std::vector<uint8_t> EncodeMp3(const FStereoPcm& Pcm, const std::string& Title, const std::string& Artist)
{
    lame_global_flags* Lame = lame_init();
    lame_set_in_samplerate(Lame, MusicSampleRate);
    lame_set_out_samplerate(Lame, MusicSampleRate);
    lame_set_num_channels(Lame, 2);
    lame_set_brate(Lame, 160);
    lame_set_VBR(Lame, vbr_off);
    lame_set_quality(Lame, 5);
    // No Xing header: it would need a rewrite of the file start after encoding.
    lame_set_bWriteVbrTag(Lame, 0);
    id3tag_init(Lame);
    id3tag_set_title(Lame, Title.c_str());
    id3tag_set_artist(Lame, Artist.c_str());
    std::vector<uint8_t> Out;
    if (lame_init_params(Lame) < 0)
    {
        std::fprintf(stderr, "ContentBuilder: LAME refused its parameters\n");
        lame_close(Lame);
        return Out;
    }
    // Left sets the length for both channels, so Right must hold at least as many samples.
    const int Samples = int(Pcm.Left.size());
    // LAME's worst case for one call: 1.25 bytes per sample plus 7200.
    std::vector<unsigned char> Buffer(size_t(1.25 * Samples + 7200));
    const int Encoded = lame_encode_buffer_ieee_float(Lame, Pcm.Left.data(), Pcm.Right.data(), Samples, Buffer.data(), int(Buffer.size()));
    if (Encoded < 0)
    {
        std::fprintf(stderr, "ContentBuilder: LAME failed to encode \"%s\" (%d)\n", Title.c_str(), Encoded);
        lame_close(Lame);
        return Out;
    }
    Out.assign(Buffer.begin(), Buffer.begin() + Encoded);
    // Overwrites Buffer, so the first batch must already be in Out.
    const int Flushed = lame_encode_flush(Lame, Buffer.data(), int(Buffer.size()));
    if (Flushed > 0) Out.insert(Out.end(), Buffer.begin(), Buffer.begin() + Flushed);
    lame_close(Lame);
    return Out;
}
} // namespace ContentBuilder
