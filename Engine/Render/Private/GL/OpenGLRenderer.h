// FOpenGLRenderer: the OpenGL 3.3 core renderer. One frame:
//   1. gather the scene (visibility, lights, sky, post-process) and the draws;
//   2. the sun's shadow map, fitted around the view, and the nearest shadowed local lights' cube faces;
//   3. the opaque depth and its ambient occlusion, then opaque and masked draws into the HDR target (colour +
//      stencil ids + depth), then the sky behind them,
//      then translucent draws back to front, world-space widgets, world texts and particle sprites;
//   4. the exposure metered from the HDR scene, then bloom, grading and tonemapping into the final 8-bit target, outlines, then gizmo lines on top;
//   5. screenshots without the UI, the UI draw list, screenshots with it; present when there is a window.
#pragma once

#include "GLAmbientOcclusionPass.h"
#include "GLExposurePass.h"
#include "GLLocalShadowPass.h"
#include "GLMeshCache.h"
#include "GLMeshPass.h"
#include "GLOverlayPass.h"
#include "GLPostProcessPass.h"
#include "GLRenderTarget.h"
#include "GLSkyPass.h"
#include "GLTextureCache.h"
#include "GLUIPass.h"
#include "GLWidgetComponentPass.h"
#include "GLWorldTextPass.h"
#include "Render/Renderer.h"
#include "RenderScene.h"

class FOpenGLRenderer : public FRenderer
{
public:
    // Null (logged) when the context cannot be made current or lacks GL 3.3 core, or a shader fails.
    static TUniquePtr<FOpenGLRenderer> Create(IRenderContext& Context);
    ~FOpenGLRenderer() override;

    // --- lifecycle overrides
    void RenderFrame(UWorld& World, const FSceneView& View, const FDrawList* UI) override;
    bool IsNullRenderer() const override { return false; }
    FIntPoint GetViewportSize() const override;

private:
    explicit FOpenGLRenderer(IRenderContext& InContext) : Context(InContext) {}
    bool Init();
    bool EnsureTargets(FIntPoint Size);
    // The outline pass reads every pixel's neighbours: it runs only when something asks for an outline.
    bool HasOutlinedPrimitive() const;
    void RenderShadowMap(FGLFrameLighting& Lighting, FRenderStats& Stats);
    void RenderScene(FGLFrameLighting& Lighting, FRenderStats& Stats);
    void ServeScreenshots(TArray<FScreenshotRequest>& Requests, bool bWithUI);
    void Present();

    IRenderContext& Context;
    FGLTextureCache Textures;
    FGLMeshCache Meshes;
    FGLMeshPass MeshPass;
    FGLSkyPass SkyPass;
    FGLLocalShadowPass LocalShadows;
    FGLAmbientOcclusionPass AmbientOcclusion;
    FGLExposurePass ExposurePass;
    FGLPostProcessPass PostProcess;
    FGLOverlayPass Overlay;
    FGLUIPass UIPass;
    FGLWorldTextPass WorldText;
    FGLWidgetComponentPass WorldWidgets;
    FGLRenderTarget SceneTarget;
    FGLRenderTarget FinalTarget;
    FGLShadowTarget ShadowTarget;
    GLuint EmptyVertexArray = 0;

    // Per-frame scratch.
    FRenderScene Scene;
    TArray<uint8> ReadbackPixels;
};
