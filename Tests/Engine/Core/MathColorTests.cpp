/*
 * Checks conversions between 8-bit FColor and floating-point FLinearColor, and to and from hex
 * text, colour temperature and HSV. The sRGB curve links the two colour types: bytes are decoded
 * through it into linear values and encoded through it on the way back, while alpha is never
 * curved. Reference tables pin single values, and a loop over all 256 bytes shows that both the
 * curved and the plain conversion return the original byte.
 */
#include "Core/Math/Math.h"
#include "Core/String.h"

#include <gtest/gtest.h>

TEST(Color, SRGBCurveTable)
{
    // Reference values of the exact sRGB curve (linear segment below 0.04045, then the 2.4 power).
    const std::pair<uint8, float> Cases[] = {{0, 0.0f}, {10, 0.00303527f}, {128, 0.21586050f}, {188, 0.50288646f}, {255, 1.0f}};
    for (const auto& [Byte, Linear] : Cases)
    {
        const FLinearColor Decoded = FLinearColor::FromSRGBColor(FColor(Byte, Byte, Byte, Byte));
        EXPECT_NEAR(Decoded.R, Linear, 1e-6) << int(Byte);
        EXPECT_NEAR(Decoded.A, Byte / 255.0f, 1e-7) << "alpha stays linear";
        // Building an FLinearColor directly from an FColor decodes the curve as well. The
        // multiplication keeps only red, and alpha is 1 because the FColor was given none.
        EXPECT_EQ(FLinearColor(FColor(Byte, 0, 0)), Decoded.CopyWithNewOpacity(1.0f) * FLinearColor(1, 0, 0, 1));
    }
    for (int32 Byte = 0; Byte < 256; ++Byte)
    {
        // The channels run through different values at the same time, so swapped channels would
        // show up as well as rounding errors.
        const FColor Color(uint8(Byte), uint8(255 - Byte), uint8(Byte / 2), uint8(Byte));
        EXPECT_EQ(FLinearColor::FromSRGBColor(Color).ToFColorSRGB(), Color) << Byte;
        // ReinterpretAsLinear applies no curve, so it pairs with ToFColor(false); mixing it with
        // the sRGB form would change the bytes.
        EXPECT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Byte;
    }
}

TEST(Color, QuantisingClampsAndRounds)
{
    // 2.0 and -1.0 are clamped to 255 and 0. The value 0.5 becomes 188 through the curve, but
    // 127.5 rounded up to 128 without it. Alpha 1.5 is clamped to 255 either way.
    const FLinearColor Color(2.0f, -1.0f, 0.5f, 1.5f);
    EXPECT_EQ(Color.ToFColor(true), FColor(255, 0, 188, 255));
    EXPECT_EQ(Color.ToFColor(false), FColor(255, 0, 128, 255));
    EXPECT_EQ(FLinearColor(0.0019608f, 0, 0).ToFColor(false), FColor(1, 0, 0)); // 0.5 / 255 rounds up
}

TEST(Color, HexParsing)
{
    struct FCase
    {
        const char* Text;
        FColor Expected;
    };
    // The leading # is optional, case does not matter, and six digits mean an alpha of 255.
    const FCase Good[] = {{"F5F4F0FF", {245, 244, 240, 255}},
                          {"#ff8000", {255, 128, 0, 255}},
                          {"00000080", {0, 0, 0, 128}},
                          {"#AaBbCc11", {170, 187, 204, 17}}};
    for (const FCase& Case : Good)
    {
        FColor Parsed;
        ASSERT_TRUE(FColor::FromHex(FString(Case.Text), Parsed)) << Case.Text;
        EXPECT_EQ(Parsed, Case.Expected) << Case.Text;
        EXPECT_EQ(FColor::FromHex(FString(Case.Text)), Case.Expected);
        EXPECT_EQ(FColor::FromHex(Parsed.ToHex()), Parsed);
        FLinearColor Linear;
        ASSERT_TRUE(FLinearColor::FromHex(FString(Case.Text), Linear));
        // Hex text holds sRGB bytes, so the linear version must decode them instead of dividing by
        // 255.
        EXPECT_EQ(Linear, FLinearColor::FromSRGBColor(Case.Expected));
    }
    EXPECT_EQ(FColor(245, 244, 240, 255).ToHex(), FString("F5F4F0FF"));

    // The list covers wrong lengths, letters beyond F, a leading space, a doubled # and a stray
    // hyphen. The Korean text has six characters, so it has to fail on the digits rather than on
    // the length.
    for (const char* Bad : {"", "#", "F5F4F", "F5F4F0F", "GG0000", "F5F4F0FF00", " F5F4F0", "##F5F4F0", "12345-", "가나다라마바"})
    {
        FColor Color(1, 2, 3, 4);
        EXPECT_FALSE(FColor::FromHex(FString(Bad), Color)) << Bad;
        EXPECT_EQ(Color, FColor(1, 2, 3, 4)) << Bad;
        // The form without an output argument reports failure only as Transparent, which valid
        // text such as 00000000 could give too.
        EXPECT_EQ(FColor::FromHex(FString(Bad)), FColor::Transparent) << Bad;
        FLinearColor Linear = FLinearColor::Red;
        EXPECT_FALSE(FLinearColor::FromHex(FString(Bad), Linear)) << Bad;
        EXPECT_EQ(Linear, FLinearColor::Red) << Bad;
    }
}

