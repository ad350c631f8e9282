/*
 * Converts each source's vertices to one interleaved layout, uploads them with their indices and
 * remembers the version that was uploaded. The Get overloads look up an entry through Find, return
 * it at once if the version still matches, and otherwise refill the buffers, rebuild the sections
 * and classify their winding. Versions are stored last, after the entry is complete. Returned
 * meshes live inside the map's entries, so they stay valid until CollectGarbage or the destructor
 * releases them. Everything that uploads or releases needs the GL context to be current.
 */
#include "GLMeshCache.h"

#include "Animation/SkeletalMesh.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"

#include <cstddef>

namespace
{
// The interleaved layout of every vertex buffer here. UploadBuffers describes it to GL field by
// field, so a change of type or count must be made there as well.
struct FGLVertex
{
    float Position[3];
    float Normal[3];
    float Tangent[4];
    float UV[2];
    uint8 Color[4];
    float Bones[4];
    float Weights[4];
};

void SetVector(float* Out, const FVector& V)
{
    Out[0] = float(V.X);
    Out[1] = float(V.Y);
    Out[2] = float(V.Z);
}

// The fields not set here stay zero. Tangent W is reduced to a sign of -1 or 1, with zero counting
// as positive. A first weight of 1 on bone 0 gives unskinned vertices weights that sum to 1;
// skeletal meshes overwrite it.
FGLVertex MakeVertex(const FVector& Position, const FVector& Normal, const FVector4& Tangent, const FVector2D& UV, const FColor& Color)
{
    FGLVertex Out{};
    SetVector(Out.Position, Position);
    SetVector(Out.Normal, Normal);
    Out.Tangent[0] = float(Tangent.X);
    Out.Tangent[1] = float(Tangent.Y);
    Out.Tangent[2] = float(Tangent.Z);
    Out.Tangent[3] = Tangent.W < 0.0 ? -1.0f : 1.0f;
    Out.UV[0] = float(UV.X);
    Out.UV[1] = float(UV.Y);
    Out.Color[0] = Color.R;
    Out.Color[1] = Color.G;
    Out.Color[2] = Color.B;
    Out.Color[3] = Color.A;
    Out.Weights[0] = 1.0f;
    return Out;
}

// GL ties the attribute to the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex
// buffer must be bound first.
void Attribute(GLuint Index, GLint Size, GLenum Type, bool bNormalized, size_t Offset)
{
    glEnableVertexAttribArray(Index);
    glVertexAttribPointer(Index, Size, Type, bNormalized ? GL_TRUE : GL_FALSE, sizeof(FGLVertex), reinterpret_cast<const void*>(Offset));
}

// The GL names are made once and kept, so a later upload replaces the contents under the same
// vertex array. The index buffer is bound while that array is bound because the array records the
// binding; unbinding the array at the end keeps later index buffer binds from changing it.
void UploadBuffers(FGLMesh& Mesh, const TArray<FGLVertex>& Vertices, const TArray<uint32>& Indices, bool bSkinned)
{
    if (!Mesh.VertexArray)
    {
        glGenVertexArrays(1, &Mesh.VertexArray);
        glGenBuffers(1, &Mesh.VertexBuffer);
        glGenBuffers(1, &Mesh.IndexBuffer);
    }
    Mesh.bSkinned = bSkinned;
    glBindVertexArray(Mesh.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Mesh.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.Num() * sizeof(FGLVertex)), Vertices.GetData(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Mesh.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Indices.Num() * sizeof(uint32)), Indices.GetData(), GL_STATIC_DRAW);
    Attribute(0, 3, GL_FLOAT, false, offsetof(FGLVertex, Position));
    Attribute(1, 3, GL_FLOAT, false, offsetof(FGLVertex, Normal));
    Attribute(2, 4, GL_FLOAT, false, offsetof(FGLVertex, Tangent));
    Attribute(3, 2, GL_FLOAT, false, offsetof(FGLVertex, UV));
    Attribute(4, 4, GL_UNSIGNED_BYTE, true, offsetof(FGLVertex, Color));
    Attribute(5, 4, GL_FLOAT, false, offsetof(FGLVertex, Bones));
    Attribute(6, 4, GL_FLOAT, false, offsetof(FGLVertex, Weights));
    glBindVertexArray(0);
}

// Index ranges that point past the index buffer are cut, so bad content cannot read out of bounds.
FGLMeshSection ClampedSection(int32 MaterialIndex, int32 FirstIndex, int32 NumTriangles, int32 NumIndices)
{
    const int32 First = FMath::Clamp(FirstIndex, 0, NumIndices);
    // With 100 indices, a section starting at 90 with 5 triangles asks for 15 and gets 10.
    return FGLMeshSection{MaterialIndex, First, FMath::Clamp(NumTriangles * 3, 0, NumIndices - First), true};
}

