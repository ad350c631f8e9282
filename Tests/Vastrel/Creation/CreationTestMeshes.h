// Small meshes and parsed models for the creation tests: a box mesh of any size (its bounds are what the props
// read) and parsed GLB data built by hand.
#pragma once

#include "Import/CorvaneGlbMeshData.h"
#include "Object/ObjectGlobals.h"
#include "World/StaticMesh.h"

// A closed box of half extent Extent around Centre, one section, with simple box collision.
inline UStaticMesh* MakeBoxMesh(const FString& Name, const FVector& Extent, const FVector& Centre = FVector::ZeroVector)
{
    // An outer of its own, so the name stays as asked when an earlier test made a mesh of that name.
    UStaticMesh* Mesh = NewObject<UStaticMesh>(NewObject<UObject>(), FName(Name));
    for (int32 Bits = 0; Bits < 8; ++Bits)
    {
        FStaticMeshVertex Vertex;
        Vertex.Position = Centre + FVector((Bits & 1) ? Extent.X : -Extent.X, (Bits & 2) ? Extent.Y : -Extent.Y, (Bits & 4) ? Extent.Z : -Extent.Z);
        Mesh->Vertices.Add(Vertex);
    }
    // Two triangles per face, corners by bit pattern.
    const uint32 Faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& Face : Faces)
        for (const uint32 Corner : {Face[0], Face[1], Face[2], Face[0], Face[2], Face[3]}) Mesh->Indices.Add(Corner);
    Mesh->Sections.Add(FStaticMeshSection{0, 0, Mesh->Indices.Num() / 3});
    FStaticMaterial Slot;
    Slot.MaterialSlotName = FName("Box");
    Mesh->StaticMaterials.Add(Slot);
    Mesh->MarkGeometryChanged();
    return Mesh;
}

// One triangle section (a fan of VertexCount vertices in the XZ plane) with full per-vertex arrays.
inline FCorvaneGlbMeshSection MakeGlbSection(int32 VertexCount, int32 MaterialIndex = 0)
{
    FCorvaneGlbMeshSection Section;
    for (int32 Index = 0; Index < VertexCount; ++Index)
    {
        const double Angle = 2.0 * PI * Index / VertexCount;
        Section.Vertices.Add(FVector(FMath::Cos(Angle) * 50.0, 0.0, FMath::Sin(Angle) * 50.0 + 50.0));
        Section.Normals.Add(FVector(0.0, -1.0, 0.0));
        Section.UV0.Add(FVector2D(0.5, 0.5));
        Section.Tangents.Add(FCorvaneGlbTangent());
    }
    for (int32 Index = 1; Index + 1 < VertexCount; ++Index) Section.Triangles.Append({0, Index, Index + 1});
    Section.MaterialIndex = MaterialIndex;
    return Section;
}

inline TSharedPtr<FCorvaneGlbMeshData> MakeGlbData(const TArray<FCorvaneGlbMeshSection>& Sections)
{
    TSharedPtr<FCorvaneGlbMeshData> Data(new FCorvaneGlbMeshData());
    Data->Sections = Sections;
    Data->bHasBounds = true;
    Data->BoundsMin = FVector(-50.0, 0.0, 0.0);
    Data->BoundsMax = FVector(50.0, 0.0, 100.0);
    Data->MaterialCount = 1;
    for (const FCorvaneGlbMeshSection& Section : Sections)
    {
        Data->TotalVertices += Section.Vertices.Num();
        Data->TotalTriangles += Section.Triangles.Num() / 3;
    }
    return Data;
}
