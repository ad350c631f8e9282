// FRenderScene: what one frame draws, gathered from the world by FSceneCollector: the primitives the main view
// sees, the shadow casters, the lights, the sky and the blended post-process settings. Pointers live for the
// frame only.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "World/EngineTypes.h"
#include "World/PostProcessSettings.h"

class UPrimitiveComponent;

struct FSceneViewMatrices
{
    FMatrix View;
    FMatrix Projection;
    FMatrix ViewProjection;
    FVector Location;
    FVector Forward;
    double Aspect = 1.0;
};

struct FScenePrimitive
{
    UPrimitiveComponent* Component = nullptr;
    FBoxSphereBounds Bounds;
    // Distance from the view to the bounds centre, for back-to-front sorting.
    double ViewDistance = 0.0;
};

struct FSunLight
{
    bool bPresent = false;
    // The direction the light travels (the component's +X).
    FVector Direction = FVector(0, 0, -1);
    // Linear colour times intensity (lux), above the atmosphere.
    FLinearColor Radiance = FLinearColor::Black;
    // What reaches the ground: through the atmosphere when the sun drives it, else all of it.
    FLinearColor GroundRadiance = FLinearColor::Black;
    bool bAtmosphereSunLight = true;
    float SourceAngleDegrees = 0.5f;
    bool bCastShadows = true;
    FLightingChannels Channels;
};

struct FLocalLight
{
    FVector Position = FVector::ZeroVector;
    FVector Direction = FVector(1, 0, 0);
    // Linear colour times luminous intensity in candelas.
    FLinearColor Intensity = FLinearColor::Black;
    float AttenuationRadius = 1000.0f;
    // Cosines of the spot's half angles; a point light has -1 (every direction is inside).
    float CosInner = -1.0f;
    float CosOuter = -1.0f;
    FLightingChannels Channels;
    bool bCastShadows = false;
    // Its slot among the frame's shadowed lights, or INDEX_NONE.
    int32 ShadowIndex = INDEX_NONE;
};

struct FSkyLighting
{
    bool bPresent = false;
    // The sky light's colour times intensity: how much of the sky's light reaches surfaces.
    FLinearColor Scale = FLinearColor::White;
    FLinearColor LowerHemisphere = FLinearColor::Black;
    bool bLowerHemisphereIsBlack = true;
};

struct FAtmosphere
{
    bool bPresent = false;
    FLinearColor Rayleigh = FLinearColor(0.175287f * 0.0331f, 0.409607f * 0.0331f, 0.0331f, 1.0f);
    FLinearColor Mie = FLinearColor(0.003996f, 0.003996f, 0.003996f, 1.0f);
    float MieAnisotropy = 0.8f;
    FLinearColor LuminanceFactor = FLinearColor::White;
    FLinearColor GroundAlbedo = FLinearColor(0.4f, 0.4f, 0.4f, 1.0f);
};

struct FRenderScene
{
    FSceneViewMatrices ViewMatrices;
    double GameTimeSeconds = 0.0;
    TArray<FScenePrimitive> Visible;
    // Every drawn primitive that casts a shadow, seen or not.
    TArray<FScenePrimitive> ShadowCasters;
    FSunLight Sun;
    TArray<FLocalLight> LocalLights;
    FSkyLighting SkyLight;
    FAtmosphere Atmosphere;
    // The volumes' overridden values blended over the defaults.
    FPostProcessSettings PostProcess;

    void Reset();
};
