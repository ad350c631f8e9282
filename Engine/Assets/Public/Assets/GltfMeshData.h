// FGltfMeshData: the importer's result before it becomes a UStaticMesh, built on the worker thread. Sections are
// glTF primitives in visiting order; all arrays are in engine space (centimetres, Z up).
#pragma once

#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "Core/String.h"

struct FGltfMeshSection
{
    int32 MaterialIndex = 0;
    int32 FirstIndex = 0;
    int32 NumTriangles = 0;
};

struct FGltfMeshData
{
    TArray<FVector> Positions;
    TArray<FVector> Normals;
    // Tangent direction and bitangent sign in W.
    TArray<FVector4> Tangents;
    TArray<FVector2D> UV0;
    TArray<uint32> Indices;
    TArray<FGltfMeshSection> Sections;
    // One per glTF material (at least one), named after it ("Material_N" when unnamed).
    TArray<FString> MaterialSlotNames;
    FBox Bounds;
    // Simple collision: the points of each node named "UCX_..." (its convex hull), which is not drawn.
    TArray<TArray<FVector>> ConvexHulls;
};
