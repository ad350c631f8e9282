#include "Assets/ImageResampler.h"

#include "Image/BoxShrinker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Catmull-Rom: interpolating (passes through the samples) with little ringing.
double CubicWeight(double X)
{
    X = std::fabs(X);
    if (X < 1.0) return 1.5 * X * X * X - 2.5 * X * X + 1.0;
    if (X < 2.0) return -0.5 * X * X * X + 2.5 * X * X - 4.0 * X + 2.0;
    return 0.0;
}

// Taps of one output coordinate: source indices (clamped into the image, so samples past an edge repeat the edge
// pixel) and their normalised weights.
struct FTaps
{
    std::vector<int32> Sources;
    std::vector<float> Weights;
};

std::vector<FTaps> ComputeTaps(int32 SourceSize, int32 TargetSize)
{
    const double Scale = double(SourceSize) / TargetSize;
    const double Widen = std::max(Scale, 1.0);
    const double Support = 2.0 * Widen;
    std::vector<FTaps> AllTaps(static_cast<size_t>(TargetSize));
    for (int32 Target = 0; Target < TargetSize; ++Target)
    {
        const double Centre = (Target + 0.5) * Scale - 0.5;
        const int32 First = int32(std::floor(Centre - Support)) + 1;
        const int32 Last = int32(std::floor(Centre + Support));
        FTaps& Taps = AllTaps[size_t(Target)];
        double Sum = 0.0;
        for (int32 Source = First; Source <= Last; ++Source)
        {
            const double Weight = CubicWeight((Source - Centre) / Widen);
            Taps.Sources.push_back(std::clamp(Source, 0, SourceSize - 1));
            Taps.Weights.push_back(float(Weight));
            Sum += Weight;
        }
        for (float& Weight : Taps.Weights) Weight = float(Weight / Sum);
    }
    return AllTaps;
}

// One source row resized along X into TargetWidth float BGRA pixels; Floats is the row converted once.
void ResampleRow(const uint8* Row, int32 SourceWidth, const std::vector<FTaps>& Taps, std::vector<float>& Floats, std::vector<float>& Out)
{
    for (size_t Index = 0; Index < size_t(SourceWidth) * 4; ++Index) Floats[Index] = float(Row[Index]);
    for (size_t X = 0; X < Taps.size(); ++X)
    {
        float Pixel[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (size_t K = 0; K < Taps[X].Weights.size(); ++K)
        {
            const float* Sample = &Floats[size_t(Taps[X].Sources[K]) * 4];
            const float Weight = Taps[X].Weights[K];
            for (int32 Channel = 0; Channel < 4; ++Channel) Pixel[Channel] += Weight * Sample[Channel];
        }
        std::copy(Pixel, Pixel + 4, &Out[X * 4]);
    }
}

// The rows of the source already resized along X that the current output row needs; rows are asked for in
// rising order, so a window of a few rows (the vertical filter's reach) is all that is ever held.
class FResizedRowWindow
{
public:
    FResizedRowWindow(const FDecodedImage& InSource, const std::vector<FTaps>& InTaps, int32 Reach)
        : Source(InSource), Taps(InTaps), SourceFloats(size_t(InSource.Width) * 4), Rows(size_t(Reach), std::vector<float>(InTaps.size() * 4)), Held(size_t(Reach), -1) {}

    const std::vector<float>& Get(int32 SourceRow)
    {
        const size_t Slot = size_t(SourceRow) % Rows.size();
        if (Held[Slot] != SourceRow)
        {
            ResampleRow(Source.Pixels.GetData() + size_t(SourceRow) * Source.Width * 4, Source.Width, Taps, SourceFloats, Rows[Slot]);
            Held[Slot] = SourceRow;
        }
        return Rows[Slot];
    }

private:
    const FDecodedImage& Source;
    const std::vector<FTaps>& Taps;
    std::vector<float> SourceFloats;
    std::vector<std::vector<float>> Rows;
    std::vector<int32> Held;
};
} // namespace

// Resized one output row at a time: besides the result, only the vertical filter's reach of resized rows is held,
// so a large photo never exists as floats.
FDecodedImage FImageResampler::ResizeCubic(const FDecodedImage& Source, int32 Width, int32 Height)
{
    FDecodedImage Result;
    if (Width < 1 || Height < 1 || Source.Width < 1 || Source.Height < 1 || Source.Pixels.Num() != Source.Width * Source.Height * 4) return Result;
    const std::vector<FTaps> ColumnTaps = ComputeTaps(Source.Width, Width);
    const std::vector<FTaps> RowTaps = ComputeTaps(Source.Height, Height);
    size_t Reach = 1;
    for (const FTaps& Taps : RowTaps) Reach = std::max(Reach, Taps.Weights.size());
    FResizedRowWindow Window(Source, ColumnTaps, int32(Reach) + 1);
    Result.Width = Width;
    Result.Height = Height;
    Result.Pixels.SetNum(Width * Height * 4);
    std::vector<float> Sum(size_t(Width) * 4);
    for (int32 Y = 0; Y < Height; ++Y)
    {
        std::fill(Sum.begin(), Sum.end(), 0.0f);
        const FTaps& Taps = RowTaps[size_t(Y)];
        for (size_t K = 0; K < Taps.Weights.size(); ++K)
        {
            const std::vector<float>& Row = Window.Get(Taps.Sources[K]);
            const float Weight = Taps.Weights[K];
            for (size_t Index = 0; Index < Sum.size(); ++Index) Sum[Index] += Weight * Row[Index];
        }
        uint8* Out = Result.Pixels.GetData() + size_t(Y) * Width * 4;
        // Adding one half and truncating rounds as lround does for the non-negative values left after the clamp.
        for (size_t Index = 0; Index < Sum.size(); ++Index) Out[Index] = uint8(std::clamp(Sum[Index], 0.0f, 255.0f) + 0.5f);
    }
    return Result;
}

FDecodedImage FImageResampler::ShrinkByBox(const FDecodedImage& Source, int32 Factor)
{
    if (Factor < 2 || Source.Pixels.Num() != Source.Width * Source.Height * 4) return Source;
    Vastrel::Image::FBoxShrinker Shrinker(Source.Width, Source.Height, Factor);
    for (int32 Row = 0; !Shrinker.IsDone(); ++Row) Shrinker.AddRow(Source.Pixels.GetData() + size_t(Row) * Source.Width * 4);
    return Shrinker.TakeImage();
}
