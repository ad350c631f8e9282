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

// One pass along rows (bHorizontal) or columns, on float BGRA; samples past an edge repeat the edge pixel.
std::vector<float> ResamplePass(const std::vector<float>& Source, int32 Width, int32 Height, int32 TargetSize, bool bHorizontal)
{
    const int32 SourceSize = bHorizontal ? Width : Height;
    const std::vector<FTaps> Taps = ComputeTaps(SourceSize, TargetSize);
    const int32 OutWidth = bHorizontal ? TargetSize : Width;
    const int32 OutHeight = bHorizontal ? Height : TargetSize;
    std::vector<float> Out(size_t(OutWidth) * OutHeight * 4, 0.0f);
    for (int32 Y = 0; Y < OutHeight; ++Y)
        for (int32 X = 0; X < OutWidth; ++X)
        {
            const FTaps& Tap = Taps[size_t(bHorizontal ? X : Y)];
            float* Pixel = &Out[(size_t(Y) * OutWidth + X) * 4];
            for (size_t K = 0; K < Tap.Weights.size(); ++K)
            {
                const int32 At = std::clamp(Tap.First + int32(K), 0, SourceSize - 1);
                const float* Sample = &Source[(bHorizontal ? size_t(Y) * Width + At : size_t(At) * Width + X) * 4];
                for (int32 Channel = 0; Channel < 4; ++Channel) Pixel[Channel] += Tap.Weights[K] * Sample[Channel];
            }
        }
    return Out;
}
} // namespace

FDecodedImage FImageResampler::ResizeCubic(const FDecodedImage& Source, int32 Width, int32 Height)
{
    FDecodedImage Result;
    if (Width < 1 || Height < 1 || Source.Width < 1 || Source.Height < 1 || Source.Pixels.Num() != Source.Width * Source.Height * 4) return Result;
    std::vector<float> Pixels(Source.Pixels.begin(), Source.Pixels.end());
    Pixels = ResamplePass(Pixels, Source.Width, Source.Height, Width, true);
    Pixels = ResamplePass(Pixels, Width, Source.Height, Height, false);
    Result.Width = Width;
    Result.Height = Height;
    Result.Pixels.SetNum(Width * Height * 4);
    for (size_t Index = 0; Index < Pixels.size(); ++Index) Result.Pixels[int32(Index)] = uint8(std::lround(std::clamp(Pixels[Index], 0.0f, 255.0f)));
    return Result;
}
