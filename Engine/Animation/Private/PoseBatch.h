// Pose arithmetic on four quaternions or vectors at once, held component-wise: one register of X components, one
// of Y, and so on. A loop over bones or channels keeps four independent chains of the same operations in flight
// instead of one chain per register. Each lane computes what the FQuat / FVector operation of the same meaning
// computes, term by term and in the same order, so the results are the same to the bit.
#pragma once

#include "PoseMath.h"

#include <cstring>

namespace PoseBatch
{
using PoseMath::FLanes;

#define VASTREL_POSE_BATCH [[gnu::always_inline]] inline

struct FQuatLanes
{
    FLanes X, Y, Z, W;
};

struct FVectorLanes
{
    FLanes X, Y, Z;
};

// Four lanes kept in an array. The vector type's own alignment differs between the plain and the AVX2 build of a
// loop, so stored lanes carry theirs explicitly and move in and out through Load and Store.
struct alignas(32) FStoredLanes
{
    double Lane[4];
};

VASTREL_POSE_BATCH FLanes Load(const FStoredLanes& Stored)
{
    FLanes Lanes;
    std::memcpy(&Lanes, Stored.Lane, sizeof(Lanes));
    return Lanes;
}

VASTREL_POSE_BATCH FLanes Splat(double Value) { return FLanes{Value, Value, Value, Value}; }

// A lane-wise comparison: all bits set in the lanes where it holds.
typedef long long FLaneMask __attribute__((vector_size(32)));

VASTREL_POSE_BATCH bool AnyLane(FLaneMask Mask)
{
    const FLaneMask Halves = Mask | __builtin_shufflevector(Mask, Mask, 2, 3, 0, 1);
    return (Halves[0] | Halves[1]) != 0;
}

// Rows A to D become columns: A holds the first lane of each, and so on. Its own inverse.
VASTREL_POSE_BATCH void Transpose(FLanes& A, FLanes& B, FLanes& C, FLanes& D)
{
    const FLanes AB02 = __builtin_shufflevector(A, B, 0, 4, 2, 6), AB13 = __builtin_shufflevector(A, B, 1, 5, 3, 7);
    const FLanes CD02 = __builtin_shufflevector(C, D, 0, 4, 2, 6), CD13 = __builtin_shufflevector(C, D, 1, 5, 3, 7);
    A = __builtin_shufflevector(AB02, CD02, 0, 1, 4, 5);
    B = __builtin_shufflevector(AB13, CD13, 0, 1, 4, 5);
    C = __builtin_shufflevector(AB02, CD02, 2, 3, 6, 7);
    D = __builtin_shufflevector(AB13, CD13, 2, 3, 6, 7);
}

// Four quaternions (X, Y, Z, W lanes each) component-wise, and back.
VASTREL_POSE_BATCH FQuatLanes Gather(FLanes Q0, FLanes Q1, FLanes Q2, FLanes Q3)
{
    Transpose(Q0, Q1, Q2, Q3);
    return FQuatLanes{Q0, Q1, Q2, Q3};
}
VASTREL_POSE_BATCH void Scatter(FQuatLanes Q, FLanes (&Out)[4])
{
    Transpose(Q.X, Q.Y, Q.Z, Q.W);
    Out[0] = Q.X, Out[1] = Q.Y, Out[2] = Q.Z, Out[3] = Q.W;
}
// Lane 3 of each result is 0.
VASTREL_POSE_BATCH void Scatter(const FVectorLanes& V, FLanes (&Out)[4])
{
    Out[0] = V.X, Out[1] = V.Y, Out[2] = V.Z, Out[3] = FLanes{};
    Transpose(Out[0], Out[1], Out[2], Out[3]);
}

// FMath::InvSqrt of each lane. With math errno off (this module's build) the four square roots and the divisions
// each take one instruction.
VASTREL_POSE_BATCH FLanes InvSqrt(FLanes L)
{
    const FLanes Roots = {std::sqrt(L[0]), std::sqrt(L[1]), std::sqrt(L[2]), std::sqrt(L[3])};
    return 1.0 / Roots;
}

// FQuat's operator|.
VASTREL_POSE_BATCH FLanes Dot(const FQuatLanes& A, const FQuatLanes& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W; }

VASTREL_POSE_BATCH FQuatLanes Scale(const FQuatLanes& Q, FLanes By) { return FQuatLanes{Q.X * By, Q.Y * By, Q.Z * By, Q.W * By}; }

// PoseMath::MixShortestPath.
VASTREL_POSE_BATCH FQuatLanes MixShortestPath(const FQuatLanes& A, const FQuatLanes& B, FLanes Dot, double Alpha)
{
    const FLanes Keep = Splat(1.0 - Alpha);
    const FLanes Take = Dot < 0.0 ? Splat(-Alpha) : Splat(Alpha);
    return FQuatLanes{A.X * Keep + B.X * Take, A.Y * Keep + B.Y * Take, A.Z * Keep + B.Z * Take, A.W * Keep + B.W * Take};
}

// PoseMath::Lerp.
VASTREL_POSE_BATCH FVectorLanes Lerp(const FVectorLanes& A, const FVectorLanes& B, double Alpha)
{
    const FLanes By = Splat(Alpha);
    return FVectorLanes{A.X + (B.X - A.X) * By, A.Y + (B.Y - A.Y) * By, A.Z + (B.Z - A.Z) * By};
}

#undef VASTREL_POSE_BATCH
} // namespace PoseBatch
