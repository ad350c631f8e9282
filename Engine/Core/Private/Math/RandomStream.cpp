/*
 * A repeatable random generator whose whole running state is Seed. Each draw advances it through
 * GetUnsignedInt, so the same seed and the same order of calls give the same results.
 */
#include "Core/Math/RandomStream.h"

#include "Core/String.h"
#include "UnitSphere.h"

void FRandomStream::Initialize(int32 InSeed)
{
    InitialSeed = InSeed;
    Seed = static_cast<uint32>(InSeed);
}

uint32 FRandomStream::GetUnsignedInt()
{
    // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on.
    Seed = Seed * 1664525u + 1013904223u;
    return Seed;
}

float FRandomStream::GetFraction()
{
    // 24 bits fit a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(GetUnsignedInt() >> 8) * (1.0f / 16777216.0f);
}

int32 FRandomStream::RandHelper(int32 A)
{
    if (A <= 0) return 0;
    // The high half of the product scales the draw to 0..A-1: a draw of 2^31 with A = 10 gives 5.
    // Unlike a modulo, this favours the stronger high bits.
    return static_cast<int32>((uint64(GetUnsignedInt()) * uint64(A)) >> 32);
}

int32 FRandomStream::RandRange(int32 Min, int32 Max)
{
    if (Max <= Min) return Min;
    const uint64 Range = uint64(int64(Max) - int64(Min)) + 1;
    return static_cast<int32>(int64(Min) + int64((uint64(GetUnsignedInt()) * Range) >> 32));
}

FVector FRandomStream::VRand()
{
    // Fixes which draw becomes the height, since argument order is unspecified.
    const double HeightFraction = GetFraction();
    return Vastrel::UnitSphere::FromFractions(HeightFraction, GetFraction());
}

FString FRandomStream::ToString() const
{
    return FString::Printf("FRandomStream(InitialSeed=%d, Seed=%u)", InitialSeed, Seed);
}
