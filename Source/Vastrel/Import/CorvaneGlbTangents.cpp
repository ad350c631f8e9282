#include "Import/CorvaneGlbTangents.h"

#include <cmath>

namespace CorvaneGlb
{
namespace
{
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

// Adds each triangle's face normal (when asked) and its UV-derived tangent and bitangent to its three corners.
void AccumulateTriangles(FCorvaneGlbMeshSection& Section, bool bComputeNormals, FVector* BitangentSums)
{
    const FVector* Positions = Section.Vertices.GetData();
    const FVector2D* UVs = Section.UV0.GetData();
    FVector* Normals = Section.Normals.GetData();
    FCorvaneGlbTangent* Tangents = Section.Tangents.GetData();
    const int32* Indices = Section.Triangles.GetData();
    const int32 IndexCount = Section.Triangles.Num();
    for (int32 Corner = 0; Corner + 2 < IndexCount; Corner += 3)
    {
        const int32 I0 = Indices[Corner], I1 = Indices[Corner + 1], I2 = Indices[Corner + 2];
        const FVector& P0 = Positions[I0];
        const FVector E1 = Positions[I1] - P0, E2 = Positions[I2] - P0;
        if (bComputeNormals)
        {
            const FVector Face = NormalizedOrZero(E1 ^ E2);
            Normals[I0] += Face; Normals[I1] += Face; Normals[I2] += Face;
        }
        const FVector2D D1 = UVs[I1] - UVs[I0], D2 = UVs[I2] - UVs[I0];
        const double Det = D1.X * D2.Y - D2.X * D1.Y;
        if (std::fabs(Det) <= 1e-8) continue;
        const double InverseDet = 1.0 / Det;
        const FVector T = (E1 * D2.Y - E2 * D1.Y) * InverseDet;
        const FVector B = (E2 * D1.X - E1 * D2.X) * InverseDet;
        Tangents[I0].TangentX += T; Tangents[I1].TangentX += T; Tangents[I2].TangentX += T;
        BitangentSums[I0] += B; BitangentSums[I1] += B; BitangentSums[I2] += B;
    }
}
} // namespace

void ComputeNormalsAndTangents(FCorvaneGlbMeshSection& Section, std::vector<FVector>& BitangentScratch)
{
    const int32 VertexCount = Section.Vertices.Num();
    const bool bComputeNormals = Section.Normals.Num() != VertexCount;
    if (bComputeNormals) Section.Normals.Init(FVector(0.0, 0.0, 0.0), VertexCount);
    if (Section.UV0.Num() != VertexCount) Section.UV0.Init(FVector2D(0.0, 0.0), VertexCount);
    // The tangent sums build up in the tangents themselves; only the bitangents need room of their own.
    Section.Tangents.Init(FCorvaneGlbTangent{FVector(0.0, 0.0, 0.0), false}, VertexCount);
    BitangentScratch.assign(size_t(VertexCount), FVector(0.0, 0.0, 0.0));
    AccumulateTriangles(Section, bComputeNormals, BitangentScratch.data());

    FVector* Normals = Section.Normals.GetData();
    FCorvaneGlbTangent* Tangents = Section.Tangents.GetData();
    for (int32 Index = 0; Index < VertexCount; ++Index)
    {
        FVector N = NormalizedOrZero(Normals[Index]);
        if (IsNearlyZero(N)) N = FVector(0.0, 0.0, 1.0);
        const FVector Sum = Tangents[Index].TangentX;
        FVector T = Sum - N * (N | Sum);
        if (const double SizeSquared = T.SizeSquared(); SizeSquared > 1e-8) T = ScaledToUnit(T, SizeSquared);
        if (IsNearlyZero(T)) T = NormalizedOrZero((std::fabs(N.Z) >= 0.99 ? FVector(0.0, 1.0, 0.0) : FVector(0.0, 0.0, 1.0)) ^ N);
        Normals[Index] = N;
        Tangents[Index] = {T, !(((N ^ T) | BitangentScratch[size_t(Index)]) >= 0.0)};
    }
}

void OrthonormalizeGivenTangents(FCorvaneGlbMeshSection& Section)
{
    FVector* Normals = Section.Normals.GetData();
    FCorvaneGlbTangent* Tangents = Section.Tangents.GetData();
    for (int32 Index = 0; Index < Section.Vertices.Num(); ++Index)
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
