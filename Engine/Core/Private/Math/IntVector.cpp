/*
 * Gives a 3D integer vector checked access by index, writable through the reference, and text
 * output.
 */
#include "Core/Math/IntVector.h"

#include "Core/String.h"

int32& FIntVector::operator[](int32 Index)
{
    checkf(Index >= 0 && Index < 3, "FIntVector component index must be 0, 1 or 2");
    return Index == 0 ? X : (Index == 1 ? Y : Z);
}

FString FIntVector::ToString() const
{
    return FString::Printf("X=%d Y=%d Z=%d", X, Y, Z);
}
