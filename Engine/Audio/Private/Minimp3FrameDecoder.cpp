// The minimp3 decoder behind IMp3FrameDecoder: its float build here, its 16-bit build in Minimp3Pcm16.cpp.
#include "Audio/Mp3FrameDecoder.h"

#define MINIMP3_IMPLEMENTATION
#define MINIMP3_FLOAT_OUTPUT
#include <minimp3.h>

#include "Minimp3Pcm16.h"

namespace
{
class FMinimp3FrameDecoder final : public IMp3FrameDecoder
{
public:
    FMinimp3FrameDecoder() { Init(); }

    void Init() override { mp3dec_init(&State); }

    int32 DecodeFrame(const uint8* Data, int32 NumBytes, float* OutPcm, FMp3FrameInfo& OutInfo) override
    {
        return Decode(&mp3dec_decode_frame, Data, NumBytes, OutPcm, OutInfo);
    }

    int32 DecodeFramePcm16(const uint8* Data, int32 NumBytes, int16* OutPcm, FMp3FrameInfo& OutInfo) override
    {
        return Decode(&Minimp3DecodeFramePcm16, Data, NumBytes, OutPcm, OutInfo);
    }

private:
    template <typename TSample>
    int32 Decode(int (*DecodeCall)(mp3dec_t*, const uint8_t*, int, TSample*, mp3dec_frame_info_t*), const uint8* Data, int32 NumBytes, TSample* OutPcm,
                 FMp3FrameInfo& OutInfo)
    {
        checkf(OutPcm != nullptr, "a frame needs an output buffer of MaxSamplesPerFrame samples");
        // minimp3 leaves the format fields alone when it finds no frame; callers must not see the last frame's.
        mp3dec_frame_info_t Info{};
        const int32 Samples = NumBytes > 0 ? DecodeCall(&State, Data, NumBytes, OutPcm, &Info) : 0;
        OutInfo = FMp3FrameInfo{Info.frame_bytes, Info.channels, Info.hz, Info.layer, Info.bitrate_kbps};
        return Samples;
    }

    mp3dec_t State;
};
} // namespace

static_assert(IMp3FrameDecoder::MaxSamplesPerFrame == MINIMP3_MAX_SAMPLES_PER_FRAME);

TUniquePtr<IMp3FrameDecoder> IMp3FrameDecoder::Create()
{
    return MakeUnique<FMinimp3FrameDecoder>();
}
