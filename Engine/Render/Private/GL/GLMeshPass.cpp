#include "GLMeshPass.h"

#include "Animation/SkeletalMeshComponent.h"
#include "GLLocalShadowPass.h"
#include "GLTextureCache.h"
#include "Core/Map.h"
#include "Shaders/ShaderSources.h"
#include "World/InstancedStaticMeshComponent.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"

#include <algorithm>

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
constexpr int32 MaxLightsPerDraw = 16;
constexpr GLuint FirstInstanceAttribute = 7;

enum ETextureUnit : int32
{
    UnitBase,
    UnitNormal,
    UnitMetalRough,
    UnitOcclusion,
    UnitEmissive,
    UnitShadow,
    UnitSkyAmbient,
    UnitBones,
    UnitLocalShadows,
    UnitAmbientOcclusion,
};

void BindTexture(int32 Unit, GLenum Target, GLuint Name)
{
    glActiveTexture(GL_TEXTURE0 + Unit);
    glBindTexture(Target, Name);
}
} // namespace

FGLMeshPass::~FGLMeshPass()
{
    if (InstanceBuffer) glDeleteBuffers(1, &InstanceBuffer);
    if (BoneBuffer) glDeleteBuffers(1, &BoneBuffer);
    if (BoneTexture) glDeleteTextures(1, &BoneTexture);
}

bool FGLMeshPass::Init()
{
    if (!SurfaceProgram.Build("MeshSurface", {Shaders::MeshVertex}, {Shaders::MeshSurface})) return false;
    if (!DepthProgram.Build("ShadowDepth", {Shaders::MeshVertex}, {Shaders::ShadowDepth})) return false;
    glGenBuffers(1, &InstanceBuffer);
    glGenBuffers(1, &BoneBuffer);
    glGenTextures(1, &BoneTexture);
    for (FGLProgram* Program : {&SurfaceProgram, &DepthProgram})
    {
        Program->Use();
        Program->Set("uBones", UnitBones);
    }
    SurfaceProgram.Use();
    SurfaceProgram.Set("uBaseTexture", UnitBase);
    SurfaceProgram.Set("uNormalTexture", UnitNormal);
    SurfaceProgram.Set("uMetalRoughTexture", UnitMetalRough);
    SurfaceProgram.Set("uOcclusionTexture", UnitOcclusion);
    SurfaceProgram.Set("uEmissiveTexture", UnitEmissive);
    SurfaceProgram.Set("uShadowMap", UnitShadow);
    SurfaceProgram.Set("uSkyAmbient", UnitSkyAmbient);
    SurfaceProgram.Set("uLocalShadowAtlas", UnitLocalShadows);
    SurfaceProgram.Set("uAmbientOcclusion", UnitAmbientOcclusion);
    return true;
}

void FGLMeshPass::Prepare(const FRenderScene& Scene, FGLMeshCache& Meshes, FGLTextureCache& Textures)
{
    MeshCache = &Meshes;
    TextureCache = &Textures;
    OpaqueDraws.Reset();
    TranslucentDraws.Reset();
    ShadowDraws.Reset();
    BonePalette.Reset();
    Materials.clear();
    BoneBases.clear();

    TArray<FMeshDraw> Draws;
    for (const FScenePrimitive& Primitive : Scene.Visible) AddPrimitive(Primitive, Draws);
    for (const FMeshDraw& Draw : Draws) (Draw.Material->IsTranslucent() ? TranslucentDraws : OpaqueDraws).Add(Draw);
    Draws.Reset();
    for (const FScenePrimitive& Primitive : Scene.ShadowCasters) AddPrimitive(Primitive, Draws);
    for (const FMeshDraw& Draw : Draws)
        if (!Draw.Material->IsTranslucent()) ShadowDraws.Add(Draw);
    std::stable_sort(TranslucentDraws.begin(), TranslucentDraws.end(), [](const FMeshDraw& A, const FMeshDraw& B) { return A.ViewDistance > B.ViewDistance; });
    UploadBones();
}

