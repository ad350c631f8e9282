// A second build of minimp3, with its 16-bit output. Its functions are renamed so that they do not meet the
// engine's float build of the same library in one program.
#define mp3dec_init BenchInt16Mp3decInit
#define mp3dec_decode_frame BenchInt16Mp3decDecodeFrame
#define mp3dec_f32_to_s16 BenchInt16Mp3decF32ToS16
#define MINIMP3_IMPLEMENTATION
#include <minimp3.h>

#include "Minimp3Int16.h"

int64_t DecodeMp3ToInt16(const uint8_t* Bytes, size_t Size, std::vector<int16_t>& Out)
{
    mp3dec_t Decoder;
    mp3dec_init(&Decoder);
    int16_t Frame[MINIMP3_MAX_SAMPLES_PER_FRAME];
    int64_t Frames = 0;
    for (size_t At = 0; At < Size;)
    {
        mp3dec_frame_info_t Info{};
        const int Samples = mp3dec_decode_frame(&Decoder, Bytes + At, int(Size - At), Frame, &Info);
        if (Info.frame_bytes == 0) break;
        At += size_t(Info.frame_bytes);
        Out.insert(Out.end(), Frame, Frame + Samples * Info.channels);
        Frames += Samples > 0;
    }
    return Frames;
}
