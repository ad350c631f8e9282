// The shared generator is the C library's rand(), so FMath draws and direct rand() calls share one sequence.
#include "Core/Math/MathUtility.h"

#include "Core/Math/Vector.h"
#include "UnitSphere.h"

#include <cstdlib>

void FMath::RandInit(int32 Seed)
{
    std::srand(static_cast<unsigned>(Seed));
}

int32 FMath::Rand()
{
    // The mask folds larger draws into 0..RandMax, whatever the C library's own maximum is.
    return std::rand() & RandMax;
}

float FMath::FRand()
{
    return static_cast<float>(Rand()) / static_cast<float>(RandMax + 1);
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
    if (Max <= Min) return Min;
    // Counted in 64 bits because the full int32 span holds 2^32 values. For 1..6 the range is 6,
    // and a fraction of 0.5 gives offset 3, so 4.
    const int64 Range = int64(Max) - int64(Min) + 1;
    const int64 Offset = static_cast<int64>(static_cast<double>(FRand()) * static_cast<double>(Range));
    return static_cast<int32>(int64(Min) + FMath::Min(Offset, Range - 1));
}

float FMath::FRandRange(float Min, float Max)
{
    return Min + (Max - Min) * FRand();
}

bool FMath::RandBool()
{
    return (Rand() & 1) != 0;
}

FVector FMath::VRand()
{
    // Drawn in its own statement: argument evaluation order is unspecified, and a seed must give
    // the same vector everywhere.
    const double HeightFraction = FRand();
    return Vastrel::UnitSphere::FromFractions(HeightFraction, FRand());
}
