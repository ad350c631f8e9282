// FGLMeshDraw: one section of one primitive as the mesh pass draws it, and FGLDrawKey, what two draws must share
// to be drawn by one instanced call in a pass. Passes that draw depth only merge a primitive's neighbouring
// sections first (MergeSectionRuns), as their materials do not matter there.
#pragma once

#include "GLMeshCache.h"
#include "MaterialResolver.h"
#include "Core/Math/Math.h"

#include <compare>
#include <cstdint>

class UPrimitiveComponent;

// Which triangles a draw rasterises: all of them, or those whose front (wound as named on screen) faces the view.
enum class EGLFaceCulling : uint8
{
    None,
    KeepClockwise,
    KeepCounterClockwise,
};

struct FGLMeshDraw
{
    const FGLMesh* Mesh = nullptr;
    // The section's index range, or for depth-only passes that of neighbouring sections drawn as one.
    int32 FirstIndex = 0;
    int32 NumIndices = 0;
    const FResolvedMaterial* Material = nullptr;
    const UPrimitiveComponent* Component = nullptr;
    // World matrices in the frame's transform list: one, or an instanced component's instances.
    int32 FirstTransform = 0;
    int32 NumTransforms = 1;
    // Into the frame's bone palette; INDEX_NONE when not skinned.
    int32 BoneBase = INDEX_NONE;
    // Into the frame's light sets; draws on the same channels may share one (see FGLMeshPass::ShareLightSets).
    int32 LightSet = 0;
    // The primitive's lighting channels, one bit each.
    uint8 Channels = 0;
    // The custom-depth stencil value the id attachment gets, 0 for none.
    int32 Stencil = 0;
    EGLFaceCulling Culling = EGLFaceCulling::None;
    FBoxSphereBounds Bounds;
    double ViewDistance = 0.0;
};

// Fields a pass does not care about stay zero, so draws differing only there merge.
struct FGLDrawKey
{
    // In the order state changes cost: textures and material values, then lights, then geometry.
    uintptr_t Material = 0;
    uint8 Channels = 0;
    int32 LightSet = 0;
    int32 Stencil = 0;
    EGLFaceCulling Culling = EGLFaceCulling::None;
    uintptr_t Mesh = 0;
    int32 FirstIndex = 0;
    int32 NumIndices = 0;
    int32 BoneBase = INDEX_NONE;

    auto operator<=>(const FGLDrawKey&) const = default;

    // The surface passes: everything the shading reads.
    static FGLDrawKey Surface(const FGLMeshDraw& Draw);
    // The opaque depth pre-pass: geometry, and the culling that the surface pass will use.
    static FGLDrawKey Depth(const FGLMeshDraw& Draw);
    // Shadow maps: geometry only (casters draw both sides).
    static FGLDrawKey Shadow(const FGLMeshDraw& Draw);
};

// Draws of one primitive whose index ranges follow each other become one draw (with equal culling when
// bSameCulling). Draws keep their order; a primitive's sections arrive one after the other.
void MergeSectionRuns(const TArray<const FGLMeshDraw*>& Draws, bool bSameCulling, TArray<FGLMeshDraw>& OutMerged);
