/*
 * Provides indexed access, length and text for a 2D integer point.
 */
#include "Core/Math/IntPoint.h"

#include "Core/String.h"

#include <cmath>

int32& FIntPoint::operator[](int32 Index)
{
    // Without this check, any index but 0 would reach Y.
    checkf(Index == 0 || Index == 1, "FIntPoint component index must be 0 or 1");
    return Index == 0 ? X : Y;
}

double FIntPoint::Size() const
{
    return std::sqrt(static_cast<double>(SizeSquared()));
}

FString FIntPoint::ToString() const
{
    return FString::Printf("X=%d Y=%d", X, Y);
}
