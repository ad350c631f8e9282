#include "SaveGame/SaveGameChecksum.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Vastrel::SaveGame
{
namespace
{
using FTables = std::array<std::array<uint32, 256>, 8>;

const FTables& Tables()
{
    static const FTables Result = [] {
        FTables Built{};
        for (uint32 Index = 0; Index < 256; ++Index)
        {
            uint32 Value = Index;
            for (int Bit = 0; Bit < 8; ++Bit) Value = (Value & 1) ? 0xEDB88320u ^ (Value >> 1) : Value >> 1;
            Built[0][Index] = Value;
        }
        for (uint32 Index = 0; Index < 256; ++Index)
            for (size_t Table = 1; Table < 8; ++Table) Built[Table][Index] = (Built[Table - 1][Index] >> 8) ^ Built[0][Built[Table - 1][Index] & 0xFF];
        return Built;
    }();
    return Result;
}

// State is the running register (the CRC before its final inversion).
uint32 UpdateByTables(uint32 State, const uint8* Data, size_t Size)
{
    const FTables& T = Tables();
    size_t Index = 0;
    for (; Index + 8 <= Size; Index += 8)
    {
        const uint32 Low = State ^ (uint32(Data[Index]) | uint32(Data[Index + 1]) << 8 | uint32(Data[Index + 2]) << 16 | uint32(Data[Index + 3]) << 24);
        const uint32 High = uint32(Data[Index + 4]) | uint32(Data[Index + 5]) << 8 | uint32(Data[Index + 6]) << 16 | uint32(Data[Index + 7]) << 24;
        State = T[7][Low & 0xFF] ^ T[6][(Low >> 8) & 0xFF] ^ T[5][(Low >> 16) & 0xFF] ^ T[4][Low >> 24] ^ T[3][High & 0xFF] ^ T[2][(High >> 8) & 0xFF] ^
                T[1][(High >> 16) & 0xFF] ^ T[0][High >> 24];
    }
    for (; Index < Size; ++Index) State = T[0][(State ^ Data[Index]) & 0xFF] ^ (State >> 8);
    return State;
}

#if defined(__x86_64__)
#define VASTREL_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

VASTREL_FOLDING_TARGET inline __m128i Load(const uint8* At)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
}

// The lane carried forward over the distance Constants stand for, then the bytes that meet it there.
VASTREL_FOLDING_TARGET inline __m128i Fold(__m128i Lane, __m128i Constants, __m128i Next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(Lane, Constants, 0x00), _mm_clmulepi64_si128(Lane, Constants, 0x11)), Next);
}

// Folding with carry-less products: four 128-bit lanes are carried forward 64 bytes at a time, joined into one,
// which then takes the rest 16 bytes at a time, and a Barrett reduction brings it back to 32 bits. The constants
// are bit-reflected powers of x modulo the polynomial for the 64-byte step, the 16-byte step and the step from
// 64 to 32 bits, then the polynomial and its Barrett quotient. Size is a multiple of 16 and at least 64.
VASTREL_FOLDING_TARGET uint32 UpdateByFolding(uint32 State, const uint8* Data, size_t Size)
{
    const __m128i Fold64 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i Fold16 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i Fold8 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i Barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i Low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    __m128i Lane0 = _mm_xor_si128(Load(Data), _mm_cvtsi32_si128(static_cast<int>(State)));
    __m128i Lane1 = Load(Data + 16);
    __m128i Lane2 = Load(Data + 32);
    __m128i Lane3 = Load(Data + 48);
    Data += 64;
    Size -= 64;
    for (; Size >= 64; Data += 64, Size -= 64)
    {
        Lane0 = Fold(Lane0, Fold64, Load(Data));
        Lane1 = Fold(Lane1, Fold64, Load(Data + 16));
        Lane2 = Fold(Lane2, Fold64, Load(Data + 32));
        Lane3 = Fold(Lane3, Fold64, Load(Data + 48));
    }
    __m128i Value = Fold(Fold(Fold(Lane0, Fold16, Lane1), Fold16, Lane2), Fold16, Lane3);
    for (; Size >= 16; Data += 16, Size -= 16) Value = Fold(Value, Fold16, Load(Data));

    // 128 bits to 64, then to 32 with the Barrett reduction.
    Value = _mm_xor_si128(_mm_srli_si128(Value, 8), _mm_clmulepi64_si128(Value, Fold16, 0x10));
    Value = _mm_xor_si128(_mm_srli_si128(Value, 4), _mm_clmulepi64_si128(_mm_and_si128(Value, Low32), Fold8, 0x00));
    __m128i Quotient = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(Value, Low32), Barrett, 0x10), Low32);
    Value = _mm_xor_si128(Value, _mm_clmulepi64_si128(Quotient, Barrett, 0x00));
    return static_cast<uint32>(_mm_extract_epi32(Value, 1));
}

bool CanFold()
{
    static const bool bSupported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return bSupported;
}
#endif
} // namespace

uint32 Crc32ByTables(const uint8* Data, int32 Size)
{
    return UpdateByTables(0xFFFFFFFFu, Data, Size > 0 ? static_cast<size_t>(Size) : 0) ^ 0xFFFFFFFFu;
}

uint32 Crc32(const uint8* Data, int32 Size)
{
    size_t Remaining = Size > 0 ? static_cast<size_t>(Size) : 0;
    uint32 State = 0xFFFFFFFFu;
#if defined(__x86_64__)
    if (Remaining >= 64 && CanFold())
    {
        const size_t Folded = Remaining & ~size_t(15);
        State = UpdateByFolding(State, Data, Folded);
        Data += Folded;
        Remaining -= Folded;
    }
#endif
    return UpdateByTables(State, Data, Remaining) ^ 0xFFFFFFFFu;
}
} // namespace Vastrel::SaveGame
