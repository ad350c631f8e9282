#include "Import/CorvaneGlbTangents.h"

#include "Import/CorvaneGlbWorkers.h"

#include <algorithm>
#include <cmath>

namespace CorvaneGlb
{
namespace
{
// Fewest vertices of a block: fewer are not worth a job of their own.
constexpr int64 NarrowBlock = 16384;

bool IsNearlyZero(const FVector& V)
{
    return std::fabs(V.X) <= 0.0001 && std::fabs(V.Y) <= 0.0001 && std::fabs(V.Z) <= 0.0001;
}

// Scaling by one reciprocal instead of three divisions: a model has millions of these.
FVector ScaledToUnit(const FVector& V, double SizeSquared)
{
    return V * (1.0 / std::sqrt(SizeSquared));
}

FVector NormalizedOrZero(const FVector& V)
{
    const double SizeSquared = V.SizeSquared();
    return SizeSquared > 1e-8 ? ScaledToUnit(V, SizeSquared) : FVector(0.0, 0.0, 0.0);
}

// The vertices one job owns: only it adds to their sums, so no two threads write the same vertex.
struct FVertexRange
{
    int32 First;
    int32 End;

    bool Contains(int32 Vertex) const { return uint32(Vertex - First) < uint32(End - First); }
    bool Overlaps(const FCorvaneGlbTriangleRun& Run) const { return Run.MaxVertex >= First && Run.MinVertex < End; }
};

// Adds each triangle's face normal (when asked) and its UV-derived tangent and bitangent to those of its corners
// that the range owns; Bitangents holds the range's bitangent sums. bOwnsAll: the range is the whole section, so
// every corner is its own.
template <bool bOwnsAll>
void AccumulateRun(FCorvaneGlbMeshSection& Section, const FCorvaneGlbTriangleRun& Run, const FVertexRange& Range, bool bComputeNormals, FVector* Bitangents)
{
    const FVector* Positions = Section.Vertices.GetData();
    const FVector2D* UVs = Section.UV0.GetData();
    FVector* Normals = Section.Normals.GetData();
    FCorvaneGlbTangent* Tangents = Section.Tangents.GetData();
    const int32* Indices = Section.Triangles.GetData();
    for (int32 Corner = Run.FirstCorner; Corner < Run.FirstCorner + Run.CornerCount; Corner += 3)
    {
        const int32 Corners[3] = {Indices[Corner], Indices[Corner + 1], Indices[Corner + 2]};
        const bool bOwned[3] = {bOwnsAll || Range.Contains(Corners[0]), bOwnsAll || Range.Contains(Corners[1]), bOwnsAll || Range.Contains(Corners[2])};
        if (!bOwned[0] && !bOwned[1] && !bOwned[2]) continue;
        const FVector& P0 = Positions[Corners[0]];
        const FVector E1 = Positions[Corners[1]] - P0, E2 = Positions[Corners[2]] - P0;
        if (bComputeNormals)
        {
            const FVector Face = NormalizedOrZero(E1 ^ E2);
            for (int32 K = 0; K < 3; ++K)
                if (bOwned[K]) Normals[Corners[K]] += Face;
        }
        const FVector2D D1 = UVs[Corners[1]] - UVs[Corners[0]], D2 = UVs[Corners[2]] - UVs[Corners[0]];
        const double Det = D1.X * D2.Y - D2.X * D1.Y;
        if (std::fabs(Det) <= 1e-8) continue;
        const double InverseDet = 1.0 / Det;
        const FVector T = (E1 * D2.Y - E2 * D1.Y) * InverseDet;
        const FVector B = (E2 * D1.X - E1 * D2.X) * InverseDet;
        for (int32 K = 0; K < 3; ++K)
            if (bOwned[K])
            {
                Tangents[Corners[K]].TangentX += T;
                Bitangents[Corners[K] - Range.First] += B;
            }
    }
}

// Turns the block's sums into unit normals and tangents with their bitangent flags. The normals go first, in a
// pass of their own: short loops of independent square roots keep the processor's dividers busy, which one long
// loop does not.
void FinishBlock(FCorvaneGlbMeshSection& Section, const FVertexRange& Block, const FVector* Bitangents)
{
    FVector* Normals = Section.Normals.GetData();
    FCorvaneGlbTangent* Tangents = Section.Tangents.GetData();
    for (int32 Index = Block.First; Index < Block.End; ++Index)
    {
        const FVector N = NormalizedOrZero(Normals[Index]);
        Normals[Index] = IsNearlyZero(N) ? FVector(0.0, 0.0, 1.0) : N;
    }
    for (int32 Index = Block.First; Index < Block.End; ++Index)
    {
        const FVector N = Normals[Index];
        const FVector Sum = Tangents[Index].TangentX;
        FVector T = Sum - N * (N | Sum);
        if (const double SizeSquared = T.SizeSquared(); SizeSquared > 1e-8) T = ScaledToUnit(T, SizeSquared);
        if (IsNearlyZero(T)) T = NormalizedOrZero((std::fabs(N.Z) >= 0.99 ? FVector(0.0, 1.0, 0.0) : FVector(0.0, 0.0, 1.0)) ^ N);
        Tangents[Index] = {T, !(((N ^ T) | Bitangents[Index - Block.First]) >= 0.0)};
    }
}

// One block of vertices from start to finish; Bitangents is the worker's buffer for the block's sums.
void ComputeBlock(FCorvaneGlbMeshSection& Section, bool bComputeNormals, const std::vector<FCorvaneGlbTriangleRun>& Runs, const FVertexRange& Block,
                  std::vector<FVector>& Bitangents)
{
    // The tangent sums build up in the tangents themselves; only the bitangents need room of their own, zeroed
    // once here whether the buffer is fresh or held an earlier block.
    Bitangents.assign(size_t(Block.End - Block.First), FVector(0.0, 0.0, 0.0));
    const bool bWholeSection = Block.First == 0 && Block.End == Section.Vertices.Num();
    for (const FCorvaneGlbTriangleRun& Run : Runs)
    {
        if (bWholeSection) AccumulateRun<true>(Section, Run, Block, bComputeNormals, Bitangents.data());
        else if (Block.Overlaps(Run)) AccumulateRun<false>(Section, Run, Block, bComputeNormals, Bitangents.data());
    }
    FinishBlock(Section, Block, Bitangents.data());
}

// How many corners blocks of BlockSize vertices read in all, each block reading every run that reaches into it.
int64 CornersReadInBlocks(const std::vector<FCorvaneGlbTriangleRun>& Runs, int64 BlockSize)
{
    int64 Corners = 0;
    for (const FCorvaneGlbTriangleRun& Run : Runs) Corners += int64(Run.CornerCount) * (Run.MaxVertex / BlockSize - Run.MinVertex / BlockSize + 1);
    return Corners;
}
} // namespace

void ComputeNormalsAndTangents(FCorvaneGlbMeshSection& Section, bool bComputeNormals, const std::vector<FCorvaneGlbTriangleRun>& Runs, FCorvaneGlbWorkers& Workers,
                               std::vector<FVector>& CallerBitangents)
{
    const int32 VertexCount = Section.Vertices.Num();
    checkf(Section.Normals.Num() == VertexCount && Section.UV0.Num() == VertexCount && Section.Tangents.Num() == VertexCount, "section arrays not sized");
    // Each block reads every run that reaches into it. Triangles that keep to nearby vertices, as most models' do,
    // are summed in many small blocks, which even out a worker that is held up; scattered ones in one block per
    // worker, so that each run is read once per worker.
    const bool bNarrow = CornersReadInBlocks(Runs, NarrowBlock) <= 2 * int64(Section.Triangles.Num());
    const FCorvaneGlbRanges Blocks = bNarrow ? FCorvaneGlbRanges::Split(VertexCount, NarrowBlock, VertexCount) : FCorvaneGlbRanges::Split(VertexCount, NarrowBlock, Workers.Num());
    // The bitangent sums of a block, in a buffer of each worker's that its later blocks reuse; the calling thread's
    // is the one it keeps between sections.
    std::vector<std::vector<FVector>> HelperBitangents(size_t(Workers.Num() - 1));
    Workers.Run(Blocks.RangeCount, [&](int64 Block, int32 Worker) {
        const FVertexRange Range{int32(Blocks.First(Block)), int32(Blocks.End(Block))};
        ComputeBlock(Section, bComputeNormals, Runs, Range, Worker == 0 ? CallerBitangents : HelperBitangents[size_t(Worker - 1)]);
    });
}

void OrthonormalizeGivenTangents(FCorvaneGlbMeshSection& Section, int64 First, int64 End)
{
    FVector* Normals = Section.Normals.GetData();
    FCorvaneGlbTangent* Tangents = Section.Tangents.GetData();
    for (int64 Index = First; Index < End; ++Index)
    {
        FVector& N = Normals[Index];
        if (const double SizeSquared = N.SizeSquared(); SizeSquared > 1e-8) N = ScaledToUnit(N, SizeSquared);
        FVector& T = Tangents[Index].TangentX;
        const FVector Perpendicular = T - N * (N | T);
        const double SizeSquared = Perpendicular.SizeSquared();
        T = SizeSquared < 1e-8 ? FVector(0.0, 0.0, 0.0) : ScaledToUnit(Perpendicular, SizeSquared);
    }
}
} // namespace CorvaneGlb
