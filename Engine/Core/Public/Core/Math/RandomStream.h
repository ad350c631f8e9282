// FRandomStream: a repeatable random stream of its own, apart from the shared FMath::Rand generator.
// Generator: 32-bit linear congruential, State = State * 1664525 + 1013904223 (mod 2^32), advanced before
// every draw. Float draws take the top 24 bits of the new state, so FRand lies in [0, 1).
#pragma once

#include "Core/Math/Vector.h"

class FString;

class FRandomStream
{
public:
    // --- construction
    FRandomStream() = default;
    explicit FRandomStream(int32 Seed) { Initialize(Seed); }

    // --- seeding
    void Initialize(int32 Seed);
    // Back to the initial seed: the same draws again.
    void Reset() { Seed = InitialSeed; }
    int32 GetInitialSeed() const { return InitialSeed; }
    // The state the next draw starts from; Initialize(GetCurrentSeed()) continues the same sequence.
    int32 GetCurrentSeed() const { return int32(Seed); }

    // --- draws
    uint32 GetUnsignedInt();
    // In [0, 1).
    float GetFraction();
    float FRand() { return GetFraction(); }
    // In [0, A); 0 when A <= 0.
    int32 RandHelper(int32 A);
    // Inclusive at both ends; Max < Min gives Min.
    int32 RandRange(int32 Min, int32 Max);
    // In [Min, Max).
    float FRandRange(float Min, float Max) { return Min + (Max - Min) * GetFraction(); }
    bool RandBool() { return (GetUnsignedInt() >> 31) != 0; }
    // A uniformly distributed unit vector.
    FVector VRand();
    FVector GetUnitVector() { return VRand(); }

    // --- text: "FRandomStream(InitialSeed=%d, Seed=%u)"
    FString ToString() const;

private:
    int32 InitialSeed = 0;
    uint32 Seed = 0;
};
