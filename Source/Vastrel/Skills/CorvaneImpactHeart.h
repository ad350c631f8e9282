// The small hearts of a love-shot burst: one record per heart, how a burst shares its hearts out between a
// spray, a ring and a fountain, the random start of each kind, and how a heart moves, spins and scales over its
// life. Plain rules over plain data; the projectile keeps the records and draws them.
//
// Random values come from the shared C library generator (FMath::Rand), drawn in a fixed order per heart, so a
// seeded run repeats the same burst.
#pragma once

#include "Core/Math/Math.h"

// One heart of a burst (not reflected: it lives only while its projectile bursts).
struct FCorvaneImpactHeart
{
    // 0 pastel pink, 1 lavender, 2 pearl pink: which instanced mesh draws it.
    int32 ColorIndex = 0;
    int32 InstanceIndex = -1;
    FVector Position = FVector::ZeroVector;
    FVector Velocity = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    // Degrees per second, added to Rotation.
    FRotator Spin = FRotator::ZeroRotator;
    float BaseScale = 0.2f;
    float Age = 0.0f;
    // Length of the visible life after the delay.
    float Lifetime = 1.5f;
    float Delay = 0.0f;
    // Degrees per second about the burst normal through the burst centre.
    float SwirlRate = 0.0f;
};

// Where a burst happens: its centre, its unit normal, two unit axes across the normal, and the factor on the
// start offsets and speeds.
struct FCorvaneBurstFrame
{
    FVector Center = FVector::ZeroVector;
    FVector Normal = FVector::UpVector;
    FVector Axis1 = FVector::ForwardVector;
    FVector Axis2 = FVector::RightVector;
    float Scale = 0.5f;
};

struct FCorvaneBurstSplit
{
    int32 Spray = 0;
    int32 Ring = 0;
    int32 Fountain = 0;
};

// About 60 % spray, 25 % ring, the rest fountain, each share rounded half up (1 -> 1/0/0, 20 -> 12/5/3).
FCorvaneBurstSplit SplitImpactHearts(int32 Count);

// A fan in a wide cone about the normal.
FCorvaneImpactHeart MakeSprayHeart(const FCorvaneBurstFrame& Frame, int32 Index);
// Hearts spaced evenly round the normal that sweep sideways.
FCorvaneImpactHeart MakeRingHeart(const FCorvaneBurstFrame& Frame, int32 Index, int32 RingCount);
// Hearts spaced evenly round the normal, with a little jitter, that rise steeply.
FCorvaneImpactHeart MakeFountainHeart(const FCorvaneBurstFrame& Frame, int32 Index, int32 FountainCount);

// Ages the heart by DeltaSeconds. False while it still waits out its delay (nothing else changes then);
// otherwise it swirls, moves with last frame's velocity, is pulled back against the normal, spins, and
// OutScale is its uniform scale for this frame.
bool AdvanceImpactHeart(FCorvaneImpactHeart& Heart, const FCorvaneBurstFrame& Frame, float DeltaSeconds, float& OutScale);

// The scale curve over the heart's progress (0..1): a quick fade-in, a small damped pop, a smooth shrink to
// nothing over the last 42 %.
float ImpactHeartScale(float BaseScale, float Progress);
