// FSettledBodyTree: a bounding-volume tree over bodies that have stopped moving, built in one piece into flat
// arrays. Queries walk a few compact cache lines instead of Bullet's incremental tree, whose nodes lie wherever
// they were allocated; bodies that move stay in Bullet's tree. A body taken out leaves an empty slot until the
// next build.
#pragma once

#include "CollisionBody.h"

#include <algorithm>
#include <vector>

class FSettledBodyTree
{
public:
    // Builds the tree over Bodies, each at its Bounds; every body learns its slot.
    void Build(std::vector<FCollisionBody*> Bodies);
    void Remove(FCollisionBody& Body);
    int32 NumSlots() const { return static_cast<int32>(Slots.size()); }
    int32 NumRemoved() const { return Removed; }
    // The bodies still in the tree.
    std::vector<FCollisionBody*> LiveBodies() const;

    // Calls Visit(Body) for every body whose box, grown by HalfExtent, the segment from Start to End touches.
    template <typename F> void ForEachTouched(const btVector3& Start, const btVector3& End, const btVector3& HalfExtent, F&& Visit) const
    {
        if (Nodes.empty()) return;
        const FSegment Segment(Start, End, HalfExtent);
        int32 Stack[MaxDepth + 2];
        int32 Depth = 0;
        Stack[Depth++] = 0;
        while (Depth > 0)
        {
            const FNode& Node = Nodes[static_cast<size_t>(Stack[--Depth])];
            if (!Segment.Touches(Node.Min, Node.Max)) continue;
            if (Node.Count == 0)
            {
                Stack[Depth++] = Node.First;
                Stack[Depth++] = Node.First + 1;
                continue;
            }
            for (int32 Slot = Node.First; Slot < Node.First + Node.Count; ++Slot)
                if (FCollisionBody* Body = Slots[static_cast<size_t>(Slot)]; Body && Segment.Touches(Body->BoundsMin, Body->BoundsMax)) Visit(*Body);
        }
    }

private:
    // Splits that set wide bodies apart stop at this depth; median splits below it add at most 30 levels.
    static constexpr int32 MaxWideSplitDepth = 24;
    static constexpr int32 MaxDepth = MaxWideSplitDepth + 32;

    // Inner nodes (Count 0) have their two children at First and First + 1; leaves hold Count slots from First.
    struct FNode
    {
        btVector3 Min, Max;
        int32 First = 0;
        int32 Count = 0;
    };

    // A segment swept by a box of HalfExtent, tested against boxes by slabs over the segment's length.
    struct FSegment
    {
        btVector3 Start, Delta, InverseDelta, HalfExtent;
        FSegment(const btVector3& InStart, const btVector3& End, const btVector3& InHalfExtent);

        bool Touches(const btVector3& Min, const btVector3& Max) const
        {
            double Enter = 0.0, Leave = 1.0;
            for (int32 Axis = 0; Axis < 3; ++Axis)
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

    void BuildNode(int32 NodeIndex, int32 First, int32 Count, int32 Depth);
    // Where to split the slots from First: the bodies wider than half the node apart from the rest, so one large
    // body (a terrain) does not widen a whole branch of small ones; else (and deep down, so the walk's stack stays
    // bounded) the median along Axis.
    int32 Split(int32 First, int32 Count, int32 Axis, double NodeWidth, int32 Depth);

    std::vector<FNode> Nodes;
    std::vector<FCollisionBody*> Slots;
    int32 Removed = 0;
};
