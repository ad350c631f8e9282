// PictureLuminance PICTURE [--mean MIN MAX] [--max-clipped PERCENT] [--max-black PERCENT] [--darker-than OTHER LEVELS]
// Judges how bright a rendered picture is, as a viewer sees it: the mean grey (Rec. 709 luma of the 8-bit sRGB
// values, 0 to 255), the share of pixels clipped to white (every channel 250 or more) and of pixels all but black
// (grey below 8). Prints one line with the measures and the verdict; exits 0 when every check holds, 1 when one
// fails, 2 when a picture cannot be read or the arguments are wrong.
#include "Assets/ImageReader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
struct FMeasures
{
    double Mean = 0.0;
    double ClippedPercent = 0.0;
    double BlackPercent = 0.0;
};

bool Measure(const char* Path, FMeasures& Out)
{
    FDecodedImage Image;
    FString Error;
    if (!FImageReader::ReadFile(FString(Path), Image, Error) || Image.Width * Image.Height == 0)
    {
        std::fprintf(stderr, "PictureLuminance: cannot read %s: %s\n", Path, Error.ToUtf8().c_str());
        return false;
    }
    const int64 Count = static_cast<int64>(Image.Width) * Image.Height;
    double Sum = 0.0;
    int64 Clipped = 0, Black = 0;
    for (int64 Index = 0; Index < Count; ++Index)
    {
        const uint8* P = Image.Pixels.GetData() + Index * 4;
        const double Grey = 0.0722 * P[0] + 0.7152 * P[1] + 0.2126 * P[2];
        Sum += Grey;
        if (P[0] >= 250 && P[1] >= 250 && P[2] >= 250) ++Clipped;
        if (Grey < 8.0) ++Black;
    }
    Out.Mean = Sum / Count;
    Out.ClippedPercent = 100.0 * Clipped / Count;
    Out.BlackPercent = 100.0 * Black / Count;
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: PictureLuminance PICTURE [--mean MIN MAX] [--max-clipped PERCENT] [--max-black PERCENT] [--darker-than OTHER LEVELS]\n");
    return 2;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount < 2) return Usage();
    FMeasures Picture;
    if (!Measure(Arguments[1], Picture)) return 2;
    std::string Failures;
    auto Fail = [&Failures](const std::string& What) { Failures += (Failures.empty() ? "" : ",") + What; };
    for (int Index = 2; Index < ArgumentCount; ++Index)
    {
        const std::string Option = Arguments[Index];
        const int Remaining = ArgumentCount - Index - 1;
        if (Option == "--mean" && Remaining >= 2)
        {
            const double Min = std::atof(Arguments[++Index]), Max = std::atof(Arguments[++Index]);
            if (Picture.Mean < Min) Fail("TooDark");
            if (Picture.Mean > Max) Fail("TooBright");
        }
        else if (Option == "--max-clipped" && Remaining >= 1)
        {
            if (Picture.ClippedPercent > std::atof(Arguments[++Index])) Fail("Clipped");
        }
        else if (Option == "--max-black" && Remaining >= 1)
        {
            if (Picture.BlackPercent > std::atof(Arguments[++Index])) Fail("Black");
        }
        else if (Option == "--darker-than" && Remaining >= 2)
        {
            FMeasures Other;
            if (!Measure(Arguments[++Index], Other)) return 2;
            const double Levels = std::atof(Arguments[++Index]);
            std::printf("LUMINANCE Reference=%s Mean=%.1f\n", Arguments[Index - 1], Other.Mean);
            if (Picture.Mean > Other.Mean - Levels) Fail("NotDarker");
        }
        else return Usage();
    }
    std::printf("LUMINANCE %s Picture=%s Mean=%.1f Clipped=%.2f%% Black=%.2f%%%s%s\n", Failures.empty() ? "PASS" : "FAIL", Arguments[1], Picture.Mean,
                Picture.ClippedPercent, Picture.BlackPercent, Failures.empty() ? "" : " Failed=", Failures.c_str());
    return Failures.empty() ? 0 : 1;
}
