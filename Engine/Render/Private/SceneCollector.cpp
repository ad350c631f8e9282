/*
 * Turns the world into the flat lists a frame is drawn from. Collect resets the scene, derives the
 * view matrices, then walks the actors' components once, sorting them into lights, atmosphere and
 * primitives. What depends on the whole walk comes after it: the post-process blend and the
 * sunlight that gets through the atmosphere. The scene keeps raw component pointers, so it must
 * not outlive the frame.
 */
#include "SceneCollector.h"

#include "AtmosphereTransmittance.h"
#include "Frustum.h"
#include "Render/SceneView.h"
#include "World/DirectionalLightComponent.h"
#include "World/PostProcessVolume.h"
#include "World/PrimitiveComponent.h"
#include "World/ShapeComponent.h"
#include "World/SkyAtmosphereComponent.h"
#include "World/SkyLightComponent.h"
#include "World/SpotLightComponent.h"
#include "World/World.h"

namespace
{
// A local light's intensity in candelas. Unitless intensity is the older convention of 625 to the candela;
// lumens spread over the whole sphere for a point light and over the outer cone for a spot, so narrowing a spot
// concentrates its light.
float ToCandelas(const ULocalLightComponent& Light, float CosOuterCone)
{
    // For a point light CosOuterCone is -1, so the divisor is the full 4 pi: 1257 lumens give
    // about 100 candelas. A spot with a 60 degree outer half angle has a cosine of 0.5 and a
    // divisor of pi, so the same lumens give about 400.
    switch (Light.IntensityUnits)
    {
    case ELightUnits::Candelas: return Light.Intensity;
    case ELightUnits::Lumens: return Light.Intensity / (2.0f * PI * (1.0f - CosOuterCone));
    default: return Light.Intensity / 625.0f;
    }
}

// Expects a freshly reset scene, because bPresent decides whether a sun is already taken. Sky
// lights work the other way round: a later one overwrites an earlier one. The sun's GroundRadiance
// is left for Collect to fill in.
void AddLight(const ULightComponentBase& Light, FRenderScene& Scene)
{
    if (!Light.bAffectsWorld || !Light.ShouldRender()) return;
    if (const UDirectionalLightComponent* Sun = Cast<UDirectionalLightComponent>(&Light))
    {
        // The first sun wins, as the atmosphere follows only one.
        if (Scene.Sun.bPresent) return;
        Scene.Sun.bPresent = true;
        Scene.Sun.Direction = Sun->GetForwardVector();
        Scene.Sun.Radiance = Sun->GetEmittedColor() * Sun->Intensity;
        Scene.Sun.SourceAngleDegrees = Sun->LightSourceAngle;
        Scene.Sun.bAtmosphereSunLight = Sun->bAtmosphereSunLight;
        Scene.Sun.bCastShadows = Sun->CastShadows;
        Scene.Sun.Channels = Sun->LightingChannels;
        return;
    }
    if (const ULocalLightComponent* Local = Cast<ULocalLightComponent>(&Light))
    {
        FLocalLight& Out = Scene.LocalLights.AddDefaulted_GetRef();
        Out.Position = Local->GetComponentLocation();
        Out.Direction = Local->GetForwardVector();
        Out.AttenuationRadius = FMath::Max(Local->AttenuationRadius, 1.0f);
        Out.Channels = Local->LightingChannels;
        Out.bCastShadows = Local->CastShadows;
        if (const USpotLightComponent* Spot = Cast<USpotLightComponent>(Local))
        {
            const float Outer = FMath::Clamp(Spot->OuterConeAngle, 1.0f, 89.0f);
            // The inner angle stays at least half a degree inside the outer one, so the two
            // cosines differ and the shader's smoothstep between them is defined. An outer angle
            // of 30 with an inner of 45 becomes 30 and 29.5.
            const float Inner = FMath::Clamp(Spot->InnerConeAngle, 0.0f, Outer - 0.5f);
            Out.CosOuter = FMath::Cos(FMath::DegreesToRadians(Outer));
            Out.CosInner = FMath::Cos(FMath::DegreesToRadians(Inner));
        }
        // Must follow the spot block: the lumen conversion needs the final CosOuter, which is
        // still -1 for point lights.
        Out.Intensity = Local->GetEmittedColor() * ToCandelas(*Local, Out.CosOuter);
        return;
    }
    if (const USkyLightComponent* Sky = Cast<USkyLightComponent>(&Light))
    {
        Scene.SkyLight.bPresent = true;
        Scene.SkyLight.Scale = Sky->GetLightColor() * Sky->Intensity;
        Scene.SkyLight.LowerHemisphere = Sky->LowerHemisphereColor;
        Scene.SkyLight.bLowerHemisphereIsBlack = Sky->bLowerHemisphereIsBlack;
    }
}

void AddAtmosphere(const USkyAtmosphereComponent& Sky, FRenderScene& Scene)
{
    Scene.Atmosphere.bPresent = true;
    Scene.Atmosphere.Rayleigh = Sky.RayleighScattering * Sky.RayleighScatteringScale;
    Scene.Atmosphere.Mie = Sky.MieScattering * Sky.MieScatteringScale;
    Scene.Atmosphere.MieAnisotropy = Sky.MieAnisotropy;
    Scene.Atmosphere.LuminanceFactor = Sky.SkyLuminanceFactor;
    Scene.Atmosphere.GroundAlbedo = Sky.GroundAlbedo;
}

// Moves the result so far towards the volume's value, so the order of volumes matters. From 1, a
// volume asking for 3 at weight 0.5 gives 2, and a following one asking for 0 at weight 0.25 gives
// 1.5. A setting the volume does not override passes through untouched.
template <typename T> void BlendValue(bool bOverride, const T& Value, float Weight, bool& OutOverride, T& OutValue)
{
    if (!bOverride) return;
    OutValue = OutValue + (Value - OutValue) * Weight;
    OutOverride = true;
}

// Choices cannot be mixed: a volume's choice holds once its weight reaches a half.
template <typename T> void BlendChoice(bool bOverride, const T& Value, float Weight, bool& OutOverride, T& OutValue)
{
    if (!bOverride || Weight < 0.5f) return;
    OutValue = Value;
    OutOverride = true;
}

void BlendSettings(const FPostProcessSettings& From, float Weight, FPostProcessSettings& To)
{
// The name is pasted into both the value and its bOverride_ flag, so a listed setting needs such a
// pair in FPostProcessSettings. A setting that is not listed in this function is not blended,
// whatever a volume says.
#define VASTREL_BLEND_SETTING(Name) BlendValue(From.bOverride_##Name, From.Name, Weight, To.bOverride_##Name, To.Name)
    VASTREL_BLEND_SETTING(WhiteTemp);
    VASTREL_BLEND_SETTING(WhiteTint);
    VASTREL_BLEND_SETTING(ColorSaturation);
    VASTREL_BLEND_SETTING(ColorContrast);
    VASTREL_BLEND_SETTING(ColorGamma);
    VASTREL_BLEND_SETTING(ColorGain);
    VASTREL_BLEND_SETTING(ColorOffset);
    VASTREL_BLEND_SETTING(AutoExposureBias);
    VASTREL_BLEND_SETTING(AutoExposureMinBrightness);
    VASTREL_BLEND_SETTING(AutoExposureMaxBrightness);
    VASTREL_BLEND_SETTING(BloomIntensity);
    VASTREL_BLEND_SETTING(VignetteIntensity);
    VASTREL_BLEND_SETTING(FilmGrainIntensity);
    VASTREL_BLEND_SETTING(MotionBlurAmount);
    VASTREL_BLEND_SETTING(Sharpen);
    VASTREL_BLEND_SETTING(AmbientOcclusionIntensity);
    VASTREL_BLEND_SETTING(IndirectLightingIntensity);
    VASTREL_BLEND_SETTING(AutoExposureSpeedUp);
    VASTREL_BLEND_SETTING(AutoExposureSpeedDown);
    VASTREL_BLEND_SETTING(AutoExposureLowPercent);
    VASTREL_BLEND_SETTING(AutoExposureHighPercent);
    VASTREL_BLEND_SETTING(CameraISO);
    VASTREL_BLEND_SETTING(CameraShutterSpeed);
    VASTREL_BLEND_SETTING(DepthOfFieldFstop);
    VASTREL_BLEND_SETTING(AmbientOcclusionRadius);
#undef VASTREL_BLEND_SETTING
    BlendChoice(From.bOverride_AutoExposureMethod, From.AutoExposureMethod, Weight, To.bOverride_AutoExposureMethod, To.AutoExposureMethod);
    BlendChoice(From.bOverride_AutoExposureApplyPhysicalCameraExposure, From.AutoExposureApplyPhysicalCameraExposure, Weight,
                To.bOverride_AutoExposureApplyPhysicalCameraExposure, To.AutoExposureApplyPhysicalCameraExposure);
}

// Bound volumes are tested by their bounding box, not their exact shape, and one without a valid
// box contains nothing.
bool VolumeContains(const APostProcessVolume& Volume, const FVector& Location)
{
    if (Volume.bUnbound) return true;
    const FBox Box = Volume.GetComponentsBoundingBox(true);
    return Box.IsValid() && Box.IsInsideOrOn(Location);
}
} // namespace

