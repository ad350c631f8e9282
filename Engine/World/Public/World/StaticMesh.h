// UStaticMesh: triangle geometry the importer or the content builder fills and the renderer and physics read.
// GeometryVersion goes up whenever geometry changes (MarkGeometryChanged), so mirrors know to rebuild.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "Object/Object.h"

class UMaterialInterface;

struct FStaticMeshVertex
{
    FVector Position = FVector::ZeroVector;
    FVector Normal = FVector::UpVector;
    // Tangent direction; W of the bitangent sign (+1 or -1).
    FVector4 Tangent = FVector4(1, 0, 0, 1);
    FVector2D UV0 = FVector2D(0, 0);
    FColor Color = FColor(255, 255, 255, 255);
};

// A run of the index buffer drawn with one material slot.
struct FStaticMeshSection
{
    int32 MaterialIndex = 0;
    int32 FirstIndex = 0;
    int32 NumTriangles = 0;
};

struct FStaticMaterial
{
    FName MaterialSlotName;
    TObjectPtr<UMaterialInterface> MaterialInterface;
};

struct FStaticMeshSocket
{
    FName SocketName;
    FTransform RelativeTransform;
};

// Simple collision primitives in mesh space.
struct FKBoxElem
{
    FVector Center = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    // Full sizes along X, Y and Z.
    double X = 0.0, Y = 0.0, Z = 0.0;
};

struct FKSphereElem
{
    FVector Center = FVector::ZeroVector;
    double Radius = 0.0;
};

// A capsule along its local Z; Length is the straight part between the two cap centres.
struct FKSphylElem
{
    FVector Center = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    double Radius = 0.0;
    double Length = 0.0;
};

struct FKConvexElem
{
    TArray<FVector> VertexData;
};

struct FKAggregateGeom
{
    TArray<FKBoxElem> BoxElems;
    TArray<FKSphereElem> SphereElems;
    TArray<FKSphylElem> SphylElems;
    TArray<FKConvexElem> ConvexElems;

    bool IsEmpty() const { return BoxElems.IsEmpty() && SphereElems.IsEmpty() && SphylElems.IsEmpty() && ConvexElems.IsEmpty(); }
};

class UStaticMesh : public UObject
{
    VASTREL_CLASS(UStaticMesh, UObject)

public:
    UStaticMesh() = default;

    // --- geometry (level of detail 0)
    TArray<FStaticMeshVertex> Vertices;
    TArray<uint32> Indices;
    TArray<FStaticMeshSection> Sections;
    int32 GetNumSections() const { return Sections.Num(); }
    int32 GetNumTriangles() const { return Indices.Num() / 3; }
    // Recomputes Bounds from the vertices and bumps the geometry version.
    void MarkGeometryChanged();
    uint32 GetGeometryVersion() const { return GeometryVersion; }
    const FBoxSphereBounds& GetBounds() const { return Bounds; }
    FBox GetBoundingBox() const { return Bounds.GetBox(); }

    // --- materials
    TArray<FStaticMaterial> StaticMaterials;
    const TArray<FStaticMaterial>& GetStaticMaterials() const { return StaticMaterials; }
    UMaterialInterface* GetMaterial(int32 MaterialIndex) const;
    // INDEX_NONE when no slot has that name.
    int32 GetMaterialIndex(FName SlotName) const;

    // --- collision and sockets
    FKAggregateGeom SimpleCollision;
    TArray<FStaticMeshSocket> Sockets;
    const FStaticMeshSocket* FindSocket(FName SocketName) const;

private:
    FBoxSphereBounds Bounds;
    uint32 GeometryVersion = 0;
};
