// minimp3's own 16-bit output, built beside the float build in Minimp3Pcm16.cpp: the same decoder state, samples
// scaled and rounded inside the synthesis, so a frame needs no conversion pass afterwards.
#pragma once

#include <minimp3.h>

int Minimp3DecodeFramePcm16(mp3dec_t* State, const uint8_t* Data, int NumBytes, int16_t* OutPcm, mp3dec_frame_info_t* OutInfo);
