// GridCells: square cells over the ground plane (X, Y), hashed into a fixed number of buckets, for the candidate
// searches of the moving grid and the settled tree. A hash collision only adds candidates that the box test drops.
#pragma once

#include "Core/Math/Math.h"

#include <LinearMath/btVector3.h>

namespace GridCells
{
// Cells 2 m wide: a character's capsule and its move of a frame cover one to four.
constexpr double CellSize = 200.0;
constexpr size_t BucketCount = 4096;
// A body covering more cells is tried by every query instead; a query covering more cells looks elsewhere.
constexpr int64 MaxCellsPerBody = 16;
constexpr int64 MaxCellsPerQuery = 64;

struct FRange
{
    int32 MinX = 0, MinY = 0, MaxX = -1, MaxY = -1;
    int64 Count() const { return static_cast<int64>(MaxX - MinX + 1) * (MaxY - MinY + 1); }
    bool IsOversize() const { return Count() > MaxCellsPerBody; }
    bool operator==(const FRange&) const = default;
};

// The cells a box covers; a box with a broken (NaN) corner covers all of them.
FRange Of(const btVector3& Min, const btVector3& Max);
size_t BucketOf(int32 X, int32 Y);

template <typename F> void ForEachBucket(const FRange& Range, F&& Visit)
{
    for (int32 Y = Range.MinY; Y <= Range.MaxY; ++Y)
        for (int32 X = Range.MinX; X <= Range.MaxX; ++X) Visit(BucketOf(X, Y));
}
} // namespace GridCells
