// FGLMeshPass: turns the frame's visible mesh primitives (static, instanced, procedural, skeletal) into draws,
// one per visible section, and draws them: opaque and masked first, translucent and additive afterwards from
// back to front, and the shadow casters into the sun's depth map.
//
// Per draw: the material resolved once a frame; the local lights that share a lighting channel with the
// primitive and reach its bounds (nearest 16); the sun only when it shares a channel; the custom-depth stencil
// value written to the id attachment when the primitive renders custom depth.
#pragma once

#include "GLMeshCache.h"
#include "GLProgram.h"
#include "MaterialResolver.h"
#include "RenderScene.h"
#include "Render/Renderer.h"

#include <functional>
#include <unordered_map>

class FGLTextureCache;
class UInstancedStaticMeshComponent;

// What every lit draw of the frame shares.
struct FGLFrameLighting
{
    float Exposure = 0.1f;
    FMatrix ShadowMatrix;
    GLuint ShadowMap = 0;
    int32 ShadowResolution = 1;
    bool bShadows = false;
    GLuint SkyAmbient = 0;
    // The shadowed local lights' depth atlas and face matrices (FGLLocalShadowPass).
    GLuint LocalShadowAtlas = 0;
    const FMatrix* LocalShadowFaces = nullptr;
    int32 NumLocalShadows = 0;
    // Screen-space ambient occlusion of the opaque pre-pass (half the scene's size), or 0 for none.
    GLuint AmbientOcclusion = 0;
};

class FGLMeshPass
{
public:
    FGLMeshPass() = default;
    ~FGLMeshPass();
    FGLMeshPass(const FGLMeshPass&) = delete;
    FGLMeshPass& operator=(const FGLMeshPass&) = delete;

    bool Init();

    // --- frame
    // Gathers the draws of the scene's visible primitives (and of its shadow casters).
    void Prepare(const FRenderScene& Scene, FGLMeshCache& Meshes, FGLTextureCache& Textures);
    // The shadow casters (those whose bounds Keep accepts, when given) into the bound depth target.
    void DrawShadows(const FMatrix& LightViewProjection, FRenderStats& Stats, const std::function<bool(const FBoxSphereBounds&)>& Keep = nullptr);
    // The depth of the opaque draws, before their surfaces: the surfaces then shade about once per pixel, and
    // ambient occlusion can read the depth in between.
    void DrawDepthPrepass(const FRenderScene& Scene, FRenderStats& Stats);
    void DrawOpaque(const FRenderScene& Scene, const FGLFrameLighting& Lighting, FRenderStats& Stats);
    void DrawTranslucent(const FRenderScene& Scene, const FGLFrameLighting& Lighting, FRenderStats& Stats);

private:
    struct FMeshDraw
    {
        const FGLMesh* Mesh = nullptr;
        int32 Section = 0;
        const FResolvedMaterial* Material = nullptr;
        const UPrimitiveComponent* Component = nullptr;
        FMatrix LocalToWorld;
        const UInstancedStaticMeshComponent* Instances = nullptr;
        // Into the frame's bone palette; INDEX_NONE when not skinned.
        int32 BoneBase = INDEX_NONE;
        FBoxSphereBounds Bounds;
        double ViewDistance = 0.0;
        bool bCastShadow = true;
    };

    void AddPrimitive(const FScenePrimitive& Primitive, TArray<FMeshDraw>& OutDraws);
    const FResolvedMaterial* ResolveMaterial(const UMaterialInterface* Material);
    void BindMaterial(const FResolvedMaterial& Material);
    void BindLights(const FRenderScene& Scene, const FMeshDraw& Draw);
    void SetupFrame(const FRenderScene& Scene, const FGLFrameLighting& Lighting);
    void Submit(FGLProgram& Program, const FMeshDraw& Draw, FRenderStats& Stats);
    void UploadBones();

    FGLProgram SurfaceProgram;
    FGLProgram DepthProgram;
    GLuint InstanceBuffer = 0;
    GLuint BoneBuffer = 0;
    GLuint BoneTexture = 0;

    // Per-frame scratch.
    FGLMeshCache* MeshCache = nullptr;
    FGLTextureCache* TextureCache = nullptr;
    TArray<FMeshDraw> OpaqueDraws;
    TArray<FMeshDraw> TranslucentDraws;
    TArray<FMeshDraw> ShadowDraws;
    TArray<float> BonePalette;
    TArray<float> InstanceScratch;
    std::unordered_map<const UMaterialInterface*, FResolvedMaterial> Materials;
    std::unordered_map<const UPrimitiveComponent*, int32> BoneBases;
};