void FGLMeshPass::AddPrimitive(const FScenePrimitive& Primitive, TArray<FMeshDraw>& OutDraws)
{
    const UPrimitiveComponent* Component = Primitive.Component;
    FMeshDraw Draw;
    Draw.Component = Component;
    Draw.LocalToWorld = Component->GetComponentTransform().ToMatrixWithScale();
    Draw.Bounds = Primitive.Bounds;
    Draw.ViewDistance = Primitive.ViewDistance;
    Draw.bCastShadow = Component->CastShadow;

    if (const UStaticMeshComponent* StaticMesh = Cast<UStaticMeshComponent>(const_cast<UPrimitiveComponent*>(Component)))
    {
        const UStaticMesh* Mesh = StaticMesh->GetStaticMesh();
        Draw.Mesh = Mesh ? MeshCache->Get(*Mesh) : nullptr;
        Draw.Instances = Cast<UInstancedStaticMeshComponent>(const_cast<UStaticMeshComponent*>(StaticMesh));
        if (Draw.Instances && Draw.Instances->GetInstanceCount() == 0) return;
    }
    else if (const UProceduralMeshComponent* Procedural = Cast<UProceduralMeshComponent>(const_cast<UPrimitiveComponent*>(Component)))
    {
        Draw.Mesh = MeshCache->Get(*Procedural);
    }
    else if (const USkeletalMeshComponent* Skeletal = Cast<USkeletalMeshComponent>(const_cast<UPrimitiveComponent*>(Component)))
    {
        const USkeletalMesh* Mesh = Skeletal->GetSkeletalMeshAsset();
        Draw.Mesh = Mesh ? MeshCache->Get(*Mesh) : nullptr;
        if (Draw.Mesh)
        {
            const auto Found = BoneBases.find(Component);
            if (Found != BoneBases.end()) Draw.BoneBase = Found->second;
            else
            {
                TArray<FMatrix> Matrices;
                Skeletal->GetSkinningMatrices(Matrices);
                Draw.BoneBase = BonePalette.Num() / 16;
                float Floats[16];
                for (const FMatrix& Matrix : Matrices)
                {
                    ToGLMatrix(Matrix, Floats);
                    for (float Value : Floats) BonePalette.Add(Value);
                }
                if (Matrices.IsEmpty()) Draw.BoneBase = INDEX_NONE;
                BoneBases[Component] = Draw.BoneBase;
            }
        }
    }
    if (!Draw.Mesh) return;
    for (int32 Section = 0; Section < Draw.Mesh->Sections.Num(); ++Section)
    {
        const FGLMeshSection& MeshSection = Draw.Mesh->Sections[Section];
        if (!MeshSection.bVisible || MeshSection.NumIndices == 0) continue;
        Draw.Section = Section;
        Draw.Material = ResolveMaterial(Component->GetMaterial(MeshSection.MaterialIndex));
        OutDraws.Add(Draw);
    }
}

const FResolvedMaterial* FGLMeshPass::ResolveMaterial(const UMaterialInterface* Material)
{
    const auto Found = Materials.find(Material);
    if (Found != Materials.end()) return &Found->second;
    return &Materials.emplace(Material, FMaterialResolver::Resolve(Material)).first->second;
}

void FGLMeshPass::UploadBones()
{
    if (BonePalette.IsEmpty()) BonePalette.AddDefaulted(16);
    glBindBuffer(GL_TEXTURE_BUFFER, BoneBuffer);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(BonePalette.Num() * sizeof(float)), BonePalette.GetData(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, BoneTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, BoneBuffer);
}

