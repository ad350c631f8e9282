// FLinearColor: a colour in linear light (float channels, sRGB primaries), alpha straight (not premultiplied).
// Conversions to and from 8-bit colours use the exact sRGB transfer curve on R, G and B; alpha is linear.
#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/MathUtility.h"

class FString;
struct FVector;

struct FLinearColor
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    // --- construction
    constexpr FLinearColor() = default;
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
    // sRGB-decodes the colour channels (the same as FromSRGBColor).
    explicit FLinearColor(const FColor& Color);
    explicit FLinearColor(const FVector& Vector, float InA = 1.0f);
    static FLinearColor FromSRGBColor(const FColor& Color);
    // Bytes / 255, no decoding.
    static FLinearColor FromLinearBytes(const FColor& Color) { return Color.ReinterpretAsLinear(); }
    // Hex text as FColor::FromHex reads it, then sRGB-decoded; false, leaving OutColor untouched, on bad text.
    static bool FromHex(const FString& Hex, FLinearColor& OutColor);
    // The colour of a black body at Kelvin, with luminance 1 and alpha 1. Approximation: the Planckian locus
    // in CIE 1960 (u, v) by Krystek's rational fit (good from 1000 K to 15000 K; input is clamped to that),
    // turned into XYZ with Y = 1 and then into linear sRGB (D65); negative channels are cut to 0. 6500 K comes
    // out within a few percent of white; lower temperatures are reddish, higher ones bluish.
    static FLinearColor MakeFromColorTemperature(float Kelvin);

    static const FLinearColor White;
    static const FLinearColor Gray;
    static const FLinearColor Black;
    static const FLinearColor Transparent;
    static const FLinearColor Red;
    static const FLinearColor Green;
    static const FLinearColor Blue;
    static const FLinearColor Yellow;

    // --- arithmetic (per channel, alpha included)
    constexpr FLinearColor operator+(const FLinearColor& C) const { return {R + C.R, G + C.G, B + C.B, A + C.A}; }
    constexpr FLinearColor operator-(const FLinearColor& C) const { return {R - C.R, G - C.G, B - C.B, A - C.A}; }
    constexpr FLinearColor operator*(const FLinearColor& C) const { return {R * C.R, G * C.G, B * C.B, A * C.A}; }
    constexpr FLinearColor operator*(float Scale) const { return {R * Scale, G * Scale, B * Scale, A * Scale}; }
    constexpr FLinearColor operator/(float Divisor) const { return {R / Divisor, G / Divisor, B / Divisor, A / Divisor}; }
    FLinearColor& operator+=(const FLinearColor& C) { return *this = *this + C; }
    FLinearColor& operator*=(const FLinearColor& C) { return *this = *this * C; }
    FLinearColor& operator*=(float Scale) { return *this = *this * Scale; }
    constexpr bool operator==(const FLinearColor& C) const = default;
    bool Equals(const FLinearColor& C, float Tolerance = float(KINDA_SMALL_NUMBER)) const;
    static FLinearColor LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Alpha);

    // --- conversion to 8 bits (channels clamped to [0, 1], rounded to nearest)
    FColor ToFColor(bool bSRGB) const;
    FColor ToFColorSRGB() const { return ToFColor(true); }
    FColor QuantizeRound() const { return ToFColor(false); }

    // --- HSV: hue in degrees [0, 360) in R, saturation in G, value in B; alpha carried over
    FLinearColor LinearRGBToHSV() const;
    FLinearColor HSVToLinearRGB() const;

    // --- queries
    FLinearColor GetClamped(float Min = 0.0f, float Max = 1.0f) const;
    FLinearColor CopyWithNewOpacity(float NewOpacity) const { return {R, G, B, NewOpacity}; }
    // Rec. 709 weights of the linear channels.
    float GetLuminance() const { return R * 0.2126f + G * 0.7152f + B * 0.0722f; }
    float GetMax() const { return FMath::Max(FMath::Max(R, G), FMath::Max(B, A)); }

    // --- text: "(R=%f,G=%f,B=%f,A=%f)"
    FString ToString() const;
};

inline constexpr FLinearColor FLinearColor::White{1.0f, 1.0f, 1.0f};
inline constexpr FLinearColor FLinearColor::Gray{0.5f, 0.5f, 0.5f};
inline constexpr FLinearColor FLinearColor::Black{0.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Transparent{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Red{1.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Green{0.0f, 1.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Blue{0.0f, 0.0f, 1.0f};
inline constexpr FLinearColor FLinearColor::Yellow{1.0f, 1.0f, 0.0f};

constexpr FLinearColor operator*(float Scale, const FLinearColor& C) { return C * Scale; }
