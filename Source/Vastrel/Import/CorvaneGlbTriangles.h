// The triangles of a GLB primitive, assembled from its index list by its mode in runs that several threads fill at
// once. Internal to Import/.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"
#include "Import/CorvaneGlbAccessor.h"

#include <vector>

namespace CorvaneGlb
{
class FCorvaneGlbWorkers;

// Consecutive triangles of a section and the smallest and largest vertex index they use, so that work split by
// vertex ranges can pass over the runs that lie outside its range.
struct FCorvaneGlbTriangleRun
{
    int32 FirstCorner = 0;
    int32 CornerCount = 0;
    int32 MinVertex = 0;
    int32 MaxVertex = -1;
};

// How many triangles the mode makes of IndexCount indices before any is dropped (4: every 3, 5 strip and 6 fan:
// one per index after the second); -1 for a mode that makes no triangles.
int64 CountGlbTriangleSlots(double Mode, int64 IndexCount);

// Whether the triangles of Slots slots are filled in place, in several runs, into an array the caller sizes first;
// fewer are assembled aside and the array is made at its final size.
bool GlbTrianglesNeedSizing(int64 Slots);

// Fills OutTriangles with the triangles of a triangle mode over Indices (or 0 .. VertexCount - 1 when the view has
// no data), keeping only the valid ones: one is dropped when an index is not a vertex or two of its indices are
// equal. OutTriangles is sized by the caller to 3 x CountGlbTriangleSlots when GlbTrianglesNeedSizing, and empty
// otherwise. bMirrored reverses the winding. Returns the runs in order, none of them empty.
std::vector<FCorvaneGlbTriangleRun> AssembleGlbTriangles(double Mode, const FCorvaneGlbAccessorView& Indices, int64 VertexCount, bool bMirrored,
                                                         FCorvaneGlbWorkers& Workers, TArray<int32>& OutTriangles);
} // namespace CorvaneGlb
