/*
 * Turns a frame's visible meshes and shadow casters into instanced OpenGL draws and issues them.
 * Prepare expands each primitive into one draw per visible section; matrices, bones, lights and
 * materials sit in per-frame stores that the draws refer to by index or pointer. The drawing
 * methods replay those lists, so Init and then Prepare must have run first. The depth pre-pass has
 * to precede DrawOpaque, which tests opaque surfaces against its depths without writing any
 * itself. Shadow casters are batched anew for each light view, while the main view's batches are
 * built once in Prepare.
 */
#include "GLMeshPass.h"

#include "Animation/SkeletalMeshComponent.h"
#include "GLLocalShadowPass.h"
#include "GLTextureCache.h"
#include "Frustum.h"
#include "Core/Map.h"
#include "Shaders/ShaderSources.h"
#include "World/InstancedStaticMeshComponent.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMesh.h"

#include <algorithm>

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
// Init writes these numbers into the samplers, and the bind calls use the same names, so the order
// may change freely as long as both sides go through the enum.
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

// Leaves Unit as the active texture unit, so a later bare glBindTexture lands there.
void BindTexture(int32 Unit, GLenum Target, GLuint Name)
{
    glActiveTexture(GL_TEXTURE0 + Unit);
    glBindTexture(Target, Name);
}

// The side to keep is declared the front and the back is culled, so only glFrontFace varies
// between the two culling modes.
void ApplyCulling(EGLFaceCulling Culling)
{
    if (Culling == EGLFaceCulling::None)
    {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(Culling == EGLFaceCulling::KeepClockwise ? GL_CW : GL_CCW);
}

// A one-sided material shows only the side its section's triangles face; a mirroring transform turns their
// winding on screen. Sections wound both ways, and instances that mirror only in part, keep both sides.
EGLFaceCulling ChooseCulling(const FResolvedMaterial& Material, EGLWinding Winding, bool bUniformMirroring, bool bMirrored)
{
    // Culling is per draw, so one setting has to suit all triangles and instances; where none
    // does, both sides are drawn.
    if (Material.bTwoSided || Winding == EGLWinding::Mixed || !bUniformMirroring) return EGLFaceCulling::None;
    // In the left-handed world a triangle facing its normals turns clockwise on screen.
    const bool bClockwise = (Winding == EGLWinding::FacesNormals) != bMirrored;
    // For a section that faces its normals: unmirrored gives true != false, so clockwise is kept;
    // mirrored gives true != true, so counter-clockwise is kept.
    return bClockwise ? EGLFaceCulling::KeepClockwise : EGLFaceCulling::KeepCounterClockwise;
}

// The draws Keep accepts, in their order, as pointers for batching.
template <typename FKeep> const TArray<const FGLMeshDraw*>& Select(const TArray<FGLMeshDraw>& Draws, FKeep Keep, TArray<const FGLMeshDraw*>& Out)
{
    // Out is emptied first, so one scratch array can serve several selections in turn. The
    // pointers lead into Draws, which must not grow or be reset while they are in use.
    Out.Reset();
    for (const FGLMeshDraw& Draw : Draws)
        if (Keep(Draw)) Out.Add(&Draw);
    return Out;
}

bool AnyDraw(const FGLMeshDraw&) { return true; }
bool CastsShadow(const FGLMeshDraw& Draw) { return !Draw.Material->IsTranslucent(); }
// Masked surfaces decide their coverage in the surface shader, so the depth pre-pass takes opaque ones only.
bool IsPrepassed(const FGLMeshDraw& Draw) { return Draw.Material->BlendMode == BLEND_Opaque; }

// Adds exactly 16 floats. Code that turns an array length into a matrix index divides by 16 and
// relies on nothing else being appended.
void AppendMatrix(const FMatrix& Matrix, TArray<float>& Out)
{
    float Floats[16];
    ToGLMatrix(Matrix, Floats);
    for (float Value : Floats) Out.Add(Value);
}
} // namespace