FVector ToVector(const float* Values) { return FVector(Values[0], Values[1], Values[2]); }

// Triangles too thin, or whose normals lie in their plane, say nothing about which side is the front.
EGLWinding ClassifyWinding(const TArray<FGLVertex>& Vertices, const TArray<uint32>& Indices, const FGLMeshSection& Section)
{
    int32 Facing = 0;
    int32 Away = 0;
    // Testing Index + 2 skips an incomplete triangle at the end of a cut range.
    for (int32 Index = Section.FirstIndex; Index + 2 < Section.FirstIndex + Section.NumIndices; Index += 3)
    {
        const FGLVertex& A = Vertices[Indices[Index]];
        const FGLVertex& B = Vertices[Indices[Index + 1]];
        const FGLVertex& C = Vertices[Indices[Index + 2]];
        const FVector Corner = ToVector(A.Position);
        const FVector Cross = (ToVector(B.Position) - Corner) ^ (ToVector(C.Position) - Corner);
        const FVector Normal = ToVector(A.Normal) + ToVector(B.Normal) + ToVector(C.Normal);
        const double Agreement = Cross | Normal;
        // Dividing out the lengths leaves the cosine between the two vectors, so those within
        // about 0.06 degrees of perpendicular are skipped. The comparison includes equality so
        // that zero-area triangles, where both sides are 0, are skipped too.
        if (FMath::Abs(Agreement) <= 1e-3 * Cross.Size() * Normal.Size()) continue;
        ++(Agreement > 0.0 ? Facing : Away);
        if (Facing > 0 && Away > 0) return EGLWinding::Mixed;
    }
    if (Facing > 0) return EGLWinding::FacesNormals;
    // A section in which no triangle gave an answer, an empty one included, counts as Mixed.
    return Away > 0 ? EGLWinding::FacesAwayFromNormals : EGLWinding::Mixed;
}

void ClassifySections(TArray<FGLMeshSection>& Sections, const TArray<FGLVertex>& Vertices, const TArray<uint32>& Indices)
{
    for (FGLMeshSection& Section : Sections) Section.Winding = ClassifyWinding(Vertices, Indices, Section);
}

// ClassifyWinding looks vertices up by index without a check of its own, so static and skeletal
// meshes must pass this test first.
bool IndicesInRange(const TArray<uint32>& Indices, int32 NumVertices)
{
    for (uint32 Index : Indices)
        if (Index >= static_cast<uint32>(NumVertices)) return false;
    return true;
}
} // namespace

FGLMeshCache::~FGLMeshCache()
{
    for (auto& [Key, Entry] : Entries) Release(Entry.Mesh);
}

FGLMeshCache::FEntry& FGLMeshCache::Find(const UObject& Source)
{
    FEntry& Entry = Entries[&Source];
    // A new entry has no source yet, and an entry whose object died no longer resolves to this one
    // even if the address is the same. Both get the version that forces an upload, while any GL
    // buffers already in the entry are kept and refilled.
    if (Entry.Source.Get() != &Source)
    {
        Entry.Source = const_cast<UObject*>(&Source);
        Entry.Version = ~0ull;
    }
    return Entry;
}

const FGLMesh* FGLMeshCache::Get(const UStaticMesh& Mesh)
{
    // This runs before the version check, so the indices are scanned on every call, including
    // those that find the mesh already uploaded.
    if (Mesh.Indices.IsEmpty() || !IndicesInRange(Mesh.Indices, Mesh.Vertices.Num())) return nullptr;
    FEntry& Entry = Find(Mesh);
    if (Entry.Version == Mesh.GetGeometryVersion()) return &Entry.Mesh;
    TArray<FGLVertex> Vertices;
    Vertices.Reserve(Mesh.Vertices.Num());
    for (const FStaticMeshVertex& V : Mesh.Vertices) Vertices.Add(MakeVertex(V.Position, V.Normal, V.Tangent, V.UV0, V.Color));
    UploadBuffers(Entry.Mesh, Vertices, Mesh.Indices, false);
    Entry.Mesh.Sections.Reset();
    for (const FStaticMeshSection& Section : Mesh.Sections)
        Entry.Mesh.Sections.Add(ClampedSection(Section.MaterialIndex, Section.FirstIndex, Section.NumTriangles, Mesh.Indices.Num()));
    // A mesh without sections is drawn whole, with material 0.
    if (Mesh.Sections.IsEmpty()) Entry.Mesh.Sections.Add(FGLMeshSection{0, 0, Mesh.Indices.Num(), true});
    ClassifySections(Entry.Mesh.Sections, Vertices, Mesh.Indices);
    Entry.Version = Mesh.GetGeometryVersion();
    return &Entry.Mesh;
}

