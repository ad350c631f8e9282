// FGLMeshPass: turns the frame's visible mesh primitives (static, instanced, procedural, skeletal) into draws,
// one per visible section, and draws them: opaque and masked first, translucent and additive afterwards from
// back to front, and the shadow casters into the sun's and the local lights' depth maps.
//
// Per draw: the material resolved once a frame; the local lights that share a lighting channel with the
// primitive and reach its bounds (nearest 16); the sun only when it shares a channel; the custom-depth stencil
// value written to the id attachment when the primitive renders custom depth. Draws that share all of these and
// their mesh section are drawn as instances of one call (FGLDrawBatches); opaque draws are sorted by material,
// translucent ones keep their back-to-front order. A one-sided material culls the back faces of a section whose
// triangles are all wound the same way; a shadow pass draws only the casters inside its view.
#pragma once

#include "GLDrawBatches.h"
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
    // Gathers the draws of the scene's visible primitives (and of its shadow casters) and batches the main view's.
    void Prepare(const FRenderScene& Scene, FGLMeshCache& Meshes, FGLTextureCache& Textures);
    // The shadow casters inside the light's view (and whose bounds Keep accepts, when given) into the bound
    // depth target.
    void DrawShadows(const FMatrix& LightViewProjection, FRenderStats& Stats, const std::function<bool(const FBoxSphereBounds&)>& Keep = nullptr);
    // The depth of the opaque draws, before their surfaces: the surfaces then shade about once per pixel, and
    // ambient occlusion can read the depth in between.
    void DrawDepthPrepass(const FRenderScene& Scene, FRenderStats& Stats);
    void DrawOpaque(const FRenderScene& Scene, const FGLFrameLighting& Lighting, FRenderStats& Stats);
    void DrawTranslucent(const FRenderScene& Scene, const FGLFrameLighting& Lighting, FRenderStats& Stats);

private:
    static constexpr int32 MaxLightsPerDraw = 16;

    // The local lights one draw takes (indices into the scene's, nearest first) and whether the sun lights it.
    struct FLightSet
    {
        bool bSun = false;
        int32 Num = 0;
        int32 Lights[MaxLightsPerDraw] = {};

        bool operator==(const FLightSet& Other) const;
        // Adds Other's lights that are not in the set yet; false (and unchanged) when they do not fit.
        bool TryAdd(const FLightSet& Other);
    };

    void AddPrimitive(const FRenderScene& Scene, const FScenePrimitive& Primitive, TArray<FGLMeshDraw>& OutDraws);
    // Appends the primitive's world matrices; false when some of them mirror and some do not.
    bool AddTransforms(const UPrimitiveComponent& Component, FGLMeshDraw& Draw, bool& bOutMirrored);
    int32 FindBoneBase(const UPrimitiveComponent& Component);
    int32 FindLightSet(const FRenderScene& Scene, const FGLMeshDraw& Draw);
    int32 AddLightSet(const FLightSet& Set);
    // Draws alike but for their lights take the union of their light sets while it fits, so they can share one
    // draw call: a light adds nothing where it does not reach (the shader skips it beyond its radius), and each
    // draw's set already holds every light on its channels that reaches its bounds, unless it is full.
    void ShareLightSets(TArray<FGLMeshDraw>& Draws);
    const FResolvedMaterial* ResolveMaterial(const UMaterialInterface* Material);
    void BindMaterial(const FResolvedMaterial& Material);
    void BindLights(const FRenderScene& Scene, const FLightSet& Set);
    // The blend function, or for opaque and masked surfaces the depth test against the pre-pass.
    void ApplyBlending(const FResolvedMaterial& Material, const FGLFrameLighting& Lighting);
    // A surface pass's batches, binding material and lights only when they change.
    void DrawSurfaces(const FRenderScene& Scene, const FGLDrawBatches& Batches, const FGLFrameLighting& Lighting, FRenderStats& Stats);
    void SetupFrame(const FRenderScene& Scene, const FGLFrameLighting& Lighting);
    void Submit(FGLProgram& Program, const FGLDrawBatches& Batches, const FGLDrawBatch& Batch, FRenderStats& Stats);
    void UploadBones();

    FGLProgram SurfaceProgram;
    FGLProgram DepthProgram;
    GLuint BoneBuffer = 0;
    GLuint BoneTexture = 0;
    FGLDrawBatches DepthBatches;
    FGLDrawBatches OpaqueBatches;
    FGLDrawBatches TranslucentBatches;
    FGLDrawBatches ShadowBatches;

    // Per-frame scratch.
    FGLMeshCache* MeshCache = nullptr;
    FGLTextureCache* TextureCache = nullptr;
    TArray<FGLMeshDraw> OpaqueDraws;
    // The opaque draws' depth, and the shadow casters, with each primitive's neighbouring sections merged.
    TArray<FGLMeshDraw> DepthDraws;
    TArray<FGLMeshDraw> TranslucentDraws;
    TArray<FGLMeshDraw> ShadowDraws;
    // World matrices of the frame's draws, 16 floats each (GL layout).
    TArray<float> Transforms;
    TArray<FLightSet> LightSets;
    TArray<float> BonePalette;
    TArray<const FGLMeshDraw*> Selected;
    std::unordered_map<const UMaterialInterface*, FResolvedMaterial> Materials;
    std::unordered_map<const UPrimitiveComponent*, int32> BoneBases;
};
