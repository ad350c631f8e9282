/*
 * Keeps bodies findable by the grid cells under their bounds. Bodies and Entries run in parallel,
 * and a body's MovingIndex is its place in both as well as the number stored in the bucket lists.
 * Whatever changes that place or the covered cells must therefore update the lists too. The grid
 * holds plain pointers, so a body has to be removed before it is destroyed.
 */
#include "MovingBodyGrid.h"

#include <algorithm>

namespace
{
void Replace(std::vector<int32>& List, int32 From, int32 To)
{
    std::replace(List.begin(), List.end(), From, To);
}

// Takes out one occurrence per call and does not keep the list's order. Two cells of one body can
// share a bucket, which then lists the body twice; Unlist visits that bucket twice as well, so
// both go.
void Erase(std::vector<int32>& List, int32 Index)
{
    const auto Found = std::find(List.begin(), List.end(), Index);
    if (Found == List.end()) return;
    *Found = List.back();
    List.pop_back();
}
} // namespace

FMovingBodyGrid::FMovingBodyGrid() : Buckets(GridCells::BucketCount) {}

void FMovingBodyGrid::List(int32 Index, const GridCells::FRange& Cells)
{
    if (Cells.IsOversize()) Oversize.push_back(Index);
    else GridCells::ForEachBucket(Cells, [&](size_t Bucket) { Buckets[Bucket].push_back(Index); });
}

void FMovingBodyGrid::Unlist(int32 Index, const GridCells::FRange& Cells)
{
    if (Cells.IsOversize()) Erase(Oversize, Index);
    else GridCells::ForEachBucket(Cells, [&](size_t Bucket) { Erase(Buckets[Bucket], Index); });
}

void FMovingBodyGrid::Relist(int32 From, int32 To, const GridCells::FRange& Cells)
{
    if (Cells.IsOversize()) Replace(Oversize, From, To);
    else GridCells::ForEachBucket(Cells, [&](size_t Bucket) { Replace(Buckets[Bucket], From, To); });
}

void FMovingBodyGrid::Add(FCollisionBody& Body)
{
    const int32 Index = static_cast<int32>(Bodies.size());
    Body.MovingIndex = Index;
    Bodies.push_back(&Body);
    FEntry& Entry = Entries.emplace_back();
    Entry.Min = Body.BoundsMin;
    Entry.Max = Body.BoundsMax;
    Entry.Cells = GridCells::Of(Body.BoundsMin, Body.BoundsMax);
    List(Index, Entry.Cells);
}

void FMovingBodyGrid::Remove(FCollisionBody& Body)
{
    const int32 Index = Body.MovingIndex;
    const int32 Last = static_cast<int32>(Bodies.size()) - 1;
    // The freed number must leave the lists before the last body is renamed to it, or the two
    // could not be told apart.
    Unlist(Index, Entries[static_cast<size_t>(Index)].Cells);
    if (Index != Last)
    {
        // The last body takes the freed place.
        Relist(Last, Index, Entries[static_cast<size_t>(Last)].Cells);
        Entries[static_cast<size_t>(Index)] = Entries[static_cast<size_t>(Last)];
        Bodies[static_cast<size_t>(Index)] = Bodies[static_cast<size_t>(Last)];
        Bodies[static_cast<size_t>(Index)]->MovingIndex = Index;
    }
    Entries.pop_back();
    Bodies.pop_back();
    Body.MovingIndex = INDEX_NONE;
}

void FMovingBodyGrid::Move(FCollisionBody& Body)
{
    FEntry& Entry = Entries[static_cast<size_t>(Body.MovingIndex)];
    Entry.Min = Body.BoundsMin;
    Entry.Max = Body.BoundsMax;
    const GridCells::FRange Cells = GridCells::Of(Body.BoundsMin, Body.BoundsMax);
    // A move within the same cells touches no list; the bounds copied above are already current.
    if (Cells == Entry.Cells) return;
    Unlist(Body.MovingIndex, Entry.Cells);
    Entry.Cells = Cells;
    List(Body.MovingIndex, Cells);
}

void FMovingBodyGrid::NextStamp()
{
    // Zero is the stamp of an entry no query has visited, so a running query must never use it.
    if (++Stamp != 0) return;
    // After four billion queries the stamps start again from a clean slate.
    for (FEntry& Entry : Entries) Entry.Stamp = 0;
    Stamp = 1;
}
