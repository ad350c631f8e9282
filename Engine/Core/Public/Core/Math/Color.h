// FColor: an 8-bit colour, usually sRGB-encoded. The bytes lie in memory as B, G, R, A (the order image and
// GPU formats call BGRA8).
#pragma once

#include "Core/CoreTypes.h"

class FString;
struct FLinearColor;

struct FColor
{
    uint8 B = 0;
    uint8 G = 0;
    uint8 R = 0;
    uint8 A = 0;

    // --- construction
    constexpr FColor() = default;
    constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}

    static const FColor White;
    static const FColor Black;
    static const FColor Transparent;
    static const FColor Red;
    static const FColor Green;
    static const FColor Blue;
    static const FColor Yellow;

    // --- hex text: "RRGGBB" or "RRGGBBAA", an optional leading '#', digits of either case; RRGGBB means A = 255
    // False, leaving OutColor untouched, for any other text.
    static bool FromHex(const FString& Hex, FColor& OutColor);
    // The same; text that does not parse gives transparent black, so a bad colour shows as missing.
    static FColor FromHex(const FString& Hex);
    // "RRGGBBAA", upper case.
    FString ToHex() const;

    // --- conversion
    // Bytes / 255 with no sRGB decoding.
    FLinearColor ReinterpretAsLinear() const;
    // Packed as 0xAARRGGBB.
    constexpr uint32 ToPackedARGB() const { return uint32(A) << 24 | uint32(R) << 16 | uint32(G) << 8 | uint32(B); }

    constexpr bool operator==(const FColor& Other) const = default;
    // "(R=%d,G=%d,B=%d,A=%d)"
    FString ToString() const;
};

inline constexpr FColor FColor::White{255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0};
inline constexpr FColor FColor::Transparent{0, 0, 0, 0};
inline constexpr FColor FColor::Red{255, 0, 0};
inline constexpr FColor FColor::Green{0, 255, 0};
inline constexpr FColor FColor::Blue{0, 0, 255};
inline constexpr FColor FColor::Yellow{255, 255, 0};