void FGLMeshPass::SetupFrame(const FRenderScene& Scene, const FGLFrameLighting& Lighting)
{
    FGLProgram& P = SurfaceProgram;
    P.Use();
    P.Set("uViewProj", Scene.ViewMatrices.ViewProjection);
    P.Set("uViewPos", Scene.ViewMatrices.Location);
    P.Set("uExposure", Lighting.Exposure);
    P.Set("uSunToLight", -Scene.Sun.Direction);
    P.Set3("uSunRadiance", Scene.Sun.GroundRadiance);
    P.Set("uShadowOn", Lighting.bShadows ? 1 : 0);
    P.Set("uShadowMatrix", Lighting.ShadowMatrix);
    P.Set("uShadowTexel", 1.0f / static_cast<float>(Lighting.ShadowResolution));
    P.Set("uShadowSoftness", FMath::Clamp(Scene.Sun.SourceAngleDegrees * 2.0f, 0.75f, 4.0f));
    const FLinearColor SkyScale = Scene.SkyLight.bPresent ? Scene.SkyLight.Scale : FLinearColor::Black;
    P.Set3("uSkyScale", SkyScale);
    // The sky light's own lower hemisphere, and the light the ground sends back up: its albedo times the sun on
    // level ground and the sky above it. The bounce stands in for indirect light, so it needs no sky light.
    const FLinearColor LowerSky = Scene.SkyLight.bLowerHemisphereIsBlack ? FLinearColor::Black : Scene.SkyLight.LowerHemisphere;
    P.Set3("uGroundAmbient", LowerSky * SkyScale);
    const FLinearColor GroundAlbedo = Scene.Atmosphere.bPresent ? Scene.Atmosphere.GroundAlbedo : FAtmosphere().GroundAlbedo;
    P.Set3("uGroundAlbedo", GroundAlbedo);
    const float SunOnGround = Scene.Sun.bPresent ? FMath::Max(static_cast<float>(-Scene.Sun.Direction.Z), 0.0f) * Lighting.Exposure : 0.0f;
    P.Set3("uSunOnGround", Scene.Sun.GroundRadiance * SunOnGround);
    P.Set("uIndirect", Scene.PostProcess.bOverride_IndirectLightingIntensity ? Scene.PostProcess.IndirectLightingIntensity : 1.0f);
    BindTexture(UnitShadow, GL_TEXTURE_2D, Lighting.ShadowMap);
    BindTexture(UnitSkyAmbient, GL_TEXTURE_2D, Lighting.SkyAmbient);
    BindTexture(UnitBones, GL_TEXTURE_BUFFER, BoneTexture);
    BindTexture(UnitLocalShadows, GL_TEXTURE_2D, Lighting.LocalShadowAtlas);
    BindTexture(UnitAmbientOcclusion, GL_TEXTURE_2D, Lighting.AmbientOcclusion);
    P.Set("uAmbientOcclusionOn", 0);
    const FIntPoint Tiles = FGLLocalShadowPass::GetAtlasTiles();
    P.Set("uLocalShadowTile", 1.0f / Tiles.X, 1.0f / Tiles.Y);
    P.Set("uLocalShadowFaceTexel", 1.0f / FGLLocalShadowPass::FaceResolution);
    float Faces[FGLLocalShadowPass::MaxShadowedLights * FGLLocalShadowPass::FacesPerLight * 16];
    const int32 NumFaces = Lighting.NumLocalShadows * FGLLocalShadowPass::FacesPerLight;
    for (int32 Face = 0; Face < NumFaces; ++Face) ToGLMatrix(Lighting.LocalShadowFaces[Face], Faces + Face * 16);
    if (NumFaces > 0) glUniformMatrix4fv(P.Location("uLocalShadowFaces"), NumFaces, GL_FALSE, Faces);
}

void FGLMeshPass::BindMaterial(const FResolvedMaterial& Material)
{
    FGLProgram& P = SurfaceProgram;
    P.Set("uShadingModel", Material.ShadingModel == MSM_Unlit ? 1 : 0);
    P.Set("uBlendMode", static_cast<int32>(Material.BlendMode));
    P.Set("uTwoSided", Material.bTwoSided ? 1 : 0);
    P.Set("uMaskClip", Material.OpacityMaskClip);
    P.Set("uBaseColor", Material.BaseColor);
    P.Set("uOpacity", Material.Opacity);
    P.Set("uMetallic", Material.Metallic);
    P.Set("uRoughness", Material.Roughness);
    P.Set3("uEmissive", Material.Emissive);
    P.Set("uUVTile", Material.UVTile);
    P.Set("uNormalScale", Material.NormalScale);
    P.Set("uOcclusionStrength", Material.OcclusionStrength);
    P.Set("uHasNormalTexture", Material.NormalTexture ? 1 : 0);
    BindTexture(UnitBase, GL_TEXTURE_2D, TextureCache->Get(Material.BaseColorTexture));
    BindTexture(UnitNormal, GL_TEXTURE_2D, TextureCache->Get(Material.NormalTexture, EDefaultTexture::Normal));
    BindTexture(UnitMetalRough, GL_TEXTURE_2D, TextureCache->Get(Material.MetallicRoughnessTexture));
    BindTexture(UnitOcclusion, GL_TEXTURE_2D, TextureCache->Get(Material.OcclusionTexture));
    BindTexture(UnitEmissive, GL_TEXTURE_2D, TextureCache->Get(Material.EmissiveTexture));
}

