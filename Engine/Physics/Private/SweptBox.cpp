#include "SweptBox.h"

#include <cmath>

namespace
{
// A segment this short along an axis is a point on it.
constexpr double ParallelDelta = 1e-12;
} // namespace

FSweptBox::FSweptBox(const btVector3& InStart, const btVector3& End, const btVector3& InHalfExtent)
    : Start(InStart), Delta(End - InStart), HalfExtent(InHalfExtent)
{
    for (int Axis = 0; Axis < 3; ++Axis) InverseDelta[Axis] = std::fabs(Delta[Axis]) < ParallelDelta ? 0.0 : 1.0 / Delta[Axis];
}

btVector3 FSweptBox::GetMin() const
{
    btVector3 Min = Start;
    Min.setMin(Start + Delta);
    return Min - HalfExtent;
}

btVector3 FSweptBox::GetMax() const
{
    btVector3 Max = Start;
    Max.setMax(Start + Delta);
    return Max + HalfExtent;
}
