/*
 * Builds two indexes over one slot array: a bounding-volume tree and a bucket grid. Build sorts
 * the slots while it makes the nodes, and only then records slot numbers and bounds and fills the
 * grid, since all of these refer to final positions. Remove empties a slot without moving the
 * others, so both indexes stay valid until the next Build. LiveBodies gathers what is left.
 */
#include "SettledBodyTree.h"

#include <algorithm>

namespace
{
constexpr int32 MaxLeafBodies = 4;

btVector3 Centre(const FCollisionBody& Body)
{
    return (Body.BoundsMin + Body.BoundsMax) * 0.5;
}
} // namespace

void FSettledBodyTree::Build(std::vector<FCollisionBody*> Bodies)
{
    Slots = std::move(Bodies);
    Removed = 0;
    Nodes.clear();
    if (!Slots.empty())
    {
        Nodes.reserve(2 * Slots.size() / MaxLeafBodies + 1);
        Nodes.emplace_back();
        BuildNode(0, 0, static_cast<int32>(Slots.size()), 0);
    }
    SlotBounds.clear();
    for (size_t Slot = 0; Slot < Slots.size(); ++Slot)
    {
        // Slot numbers are handed out only now because the splits in BuildNode reorder Slots.
        Slots[Slot]->SettledSlot = static_cast<int32>(Slot);
        SlotBounds.push_back({Slots[Slot]->BoundsMin, Slots[Slot]->BoundsMax});
    }
    BuildGrid();
}

// Counts each bucket's slots, then lays the buckets out one after another.
void FSettledBodyTree::BuildGrid()
{
    BucketStarts.assign(GridCells::BucketCount + 1, 0);
    OversizeSlots.clear();
    SlotStamps.assign(Slots.size(), 0u);
    // Queries raise Stamp before comparing, so the zeroed slot stamps never count as visited.
    Stamp = 0;
    std::vector<GridCells::FRange> Ranges;
    for (const FBounds& Bounds : SlotBounds) Ranges.push_back(GridCells::Of(Bounds.Min, Bounds.Max));
    for (const GridCells::FRange& Range : Ranges)
        if (!Range.IsOversize()) GridCells::ForEachBucket(Range, [&](size_t Bucket) { ++BucketStarts[Bucket + 1]; });
    // Counts were stored one place up, so the running sum turns them into starts: buckets of 2, 0
    // and 3 slots give 0, 2, 2, 5.
    for (size_t Bucket = 0; Bucket < GridCells::BucketCount; ++Bucket) BucketStarts[Bucket + 1] += BucketStarts[Bucket];
    BucketSlots.assign(static_cast<size_t>(BucketStarts.back()), 0);
    // A write position for each bucket, copied so that BucketStarts itself stays unchanged for
    // queries.
    std::vector<int32> Filled(BucketStarts.begin(), BucketStarts.end() - 1);
    for (size_t Slot = 0; Slot < Ranges.size(); ++Slot)
    {
        if (Ranges[Slot].IsOversize()) OversizeSlots.push_back(static_cast<int32>(Slot));
        else GridCells::ForEachBucket(Ranges[Slot], [&](size_t Bucket) { BucketSlots[static_cast<size_t>(Filled[Bucket]++)] = static_cast<int32>(Slot); });
    }
}

// Splits at the median along the widest spread of the bodies' centres, so the tree stays balanced.
void FSettledBodyTree::BuildNode(int32 NodeIndex, int32 First, int32 Count, int32 Depth)
{
    btVector3 Min = Slots[static_cast<size_t>(First)]->BoundsMin, Max = Slots[static_cast<size_t>(First)]->BoundsMax;
    btVector3 CentreMin = Centre(*Slots[static_cast<size_t>(First)]), CentreMax = CentreMin;
    for (int32 Slot = First + 1; Slot < First + Count; ++Slot)
    {
        const FCollisionBody& Body = *Slots[static_cast<size_t>(Slot)];
        Min.setMin(Body.BoundsMin);
        Max.setMax(Body.BoundsMax);
        CentreMin.setMin(Centre(Body));
        CentreMax.setMax(Centre(Body));
    }
    // Nodes is indexed afresh each time rather than held by reference, because adding children can
    // reallocate it.
    Nodes[static_cast<size_t>(NodeIndex)].Min = Min;
    Nodes[static_cast<size_t>(NodeIndex)].Max = Max;
    if (Count <= MaxLeafBodies)
    {
        Nodes[static_cast<size_t>(NodeIndex)].First = First;
        Nodes[static_cast<size_t>(NodeIndex)].Count = Count;
        return;
    }
    // The axis comes from the spread of centres, but the width passed on comes from the full
    // bounds, which is what body widths are compared with.
    const int32 Axis = (CentreMax - CentreMin).maxAxis();
    const int32 Left = Split(First, Count, Axis, Max[Axis] - Min[Axis], Depth);
    // Both children are added together before either is built, so the second is always at First +
    // 1.
    const int32 Children = static_cast<int32>(Nodes.size());
    Nodes.emplace_back();
    Nodes.emplace_back();
    Nodes[static_cast<size_t>(NodeIndex)].First = Children;
    Nodes[static_cast<size_t>(NodeIndex)].Count = 0;
    BuildNode(Children, First, Left, Depth + 1);
    BuildNode(Children + 1, First + Left, Count - Left, Depth + 1);
}

int32 FSettledBodyTree::Split(int32 First, int32 Count, int32 Axis, double NodeWidth, int32 Depth)
{
    const auto Begin = Slots.begin() + First, End = Begin + Count;
    const auto Wide = Depth >= MaxWideSplitDepth ? Begin : std::partition(Begin, End, [Axis, NodeWidth](const FCollisionBody* Body) {
        return Body->BoundsMax[Axis] - Body->BoundsMin[Axis] > 0.5 * NodeWidth;
    });
    const int32 WideCount = static_cast<int32>(Wide - Begin);
    // A few wide bodies become a leaf of their own: one 90 wide among ten in a node 100 wide
    // returns 1. With none, or more than MaxLeafBodies, the median is used instead.
    if (WideCount > 0 && WideCount <= MaxLeafBodies) return WideCount;
    const int32 Half = Count / 2;
    // Halving by count makes progress even when all centres coincide; only the order around the
    // middle matters, so no full sort is needed.
    std::nth_element(Begin, Begin + Half, End, [Axis](const FCollisionBody* A, const FCollisionBody* B) { return Centre(*A)[Axis] < Centre(*B)[Axis]; });
    return Half;
}

void FSettledBodyTree::Remove(FCollisionBody& Body)
{
    // A body without a slot is ignored, so removing it twice does not count twice in Removed,
    // which LiveBodies subtracts.
    if (Body.SettledSlot == INDEX_NONE) return;
    Slots[static_cast<size_t>(Body.SettledSlot)] = nullptr;
    Body.SettledSlot = INDEX_NONE;
    ++Removed;
}

std::vector<FCollisionBody*> FSettledBodyTree::LiveBodies() const
{
    std::vector<FCollisionBody*> Live;
    Live.reserve(Slots.size() - static_cast<size_t>(Removed));
    for (FCollisionBody* Body : Slots)
        if (Body) Live.push_back(Body);
    return Live;
}
