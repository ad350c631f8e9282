#include "Import/CorvaneGlbTriangles.h"

#include "Import/CorvaneGlbWorkers.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace CorvaneGlb
{
namespace
{
enum class EShape { List, Strip, Fan };

// Each run is filled by one job, at its triangles' places before any drop. Short runs keep to few vertices in
// most models, so that normals and tangents split by vertex ranges read few runs that are not theirs.
constexpr int64 SlotsPerRun = 4096;

// Reads indices of one unsigned integer type straight from the buffer; -1 for a value that is not a vertex.
template <typename TIndex> auto FetchIndices(const FCorvaneGlbAccessorView& View, int64 VertexCount)
{
    return [Data = View.Data, Stride = View.Stride, VertexCount](int64 K) {
        TIndex Value;
        std::memcpy(&Value, Data + Stride * K, sizeof(TIndex));
        return int64(Value) < VertexCount ? int32(Value) : -1;
    };
}

// Triangles FirstSlot .. EndSlot - 1 of the shape, written from Triangles + 3 x FirstSlot on, the dropped ones left out.
template <typename FFetch> FCorvaneGlbTriangleRun AssembleRun(EShape Shape, int64 FirstSlot, int64 EndSlot, const FFetch& Fetch, bool bMirrored, int32* Triangles)
{
    int32* const Start = Triangles + 3 * FirstSlot;
    int32* Write = Start;
    int32 Min = INT32_MAX, Max = -1;
    const auto Emit = [&](int32 A, int32 B, int32 C) {
        if (A < 0 || B < 0 || C < 0 || A == B || B == C || A == C) return;
        Write[0] = A;
        Write[1] = bMirrored ? C : B;
        Write[2] = bMirrored ? B : C;
        Write += 3;
        Min = std::min({Min, A, B, C});
        Max = std::max({Max, A, B, C});
    };
    switch (Shape)
    {
    case EShape::List:
        for (int64 K = FirstSlot; K < EndSlot; ++K) Emit(Fetch(3 * K), Fetch(3 * K + 1), Fetch(3 * K + 2));
        break;
    case EShape::Strip:
        for (int64 K = FirstSlot; K < EndSlot; ++K) K % 2 == 0 ? Emit(Fetch(K), Fetch(K + 1), Fetch(K + 2)) : Emit(Fetch(K + 1), Fetch(K), Fetch(K + 2));
        break;
    case EShape::Fan:
    {
        const int32 Hub = Fetch(0);
        for (int64 K = FirstSlot; K < EndSlot; ++K) Emit(Hub, Fetch(K + 1), Fetch(K + 2));
        break;
    }
    }
    const int32 CornerCount = int32(Write - Start);
    return {int32(3 * FirstSlot), CornerCount, CornerCount > 0 ? Min : 0, Max};
}

// Moves every run down over the gaps that dropped triangles left before it, in order, and keeps the runs that are
// not empty.
std::vector<FCorvaneGlbTriangleRun> CloseGaps(std::vector<FCorvaneGlbTriangleRun> Runs, TArray<int32>& Triangles)
{
    int32* const Data = Triangles.GetData();
    int32 Kept = 0;
    size_t KeptRuns = 0;
    for (FCorvaneGlbTriangleRun Run : Runs)
    {
        if (Run.CornerCount == 0) continue;
        if (Run.FirstCorner != Kept) std::memmove(Data + Kept, Data + Run.FirstCorner, size_t(Run.CornerCount) * sizeof(int32));
        Run.FirstCorner = Kept;
        Kept += Run.CornerCount;
        Runs[KeptRuns++] = Run;
    }
    Runs.resize(KeptRuns);
    Triangles.SetNum(Kept);
    return Runs;
}

// The triangles of a single run, assembled aside and then made into the array at their kept count, so that its
// fresh memory is written once.
template <typename FFetch> std::vector<FCorvaneGlbTriangleRun> AssembleOneRun(EShape Shape, int64 Slots, const FFetch& Fetch, bool bMirrored, TArray<int32>& Triangles)
{
    int32 Aside[3 * SlotsPerRun];
    const FCorvaneGlbTriangleRun Run = AssembleRun(Shape, 0, Slots, Fetch, bMirrored, Aside);
    Triangles = TArray<int32>(Aside, Aside + Run.CornerCount);
    if (Run.CornerCount == 0) return {};
    return {Run};
}

template <typename FFetch>
std::vector<FCorvaneGlbTriangleRun> AssembleAll(EShape Shape, int64 Slots, const FFetch& Fetch, bool bMirrored, FCorvaneGlbWorkers& Workers, TArray<int32>& Triangles)
{
    if (!GlbTrianglesNeedSizing(Slots)) return AssembleOneRun(Shape, Slots, Fetch, bMirrored, Triangles);
    std::vector<FCorvaneGlbTriangleRun> Runs(size_t((Slots + SlotsPerRun - 1) / SlotsPerRun));
    Workers.Run(int64(Runs.size()), [&](int64 Run, int32) {
        const int64 First = Run * SlotsPerRun;
        Runs[size_t(Run)] = AssembleRun(Shape, First, std::min(First + SlotsPerRun, Slots), Fetch, bMirrored, Triangles.GetData());
    });
    return CloseGaps(std::move(Runs), Triangles);
}
} // namespace

bool GlbTrianglesNeedSizing(int64 Slots)
{
    return Slots > SlotsPerRun;
}

int64 CountGlbTriangleSlots(double Mode, int64 IndexCount)
{
    if (Mode == 4.0) return IndexCount / 3;
    if (Mode == 5.0 || Mode == 6.0) return std::max<int64>(IndexCount - 2, 0);
    return -1;
}

std::vector<FCorvaneGlbTriangleRun> AssembleGlbTriangles(double Mode, const FCorvaneGlbAccessorView& Indices, int64 VertexCount, bool bMirrored,
                                                         FCorvaneGlbWorkers& Workers, TArray<int32>& OutTriangles)
{
    const int64 Slots = CountGlbTriangleSlots(Mode, Indices.Data ? Indices.Count : VertexCount);
    checkf(Slots >= 0 && OutTriangles.Num() == (GlbTrianglesNeedSizing(Slots) ? 3 * Slots : 0), "triangle array not sized for the mode");
    const EShape Shape = Mode == 4.0 ? EShape::List : Mode == 5.0 ? EShape::Strip : EShape::Fan;
    const auto Assemble = [&](const auto& Fetch) { return AssembleAll(Shape, Slots, Fetch, bMirrored, Workers, OutTriangles); };
    if (!Indices.Data) return Assemble([](int64 K) { return int32(K); });
    if (Indices.bNormalized)
        return Assemble([&Indices, VertexCount](int64 K) {
            const double Value = ReadGlbAccessorValue(Indices, K, 0);
            return Value >= 0.0 && Value < double(VertexCount) ? int32(Value) : -1;
        });
    if (Indices.ComponentType == 5121) return Assemble(FetchIndices<uint8>(Indices, VertexCount));
    if (Indices.ComponentType == 5123) return Assemble(FetchIndices<uint16>(Indices, VertexCount));
    return Assemble(FetchIndices<uint32>(Indices, VertexCount));
}
} // namespace CorvaneGlb
