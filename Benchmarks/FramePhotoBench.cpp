// An 8192 x 8192 PNG put in a frame. PhotoCanvas is what the game does (the photo read shrunk to its place, then
// the canvas); its peers do the same work the plain way: the image reader's full decode (beside stb_image's own,
// which it wraps), the canvas made from the full decoded photo, and both. Peak memory of the process is reported:
// run one benchmark per process to read it.

#include "Assets/ImageReader.h"
#include "Frames/CorvaneFrameCanvas.h"

#include "QuadrantPng.h"

#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace
{
constexpr uint32_t Side = 8192;

// The PNG is encoded on the first call and kept until the process ends; later calls only hand out
// the reference.
const std::vector<uint8_t>& LargePng()
{
    static const std::vector<uint8_t> Png = FramesTest::EncodeQuadrantPng(Side, {{{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}, {220, 220, 40, 255}}});
    return Png;
}

void ReportPeakMemory(benchmark::State& State)
{
    // Linux gives ru_maxrss in KiB, hence the division by 1024. It is a high-water mark that does
    // not fall when memory is freed.
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    State.counters["peak_MiB"] = double(Usage.ru_maxrss) / 1024.0;
}

FDecodedImage Decode(benchmark::State& State)
{
    FDecodedImage Photo;
    FString Error;
    // SkipWithError marks the run as failed but does not leave the function, so the caller still
    // gets Photo, whatever the reader left in it.
    if (!FImageReader::ReadMemory(LargePng().data(), int64(LargePng().size()), Photo, Error)) State.SkipWithError(("the photo does not decode: " + Error.ToUtf8()).c_str());
    return Photo;
}

// The three canvas benchmarks all pass through this check, so their times are compared for the
// same output size: half the photo's side.
void CheckCanvas(benchmark::State& State, const FDecodedImage& Canvas)
{
    if (Canvas.Width != 4096 || Canvas.Height != 4096) State.SkipWithError("the canvas is not 4096 square");
}

void ReaderDecode(benchmark::State& State)
{
    // The decoded image is a temporary that lives to the end of the statement, so the pointer is
    // valid when used and freeing the pixels is part of the timed pass.
    for (auto _ : State) benchmark::DoNotOptimize(Decode(State).Pixels.GetData());
    ReportPeakMemory(State);
}

void StbDecode(benchmark::State& State)
{
    for (auto _ : State)
    {
        int Width = 0, Height = 0, Channels = 0;
        // The final 4 asks for four channels whatever the file holds, so the pixels take 8192 x
        // 8192 x 4 bytes, or 256 MiB. They are freed in the same pass, so passes do not add up in
        // the peak.
        stbi_uc* Pixels = stbi_load_from_memory(LargePng().data(), int(LargePng().size()), &Width, &Height, &Channels, 4);
        if (!Pixels || Width != int(Side)) State.SkipWithError("stb_image does not decode the photo");
        stbi_image_free(Pixels);
    }
    ReportPeakMemory(State);
}

void CanvasFromDecoded(benchmark::State& State)
{
    // Decoded once before the loop, so the time is that of composing alone, though the peak still
    // includes the decode.
    const FDecodedImage Photo = Decode(State);
    const FCorvaneFrameCanvasLayout Layout = FCorvaneFrameCanvasLayout::ForMeshName(FString("SM_Frame04"));
    for (auto _ : State)
    {
        State.PauseTiming();
        // The copy is moved into Compose, so each pass needs a new one while Photo stays whole.
        // Copying is kept off the clock, but its memory counts towards the peak.
        FDecodedImage Copy = Photo;
        State.ResumeTiming();
        CheckCanvas(State, FCorvaneFrameCanvas::Compose(std::move(Copy), Layout));
    }
    ReportPeakMemory(State);
}

void PhotoCanvas(benchmark::State& State)
{
    const std::string Path = (std::filesystem::temp_directory_path() / "frame-photo-bench.png").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the loop reads it. Reading it back is part of each timed pass.
    std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(LargePng().data()), std::streamsize(LargePng().size()));
    const FCorvaneFrameCanvasLayout Layout = FCorvaneFrameCanvasLayout::ForMeshName(FString("SM_Frame04"));
    for (auto _ : State)
    {
        FDecodedImage Canvas;
        FIntPoint SourceSize;
        FString Error;
        if (!FCorvaneFrameCanvas::ReadPhotoCanvas(FString(Path), Layout, Canvas, SourceSize, Error)) State.SkipWithError(("no canvas: " + Error.ToUtf8()).c_str());
        CheckCanvas(State, Canvas);
    }
    std::filesystem::remove(Path);
    ReportPeakMemory(State);
}

void DecodeAndCanvas(benchmark::State& State)
{
    const FCorvaneFrameCanvasLayout Layout = FCorvaneFrameCanvasLayout::ForMeshName(FString("SM_Frame04"));
    // The decoded photo goes straight into Compose without a named copy, so the peak lacks the
    // second photo that CanvasFromDecoded keeps.
    for (auto _ : State) CheckCanvas(State, FCorvaneFrameCanvas::Compose(Decode(State), Layout));
    ReportPeakMemory(State);
}
} // namespace

// Benchmarks run in the order they are registered unless told otherwise, so in a run of all five
// PhotoCanvas reports its peak before the full decodes can raise it. Three fixed passes replace
// the library's own search for a count.
BENCHMARK(PhotoCanvas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReaderDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StbDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CanvasFromDecoded)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DecodeAndCanvas)->Unit(benchmark::kMillisecond)->Iterations(3);
