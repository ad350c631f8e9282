#include "GLLocalShadowPass.h"

#include "GLMeshPass.h"
#include "Core/Map.h"

#include <algorithm>
#include <cmath>

namespace
{
// Geometry this close to a light is left out of its shadow: lights sit inside their bulbs and lamp heads.
constexpr double ShadowNearCm = 25.0;
// Shadowed lights farther than this from the view show too little of their shadow to be worth a budget slot.
constexpr double ShadowedLightRangeCm = 6000.0;
// The angle from a face's axis to its corners, in radians.
constexpr double FaceCornerAngle = 0.9553166181245093;

// The cube's faces in the order the surface shader picks them: +X, -X, +Y, -Y, +Z, -Z.
const FVector FaceAxes[FGLLocalShadowPass::FacesPerLight] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

FVector FaceUp(const FVector& Axis) { return FMath::Abs(Axis.Z) > 0.5 ? FVector(1, 0, 0) : FVector(0, 0, 1); }
} // namespace

bool FGLLocalShadowPass::Init()
{
    return Atlas.Create(GetAtlasTiles() * FaceResolution);
}

void FGLLocalShadowPass::ChooseLights(FRenderScene& Scene)
{
    TArray<TPair<double, int32>> Candidates;
    for (int32 Index = 0; Index < Scene.LocalLights.Num(); ++Index)
    {
        FLocalLight& Light = Scene.LocalLights[Index];
        Light.ShadowIndex = INDEX_NONE;
        if (!Light.bCastShadows) continue;
        const double Distance = FVector::Dist(Light.Position, Scene.ViewMatrices.Location);
        if (Distance - Light.AttenuationRadius > ShadowedLightRangeCm) continue;
        Candidates.Add(TPair<double, int32>{Distance, Index});
    }
    std::stable_sort(Candidates.begin(), Candidates.end(), [](const auto& A, const auto& B) { return A.Key < B.Key; });
    NumShadowed = FMath::Min(Candidates.Num(), MaxShadowedLights);
    for (int32 Slot = 0; Slot < NumShadowed; ++Slot) Scene.LocalLights[Candidates[Slot].Value].ShadowIndex = Slot;
}

void FGLLocalShadowPass::Render(FRenderScene& Scene, FGLMeshPass& MeshPass, FRenderStats& Stats)
{
    ChooseLights(Scene);
    if (NumShadowed == 0) return;
    Atlas.Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The offset keeps lit faces free of acne.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (const FLocalLight& Light : Scene.LocalLights)
        if (Light.ShadowIndex != INDEX_NONE) RenderLight(Light, Light.ShadowIndex, MeshPass, Stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void FGLLocalShadowPass::RenderLight(const FLocalLight& Light, int32 ShadowIndex, FGLMeshPass& MeshPass, FRenderStats& Stats)
{
    const FMatrix Projection = FMatrix::MakePerspective(90.0, 1.0, ShadowNearCm, FMath::Max(static_cast<double>(Light.AttenuationRadius), ShadowNearCm * 2.0));
    for (int32 Face = 0; Face < FacesPerLight; ++Face)
    {
        const FVector& Axis = FaceAxes[Face];
        const FMatrix ViewProjection = FMatrix::MakeLookAt(Light.Position, Light.Position + Axis, FaceUp(Axis)) * Projection;
        FaceMatrices[ShadowIndex * FacesPerLight + Face] = ViewProjection;
        // A spot shines into the faces its cone reaches only.
        const double AxisToSpot = std::acos(FMath::Clamp(Axis | Light.Direction.GetSafeNormal(), -1.0, 1.0));
        if (Light.CosOuter > -1.0f && AxisToSpot > FaceCornerAngle + std::acos(static_cast<double>(Light.CosOuter))) continue;
        const int32 Column = ShadowIndex * (FacesPerLight / 2) + Face % (FacesPerLight / 2);
        const int32 Row = Face / (FacesPerLight / 2);
        glViewport(Column * FaceResolution, Row * FaceResolution, FaceResolution, FaceResolution);
        // The face's view culls by its pyramid; the light's reach is a sphere, tighter than the far plane.
        MeshPass.DrawShadows(ViewProjection, Stats, [&](const FBoxSphereBounds& Bounds) {
            return FVector::Dist(Bounds.Origin, Light.Position) - Bounds.SphereRadius < Light.AttenuationRadius;
        });
    }
}