TEST(Color, TemperatureApproximation)
{
    const FLinearColor Warm = FLinearColor::MakeFromColorTemperature(1000);
    // At the low end of the range red dominates and blue almost vanishes.
    EXPECT_GT(Warm.R, 5 * Warm.G);
    EXPECT_LT(Warm.B, 0.01f);
    const FLinearColor Daylight = FLinearColor::MakeFromColorTemperature(6500);
    EXPECT_TRUE(Daylight.Equals(FLinearColor::White, 0.06f)) << Daylight.ToString().ToUtf8();
    const FLinearColor Cold = FLinearColor::MakeFromColorTemperature(12000);
    EXPECT_GT(Cold.B, 1.5f * Cold.R);
    EXPECT_EQ(Cold.A, 1.0f);
    // Blue over red rises with the temperature; the luminance stays 1 while no channel is cut at 0.
    float LastRatio = 0.0f;
    for (float Kelvin : {3000.0f, 4500.0f, 6500.0f, 9000.0f, 12000.0f, 15000.0f})
    {
        const FLinearColor Color = FLinearColor::MakeFromColorTemperature(Kelvin);
        // LastRatio starts at 0, so the first step already demands some blue; each later step must
        // exceed the one before.
        EXPECT_GT(Color.B / Color.R, LastRatio) << Kelvin;
        LastRatio = Color.B / Color.R;
        EXPECT_NEAR(Color.GetLuminance(), 1.0f, 0.01f) << Kelvin;
    }
    EXPECT_EQ(FLinearColor::MakeFromColorTemperature(100), Warm); // clamped to the fitted range
}

TEST(Color, HSVConversions)
{
    struct FCase
    {
        FLinearColor Rgb, Hsv;
    };
    // Hue is in degrees, the other parts run from 0 to 1, and alpha passes through. For (0.5,
    // 0.25, 0) the value is 0.5, the saturation 1 and the hue 60 * 0.25 / 0.5 = 30. Greys and
    // black have no hue of their own and use 0.
    const FCase Cases[] = {{{1, 0, 0, 1}, {0, 1, 1, 1}},     {{0, 1, 0, 0.5f}, {120, 1, 1, 0.5f}},
                           {{0, 0, 1, 1}, {240, 1, 1, 1}},   {{1, 0, 1, 1}, {300, 1, 1, 1}},
                           {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}}, {{0.5f, 0.25f, 0, 1}, {30, 1, 0.5f, 1}},
                           {{0, 0, 0, 1}, {0, 0, 0, 1}}};
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(Case.Rgb.LinearRGBToHSV().Equals(Case.Hsv, 1e-5f)) << Case.Rgb.ToString().ToUtf8();
        EXPECT_TRUE(Case.Hsv.HSVToLinearRGB().Equals(Case.Rgb, 1e-5f)) << Case.Hsv.ToString().ToUtf8();
    }
    // Red to blue the short way round passes magenta, not green.
    EXPECT_TRUE(FLinearColor::LerpUsingHSV(FLinearColor::Red, FLinearColor::Blue, 0.5f).Equals(FLinearColor(1, 0, 1), 1e-5f));
    // The plain Lerp blends each channel by itself, so a quarter of the way from black to white is
    // 0.25.
    EXPECT_TRUE(FMath::Lerp(FLinearColor::Black, FLinearColor::White, 0.25f).Equals(FLinearColor(0.25f, 0.25f, 0.25f, 1)));
}
