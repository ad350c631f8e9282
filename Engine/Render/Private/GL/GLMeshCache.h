// FGLMeshCache: vertex and index buffers for the geometry sources the renderer draws: static meshes, procedural
// mesh components (all their sections in one buffer) and skeletal meshes (with bone indices and weights).
// A source is uploaded on first use and again when its geometry version moves, and each of its sections is then
// classified by winding (which side its triangles face); buffers of destroyed sources are freed at the end of the
// frame.
#pragma once

#include "Core/Array.h"
#include "Object/ObjectPtr.h"

#include <epoxy/gl.h>

#include <unordered_map>

class UProceduralMeshComponent;
class USkeletalMesh;
class UStaticMesh;

// How a section's triangles turn, seen from the side their vertex normals face: all the same way (in the engine's
// left-handed world a triangle that faces its normals is clockwise on screen), or mixed, as some content is.
enum class EGLWinding : uint8
{
    Mixed,
    FacesNormals,
    FacesAwayFromNormals,
};

struct FGLMeshSection
{
    int32 MaterialIndex = 0;
    int32 FirstIndex = 0;
    int32 NumIndices = 0;
    bool bVisible = true;
    EGLWinding Winding = EGLWinding::Mixed;
};

struct FGLMesh
{
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    GLuint IndexBuffer = 0;
    bool bSkinned = false;
    TArray<FGLMeshSection> Sections;
};

class FGLMeshCache
{
public:
    FGLMeshCache() = default;
    ~FGLMeshCache();
    FGLMeshCache(const FGLMeshCache&) = delete;
    FGLMeshCache& operator=(const FGLMeshCache&) = delete;

    // --- geometry (null when the source has no triangles)
    const FGLMesh* Get(const UStaticMesh& Mesh);
    const FGLMesh* Get(const UProceduralMeshComponent& Component);
    const FGLMesh* Get(const USkeletalMesh& Mesh);
    void CollectGarbage();

private:
    struct FEntry
    {
        TWeakObjectPtr<UObject> Source;
        uint64 Version = ~0ull;
        FGLMesh Mesh;
    };
    // The entry for Source, reset when Source is new or its address was reused.
    FEntry& Find(const UObject& Source);
    static void Release(FGLMesh& Mesh);

    std::unordered_map<const UObject*, FEntry> Entries;
};
