// FGLDrawBatches: a pass's draws merged into instanced draw calls. Draws with equal keys become one call whose
// instances are their world matrices; all of a pass's matrices go to the GPU in one buffer.
#pragma once

#include "GLMeshDraw.h"
#include "Core/Map.h"

#include <epoxy/gl.h>

struct FGLDrawBatch
{
    // The first draw of the batch: its mesh, material, lights and state stand for all of them.
    const FGLMeshDraw* Draw = nullptr;
    int32 FirstInstance = 0;
    int32 NumInstances = 0;
};

using FGLDrawKeyFunction = FGLDrawKey (*)(const FGLMeshDraw&);

class FGLDrawBatches
{
public:
    FGLDrawBatches() = default;
    ~FGLDrawBatches();
    FGLDrawBatches(const FGLDrawBatches&) = delete;
    FGLDrawBatches& operator=(const FGLDrawBatches&) = delete;

    // Sorted: draws are ordered by key first (order-free passes). Unsorted: their order is kept and only
    // neighbours merge (back-to-front translucency). Transforms holds 16 floats per matrix (GL layout).
    void Build(const TArray<const FGLMeshDraw*>& Draws, FGLDrawKeyFunction Key, bool bSorted, const TArray<float>& Transforms);
    const TArray<FGLDrawBatch>& GetBatches() const { return Batches; }
    // Binds the batch's vertex array with its instances' matrices as the per-instance attributes.
    void BindInstances(const FGLDrawBatch& Batch) const;

    // The vertex shader reads an instance's world matrix from four attributes from this one on.
    static constexpr GLuint FirstInstanceAttribute = 7;

private:
    GLuint Buffer = 0;
    TArray<FGLDrawBatch> Batches;
    TArray<float> Matrices;
    TArray<TPair<FGLDrawKey, const FGLMeshDraw*>> Keyed;
};
