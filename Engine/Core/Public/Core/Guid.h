// FGuid: a 128-bit identifier as four uint32 (A is the most significant). All zero means "no id".
#pragma once

#include "Core/CoreTypes.h"

#include <functional>

class FString;

enum class EGuidFormats : uint8
{
    // 32 upper-case hex digits: AAAAAAAABBBBBBBBCCCCCCCCDDDDDDDD.
    Digits,
    // The same digits grouped 8-4-4-4-12: AAAAAAAA-BBBB-BBBB-CCCC-CCCCDDDDDDDD.
    DigitsWithHyphens,
    // 25 characters: the 128-bit number A:B:C:D in base 36, most significant digit first, zero-padded, with
    // digit values '0'..'9' = 0..9 and 'A'..'Z' = 10..35. Safe in file and package names.
    Base36Encoded,
};

struct FGuid
{
    uint32 A = 0;
    uint32 B = 0;
    uint32 C = 0;
    uint32 D = 0;

    // --- construction
    constexpr FGuid() = default;
    constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}
    // 128 random bits from a generator seeded once from std::random_device; never all zero. Thread-safe.
    static FGuid NewGuid();

    // --- validity
    constexpr bool IsValid() const { return (A | B | C | D) != 0; }
    void Invalidate() { A = B = C = D = 0; }

    // --- comparison (ordering compares A, then B, C, D)
    constexpr bool operator==(const FGuid& Other) const = default;
    constexpr auto operator<=>(const FGuid& Other) const = default;

    // --- text
    FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;
    // Reads any of the formats (told apart by length); hex digits and base-36 letters of either case.
    // False, leaving OutGuid untouched, on any other text.
    static bool Parse(const FString& Text, FGuid& OutGuid);
    // Reads exactly the given format; hex digits of either case, base-36 letters upper case only.
    static bool ParseExact(const FString& Text, EGuidFormats Format, FGuid& OutGuid);
};

inline uint32 GetTypeHash(const FGuid& Guid)
{
    // The parts are random bits already; mixing with odd multipliers keeps structured ids apart too.
    return Guid.A ^ (Guid.B * 0x9E3779B1u) ^ (Guid.C * 0x85EBCA77u) ^ (Guid.D * 0xC2B2AE3Du);
}

template <> struct std::hash<FGuid>
{
    size_t operator()(const FGuid& Guid) const noexcept { return GetTypeHash(Guid); }
};
