// FSettledBodyTree: a bounding-volume tree over bodies that have stopped moving, built in one piece into flat
// arrays. Queries walk a few compact cache lines instead of an incremental tree, whose nodes lie wherever they
// were allocated; bodies that move stay in the moving grid. Short queries (most: floor probes and steps) look in
// a grid of the same slots (GridCells) built with the tree, long ones walk the tree. A body taken out leaves an
// empty slot until the next build.
#pragma once

#include "CollisionBody.h"
#include "GridCells.h"
#include "SweptBox.h"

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

    // Calls Visit(Body) once for every body whose box the swept box (covering Cells) touches.
    template <typename F> void ForEachTouched(const FSweptBox& Segment, const GridCells::FRange& Cells, F&& Visit) const
    {
        if (Slots.empty()) return;
        if (Cells.Count() <= GridCells::MaxCellsPerQuery) VisitCells(Segment, Cells, Visit);
        else WalkTree(Segment, Visit);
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

    struct FBounds
    {
        btVector3 Min, Max;
    };

    template <typename F> void VisitSlot(int32 Slot, const FSweptBox& Segment, F& Visit) const
    {
        const FBounds& Bounds = SlotBounds[static_cast<size_t>(Slot)];
        if (FCollisionBody* Body = Slots[static_cast<size_t>(Slot)]; Body && Segment.Touches(Bounds.Min, Bounds.Max)) Visit(*Body);
    }

    template <typename F> void VisitCells(const FSweptBox& Segment, const GridCells::FRange& Cells, F& Visit) const
    {
        if (++Stamp == 0)
        {
            std::fill(SlotStamps.begin(), SlotStamps.end(), 0u);
            Stamp = 1;
        }
        GridCells::ForEachBucket(Cells, [&](size_t Bucket) {
            for (int32 Each = BucketStarts[Bucket]; Each < BucketStarts[Bucket + 1]; ++Each)
            {
                const int32 Slot = BucketSlots[static_cast<size_t>(Each)];
                if (SlotStamps[static_cast<size_t>(Slot)] == Stamp) continue;
                SlotStamps[static_cast<size_t>(Slot)] = Stamp;
                VisitSlot(Slot, Segment, Visit);
            }
        });
        for (const int32 Slot : OversizeSlots) VisitSlot(Slot, Segment, Visit);
    }

    template <typename F> void WalkTree(const FSweptBox& Segment, F& Visit) const
    {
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
            for (int32 Slot = Node.First; Slot < Node.First + Node.Count; ++Slot) VisitSlot(Slot, Segment, Visit);
        }
    }

    void BuildNode(int32 NodeIndex, int32 First, int32 Count, int32 Depth);
    void BuildGrid();
    // Where to split the slots from First: the bodies wider than half the node apart from the rest, so one large
    // body (a terrain) does not widen a whole branch of small ones; else (and deep down, so the walk's stack stays
    // bounded) the median along Axis.
    int32 Split(int32 First, int32 Count, int32 Axis, double NodeWidth, int32 Depth);

    std::vector<FNode> Nodes;
    std::vector<FCollisionBody*> Slots;
    // Each slot's bounds, beside the others so that queries need not reach into the bodies.
    std::vector<FBounds> SlotBounds;
    // The grid: bucket B lists the slots BucketSlots[BucketStarts[B] .. BucketStarts[B + 1]); slots covering too many
    // cells are listed apart. The stamps keep a query from visiting a slot listed in several of its cells twice.
    std::vector<int32> BucketStarts;
    std::vector<int32> BucketSlots;
    std::vector<int32> OversizeSlots;
    mutable std::vector<uint32> SlotStamps;
    mutable uint32 Stamp = 0;
    int32 Removed = 0;
};