const FGLMesh* FGLMeshCache::Get(const UProceduralMeshComponent& Component)
{
    FEntry& Entry = Find(Component);
    if (Entry.Version != Component.GetGeometryVersion())
    {
        TArray<FGLVertex> Vertices;
        TArray<uint32> Indices;
        Entry.Mesh.Sections.Reset();
        for (int32 SectionIndex = 0; SectionIndex < Component.GetNumSections(); ++SectionIndex)
        {
            const FProcMeshSection& Section = *Component.GetProcMeshSection(SectionIndex);
            // Section indices count from the section's own first vertex, so they are shifted into
            // the shared buffer: after a section of 4 vertices, index 2 of the next becomes 6.
            const uint32 Base = static_cast<uint32>(Vertices.Num());
            for (const FProcMeshVertex& V : Section.ProcVertexBuffer)
                Vertices.Add(MakeVertex(V.Position, V.Normal, FVector4(V.Tangent.TangentX, V.Tangent.bFlipTangentY ? -1.0 : 1.0), V.UV0, V.Color));
            const int32 First = Indices.Num();
            for (uint32 Index : Section.ProcIndexBuffer)
                if (Index < static_cast<uint32>(Section.ProcVertexBuffer.Num())) Indices.Add(Base + Index);
            // One entry is added per component section, even an empty one, because the visibility
            // loop below matches the two lists by position.
            Entry.Mesh.Sections.Add(FGLMeshSection{SectionIndex, First, Indices.Num() - First, true});
        }
        UploadBuffers(Entry.Mesh, Vertices, Indices, false);
        ClassifySections(Entry.Mesh.Sections, Vertices, Indices);
        Entry.Version = Component.GetGeometryVersion();
    }
    // Visibility is read every frame: switching it does not touch the geometry version.
    for (int32 SectionIndex = 0; SectionIndex < Entry.Mesh.Sections.Num(); ++SectionIndex)
        Entry.Mesh.Sections[SectionIndex].bVisible = Component.IsMeshSectionVisible(SectionIndex);
    return &Entry.Mesh;
}

const FGLMesh* FGLMeshCache::Get(const USkeletalMesh& Mesh)
{
    if (Mesh.Indices.IsEmpty() || !IndicesInRange(Mesh.Indices, Mesh.Vertices.Num())) return nullptr;
    FEntry& Entry = Find(Mesh);
    // Skeletal meshes carry no version: their buffers are rebuilt when the counts change.
    const uint64 Version = (static_cast<uint64>(Mesh.Vertices.Num()) << 32) | static_cast<uint32>(Mesh.Indices.Num());
    // Each count has its own 32-bit half, so 24 vertices with 36 indices do not match 36 with 24.
    if (Entry.Version == Version) return &Entry.Mesh;
    TArray<FGLVertex> Vertices;
    Vertices.Reserve(Mesh.Vertices.Num());
    for (const FSkeletalMeshVertex& V : Mesh.Vertices)
    {
        FGLVertex Out = MakeVertex(V.Position, V.Normal, V.Tangent, V.UV0, FColor(255, 255, 255, 255));
        // Bones and Weights have four slots each, so MAX_BONE_INFLUENCES must not exceed 4.
        for (int32 Slot = 0; Slot < MAX_BONE_INFLUENCES; ++Slot)
        {
            Out.Bones[Slot] = static_cast<float>(V.InfluenceBones[Slot]);
            Out.Weights[Slot] = V.InfluenceWeights[Slot];
        }
        Vertices.Add(Out);
    }
    UploadBuffers(Entry.Mesh, Vertices, Mesh.Indices, true);
    Entry.Mesh.Sections.Reset();
    for (const FSkelMeshSection& Section : Mesh.Sections)
        Entry.Mesh.Sections.Add(ClampedSection(Section.MaterialIndex, Section.FirstIndex, Section.NumTriangles, Mesh.Indices.Num()));
    if (Mesh.Sections.IsEmpty()) Entry.Mesh.Sections.Add(FGLMeshSection{0, 0, Mesh.Indices.Num(), true});
    ClassifySections(Entry.Mesh.Sections, Vertices, Mesh.Indices);
    Entry.Version = Version;
    return &Entry.Mesh;
}

void FGLMeshCache::Release(FGLMesh& Mesh)
{
    // UploadBuffers creates all three names together, so the vertex array stands for the others.
    if (!Mesh.VertexArray) return;
    glDeleteVertexArrays(1, &Mesh.VertexArray);
    glDeleteBuffers(1, &Mesh.VertexBuffer);
    glDeleteBuffers(1, &Mesh.IndexBuffer);
    // Clearing the names keeps a second Release from deleting them again.
    Mesh = FGLMesh();
}

void FGLMeshCache::CollectGarbage()
{
    for (auto It = Entries.begin(); It != Entries.end();)
    {
        if (It->second.Source.IsValid())
        {
            ++It;
            continue;
        }
        Release(It->second.Mesh);
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        It = Entries.erase(It);
    }
}
