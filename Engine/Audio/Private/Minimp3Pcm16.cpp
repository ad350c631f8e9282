// The second build of minimp3, without float output; its functions are renamed so that they do not meet the
// float build in Minimp3FrameDecoder.cpp.
#define mp3dec_init Minimp3Pcm16Init
#define mp3dec_decode_frame Minimp3Pcm16DecodeFrame
#define mp3dec_f32_to_s16 Minimp3Pcm16F32ToS16
#define MINIMP3_IMPLEMENTATION
#include <minimp3.h>
#undef mp3dec_init
#undef mp3dec_decode_frame
#undef mp3dec_f32_to_s16

#include "Minimp3Pcm16.h"

int Minimp3DecodeFramePcm16(mp3dec_t* State, const uint8_t* Data, int NumBytes, int16_t* OutPcm, mp3dec_frame_info_t* OutInfo)
{
    return Minimp3Pcm16DecodeFrame(State, Data, NumBytes, OutPcm, OutInfo);
}
