/*
 * Gives writable access to a 4D vector's components by index.
 */
#include "Core/Math/Vector4.h"

double& FVector4::operator[](int32 Index)
{
    checkf(Index >= 0 && Index < 4, "FVector4 component index must be 0..3");
    double* Components[] = {&X, &Y, &Z, &W};
    return *Components[Index];
}
