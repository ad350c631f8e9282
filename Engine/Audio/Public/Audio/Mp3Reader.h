// FMp3Reader: a whole MP3 file, held in memory, into PCM16.
#pragma once

#include "Audio/SoundPcm.h"
#include "Core/String.h"

class IMp3FrameDecoder;

struct FMp3Reader
{
    // Decodes every audio frame. An ID3v2 tag in front is skipped, and so is an info frame after it, whose
    // encoder delay and padding are dropped from the samples; bytes between frames are searched through;
    // a frame cut short by the end of the file is dropped. Fails with OutError (and an empty OutPcm) when no
    // audio frame is found, the decoder fails, a frame is neither mono nor stereo, or the sample rate or channel
    // count changes between frames.
    static bool Read(const TArray<uint8>& Bytes, FSoundPcm& OutPcm, FString& OutError, IMp3FrameDecoder& Decoder);
    // Read with the minimp3 decoder.
    static bool Read(const TArray<uint8>& Bytes, FSoundPcm& OutPcm, FString& OutError);

    // Offset of the first byte after an ID3v2 tag (its footer included), at most the size; 0 without a tag.
    static int64 SkipId3v2Tag(const TArray<uint8>& Bytes);
};
