// The fallback GLB parser's result: triangle sections already in engine space (centimetres, Z up), shared by
// pointer and never changed after the parser returns.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"
#include "Core/Math/Vector.h"
#include "Core/Math/Vector2D.h"
#include "Core/Templates.h"

// A per-vertex tangent of a procedural mesh section: the direction and whether the bitangent is flipped.
struct FCorvaneGlbTangent
{
    FVector TangentX = FVector(1.0, 0.0, 0.0);
    bool bFlipTangentY = false;
};

// One decoded glTF primitive. The four per-vertex arrays have the same length (at least 3); Triangles holds a
// positive multiple of 3 indices into them.
struct FCorvaneGlbMeshSection
{
    TArray<FVector> Vertices;
    TArray<int32> Triangles;
    TArray<FVector> Normals;
    TArray<FVector2D> UV0;
    TArray<FCorvaneGlbTangent> Tangents;
    int32 MaterialIndex = 0;
};

struct FCorvaneGlbMeshData
{
    TArray<FCorvaneGlbMeshSection> Sections;
    FVector BoundsMin = FVector(0.0, 0.0, 0.0);
    FVector BoundsMax = FVector(0.0, 0.0, 0.0);
    bool bHasBounds = false;
    // Entries of "materials", raised to the largest section MaterialIndex + 1; at least 1 in a returned result.
    int32 MaterialCount = 0;
    int64 TotalVertices = 0;
    int64 TotalTriangles = 0;
};

// A model is loaded from parsed data when it has bounds, a section, a vertex and a triangle.
inline bool IsGlbDataReady(const TSharedPtr<FCorvaneGlbMeshData>& Data)
{
    return Data && Data->bHasBounds && !Data->Sections.IsEmpty() && Data->TotalVertices >= 1 && Data->TotalTriangles >= 1;
}