FGLMeshPass::~FGLMeshPass()
{
    // The names stay 0 until Init has built both programs, so a pass whose Init failed deletes
    // nothing here. Otherwise the GL context must still be current.
    if (BoneBuffer) glDeleteBuffers(1, &BoneBuffer);
    if (BoneTexture) glDeleteTextures(1, &BoneTexture);
}

bool FGLMeshPass::Init()
{
    if (!SurfaceProgram.Build("MeshSurface", {Shaders::MeshVertex}, {Shaders::MeshSurface})) return false;
    if (!DepthProgram.Build("ShadowDepth", {Shaders::MeshVertex}, {Shaders::ShadowDepth})) return false;
    glGenBuffers(1, &BoneBuffer);
    glGenTextures(1, &BoneTexture);
    // Sampler units are stored in the program, so setting them once is enough. Both programs use
    // the mesh vertex shader and so both need the bone unit.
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

// Only the first Num slots count. The order matters: lights {2, 5} and {5, 2} are different sets,
// which costs an extra entry but does not change the lighting.
bool FGLMeshPass::FLightSet::operator==(const FLightSet& Other) const
{
    return bSun == Other.bSun && Num == Other.Num && std::equal(Lights, Lights + Num, Other.Lights);
}

// Rebuilds all per-frame state. The steps depend on each other: draws are gathered, light sets are
// shared, and only then are batches built, because the surface key contains the light set.
void FGLMeshPass::Prepare(const FRenderScene& Scene, FGLMeshCache& Meshes, FGLTextureCache& Textures)
{
    MeshCache = &Meshes;
    TextureCache = &Textures;
    // Old draws point into Materials and index the other arrays, so everything is dropped
    // together; keeping one list would leave it with dangling references.
    OpaqueDraws.Reset();
    DepthDraws.Reset();
    TranslucentDraws.Reset();
    ShadowDraws.Reset();
    Transforms.Reset();
    LightSets.Reset();
    BonePalette.Reset();
    Materials.clear();
    BoneBases.clear();

    TArray<FGLMeshDraw> Draws;
    for (const FScenePrimitive& Primitive : Scene.Visible) AddPrimitive(Scene, Primitive, Draws);
    for (const FGLMeshDraw& Draw : Draws) (Draw.Material->IsTranslucent() ? TranslucentDraws : OpaqueDraws).Add(Draw);
    Draws.Reset();
    for (const FScenePrimitive& Primitive : Scene.ShadowCasters) AddPrimitive(Scene, Primitive, Draws);
    // Casters are drawn without culling, so neighbouring sections may merge even when their
    // culling differs.
    MergeSectionRuns(Select(Draws, CastsShadow, Selected), false, ShadowDraws);
    // Farthest first, as blending needs. Stability keeps the sections of one primitive, which have
    // equal distances, in their mesh order.
    std::stable_sort(TranslucentDraws.begin(), TranslucentDraws.end(), [](const FGLMeshDraw& A, const FGLMeshDraw& B) { return A.ViewDistance > B.ViewDistance; });
    // This may change a draw's light set index, so it has to come before the Build calls that
    // compare those indices.
    ShareLightSets(OpaqueDraws);
    ShareLightSets(TranslucentDraws);
    UploadBones();

    // Here culling must match for sections to merge, since the pre-pass has to keep the same faces
    // as the surface pass.
    MergeSectionRuns(Select(OpaqueDraws, IsPrepassed, Selected), true, DepthDraws);
    DepthBatches.Build(Select(DepthDraws, AnyDraw, Selected), &FGLDrawKey::Depth, true, Transforms);
    OpaqueBatches.Build(Select(OpaqueDraws, AnyDraw, Selected), &FGLDrawKey::Surface, true, Transforms);
    // The false keeps the back-to-front order, where the opaque lists above may be sorted to
    // gather more instances.
    TranslucentBatches.Build(Select(TranslucentDraws, AnyDraw, Selected), &FGLDrawKey::Surface, false, Transforms);
}

// Fills one draw with what all sections share, then copies it for each section with its own index
// range, material and culling. A primitive without a mesh or without instances adds no draws.
void FGLMeshPass::AddPrimitive(const FRenderScene& Scene, const FScenePrimitive& Primitive, TArray<FGLMeshDraw>& OutDraws)
{
    UPrimitiveComponent* Component = const_cast<UPrimitiveComponent*>(Primitive.Component);
    FGLMeshDraw Draw;
    Draw.Component = Component;
    Draw.Bounds = Primitive.Bounds;
    Draw.ViewDistance = Primitive.ViewDistance;

    if (const UStaticMeshComponent* StaticMesh = Cast<UStaticMeshComponent>(Component))
    {
        const UStaticMesh* Mesh = StaticMesh->GetStaticMesh();
        Draw.Mesh = Mesh ? MeshCache->Get(*Mesh) : nullptr;
    }
    else if (const UProceduralMeshComponent* Procedural = Cast<UProceduralMeshComponent>(Component))
    {
        Draw.Mesh = MeshCache->Get(*Procedural);
    }
    else if (const USkeletalMeshComponent* Skeletal = Cast<USkeletalMeshComponent>(Component))
    {
        const USkeletalMesh* Mesh = Skeletal->GetSkeletalMeshAsset();
        Draw.Mesh = Mesh ? MeshCache->Get(*Mesh) : nullptr;
        if (Draw.Mesh) Draw.BoneBase = FindBoneBase(*Component);
    }
    // Leaving before AddTransforms keeps matrices that no draw would use out of the frame's list.
    if (!Draw.Mesh) return;
    bool bMirrored = false;
    const bool bUniformMirroring = AddTransforms(*Component, Draw, bMirrored);
    if (Draw.NumTransforms == 0) return;
    const FLightingChannels& Channels = Component->LightingChannels;
    // Channels 0 and 2 give 1 | 4 = 5.
    Draw.Channels = static_cast<uint8>((Channels.bChannel0 ? 1 : 0) | (Channels.bChannel1 ? 2 : 0) | (Channels.bChannel2 ? 4 : 0));
    Draw.LightSet = FindLightSet(Scene, Draw);
    // Zero means no stencil, so a value of 0 or below counts as not outlined. Larger values stop
    // at 255, because DrawSurfaces divides by 255 and the result must not pass 1; 300 becomes 255.
    const bool bOutlined = Component->bRenderCustomDepth && Component->CustomDepthStencilValue > 0;
    Draw.Stencil = bOutlined ? FMath::Min(Component->CustomDepthStencilValue, 255) : 0;
    for (int32 Section = 0; Section < Draw.Mesh->Sections.Num(); ++Section)
    {
        const FGLMeshSection& MeshSection = Draw.Mesh->Sections[Section];
        if (!MeshSection.bVisible || MeshSection.NumIndices == 0) continue;
        Draw.FirstIndex = MeshSection.FirstIndex;
        Draw.NumIndices = MeshSection.NumIndices;
        Draw.Material = ResolveMaterial(Component->GetMaterial(MeshSection.MaterialIndex));
        Draw.Culling = ChooseCulling(*Draw.Material, MeshSection.Winding, bUniformMirroring, bMirrored);
        OutDraws.Add(Draw);
    }
}

// bOutMirrored describes the whole draw only when the result is true. With 2 of 5 instances
// mirrored the result is false and the caller gives up culling; with 5 of 5 it is true and the
// winding flips for all.
bool FGLMeshPass::AddTransforms(const UPrimitiveComponent& Component, FGLMeshDraw& Draw, bool& bOutMirrored)
{
    const FMatrix LocalToWorld = Component.GetComponentTransform().ToMatrixWithScale();
    // Taken before anything is appended: with 48 floats in the list, this draw's matrices start at
    // index 3.
    Draw.FirstTransform = Transforms.Num() / 16;
    const UInstancedStaticMeshComponent* Instances = Cast<UInstancedStaticMeshComponent>(const_cast<UPrimitiveComponent*>(&Component));
    if (!Instances)
    {
        Draw.NumTransforms = 1;
        AppendMatrix(LocalToWorld, Transforms);
        // A negative determinant means an odd number of flipped axes. Scale (-1, 1, 1) mirrors,
        // while (-1, -1, 1) is only a half turn and leaves the winding alone.
        bOutMirrored = LocalToWorld.Determinant() < 0.0;
        return true;
    }
    Draw.NumTransforms = Instances->GetInstanceCount();
    int32 NumMirrored = 0;
    for (int32 Index = 0; Index < Draw.NumTransforms; ++Index)
    {
        FTransform Relative;
        Instances->GetInstanceTransform(Index, Relative, false);
        // The instance's own transform applies first, then the component's, so the product places
        // the instance in the world.
        const FMatrix World = Relative.ToMatrixWithScale() * LocalToWorld;
        AppendMatrix(World, Transforms);
        if (World.Determinant() < 0.0) ++NumMirrored;
    }
    bOutMirrored = NumMirrored > 0;
    return NumMirrored == 0 || NumMirrored == Draw.NumTransforms;
}

// A component can be both visible and a shadow caster, so the base is remembered and its matrices
// enter the palette once a frame. Without matrices the result is INDEX_NONE and the mesh is drawn
// unskinned.
int32 FGLMeshPass::FindBoneBase(const UPrimitiveComponent& Component)
{
    const auto Found = BoneBases.find(&Component);
    if (Found != BoneBases.end()) return Found->second;
    TArray<FMatrix> Matrices;
    static_cast<const USkeletalMeshComponent&>(Component).GetSkinningMatrices(Matrices);
    const int32 BoneBase = Matrices.IsEmpty() ? INDEX_NONE : BonePalette.Num() / 16;
    for (const FMatrix& Matrix : Matrices) AppendMatrix(Matrix, BonePalette);
    BoneBases[&Component] = BoneBase;
    return BoneBase;
}

// Collects the lights that share a channel and touch the bounding sphere, then keeps the nearest
// MaxLightsPerDraw. The draw needs its component and bounds filled in beforehand.
int32 FGLMeshPass::FindLightSet(const FRenderScene& Scene, const FGLMeshDraw& Draw)
{
    const FLightingChannels& Channels = Draw.Component->LightingChannels;
    TArray<TPair<double, int32>> Reaching;
    for (int32 Index = 0; Index < Scene.LocalLights.Num(); ++Index)
    {
        const FLocalLight& Light = Scene.LocalLights[Index];
        if (!Light.Channels.SharesChannelWith(Channels)) continue;
        const double Distance = FVector::Dist(Light.Position, Draw.Bounds.Origin);
        // The light's sphere must touch the bounds. At distance 900 with a bounds radius of 200,
        // the gap is 700: a light of radius 600 is skipped, one of exactly 700 is kept.
        if (Distance - Draw.Bounds.SphereRadius > Light.AttenuationRadius) continue;
        Reaching.Add(TPair<double, int32>{Distance, Index});
    }
    // Nearest to the centre of the bounds comes first, so the cut below drops the farthest. Lights
    // at equal distance keep the scene's order, which keeps equal inputs giving equal sets.
    std::stable_sort(Reaching.begin(), Reaching.end(), [](const auto& A, const auto& B) { return A.Key < B.Key; });
    FLightSet Set;
    Set.bSun = Scene.Sun.bPresent && Scene.Sun.Channels.SharesChannelWith(Channels);
    Set.Num = FMath::Min(Reaching.Num(), MaxLightsPerDraw);
    for (int32 Slot = 0; Slot < Set.Num; ++Slot) Set.Lights[Slot] = Reaching[Slot].Value;
    return AddLightSet(Set);
}

int32 FGLMeshPass::AddLightSet(const FLightSet& Set)
{
    const int32 Existing = LightSets.Find(Set);
    return Existing != INDEX_NONE ? Existing : LightSets.Add(Set);
}

// Works on a copy so that a failure halfway leaves this set as it was. bSun is not merged, so both
// sets must agree on it; ShareLightSets only joins draws of one group.
bool FGLMeshPass::FLightSet::TryAdd(const FLightSet& Other)
{
    FLightSet Union = *this;
    for (int32 Slot = 0; Slot < Other.Num; ++Slot)
    {
        // Checked before the size limit, so a full set still accepts another whose lights it
        // already holds. With 15 lights, one new light fits and a second one fails.
        if (std::find(Union.Lights, Union.Lights + Union.Num, Other.Lights[Slot]) != Union.Lights + Union.Num) continue;
        if (Union.Num == MaxLightsPerDraw) return false;
        Union.Lights[Union.Num++] = Other.Lights[Slot];
    }
    *this = Union;
    return true;
}

// Walks the draws group by group, growing one union until the next set no longer fits, then gives
// that union to everyone collected so far. Draws with lights {1, 2} and {2, 3} both end up with
// {1, 2, 3}.
void FGLMeshPass::ShareLightSets(TArray<FGLMeshDraw>& Draws)
{
    auto GroupKey = [](const FGLMeshDraw& Draw) {
        FGLDrawKey Key = FGLDrawKey::Surface(Draw);
        // The light set is cleared so that draws differing only in lights fall into one group. It
        // also keeps the comparison with the previous draw valid after Flush has changed that
        // draw's index.
        Key.LightSet = 0;
        return Key;
    };
    // Indices are sorted instead of the draws, because the translucent list must stay back to
    // front.
    TArray<int32> Order;
    for (int32 Index = 0; Index < Draws.Num(); ++Index) Order.Add(Index);
    std::stable_sort(Order.begin(), Order.end(), [&](int32 A, int32 B) {
        return std::make_pair(GroupKey(Draws[A]), Draws[A].LightSet) < std::make_pair(GroupKey(Draws[B]), Draws[B].LightSet);
    });
    FLightSet Union;
    TArray<int32> Members;
    auto Flush = [&] {
        if (Members.IsEmpty()) return;
        const int32 Shared = AddLightSet(Union);
        for (int32 Member : Members) Draws[Member].LightSet = Shared;
        Members.Reset();
    };
    for (int32 Position = 0; Position < Order.Num(); ++Position)
    {
        const FGLMeshDraw& Draw = Draws[Order[Position]];
        const bool bSameGroup = Position > 0 && GroupKey(Draws[Order[Position - 1]]) == GroupKey(Draw);
        // TryAdd runs only within a group. The first draw is never in the same group as a
        // predecessor, so it always starts a fresh union.
        if (!bSameGroup || !Union.TryAdd(LightSets[Draw.LightSet]))
        {
            // The collected draws must receive the old union before the next line overwrites it.
            Flush();
            Union = LightSets[Draw.LightSet];
        }
        Members.Add(Order[Position]);
    }
    // No later draw follows to close the last run, so it is written out here.
    Flush();
}

const FResolvedMaterial* FGLMeshPass::ResolveMaterial(const UMaterialInterface* Material)
{
    const auto Found = Materials.find(Material);
    if (Found != Materials.end()) return &Found->second;
    // The draws keep this address for the frame. An unordered_map does not move its elements when
    // it grows, so adding materials leaves earlier pointers valid; a container that moves them
    // would not do.
    return &Materials.emplace(Material, FMaterialResolver::Resolve(Material)).first->second;
}

void FGLMeshPass::UploadBones()
{
    // One unused matrix keeps the buffer from having zero size in frames without skinned meshes.
    if (BonePalette.IsEmpty()) BonePalette.AddDefaulted(16);
    glBindBuffer(GL_TEXTURE_BUFFER, BoneBuffer);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(BonePalette.Num() * sizeof(float)), BonePalette.GetData(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, BoneTexture);
    // Each texel holds four floats, so a bone matrix takes four texels.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, BoneBuffer);
}

// Sets what all batches of a surface pass share, and makes SurfaceProgram current, which the
// direct glUniform calls here and in BindLights depend on.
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
    // An angle of 0.25 degrees gives 0.5 and is raised to 0.75; 3 degrees gives 6 and is held at
    // 4.
    P.Set("uShadowSoftness", FMath::Clamp(Scene.Sun.SourceAngleDegrees * 2.0f, 0.75f, 4.0f));
    const FLinearColor SkyScale = Scene.SkyLight.bPresent ? Scene.SkyLight.Scale : FLinearColor::Black;
    P.Set3("uSkyScale", SkyScale);
    // The sky light's own lower hemisphere, and the light the ground sends back up: its albedo times the sun on
    // level ground and the sky above it. The bounce stands in for indirect light, so it needs no sky light.
    const FLinearColor LowerSky = Scene.SkyLight.bLowerHemisphereIsBlack ? FLinearColor::Black : Scene.SkyLight.LowerHemisphere;
    P.Set3("uGroundAmbient", LowerSky * SkyScale);
    const FLinearColor GroundAlbedo = Scene.Atmosphere.bPresent ? Scene.Atmosphere.GroundAlbedo : FAtmosphere().GroundAlbedo;
    P.Set3("uGroundAlbedo", GroundAlbedo);
    // Direction is the way the light travels, so its negated Z is the cosine on level ground. With
    // Z = -0.5 and exposure 0.1 the factor is 0.05; a sun below the horizon gives 0.
    const float SunOnGround = Scene.Sun.bPresent ? FMath::Max(static_cast<float>(-Scene.Sun.Direction.Z), 0.0f) * Lighting.Exposure : 0.0f;
    P.Set3("uSunOnGround", Scene.Sun.GroundRadiance * SunOnGround);
    P.Set("uIndirect", Scene.PostProcess.bOverride_IndirectLightingIntensity ? Scene.PostProcess.IndirectLightingIntensity : 1.0f);
    BindTexture(UnitShadow, GL_TEXTURE_2D, Lighting.ShadowMap);
    BindTexture(UnitSkyAmbient, GL_TEXTURE_2D, Lighting.SkyAmbient);
    BindTexture(UnitBones, GL_TEXTURE_BUFFER, BoneTexture);
    BindTexture(UnitLocalShadows, GL_TEXTURE_2D, Lighting.LocalShadowAtlas);
    BindTexture(UnitAmbientOcclusion, GL_TEXTURE_2D, Lighting.AmbientOcclusion);
    // ApplyBlending turns this on for prepassed materials but returns early for translucent ones,
    // which therefore rely on the reset made here.
    P.Set("uAmbientOcclusionOn", 0);
    const FIntPoint Tiles = FGLLocalShadowPass::GetAtlasTiles();
    P.Set("uLocalShadowTile", 1.0f / Tiles.X, 1.0f / Tiles.Y);
    P.Set("uLocalShadowFaceTexel", 1.0f / FGLLocalShadowPass::FaceResolution);
    // Sized for the most shadowed lights the atlas pass allows, so NumLocalShadows must not exceed
    // that. Only the first NumFaces matrices are filled and uploaded.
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

// Packs the set's lights into flat arrays, one stretch per slot: slot 2 takes floats 8 to 11 of
// the position array and 6 to 8 of the intensities. The indices refer to Scene.LocalLights, so
// this must be the scene that Prepare was given.
void FGLMeshPass::BindLights(const FRenderScene& Scene, const FLightSet& Set)
{
    float PositionRadius[MaxLightsPerDraw * 4];
    float Intensity[MaxLightsPerDraw * 3];
    float DirectionCos[MaxLightsPerDraw * 4];
    float CosInner[MaxLightsPerDraw];
    int32 ShadowIndex[MaxLightsPerDraw];
    for (int32 Slot = 0; Slot < Set.Num; ++Slot)
    {
        const FLocalLight& Light = Scene.LocalLights[Set.Lights[Slot]];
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
    P.Set("uSunOn", Set.bSun ? 1 : 0);
    P.Set("uNumLights", Set.Num);
    // With a count of zero there is nothing to upload; the light arrays keep their earlier values.
    if (Set.Num == 0) return;
    glUniform4fv(P.Location("uLightPositionRadius"), Set.Num, PositionRadius);
    glUniform3fv(P.Location("uLightIntensity"), Set.Num, Intensity);
    glUniform4fv(P.Location("uLightDirectionCosOuter"), Set.Num, DirectionCos);
    glUniform1fv(P.Location("uLightCosInner"), Set.Num, CosInner);
    glUniform1iv(P.Location("uLightShadow"), Set.Num, ShadowIndex);
}

void FGLMeshPass::Submit(FGLProgram& Program, const FGLDrawBatches& Batches, const FGLDrawBatch& Batch, FRenderStats& Stats)
{
    const FGLMeshDraw& Draw = *Batch.Draw;
    Program.Set("uSkinned", Draw.BoneBase != INDEX_NONE ? 1 : 0);
    // An unskinned draw has INDEX_NONE here, which is raised to 0 to give the shader a valid
    // index.
    Program.Set("uBoneBase", FMath::Max(Draw.BoneBase, 0));
    Batches.BindInstances(Batch);
    // GL takes a byte offset into the bound index buffer in the form of a pointer: index 300
    // becomes 1200.
    const void* FirstIndex = reinterpret_cast<const void*>(static_cast<size_t>(Draw.FirstIndex) * sizeof(uint32));
    glDrawElementsInstanced(GL_TRIANGLES, Draw.NumIndices, GL_UNSIGNED_INT, FirstIndex, Batch.NumInstances);
    ++Stats.DrawCalls;
    // Counted per instance: 36 indices drawn 10 times add 120 triangles but a single draw call.
    Stats.Triangles += static_cast<int64>(Draw.NumIndices / 3) * Batch.NumInstances;
}

void FGLMeshPass::DrawShadows(const FMatrix& LightViewProjection, FRenderStats& Stats, const std::function<bool(const FBoxSphereBounds&)>& Keep)
{
    const FFrustum LightView(LightViewProjection);
    // Selected is shared scratch, and ShadowBatches is rebuilt on each call, so the batches of one
    // light view must be drawn before the next is prepared.
    Selected.Reset();
    for (const FGLMeshDraw& Draw : ShadowDraws)
        if (LightView.IntersectsSphere(Draw.Bounds.Origin, Draw.Bounds.SphereRadius) && (!Keep || Keep(Draw.Bounds))) Selected.Add(&Draw);
    ShadowBatches.Build(Selected, &FGLDrawKey::Shadow, true, Transforms);
    DepthProgram.Use();
    DepthProgram.Set("uViewProj", LightViewProjection);
    BindTexture(UnitBones, GL_TEXTURE_BUFFER, BoneTexture);
    // Casters draw both sides: which side faces the light says nothing about the side the view sees.
    ApplyCulling(EGLFaceCulling::None);
    for (const FGLDrawBatch& Batch : ShadowBatches.GetBatches()) Submit(DepthProgram, ShadowBatches, Batch, Stats);
}

void FGLMeshPass::DrawDepthPrepass(const FRenderScene& Scene, FRenderStats& Stats)
{
    glDisable(GL_BLEND);
    DepthProgram.Use();
    DepthProgram.Set("uViewProj", Scene.ViewMatrices.ViewProjection);
    BindTexture(UnitBones, GL_TEXTURE_BUFFER, BoneTexture);
    // Only depth is wanted, so colour writes are off for all attachments and restored at the end
    // for the passes that follow.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const FGLDrawBatch& Batch : DepthBatches.GetBatches())
    {
        // The surfaces test against these depths, so both passes keep the same faces.
        ApplyCulling(Batch.Draw->Culling);
        Submit(DepthProgram, DepthBatches, Batch, Stats);
    }
    ApplyCulling(EGLFaceCulling::None);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void FGLMeshPass::DrawSurfaces(const FRenderScene& Scene, const FGLDrawBatches& Batches, const FGLFrameLighting& Lighting, FRenderStats& Stats)
{
    // Starting from values no draw has makes the first batch bind its material and lights.
    // Comparing addresses is enough, because ResolveMaterial gives each material one entry per
    // frame.
    const FResolvedMaterial* BoundMaterial = nullptr;
    int32 BoundLightSet = INDEX_NONE;
    for (const FGLDrawBatch& Batch : Batches.GetBatches())
    {
        const FGLMeshDraw& Draw = *Batch.Draw;
        if (Draw.Material != BoundMaterial)
        {
            BoundMaterial = Draw.Material;
            BindMaterial(*Draw.Material);
            ApplyBlending(*Draw.Material, Lighting);
        }
        if (Draw.LightSet != BoundLightSet)
        {
            BoundLightSet = Draw.LightSet;
            BindLights(Scene, LightSets[Draw.LightSet]);
        }
        // The attachment gets the value as a fraction of 255: a stencil of 51 is written as 0.2.
        SurfaceProgram.Set("uStencil", static_cast<float>(Draw.Stencil) / 255.0f);
        ApplyCulling(Draw.Culling);
        Submit(SurfaceProgram, Batches, Batch, Stats);
    }
    ApplyCulling(EGLFaceCulling::None);
}

void FGLMeshPass::ApplyBlending(const FResolvedMaterial& Material, const FGLFrameLighting& Lighting)
{
    if (Material.IsTranslucent())
    {
        // Additive keeps the full background and adds the surface scaled by its alpha; the other
        // translucent modes fade the background by the same alpha.
        if (Material.BlendMode == BLEND_Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
    const bool bPrepassed = Material.BlendMode == BLEND_Opaque;
    // The occlusion was found from the pre-pass's depths, which only prepassed surfaces match.
    SurfaceProgram.Set("uAmbientOcclusionOn", bPrepassed && Lighting.AmbientOcclusion ? 1 : 0);
    // A prepassed surface meets its own depth again, which GL_LESS would reject, so equality must
    // pass and nothing needs writing. Masked surfaces are not in the pre-pass and have to test and
    // write their own depth.
    glDepthFunc(bPrepassed ? GL_LEQUAL : GL_LESS);
    glDepthMask(bPrepassed ? GL_FALSE : GL_TRUE);
}

void FGLMeshPass::DrawOpaque(const FRenderScene& Scene, const FGLFrameLighting& Lighting, FRenderStats& Stats)
{
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    SetupFrame(Scene, Lighting);
    DrawSurfaces(Scene, OpaqueBatches, Lighting, Stats);
    // The last material may have left depth writes off. That would also block a later depth clear,
    // so the usual state is put back whatever was drawn.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void FGLMeshPass::DrawTranslucent(const FRenderScene& Scene, const FGLFrameLighting& Lighting, FRenderStats& Stats)
{
    if (TranslucentDraws.IsEmpty()) return;
    // Repeated after the opaque pass because that pass can leave ambient occlusion switched on in
    // the program.
    SetupFrame(Scene, Lighting);
    glEnable(GL_BLEND);
    // Translucent surfaces are still tested against the depth buffer but do not write to it, so
    // they cannot hide each other. The depth function is not set here and stays as the caller left
    // it.
    glDepthMask(GL_FALSE);
    // Translucency leaves the id attachment alone: outlines belong to what is behind the glass.
    glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawSurfaces(Scene, TranslucentBatches, Lighting, Stats);
    glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
