// The minimp3 decoder behind IMp3FrameDecoder. The one translation unit that compiles minimp3 itself.
#include "Audio/Mp3FrameDecoder.h"

#define MINIMP3_IMPLEMENTATION
#define MINIMP3_FLOAT_OUTPUT
#include <minimp3.h>

namespace
{
class FMinimp3FrameDecoder final : public IMp3FrameDecoder
{
public:
    FMinimp3FrameDecoder() { Init(); }

    void Init() override { mp3dec_init(&State); }

    int32 DecodeFrame(const uint8* Data, int32 NumBytes, float* OutPcm, FMp3FrameInfo& OutInfo) override
    {
        checkf(OutPcm != nullptr, "DecodeFrame needs an output buffer of MaxSamplesPerFrame floats");
        // minimp3 leaves the format fields alone when it finds no frame; callers must not see the last frame's.
        mp3dec_frame_info_t Info{};
        const int32 Samples = NumBytes > 0 ? mp3dec_decode_frame(&State, Data, NumBytes, OutPcm, &Info) : 0;
        OutInfo = FMp3FrameInfo{Info.frame_bytes, Info.channels, Info.hz, Info.layer, Info.bitrate_kbps};
        return Samples;
    }

private:
    mp3dec_t State;
};
} // namespace

static_assert(IMp3FrameDecoder::MaxSamplesPerFrame == MINIMP3_MAX_SAMPLES_PER_FRAME);

TUniquePtr<IMp3FrameDecoder> IMp3FrameDecoder::Create()
{
    return MakeUnique<FMinimp3FrameDecoder>();
}
