/*
 * Turns world positions into cell coordinates and cell coordinates into bucket numbers.
 */
#include "GridCells.h"

#include <algorithm>
#include <cmath>

namespace
{
// Cell coordinates stay this small, so far-off bounds cannot overflow a range's count.
constexpr double MaxCell = 1 << 28;

int32 Coordinate(double Position)
{
    // Floor rather than truncation keeps cells equally wide across zero: -50 falls in cell -1, 50
    // in cell 0.
    return static_cast<int32>(std::clamp(std::floor(Position * (1.0 / GridCells::CellSize)), -MaxCell, MaxCell));
}
} // namespace

namespace GridCells
{
FRange Of(const btVector3& Min, const btVector3& Max)
{
    // Checked first, because NaN passes through clamp and has no valid integer conversion.
    if (std::isnan(Min.x()) || std::isnan(Min.y()) || std::isnan(Max.x()) || std::isnan(Max.y()))
        return {static_cast<int32>(-MaxCell), static_cast<int32>(-MaxCell), static_cast<int32>(MaxCell), static_cast<int32>(MaxCell)};
    return {Coordinate(Min.x()), Coordinate(Min.y()), Coordinate(Max.x()), Coordinate(Max.y())};
}

size_t BucketOf(int32 X, int32 Y)
{
    const uint32 Hash = static_cast<uint32>(X) * 73856093u ^ static_cast<uint32>(Y) * 19349663u;
    // The mask equals a modulo only while BucketCount is a power of two.
    return Hash & (BucketCount - 1);
}
} // namespace GridCells
