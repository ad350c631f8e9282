// FGLLocalShadowPass: shadows of the point and spot lights that cast them, within a budget: the few shadowed
// lights nearest the view get six square faces each (a cube around the light, 90 degrees per face) in one depth
// atlas. Each face is drawn with the casters in the light's reach and in that face, and the surface shader picks
// a light's face by the major axis of the light-to-surface direction and compares depths there.
#pragma once

#include "GLProgram.h"
#include "GLRenderTarget.h"
#include "RenderScene.h"
#include "Render/Renderer.h"

class FGLMeshPass;

class FGLLocalShadowPass
{
public:
    static constexpr int32 MaxShadowedLights = 4;
    static constexpr int32 FacesPerLight = 6;
    static constexpr int32 FaceResolution = 512;

    bool Init();

    // --- frame
    // Chooses the shadowed lights (setting their ShadowIndex) and draws their faces.
    void Render(FRenderScene& Scene, FGLMeshPass& MeshPass, FRenderStats& Stats);
    GLuint GetAtlas() const { return Atlas.GetDepth(); }
    int32 GetNumShadowedLights() const { return NumShadowed; }
    // Face matrices, light by light (FacesPerLight each), world to the face's clip space.
    const FMatrix* GetFaceMatrices() const { return FaceMatrices; }
    // The atlas is laid out as FacesPerLight / 2 columns and 2 rows of faces per light, lights side by side.
    static FIntPoint GetAtlasTiles() { return FIntPoint(MaxShadowedLights * FacesPerLight / 2, 2); }

private:
    void ChooseLights(FRenderScene& Scene);
    void RenderLight(const FLocalLight& Light, int32 ShadowIndex, FGLMeshPass& MeshPass, FRenderStats& Stats);

    FGLShadowTarget Atlas;
    int32 NumShadowed = 0;
    FMatrix FaceMatrices[MaxShadowedLights * FacesPerLight];
};