void FGLMeshPass::BindLights(const FRenderScene& Scene, const FMeshDraw& Draw)
{
    const FLightingChannels& Channels = Draw.Component->LightingChannels;
    TArray<TPair<double, int32>> Reaching;
    for (int32 Index = 0; Index < Scene.LocalLights.Num(); ++Index)
    {
        const FLocalLight& Light = Scene.LocalLights[Index];
        if (!Light.Channels.SharesChannelWith(Channels)) continue;
        const double Distance = FVector::Dist(Light.Position, Draw.Bounds.Origin);
        if (Distance - Draw.Bounds.SphereRadius > Light.AttenuationRadius) continue;
        Reaching.Add(TPair<double, int32>{Distance, Index});
    }
    std::stable_sort(Reaching.begin(), Reaching.end(), [](const auto& A, const auto& B) { return A.Key < B.Key; });
    const int32 Count = FMath::Min(Reaching.Num(), MaxLightsPerDraw);
    float PositionRadius[MaxLightsPerDraw * 4];
    float Intensity[MaxLightsPerDraw * 3];
    float DirectionCos[MaxLightsPerDraw * 4];
    float CosInner[MaxLightsPerDraw];
    int32 ShadowIndex[MaxLightsPerDraw];
    for (int32 Slot = 0; Slot < Count; ++Slot)
    {
        const FLocalLight& Light = Scene.LocalLights[Reaching[Slot].Value];
        const float Values4[] = {float(Light.Position.X), float(Light.Position.Y), float(Light.Position.Z), Light.AttenuationRadius};
        const float Direction[] = {float(Light.Direction.X), float(Light.Direction.Y), float(Light.Direction.Z), Light.CosOuter};
        std::copy(Values4, Values4 + 4, PositionRadius + Slot * 4);
        std::copy(Direction, Direction + 4, DirectionCos + Slot * 4);
        Intensity[Slot * 3 + 0] = Light.Intensity.R;
        Intensity[Slot * 3 + 1] = Light.Intensity.G;
        Intensity[Slot * 3 + 2] = Light.Intensity.B;
        CosInner[Slot] = Light.CosInner;
        ShadowIndex[Slot] = Light.ShadowIndex;
    }
    FGLProgram& P = SurfaceProgram;
    P.Set("uSunOn", Scene.Sun.bPresent && Scene.Sun.Channels.SharesChannelWith(Channels) ? 1 : 0);
    P.Set("uNumLights", Count);
    if (Count == 0) return;
    glUniform4fv(P.Location("uLightPositionRadius"), Count, PositionRadius);
    glUniform3fv(P.Location("uLightIntensity"), Count, Intensity);
    glUniform4fv(P.Location("uLightDirectionCosOuter"), Count, DirectionCos);
    glUniform1fv(P.Location("uLightCosInner"), Count, CosInner);
    glUniform1iv(P.Location("uLightShadow"), Count, ShadowIndex);
}

