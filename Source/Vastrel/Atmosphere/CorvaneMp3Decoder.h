// DecodeMp3File: a whole MP3 file into the music player's PCM (signed 16-bit little-endian, channels
// interleaved), with the player's own limits and Korean error texts. One pass over the file held in memory,
// one reusable frame buffer; the outputs hold whole frames only.
//
// Contract (every failure clears the outputs and sets the text; success leaves the text empty):
// - unreadable or empty file: "MP3 파일을 읽을 수 없습니다."; more than MaxFileBytes: "MP3 파일은 256MB 이하만 추가할
//   수 있습니다." (exactly the limit is accepted);
// - an ID3v2 tag in front is skipped (synchsafe size + 10, no footer, at most the file size), and so is an info
//   frame (Xing/Info) right after it; the encoder delay and padding its LAME extension records are dropped, so the
//   track has exactly the samples that were encoded;
// - a decoder call that consumes no bytes moves on by one byte; more than MaxConsecutiveMisses of those in a row
//   fails with "지원되는 MP3 오디오 프레임을 찾지 못했습니다."; a negative decoder result with "MP3 오디오 프레임을
//   디코딩하지 못했습니다.";
// - frames without samples are skipped; the first frame with samples fixes rate and channels (1 or 2);
// - a frame's samples (all channels) must be 1 to 2,304 and the total at most MaxTotalSamples;
// - no samples at all: "재생 가능한 MP3 오디오 데이터가 없습니다.".
// A decode on a worker stops between two frames once Stop is requested, and fails with a text nobody is shown.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

#include <stop_token>

class IMp3FrameDecoder;

struct FCorvaneMp3Limits
{
    // 256 MiB.
    int64 MaxFileBytes = 268435456;
    // 30 minutes of 48 kHz stereo, all channels counted.
    int64 MaxTotalSamples = 172800000;
    int32 MaxConsecutiveMisses = 1048576;
};

struct FCorvaneDecodedMp3
{
    TArray<uint8> Pcm;
    int32 SampleRate = 0;
    int32 NumChannels = 0;
    float DurationSeconds = 0.0f;
};

// Reads Path and decodes it with minimp3 under the default limits.
bool DecodeMp3File(const FString& Path, TArray<uint8>& OutPcm, int32& OutSampleRate, int32& OutNumChannels, float& OutDurationSeconds,
                   FString& OutError, std::stop_token Stop = {});

// The decoding step on bytes already read, with any frame decoder and limits (tests drive it with fakes).
bool DecodeMp3Bytes(const TArray<uint8>& FileBytes, IMp3FrameDecoder& Decoder, const FCorvaneMp3Limits& Limits, FCorvaneDecodedMp3& Out,
                    FString& OutError, std::stop_token Stop = {});