// The view matrices and game time are not cleared here; Collect overwrites them straight after the
// call.
void FRenderScene::Reset()
{
    Visible.Reset();
    ShadowCasters.Reset();
    LocalLights.Reset();
    Sun = FSunLight();
    SkyLight = FSkyLighting();
    Atmosphere = FAtmosphere();
    PostProcess = FPostProcessSettings();
}

void FSceneCollector::Collect(UWorld& World, const FSceneView& View, double Aspect, FRenderScene& OutScene)
{
    OutScene.Reset();
    FSceneViewMatrices& Matrices = OutScene.ViewMatrices;
    Matrices.View = View.GetViewMatrix();
    Matrices.Projection = View.GetProjectionMatrix(Aspect);
    // The view comes first in the product, so points are taken into view space before they are
    // projected. The culling frustum is built from this matrix.
    Matrices.ViewProjection = Matrices.View * Matrices.Projection;
    Matrices.Location = View.Location;
    Matrices.Forward = View.Rotation.Vector();
    Matrices.Aspect = Aspect;
    OutScene.GameTimeSeconds = World.GetTimeSeconds();

    const FFrustum Frustum(Matrices.ViewProjection);
    for (const TObjectPtr<AActor>& ActorPtr : World.GetActorList())
    {
        AActor* Actor = ActorPtr.Get();
        if (!Actor || !IsValid(Actor)) continue;
        for (UActorComponent* Component : Actor->GetComponents())
        {
            if (const ULightComponentBase* Light = Cast<ULightComponentBase>(Component))
            {
                AddLight(*Light, OutScene);
                continue;
            }
            if (const USkyAtmosphereComponent* Sky = Cast<USkyAtmosphereComponent>(Component))
            {
                AddAtmosphere(*Sky, OutScene);
                continue;
            }
            UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
            // Collision shapes are never drawn in game.
            if (!Primitive || Primitive->IsA<UShapeComponent>() || !Primitive->IsRegistered() || !Primitive->ShouldRender()) continue;
            FScenePrimitive Entry{Primitive, Primitive->GetBounds(), 0.0};
            Entry.ViewDistance = FVector::Dist(Entry.Bounds.Origin, View.Location);
            // Added before the frustum test, since a caster outside the view can still throw its
            // shadow into it.
            if (Primitive->CastShadow) OutScene.ShadowCasters.Add(Entry);
            if (!Frustum.IntersectsSphere(Entry.Bounds.Origin, Entry.Bounds.SphereRadius)) continue;
            // Only primitives that pass the frustum test are stamped; a caster kept just for its
            // shadow does not count as seen on screen.
            Primitive->SetLastRenderTimeOnScreen(OutScene.GameTimeSeconds);
            OutScene.Visible.Add(Entry);
        }
    }
    OutScene.PostProcess = BlendPostProcess(World, View.Location);
    FSunLight& Sun = OutScene.Sun;
    // Done after the walk because the atmosphere may belong to an actor listed after the sun's.
    // Direction is the way the light travels, so it is negated to point at the sun.
    Sun.GroundRadiance = Sun.Radiance;
    if (OutScene.Atmosphere.bPresent && Sun.bAtmosphereSunLight)
        Sun.GroundRadiance = Sun.Radiance * AtmosphereTransmittance::TowardsSun(OutScene.Atmosphere, -Sun.Direction, Sun.SourceAngleDegrees);
}

FPostProcessSettings FSceneCollector::BlendPostProcess(const UWorld& World, const FVector& ViewLocation)
{
    TArray<APostProcessVolume*> Volumes = World.GetAllActorsOfClass<APostProcessVolume>();
    // Ascending order lets the highest priority blend last and so have the final say. The stable
    // sort keeps volumes of equal priority in the world's order, so their blend does not change
    // from frame to frame while that order holds.
    std::stable_sort(Volumes.begin(), Volumes.end(), [](const APostProcessVolume* A, const APostProcessVolume* B) { return A->Priority < B->Priority; });
    FPostProcessSettings Result;
    for (const APostProcessVolume* Volume : Volumes)
    {
        if (!Volume->IsActive() || !VolumeContains(*Volume, ViewLocation)) continue;
        // The cap at 1 stops a heavier weight from overshooting the volume's own value.
        BlendSettings(Volume->Settings, FMath::Min(Volume->BlendWeight, 1.0f), Result);
    }
    return Result;
}
