/*
 * Rebuilds each section of a static mesh as a self-contained procedural section. The source
 * sections index one shared vertex array, so every section's triangles are renumbered against a
 * small vertex list of its own. A section whose index range does not fit the mesh is skipped, and
 * the others are still copied.
 */
#include "Import/CorvaneGlbGhostMesh.h"

#include "Core/Map.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"

namespace CorvaneGlb
{
void CopyStaticMeshToProceduralMesh(const UStaticMesh& Mesh, UProceduralMeshComponent& Target)
{
    Target.ClearAllMeshSections();
    int32 TargetSection = 0;
    for (const FStaticMeshSection& Section : Mesh.Sections)
    {
        TArray<FVector> Vertices;
        TArray<FVector> Normals;
        TArray<FVector2D> UV0;
        TArray<FProcMeshTangent> Tangents;
        TArray<int32> Triangles;
        // Maps a mesh vertex to its place in this section's arrays: source indices 7, 9, 7 become
        // 0, 1, 0 and store two vertices.
        TMap<uint32, int32> LocalIndex;
        const int64 First = Section.FirstIndex;
        // Widened before multiplying, so a huge triangle count cannot wrap and pass the range
        // check.
        const int64 End = First + int64(Section.NumTriangles) * 3;
        if (First < 0 || End > Mesh.Indices.Num()) continue;
        for (int64 At = First; At < End; ++At)
        {
            const uint32 Source = Mesh.Indices[int32(At)];
            if (Source >= uint32(Mesh.Vertices.Num())) break;
            if (const int32* Known = LocalIndex.Find(Source))
            {
                Triangles.Add(*Known);
                continue;
            }
            const FStaticMeshVertex& Vertex = Mesh.Vertices[int32(Source)];
            LocalIndex.Add(Source, Vertices.Num());
            Triangles.Add(Vertices.Num());
            Vertices.Add(Vertex.Position);
            Normals.Add(Vertex.Normal);
            UV0.Add(Vertex.UV0);
            Tangents.Add(FProcMeshTangent(FVector(Vertex.Tangent.X, Vertex.Tangent.Y, Vertex.Tangent.Z), Vertex.Tangent.W < 0.0));
        }
        // A bad index ends the section early; only whole triangles are kept.
        Triangles.SetNum(Triangles.Num() - Triangles.Num() % 3);
        if (Triangles.IsEmpty()) continue;
        // TargetSection advances only here, so skipped sections leave no gap in the numbering.
        Target.CreateMeshSection(TargetSection++, Vertices, Triangles, Normals, UV0, TArray<FColor>(), Tangents, false);
    }
}
} // namespace CorvaneGlb
