// Decoding a 3-minute 192 kbps stereo MP3 (made by LAME from a synthesised signal at start-up), reported as
// "xRealtime": seconds of audio decoded per second of wall time. ffmpeg decoding the same file to its null
// muxer is measured beside it, when installed, as the yardstick.
#include "Audio/Mp3Reader.h"
#include "Core/FileHelper.h"
#include "Mp3Fixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
constexpr double TrackSeconds = 180.0;

struct FTrack
{
    TArray<uint8> Bytes;
    std::string Path;

    FTrack()
    {
        Bytes = AudioTest::EncodeSineMp3({44100, 2, TrackSeconds, 192}).Bytes;
        Path = (std::filesystem::temp_directory_path() / "VastrelAudioDecodeBench.mp3").string();
        FFileHelper::SaveArrayToFile(Bytes, FString(Path));
    }
    ~FTrack() { std::filesystem::remove(Path); }
};

const FTrack& Track()
{
    static const FTrack Instance;
    return Instance;
}

void ReportRealtime(benchmark::State& State)
{
    State.counters["xRealtime"] = benchmark::Counter(TrackSeconds * State.iterations(), benchmark::Counter::kIsRate);
}

void BM_Minimp3Decode(benchmark::State& State)
{
    const FTrack& File = Track();
    for (auto _ : State)
    {
        FSoundPcm Pcm;
        FString Error;
        if (!FMp3Reader::Read(File.Bytes, Pcm, Error))
        {
            State.SkipWithError(Error.ToUtf8().c_str());
            return;
        }
        benchmark::DoNotOptimize(Pcm.Samples.GetData());
    }
    ReportRealtime(State);
}

void BM_FfmpegNullDecode(benchmark::State& State)
{
    const FTrack& File = Track();
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0)
    {
        State.SkipWithError("ffmpeg is not installed");
        return;
    }
    const std::string Command = "ffmpeg -nostdin -v error -i '" + File.Path + "' -f null -";
    for (auto _ : State)
    {
        if (std::system(Command.c_str()) != 0)
        {
            State.SkipWithError("ffmpeg failed");
            return;
        }
    }
    ReportRealtime(State);
}
} // namespace

BENCHMARK(BM_Minimp3Decode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FfmpegNullDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
