#include "Assets/ImageResampler.h"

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

// Taps of one output coordinate: the first source index and normalised weights.
struct FTaps
{
    int32 First = 0;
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
        Taps.First = First;
        double Sum = 0.0;
        for (int32 Source = First; Source <= Last; ++Source)
        {
            const double Weight = CubicWeight((Source - Centre) / Widen);
            Taps.Weights.push_back(float(Weight));
            Sum += Weight;
        }
        for (float& Weight : Taps.Weights) Weight = float(Weight / Sum);
    }
    return AllTaps;
}

// Each tap's source index clamped into the image: samples past an edge repeat the edge pixel.
int32 ClampedSource(const FTaps& Taps, size_t K, int32 SourceSize)
{
    return std::clamp(Taps.First + int32(K), 0, SourceSize - 1);
}

// One source row resized along X into TargetWidth float BGRA pixels.
void ResampleRow(const uint8* Row, int32 SourceWidth, const std::vector<FTaps>& Taps, std::vector<float>& Out)
{
    std::fill(Out.begin(), Out.end(), 0.0f);
    for (size_t X = 0; X < Taps.size(); ++X)
    {
        float* Pixel = &Out[X * 4];
        for (size_t K = 0; K < Taps[X].Weights.size(); ++K)
        {
            const uint8* Sample = Row + size_t(ClampedSource(Taps[X], K, SourceWidth)) * 4;
            const float Weight = Taps[X].Weights[K];
            for (int32 Channel = 0; Channel < 4; ++Channel) Pixel[Channel] += Weight * float(Sample[Channel]);
        }
    }
}

// The rows of the source already resized along X that the current output row needs; rows are asked for in
// rising order, so a window of a few rows (the vertical filter's reach) is all that is ever held.
class FResizedRowWindow
{
public:
    FResizedRowWindow(const FDecodedImage& InSource, const std::vector<FTaps>& InTaps, int32 Reach)
        : Source(InSource), Taps(InTaps), Rows(size_t(Reach), std::vector<float>(InTaps.size() * 4)), Held(size_t(Reach), -1) {}

    const std::vector<float>& Get(int32 SourceRow)
    {
        const size_t Slot = size_t(SourceRow) % Rows.size();
        if (Held[Slot] != SourceRow)
        {
            ResampleRow(Source.Pixels.GetData() + size_t(SourceRow) * Source.Width * 4, Source.Width, Taps, Rows[Slot]);
            Held[Slot] = SourceRow;
        }
        return Rows[Slot];
    }

private:
    const FDecodedImage& Source;
    const std::vector<FTaps>& Taps;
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
            const std::vector<float>& Row = Window.Get(ClampedSource(Taps, K, Source.Height));
            const float Weight = Taps.Weights[K];
            for (size_t Index = 0; Index < Sum.size(); ++Index) Sum[Index] += Weight * Row[Index];
        }
        uint8* Out = Result.Pixels.GetData() + size_t(Y) * Width * 4;
        for (size_t Index = 0; Index < Sum.size(); ++Index) Out[Index] = uint8(std::lround(std::clamp(Sum[Index], 0.0f, 255.0f)));
    }
    return Result;
}
