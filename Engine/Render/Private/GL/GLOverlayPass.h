// FGLOverlayPass: what is drawn from CPU-built vertices each frame: particle sprites (camera-facing quads, into
// the HDR scene after the translucent pass), line batches (depth-tested into the scene, or on top of the final
// picture) and gizmo handles (on top, as screen-space quads of their thickness in pixels).
#pragma once

#include "GLProgram.h"
#include "GLRenderTarget.h"
#include "Render/Renderer.h"
#include "RenderScene.h"

class FGLTextureCache;

class FGLOverlayPass
{
public:
    FGLOverlayPass() = default;
    ~FGLOverlayPass();
    FGLOverlayPass(const FGLOverlayPass&) = delete;
    FGLOverlayPass& operator=(const FGLOverlayPass&) = delete;

    bool Init();

    // --- frame
    // Into the bound HDR scene target: sprites, and the depth-tested line batches.
    void DrawSprites(const FRenderScene& Scene, FGLTextureCache& Textures, float Exposure, FRenderStats& Stats);
    // On top of the final picture: the line batches that ask for it, then the gizmo handles.
    void DrawLines(const FRenderScene& Scene, const FGLRenderTarget& Final, FRenderStats& Stats);

private:
    struct FLineVertex
    {
        float Position[3];
        float Color[4];
    };
    struct FSpriteVertex
    {
        float Centre[3];
        float Corner[2];
        float Size;
        float Color[4];
    };
    void GatherLines(const FRenderScene& Scene, bool bOnTop, bool bEncodeSRGB);
    void GatherGizmoQuads(const FRenderScene& Scene, FIntPoint ViewportSize);
    void SubmitVertices(const TArray<FLineVertex>& Vertices, GLenum Mode, const FMatrix& Transform, FRenderStats& Stats);

    FGLProgram LineProgram;
    FGLProgram SpriteProgram;
    GLuint LineArray = 0;
    GLuint LineBuffer = 0;
    GLuint SpriteArray = 0;
    GLuint SpriteBuffer = 0;
    GLuint DotTexture = 0;

    // Per-frame scratch.
    TArray<FLineVertex> LineVertices;
    TArray<FLineVertex> GizmoVertices;
    TArray<FSpriteVertex> SpriteVertices;
};
