// FMovingBodyGrid: the bodies that move, listed in the grid cells (GridCells) their boxes cover. A query looks only
// at the buckets of the cells its swept box covers, so walking characters find their few neighbours without
// walking a tree that every one of their moves reshapes. A body covering too many cells is kept apart and tried by
// every query; a query covering too many cells tries every body.
#pragma once

#include "CollisionBody.h"
#include "GridCells.h"
#include "SweptBox.h"

#include <vector>

class FMovingBodyGrid
{
public:
    FMovingBodyGrid();

    // Each body is listed at its Bounds; it learns its place in MovingIndex.
    void Add(FCollisionBody& Body);
    void Remove(FCollisionBody& Body);
    // After Body's Bounds changed.
    void Move(FCollisionBody& Body);
    const std::vector<FCollisionBody*>& GetBodies() const { return Bodies; }

    // Calls Visit(Body) once for every body whose box the swept box (covering Cells) touches.
    template <typename F> void ForEachTouched(const FSweptBox& Query, const GridCells::FRange& Cells, F&& Visit)
    {
        auto VisitEntry = [&](int32 Index) {
            FEntry& Entry = Entries[static_cast<size_t>(Index)];
            if (Entry.Stamp == Stamp) return;
            Entry.Stamp = Stamp;
            if (Query.Touches(Entry.Min, Entry.Max)) Visit(*Bodies[static_cast<size_t>(Index)]);
        };
        NextStamp();
        if (Cells.Count() > static_cast<int64>(Bodies.size()) || Cells.Count() > GridCells::MaxCellsPerQuery)
        {
            for (int32 Index = 0; Index < static_cast<int32>(Bodies.size()); ++Index)
                if (!Entries[static_cast<size_t>(Index)].Cells.IsOversize()) VisitEntry(Index);
        }
        else
        {
            GridCells::ForEachBucket(Cells, [&](size_t Bucket) {
                for (const int32 Index : Buckets[Bucket]) VisitEntry(Index);
            });
        }
        for (const int32 Index : Oversize) VisitEntry(Index);
    }

private:
    // The bounds copied beside the cells they were listed in, so a query reads one compact record per body.
    struct FEntry
    {
        btVector3 Min, Max;
        GridCells::FRange Cells;
        uint32 Stamp = 0;
    };

    // Adds or takes out Index in the lists of Cells.
    void List(int32 Index, const GridCells::FRange& Cells);
    void Unlist(int32 Index, const GridCells::FRange& Cells);
    // Where the lists of Cells say From, they now say To.
    void Relist(int32 From, int32 To, const GridCells::FRange& Cells);
    void NextStamp();

    std::vector<FCollisionBody*> Bodies;
    std::vector<FEntry> Entries;
    std::vector<std::vector<int32>> Buckets;
    std::vector<int32> Oversize;
    uint32 Stamp = 0;
};
