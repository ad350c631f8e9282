// Decoding one glTF primitive of the fallback GLB parser into a mesh section. Internal to Import/. A decode reads
// only shared, unchanging input, so primitives may be decoded on several threads at once.
#pragma once

#include "Assets/GltfTransform.h"
#include "Core/CoreTypes.h"
#include "Core/String.h"
#include "Import/CorvaneGlbDocument.h"
#include "Import/CorvaneGlbMeshData.h"
#include "Import/CorvaneGlbMeshParser.h"

#include <vector>

namespace CorvaneGlb
{
class FCorvaneGlbPageReturn;

// What every primitive of one parse reads from.
struct FCorvaneGlbDecodeSource
{
    const FCorvaneGlbDocument& Document;
    const uint8* Bin;
    int64 BinLength;
    // Counts what is still to be read of Bin, so that the mapped file's pages go back once read; every primitive
    // the parse decodes is held in it first (HoldGlbPrimitivePages).
    FCorvaneGlbPageReturn& Pages;
    const FCorvaneGlbParseLimits& Limits;
};

// Smallest and largest coordinates; a NaN coordinate is passed over, as std::fmin and std::fmax do.
struct FCorvaneGlbBounds
{
    FVector Min, Max;
    bool bHasAny = false;

    void Add(const FVector& V)
    {
        if (!bHasAny) { Min = Max = V; bHasAny = true; return; }
        Min = FVector(MinOf(Min.X, V.X), MinOf(Min.Y, V.Y), MinOf(Min.Z, V.Z));
        Max = FVector(MaxOf(Max.X, V.X), MaxOf(Max.Y, V.Y), MaxOf(Max.Z, V.Z));
    }
    // The same as adding every point that Other saw, in order after this one's.
    void Add(const FCorvaneGlbBounds& Other)
    {
        if (!Other.bHasAny) return;
        Add(Other.Min);
        Add(Other.Max);
    }
    static double MinOf(double A, double B) { return B < A || A != A ? B : A; }
    static double MaxOf(double A, double B) { return B > A || A != A ? B : A; }
};

struct FCorvaneGlbDecodedPrimitive
{
    FCorvaneGlbMeshSection Section;
    FCorvaneGlbBounds Bounds;
    // False when the primitive yields no triangle: nothing to emit, and the parse goes on.
    bool bEmitted = false;
    // Why the decode failed; may be empty.
    FString Error;
};

// What one thread of a parse keeps from one primitive to the next, so that working memory is not taken fresh for
// every primitive.
struct FCorvaneGlbThreadScratch
{
    std::vector<FVector> BitangentSums;
};

// Decodes one primitive placed by World. PriorVertices and PriorTriangles are what the parse emitted before it,
// for the caps. False ends the parse, with Out.Error. A large primitive is split over up to MaxWorkers threads,
// the calling one among them (with Scratch, its own), with the same result as on one.
bool DecodeGlbPrimitive(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive, const FGltfTransform& World, int64 PriorVertices, int64 PriorTriangles,
                        int32 MaxWorkers, FCorvaneGlbThreadScratch& Scratch, FCorvaneGlbDecodedPrimitive& Out);

// Counts the bytes a later DecodeGlbPrimitive of the primitive reads as still to be read.
void HoldGlbPrimitivePages(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive);

// At most how many vertices and triangles the primitive can emit (0 and 0 for one that is skipped); false when its
// accessors do not resolve, so that only decoding it can tell what happens.
bool EstimateGlbPrimitive(const FCorvaneGlbDecodeSource& Source, const FCorvaneGlbPrimitiveEntry& Primitive, int64& OutVertices, int64& OutTriangles);
} // namespace CorvaneGlb
