/*
 * Builds the keys by which draws are grouped for instancing, and joins neighbouring index ranges
 * of one primitive into longer runs. The keys nest: Shadow takes the geometry and bones, Depth
 * adds culling, and Surface adds material, lights and stencil, so a field added to Shadow reaches
 * all three.
 */
#include "GLMeshDraw.h"

FGLDrawKey FGLDrawKey::Surface(const FGLMeshDraw& Draw)
{
    FGLDrawKey Key = Depth(Draw);
    Key.Material = reinterpret_cast<uintptr_t>(Draw.Material);
    Key.Channels = Draw.Channels;
    Key.LightSet = Draw.LightSet;
    Key.Stencil = Draw.Stencil;
    return Key;
}

FGLDrawKey FGLDrawKey::Depth(const FGLMeshDraw& Draw)
{
    FGLDrawKey Key = Shadow(Draw);
    Key.Culling = Draw.Culling;
    return Key;
}

FGLDrawKey FGLDrawKey::Shadow(const FGLMeshDraw& Draw)
{
    FGLDrawKey Key;
    Key.Mesh = reinterpret_cast<uintptr_t>(Draw.Mesh);
    Key.FirstIndex = Draw.FirstIndex;
    Key.NumIndices = Draw.NumIndices;
    Key.BoneBase = Draw.BoneBase;
    return Key;
}

void MergeSectionRuns(const TArray<const FGLMeshDraw*>& Draws, bool bSameCulling, TArray<FGLMeshDraw>& OutMerged)
{
    OutMerged.Reset();
    for (const FGLMeshDraw* Draw : Draws)
    {
        if (!OutMerged.IsEmpty())
        {
            FGLMeshDraw& Run = OutMerged.Last();
            const bool bSamePrimitive = Run.Mesh == Draw->Mesh && Run.FirstTransform == Draw->FirstTransform && Run.BoneBase == Draw->BoneBase;
            // Only ranges that touch are joined: a run from 0 with 36 indices takes a draw
            // starting at 36.
            if (bSamePrimitive && Run.FirstIndex + Run.NumIndices == Draw->FirstIndex && (!bSameCulling || Run.Culling == Draw->Culling))
            {
                // The run keeps its first draw's material, which is not compared here.
                Run.NumIndices += Draw->NumIndices;
                continue;
            }
        }
        OutMerged.Add(*Draw);
    }
}
