/*
 * Converts linear float colours to and from 8-bit sRGB, HSV and colour temperature, and blends
 * them by hue. Decoding from bytes goes through a table, while encoding computes the curve and
 * then rounds in Quantize. An HSV colour travels in the same type, with hue in degrees in R,
 * saturation in G and value in B, so callers must keep track of which kind they hold. Alpha passes
 * through without the sRGB curve or any HSV change.
 */
#include "Core/Math/LinearColor.h"

#include "Core/Math/Vector.h"
#include "Core/String.h"

#include <array>

namespace
{
float SRGBToLinear(float Encoded)
{
    // The sRGB curve is a straight line near black and a power curve above it; LinearToSRGB uses
    // the matching limit on the linear side.
    return Encoded <= 0.04045f ? Encoded / 12.92f : std::pow((Encoded + 0.055f) / 1.055f, 2.4f);
}

float LinearToSRGB(float Linear)
{
    return Linear <= 0.0031308f ? Linear * 12.92f : 1.055f * std::pow(Linear, 1.0f / 2.4f) - 0.055f;
}

const std::array<float, 256>& SRGBDecodeTable()
{
    // Built on first use, so colours made during static initialisation of other files find it
    // filled.
    static const std::array<float, 256> Table = [] {
        std::array<float, 256> Values{};
        for (size_t Byte = 0; Byte < Values.size(); ++Byte) Values[Byte] = SRGBToLinear(static_cast<float>(Byte) / 255.0f);
        return Values;
    }();
    return Table;
}

uint8 Quantize(float Value)
{
    // Clamps first so the cast cannot overflow, then rounds to nearest: 0.5 gives 127.5 + 0.5 =
    // 128.
    return static_cast<uint8>(FMath::FloorToInt(FMath::Clamp(Value, 0.0f, 1.0f) * 255.0f + 0.5f));
}

// Hue in degrees into [0, 360).
float WrapHue(double Degrees)
{
    // fmod keeps the sign of its input, so -30 stays -30 and needs 360 added to become 330.
    const double Wrapped = std::fmod(Degrees, 360.0);
    const double Positive = Wrapped < 0.0 ? Wrapped + 360.0 : Wrapped;
    // Adding 360 to a tiny negative value can round to exactly 360, which is turned into 0.
    return static_cast<float>(Positive >= 360.0 ? 0.0 : Positive);
}

// Planckian locus in CIE 1960 (u, v), Krystek's rational approximation (1000 K .. 15000 K).
void PlanckianUV(double Kelvin, double& OutU, double& OutV)
{
    const double T = Kelvin;
    const double T2 = T * T;
    OutU = (0.860117757 + 1.54118254e-4 * T + 1.28641212e-7 * T2) / (1.0 + 8.42420235e-4 * T + 7.08145163e-7 * T2);
    OutV = (0.317398726 + 4.22806245e-5 * T + 4.20481691e-8 * T2) / (1.0 - 2.89741816e-5 * T + 1.61456053e-7 * T2);
}
} // namespace

// Decodes sRGB, unlike FColor::ReinterpretAsLinear.
FLinearColor::FLinearColor(const FColor& Color) : FLinearColor(FromSRGBColor(Color))
{
}

FLinearColor::FLinearColor(const FVector& Vector, float InA)
    : R(static_cast<float>(Vector.X)), G(static_cast<float>(Vector.Y)), B(static_cast<float>(Vector.Z)), A(InA)
{
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
    const std::array<float, 256>& Table = SRGBDecodeTable();
    return {Table[Color.R], Table[Color.G], Table[Color.B], Color.A / 255.0f};
}

bool FLinearColor::FromHex(const FString& Hex, FLinearColor& OutColor)
{
    FColor Color;
    // The digits are read as sRGB. OutColor is left alone when they do not parse.
    if (!FColor::FromHex(Hex, Color)) return false;
    OutColor = FromSRGBColor(Color);
    return true;
}

FLinearColor FLinearColor::MakeFromColorTemperature(float Kelvin)
{
    double U = 0.0;
    double V = 0.0;
    // Clamped to the range the approximation covers, so 500 K gives the same colour as 1000 K.
    PlanckianUV(FMath::Clamp(static_cast<double>(Kelvin), 1000.0, 15000.0), U, V);
    // (u, v) -> (x, y) chromaticity -> XYZ with luminance Y = 1.
    const double Denominator = 2.0 * U - 8.0 * V + 4.0;
    const double SmallX = 3.0 * U / Denominator;
    const double SmallY = 2.0 * V / Denominator;
    const double X = SmallX / SmallY;
    const double Z = (1.0 - SmallX - SmallY) / SmallY;
    // XYZ -> linear sRGB primaries, D65 white.
    const double Red = 3.2404542 * X - 1.5371385 - 0.4985314 * Z;
    const double Green = -0.9692660 * X + 1.8760108 + 0.0415560 * Z;
    const double Blue = 0.0556434 * X - 0.2040259 + 1.0572252 * Z;
    // Warm light can fall outside the sRGB gamut: at 1000 K blue comes out negative and is cut to
    // 0. Red is about 4.6 there, and values above 1 are kept.
    const auto Channel = [](double Value) { return static_cast<float>(FMath::Max(Value, 0.0)); };
    return {Channel(Red), Channel(Green), Channel(Blue), 1.0f};
}

