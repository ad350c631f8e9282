// FSweptBox: a box of HalfExtent swept along a segment, tested against boxes by slabs over the segment's length.
// Candidate searches use it to keep only the bodies whose box the query passes through.
#pragma once

#include <LinearMath/btVector3.h>

#include <algorithm>

struct FSweptBox
{
    btVector3 Start, Delta, InverseDelta, HalfExtent;

    FSweptBox(const btVector3& InStart, const btVector3& End, const btVector3& InHalfExtent);

    // The box the sweep passes through, in world space.
    btVector3 GetMin() const;
    btVector3 GetMax() const;

    bool Touches(const btVector3& Min, const btVector3& Max) const
    {
        double Enter = 0.0, Leave = 1.0;
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            const double Low = Min[Axis] - HalfExtent[Axis], High = Max[Axis] + HalfExtent[Axis];
            if (InverseDelta[Axis] == 0.0)
            {
                if (Start[Axis] < Low || Start[Axis] > High) return false;
                continue;
            }
            const double Near = (Low - Start[Axis]) * InverseDelta[Axis], Far = (High - Start[Axis]) * InverseDelta[Axis];
            Enter = std::max(Enter, std::min(Near, Far));
            Leave = std::min(Leave, std::max(Near, Far));
            if (Enter > Leave) return false;
        }
        return true;
    }
};
