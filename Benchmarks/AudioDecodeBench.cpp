// Decoding a 3-minute 192 kbps stereo MP3 (made by LAME from a synthesised signal at start-up), reported as
// "xRealtime": seconds of audio decoded per second of wall time. Beside the engine's reader and the music
// player's DecodeMp3File (which also reads the file): minimp3 itself
// decoding to 16-bit samples, and, when installed, an ffmpeg process decoding the same file to its null muxer,
// timed from its start to its end with the processor time of the process ("cpu_s").
#include "Atmosphere/CorvaneMp3Decoder.h"
#include "Audio/Mp3Reader.h"
#include "Core/FileHelper.h"
#include "Minimp3Int16.h"
#include "Mp3Fixture.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

void BM_Mp3ReaderRead(benchmark::State& State)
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

void BM_DecodeMp3File(benchmark::State& State)
{
    const FTrack& File = Track();
    for (auto _ : State)
    {
        TArray<uint8> Pcm;
        int32 SampleRate = 0;
        int32 NumChannels = 0;
        float Seconds = 0.0f;
        FString Error;
        if (!DecodeMp3File(FString(File.Path), Pcm, SampleRate, NumChannels, Seconds, Error))
        {
            State.SkipWithError(Error.ToUtf8().c_str());
            return;
        }
        benchmark::DoNotOptimize(Pcm.GetData());
    }
    ReportRealtime(State);
}

void BM_Minimp3DecodeInt16(benchmark::State& State)
{
    const FTrack& File = Track();
    for (auto _ : State)
    {
        // A fresh output each time, as the other rows make theirs.
        std::vector<int16_t> Samples;
        if (DecodeMp3ToInt16(File.Bytes.GetData(), size_t(File.Bytes.Num()), Samples) == 0) return State.SkipWithError("minimp3 decoded no frame");
        benchmark::DoNotOptimize(Samples.data());
    }
    ReportRealtime(State);
}

double SecondsOf(const timeval& Time) { return double(Time.tv_sec) + double(Time.tv_usec) * 1e-6; }

// Runs Arguments as a process of its own and waits for it; empty when it exited with status 0, else what
// happened. OutCpuSeconds is the processor time the process used.
std::string RunProcess(std::vector<std::string> Arguments, double& OutCpuSeconds)
{
    std::vector<char*> Argv;
    for (std::string& Argument : Arguments) Argv.push_back(Argument.data());
    Argv.push_back(nullptr);
    const pid_t Child = fork();
    if (Child < 0) return std::string("fork failed: ") + std::strerror(errno);
    if (Child == 0)
    {
        execvp(Argv[0], Argv.data());
        _exit(127);
    }
    int Status = 0;
    rusage Usage{};
    if (wait4(Child, &Status, 0, &Usage) != Child) return "lost the ffmpeg process";
    OutCpuSeconds = SecondsOf(Usage.ru_utime) + SecondsOf(Usage.ru_stime);
    if (WIFSIGNALED(Status)) return "ffmpeg was killed by signal " + std::to_string(WTERMSIG(Status));
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) return "ffmpeg exited with status " + std::to_string(WEXITSTATUS(Status));
    return {};
}

void BM_FfmpegProcessDecode(benchmark::State& State)
{
    const FTrack& File = Track();
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) return State.SkipWithError("ffmpeg is not installed");
    double CpuSeconds = 0.0;
    for (auto _ : State)
    {
        double Used = 0.0;
        const std::string Failure = RunProcess({"ffmpeg", "-nostdin", "-v", "error", "-i", File.Path, "-f", "null", "-"}, Used);
        if (!Failure.empty()) return State.SkipWithError(Failure.c_str());
        CpuSeconds += Used;
    }
    ReportRealtime(State);
    State.counters["cpu_s"] = benchmark::Counter(CpuSeconds / double(State.iterations()));
}
} // namespace

BENCHMARK(BM_Mp3ReaderRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeMp3File)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Minimp3DecodeInt16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FfmpegProcessDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
