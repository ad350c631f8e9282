// UProceduralMeshComponent: mesh sections built at run time. Each section has its own vertices, triangles,
// material slot (the section index), visibility and collision switch.
//
// Contracts: CreateMeshSection replaces the section at that index (growing the list with empty sections).
// Missing per-vertex arrays (normals, UVs, colours, tangents shorter than the vertices) give defaults.
// UpdateMeshSection needs the same vertex count as the section has; otherwise it warns and changes nothing.
#pragma once

#include "World/MeshComponent.h"

struct FProcMeshTangent
{
    FVector TangentX = FVector(1, 0, 0);
    bool bFlipTangentY = false;

    FProcMeshTangent() = default;
    FProcMeshTangent(double X, double Y, double Z) : TangentX(X, Y, Z) {}
    FProcMeshTangent(const FVector& InTangentX, bool bInFlipTangentY) : TangentX(InTangentX), bFlipTangentY(bInFlipTangentY) {}
};

struct FProcMeshVertex
{
    FVector Position = FVector::ZeroVector;
    FVector Normal = FVector(0, 0, 1);
    FProcMeshTangent Tangent;
    FColor Color = FColor(255, 255, 255, 255);
    FVector2D UV0 = FVector2D(0, 0);
};

struct FProcMeshSection
{
    TArray<FProcMeshVertex> ProcVertexBuffer;
    TArray<uint32> ProcIndexBuffer;
    FBox SectionLocalBox;
    bool bEnableCollision = false;
    bool bSectionVisible = true;

    void Reset() { *this = FProcMeshSection(); }
};

class UProceduralMeshComponent : public UMeshComponent
{
    VASTREL_CLASS(UProceduralMeshComponent, UMeshComponent)

public:
    UProceduralMeshComponent();

    // --- sections
    void CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles, const TArray<FVector>& Normals,
                           const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents,
                           bool bCreateCollision);
    // Colours given as linear colours are stored sRGB-encoded, as FColor.
    void CreateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
                                       const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, const TArray<FLinearColor>& VertexColors,
                                       const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision);
    void UpdateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
                           const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents);
    void ClearMeshSection(int32 SectionIndex);
    void ClearAllMeshSections();
    void SetMeshSectionVisible(int32 SectionIndex, bool bNewVisibility);
    bool IsMeshSectionVisible(int32 SectionIndex) const;
    void SetMeshSectionCollisionEnabled(int32 SectionIndex, bool bEnabled);
    int32 GetNumSections() const { return Sections.Num(); }
    // Null for an index out of range.
    const FProcMeshSection* GetProcMeshSection(int32 SectionIndex) const;
    // Bumped by every change of section geometry, so mirrors know to rebuild.
    uint32 GetGeometryVersion() const { return GeometryVersion; }

    // --- lifecycle overrides
    int32 GetNumMaterials() const override { return FMath::Max(Sections.Num(), Super::GetNumMaterials()); }
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings (reflected)
    bool bUseComplexAsSimpleCollision = true;

private:
    void GeometryChanged();

    TArray<FProcMeshSection> Sections;
    uint32 GeometryVersion = 0;
};
