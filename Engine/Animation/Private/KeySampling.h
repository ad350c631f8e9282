// Where a time falls among a channel's keys, and how two keys mix. One set of rules for the single-channel
// lookup (TAnimChannel::Evaluate) and for the compiled clip the pose loop samples, so both give the same value
// to the bit.
#pragma once

#include "Animation/AnimSequence.h"
#include "PoseBatch.h"

#include <algorithm>
#include <cmath>

namespace KeySampling
{
#define VASTREL_KEY_SAMPLING [[gnu::always_inline]] inline

// The keys a sample reads: Before alone (held), or Before and Before + 1 mixed by Alpha.
struct FKeySpan
{
    int32 Before = 0;
    double Alpha = 0.0;
    bool bHold = true;
};

// The key Time has passed, as a search of the whole channel finds it; for two keys or more with
// Keys[0] < Time < Keys[Count - 1]. Tries the key after Hint first, where forward playback usually lands.
inline int32 FindKeyBefore(const float* Keys, int32 Count, float Time, int32 Hint)
{
    const int32 Next = Hint + 1;
    if (Next >= 0 && Next < Count - 1 && Keys[Next] <= Time && Time < Keys[Next + 1]) return Next;
    return static_cast<int32>(std::upper_bound(Keys, Keys + Count, Time) - Keys) - 1;
}

// The span of Count (at least one) ascending Keys around Time. Times up to the first key (and NaN) hold the
// first key, times from the last key on hold the last. The search starts at KeyHint, which is left at the key
// Time passed; any hint gives the same span, a good one (the last sample's) saves the search.
VASTREL_KEY_SAMPLING FKeySpan Locate(const float* Keys, int32 Count, float Time, EAnimInterpolation Interpolation, int32& KeyHint)
{
    int32 Before = KeyHint;
    // Strictly inside the hinted span, the search would find the same key; anything else (the ends, a NaN time,
    // a stale hint) takes the full rules.
    if (!(Before >= 0 && Before < Count - 1 && Keys[Before] < Time && Time < Keys[Before + 1])) [[unlikely]]
    {
        if (Count == 1 || !(Time > Keys[0])) return FKeySpan{0};
        if (Time >= Keys[Count - 1]) return FKeySpan{Count - 1};
        Before = KeyHint = FindKeyBefore(Keys, Count, Time, KeyHint);
    }
    if (Interpolation == EAnimInterpolation::Step) return FKeySpan{Before};
    const float Span = Keys[Before + 1] - Keys[Before];
    return FKeySpan{Before, Span > 0.0f ? (Time - Keys[Before]) / Span : 0.0, false};
}

VASTREL_KEY_SAMPLING FVector Interpolate(const FVector& A, const FVector& B, double Alpha) { return PoseMath::Lerp(A, B, Alpha); }

// Neighbouring keys of a dense clip are a few degrees apart, where the normalised blend is as good as the
// spherical one (under 0.01 degree off) at a fraction of the cost; wider gaps (a dot under this, about 5 degrees)
// take the spherical path.
inline constexpr double NarrowGapDot = 0.999;

VASTREL_KEY_SAMPLING bool IsWideGap(double Dot) { return FMath::Abs(Dot) < NarrowGapDot; }

VASTREL_KEY_SAMPLING FQuat Interpolate(const FQuat& A, const FQuat& B, double Alpha)
{
    const PoseMath::FLanes From = PoseMath::Load(A), To = PoseMath::Load(B);
    const double Dot = PoseMath::Dot(From, To);
    if (IsWideGap(Dot)) [[unlikely]] return FQuat::Slerp(A, B, Alpha);
    const PoseMath::FLanes Mixed = PoseMath::MixShortestPath(From, To, Dot, Alpha);
    // Never near zero: the keys are within a few degrees of each other.
    return PoseMath::ToQuat(Mixed * (1.0 / std::sqrt(PoseMath::Dot(Mixed, Mixed))));
}

// Interpolate for four channels held component-wise; Out gets the four results (X, Y, Z, W each).
VASTREL_KEY_SAMPLING void InterpolateFour(const PoseBatch::FQuatLanes& A, const PoseBatch::FQuatLanes& B, double Alpha, PoseMath::FLanes (&Out)[4])
{
    const PoseMath::FLanes Dot = PoseBatch::Dot(A, B);
    const PoseBatch::FQuatLanes Mixed = PoseBatch::MixShortestPath(A, B, Dot, Alpha);
    PoseBatch::Scatter(PoseBatch::Scale(Mixed, PoseBatch::InvSqrt(PoseBatch::Dot(Mixed, Mixed))), Out);
    // IsWideGap lane by lane: NaN compares false both ways, as it does against the absolute value.
    const PoseBatch::FLaneMask Wide = (Dot < PoseBatch::Splat(NarrowGapDot)) & (Dot > PoseBatch::Splat(-NarrowGapDot));
    if (!PoseBatch::AnyLane(Wide)) [[likely]] return;
    for (int32 Lane = 0; Lane < 4; ++Lane)
    {
        if (!Wide[Lane]) continue;
        const FQuat From(A.X[Lane], A.Y[Lane], A.Z[Lane], A.W[Lane]), To(B.X[Lane], B.Y[Lane], B.Z[Lane], B.W[Lane]);
        Out[Lane] = PoseMath::Load(FQuat::Slerp(From, To, Alpha));
    }
}

// Interpolate for four channels held component-wise; Out gets the four results (X, Y, Z and 0 each).
VASTREL_KEY_SAMPLING void InterpolateFour(const PoseBatch::FVectorLanes& A, const PoseBatch::FVectorLanes& B, double Alpha, PoseMath::FLanes (&Out)[4])
{
    PoseBatch::Scatter(PoseBatch::Lerp(A, B, Alpha), Out);
}

#undef VASTREL_KEY_SAMPLING
} // namespace KeySampling