bool FLinearColor::Equals(const FLinearColor& C, float Tolerance) const
{
    return FMath::Abs(R - C.R) <= Tolerance && FMath::Abs(G - C.G) <= Tolerance && FMath::Abs(B - C.B) <= Tolerance &&
           FMath::Abs(A - C.A) <= Tolerance;
}

FLinearColor FLinearColor::LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Alpha)
{
    const FLinearColor FromHSV = From.LinearRGBToHSV();
    const FLinearColor ToHSV = To.LinearRGBToHSV();
    // Hue goes the short way round the circle.
    const double HueDelta = FMath::UnwindDegrees(ToHSV.R - FromHSV.R);
    const FLinearColor Mixed(WrapHue(FromHSV.R + HueDelta * Alpha), FMath::Lerp(FromHSV.G, ToHSV.G, Alpha), FMath::Lerp(FromHSV.B, ToHSV.B, Alpha),
                             FMath::Lerp(FromHSV.A, ToHSV.A, Alpha));
    return Mixed.HSVToLinearRGB();
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
    // The linear case needs no clamp here, as Quantize applies one.
    const auto Encode = [bSRGB](float Value) { return bSRGB ? LinearToSRGB(FMath::Clamp(Value, 0.0f, 1.0f)) : Value; };
    return FColor(Quantize(Encode(R)), Quantize(Encode(G)), Quantize(Encode(B)), Quantize(A));
}

FLinearColor FLinearColor::LinearRGBToHSV() const
{
    const float MaxChannel = FMath::Max(R, FMath::Max(G, B));
    const float MinChannel = FMath::Min(R, FMath::Min(G, B));
    const float Range = MaxChannel - MinChannel;
    float Hue = 0.0f;
    // A grey has no range to divide by and keeps hue 0.
    if (Range > 0.0f)
    {
        if (MaxChannel == R) Hue = 60.0f * ((G - B) / Range);
        else if (MaxChannel == G) Hue = 60.0f * ((B - R) / Range) + 120.0f;
        else Hue = 60.0f * ((R - G) / Range) + 240.0f;
        // Only the red case can go below zero: (1, 0, 0.5) gives -30, stored as 330.
        if (Hue < 0.0f) Hue += 360.0f;
    }
    // The check avoids dividing by zero for black.
    const float Saturation = MaxChannel > 0.0f ? Range / MaxChannel : 0.0f;
    return {Hue, Saturation, MaxChannel, A};
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
    const float Hue = WrapHue(R);
    const float Value = B;
    const float Chroma = Value * G;
    const float Sector = Hue / 60.0f;
    // The second strongest channel rises and falls between neighbouring sectors. At hue 330 the
    // sector is 5.5, so with full chroma it is 0.5, which brings back (1, 0, 0.5).
    const float Second = Chroma * (1.0f - FMath::Abs(std::fmod(Sector, 2.0f) - 1.0f));
    // The share common to all three channels, added back at the end to restore the value.
    const float Floor = Value - Chroma;
    float Red = 0.0f, Green = 0.0f, Blue = 0.0f;
    switch (static_cast<int32>(Sector))
    {
    case 0: Red = Chroma; Green = Second; break;
    case 1: Red = Second; Green = Chroma; break;
    case 2: Green = Chroma; Blue = Second; break;
    case 3: Green = Second; Blue = Chroma; break;
    case 4: Red = Second; Blue = Chroma; break;
    default: Red = Chroma; Blue = Second; break;
    }
    return {Red + Floor, Green + Floor, Blue + Floor, A};
}

// Limits alpha as well as the colour channels.
FLinearColor FLinearColor::GetClamped(float Min, float Max) const
{
    return {FMath::Clamp(R, Min, Max), FMath::Clamp(G, Min, Max), FMath::Clamp(B, Min, Max), FMath::Clamp(A, Min, Max)};
}

FString FLinearColor::ToString() const
{
    return FString::Printf("(R=%f,G=%f,B=%f,A=%f)", R, G, B, A);
}
