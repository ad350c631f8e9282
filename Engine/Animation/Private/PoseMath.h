// Pose arithmetic on four-lane double vectors, for the loops that run once per bone of every character each
// frame. Every function computes what the FQuat / FTransform operation of the same meaning computes, term by term
// and in the same order, so the results are the same to the bit; the lanes only let the compiler use wide
// registers. Lane 3 of a vector is 0 (or the rounding noise of 0) and is never stored.
#pragma once

#include "Core/Math/Transform.h"

#include <cmath>

// The pose loops are built for AVX2 and for plain x86-64; the loader picks the one the machine runs.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define VASTREL_POSE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define VASTREL_POSE_LOOP
#endif

// Every function here is inlined, so a four-lane value never crosses a call and the ABI note does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace PoseMath
{
// X, Y, Z, W of a quaternion, or X, Y, Z and 0 of a vector.
typedef double FLanes __attribute__((vector_size(32)));

#define VASTREL_POSE_MATH [[gnu::always_inline]] inline

VASTREL_POSE_MATH FLanes Load(const FQuat& Q) { return FLanes{Q.X, Q.Y, Q.Z, Q.W}; }
VASTREL_POSE_MATH FLanes Load(const FVector& V) { return FLanes{V.X, V.Y, V.Z, 0.0}; }
VASTREL_POSE_MATH FQuat ToQuat(FLanes L) { return FQuat(L[0], L[1], L[2], L[3]); }
VASTREL_POSE_MATH FVector ToVector(FLanes L) { return FVector(L[0], L[1], L[2]); }

template <int A, int B, int C, int D> VASTREL_POSE_MATH FLanes Swizzle(FLanes L) { return __builtin_shufflevector(L, L, A, B, C, D); }

// FQuat's operator|.
VASTREL_POSE_MATH double Dot(FLanes A, FLanes B)
{
    const FLanes Product = A * B;
    return Product[0] + Product[1] + Product[2] + Product[3];
}

// FQuat's A * B: each lane sums the W, X, Y and Z terms of A in that order.
VASTREL_POSE_MATH FLanes Multiply(FLanes A, FLanes B)
{
    const FLanes W = Swizzle<3, 3, 3, 3>(A) * B;
    const FLanes X = Swizzle<0, 0, 0, 0>(A) * Swizzle<3, 2, 1, 0>(B) * FLanes{1.0, -1.0, 1.0, -1.0};
    const FLanes Y = Swizzle<1, 1, 1, 1>(A) * Swizzle<2, 3, 0, 1>(B) * FLanes{1.0, 1.0, -1.0, -1.0};
    const FLanes Z = Swizzle<2, 2, 2, 2>(A) * Swizzle<1, 0, 3, 2>(B) * FLanes{-1.0, 1.0, 1.0, -1.0};
    return W + X + Y + Z;
}

// FVector's operator^ on lanes 0 to 2.
VASTREL_POSE_MATH FLanes Cross(FLanes A, FLanes B)
{
    return Swizzle<1, 2, 0, 3>(A) * Swizzle<2, 0, 1, 3>(B) - Swizzle<2, 0, 1, 3>(A) * Swizzle<1, 2, 0, 3>(B);
}

// FQuat::RotateVector; V's lane 3 must be 0.
VASTREL_POSE_MATH FLanes Rotate(FLanes Q, FLanes V)
{
    const FLanes T = Cross(Q, V) * 2.0;
    return V + T * Swizzle<3, 3, 3, 3>(Q) + Cross(Q, T);
}

// A + (B - A) * Alpha.
VASTREL_POSE_MATH FVector Lerp(const FVector& A, const FVector& B, double Alpha)
{
    const FLanes From = Load(A);
    return ToVector(From + (Load(B) - From) * Alpha);
}

// A transform's translation and scale, the six doubles that follow its rotation: translation X, Y, Z and scale X
// in Head, scale Y and Z in Tail. Read and written field by field; the compiler merges the neighbours into two
// wide moves.
typedef double FLanePair __attribute__((vector_size(16)));
struct FTranslationScale
{
    FLanes Head;
    FLanePair Tail;
};

VASTREL_POSE_MATH FTranslationScale LoadTranslationScale(const FTransform& T)
{
    const FVector& Translation = T.GetTranslation();
    const FVector& Scale = T.GetScale3D();
    return {FLanes{Translation.X, Translation.Y, Translation.Z, Scale.X}, FLanePair{Scale.Y, Scale.Z}};
}

VASTREL_POSE_MATH void StoreTranslationScale(FTransform& T, const FTranslationScale& Parts)
{
    T.SetTranslation(FVector(Parts.Head[0], Parts.Head[1], Parts.Head[2]));
    T.SetScale3D(FVector(Parts.Head[3], Parts.Tail[0], Parts.Tail[1]));
}

// Lerp of the translation and of the scale.
VASTREL_POSE_MATH FTranslationScale Lerp(const FTranslationScale& A, const FTranslationScale& B, double Alpha)
{
    return {A.Head + (B.Head - A.Head) * Alpha, A.Tail + (B.Tail - A.Tail) * Alpha};
}

// FTransform's Child * Parent.
VASTREL_POSE_MATH FTransform Compose(const FTransform& Child, const FTransform& Parent)
{
    const FLanes ParentRotation = Load(Parent.GetRotation());
    const FTranslationScale ChildParts = LoadTranslationScale(Child), ParentParts = LoadTranslationScale(Parent);
    // The parent's scale with lane 3 zero, as Rotate wants it.
    const FLanes ParentScale = __builtin_shufflevector(ParentParts.Head, FLanes{ParentParts.Tail[0], ParentParts.Tail[1]}, 3, 4, 5, 6);
    const FLanes Translation = Rotate(ParentRotation, ParentScale * ChildParts.Head) + ParentParts.Head;
    // Lane 3 of the heads' product is the scale's X.
    const FLanes HeadProduct = ChildParts.Head * ParentParts.Head;
    FTransform Result;
    Result.SetRotation(ToQuat(Multiply(ParentRotation, Load(Child.GetRotation()))));
    StoreTranslationScale(Result, {__builtin_shufflevector(Translation, HeadProduct, 0, 1, 2, 7), ChildParts.Tail * ParentParts.Tail});
    return Result;
}

// A weighted 1 - Alpha plus B weighted Alpha, B's sign flipped when that takes the short way round; not normalised.
VASTREL_POSE_MATH FLanes MixShortestPath(FLanes A, FLanes B, double Dot, double Alpha)
{
    return A * (1.0 - Alpha) + B * (Dot < 0.0 ? -Alpha : Alpha);
}

#undef VASTREL_POSE_MATH
} // namespace PoseMath