void FGLMeshPass::Submit(FGLProgram& Program, const FMeshDraw& Draw, FRenderStats& Stats)
{
    const FGLMeshSection& Section = Draw.Mesh->Sections[Draw.Section];
    Program.Set("uModel", Draw.LocalToWorld);
    Program.Set("uSkinned", Draw.BoneBase != INDEX_NONE ? 1 : 0);
    Program.Set("uBoneBase", FMath::Max(Draw.BoneBase, 0));
    glBindVertexArray(Draw.Mesh->VertexArray);
    const void* FirstIndex = reinterpret_cast<const void*>(static_cast<size_t>(Section.FirstIndex) * sizeof(uint32));
    int32 Instances = 1;
    if (Draw.Instances)
    {
        Instances = Draw.Instances->GetInstanceCount();
        InstanceScratch.SetNum(Instances * 16);
        for (int32 Index = 0; Index < Instances; ++Index)
        {
            FTransform Relative;
            Draw.Instances->GetInstanceTransform(Index, Relative, false);
            ToGLMatrix(Relative.ToMatrixWithScale(), InstanceScratch.GetData() + Index * 16);
        }
        glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(InstanceScratch.Num() * sizeof(float)), InstanceScratch.GetData(), GL_STREAM_DRAW);
        for (GLuint Row = 0; Row < 4; ++Row)
        {
            glEnableVertexAttribArray(FirstInstanceAttribute + Row);
            glVertexAttribPointer(FirstInstanceAttribute + Row, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float), reinterpret_cast<const void*>(Row * 4 * sizeof(float)));
            glVertexAttribDivisor(FirstInstanceAttribute + Row, 1);
        }
    }
    Program.Set("uInstanced", Draw.Instances ? 1 : 0);
    glDrawElementsInstanced(GL_TRIANGLES, Section.NumIndices, GL_UNSIGNED_INT, FirstIndex, Instances);
    if (Draw.Instances)
        for (GLuint Row = 0; Row < 4; ++Row) glDisableVertexAttribArray(FirstInstanceAttribute + Row);
    ++Stats.DrawCalls;
    Stats.Triangles += static_cast<int64>(Section.NumIndices / 3) * Instances;
}

void FGLMeshPass::DrawShadows(const FMatrix& LightViewProjection, FRenderStats& Stats, const std::function<bool(const FBoxSphereBounds&)>& Keep)
{
    DepthProgram.Use();
    DepthProgram.Set("uViewProj", LightViewProjection);
    BindTexture(UnitBones, GL_TEXTURE_BUFFER, BoneTexture);
    for (const FMeshDraw& Draw : ShadowDraws)
        if (!Keep || Keep(Draw.Bounds)) Submit(DepthProgram, Draw, Stats);
}

void FGLMeshPass::DrawDepthPrepass(const FRenderScene& Scene, FRenderStats& Stats)
{
    glDisable(GL_BLEND);
    // Opaque only: masked pixels decide their coverage in the surface shader.
    DepthProgram.Use();
    DepthProgram.Set("uViewProj", Scene.ViewMatrices.ViewProjection);
    BindTexture(UnitBones, GL_TEXTURE_BUFFER, BoneTexture);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const FMeshDraw& Draw : OpaqueDraws)
        if (Draw.Material->BlendMode == BLEND_Opaque) Submit(DepthProgram, Draw, Stats);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void FGLMeshPass::DrawOpaque(const FRenderScene& Scene, const FGLFrameLighting& Lighting, FRenderStats& Stats)
{
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    SetupFrame(Scene, Lighting);
    for (const FMeshDraw& Draw : OpaqueDraws)
    {
        const bool bPrepassed = Draw.Material->BlendMode == BLEND_Opaque;
        // The occlusion was found from the pre-pass's depths, which only prepassed surfaces match.
        SurfaceProgram.Set("uAmbientOcclusionOn", bPrepassed && Lighting.AmbientOcclusion ? 1 : 0);
        glDepthFunc(bPrepassed ? GL_LEQUAL : GL_LESS);
        glDepthMask(bPrepassed ? GL_FALSE : GL_TRUE);
        BindMaterial(*Draw.Material);
        BindLights(Scene, Draw);
        const bool bOutlined = Draw.Component->bRenderCustomDepth && Draw.Component->CustomDepthStencilValue > 0;
        SurfaceProgram.Set("uStencil", bOutlined ? static_cast<float>(FMath::Min(Draw.Component->CustomDepthStencilValue, 255)) / 255.0f : 0.0f);
        Submit(SurfaceProgram, Draw, Stats);
    }
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void FGLMeshPass::DrawTranslucent(const FRenderScene& Scene, const FGLFrameLighting& Lighting, FRenderStats& Stats)
{
    if (TranslucentDraws.IsEmpty()) return;
    SetupFrame(Scene, Lighting);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Translucency leaves the id attachment alone: outlines belong to what is behind the glass.
    glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const FMeshDraw& Draw : TranslucentDraws)
    {
        if (Draw.Material->BlendMode == BLEND_Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        BindMaterial(*Draw.Material);
        BindLights(Scene, Draw);
        SurfaceProgram.Set("uStencil", 0.0f);
        Submit(SurfaceProgram, Draw, Stats);
    }
    glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
