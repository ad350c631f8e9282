// The reflected properties of the World module's classes and structs: what level files, content classes and
// save games set by name. Fields kept behind setters with side effects (collision profile, attachment) are not
// listed; loaders call the setters.
#include "Object/Property.h"
#include "World/ArrowComponent.h"
#include "World/BillboardComponent.h"
#include "World/BoxComponent.h"
#include "World/CameraComponent.h"
#include "World/CapsuleComponent.h"
#include "World/DirectionalLightComponent.h"
#include "World/FloatingPawnMovement.h"
#include "World/Material.h"
#include "World/MaterialInstance.h"
#include "World/PlayerStart.h"
#include "World/PostProcessVolume.h"
#include "World/ProceduralMeshComponent.h"
#include "World/SkyAtmosphereComponent.h"
#include "World/SkyLightComponent.h"
#include "World/SphereComponent.h"
#include "World/SpotLightComponent.h"
#include "World/SpringArmComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"
#include "World/TextRenderComponent.h"
#include "World/Texture2D.h"

// --- structs
VASTREL_PROPERTIES(FLightingChannels, bChannel0, bChannel1, bChannel2)
VASTREL_PROPERTIES(FPostProcessSettings, bOverride_WhiteTemp, bOverride_WhiteTint, bOverride_ColorSaturation, bOverride_ColorContrast,
                   bOverride_ColorGamma, bOverride_ColorGain, bOverride_ColorOffset, bOverride_AutoExposureBias,
                   bOverride_AutoExposureMinBrightness, bOverride_AutoExposureMaxBrightness, bOverride_BloomIntensity,
                   bOverride_VignetteIntensity, bOverride_FilmGrainIntensity, bOverride_MotionBlurAmount, bOverride_Sharpen,
                   bOverride_AmbientOcclusionIntensity, bOverride_IndirectLightingIntensity, WhiteTemp, WhiteTint, AutoExposureBias,
                   AutoExposureMinBrightness, AutoExposureMaxBrightness, BloomIntensity, VignetteIntensity, FilmGrainIntensity,
                   MotionBlurAmount, Sharpen, AmbientOcclusionIntensity, IndirectLightingIntensity, bOverride_AutoExposureMethod,
                   bOverride_AutoExposureSpeedUp, bOverride_AutoExposureSpeedDown, bOverride_AutoExposureLowPercent,
                   bOverride_AutoExposureHighPercent, bOverride_AutoExposureApplyPhysicalCameraExposure, bOverride_CameraISO,
                   bOverride_CameraShutterSpeed, bOverride_DepthOfFieldFstop, bOverride_AmbientOcclusionRadius, AutoExposureMethod,
                   AutoExposureSpeedUp, AutoExposureSpeedDown, AutoExposureLowPercent, AutoExposureHighPercent,
                   AutoExposureApplyPhysicalCameraExposure, CameraISO, CameraShutterSpeed, DepthOfFieldFstop, AmbientOcclusionRadius)

// --- actors
VASTREL_PROPERTIES(AActor, Tags)
VASTREL_PROPERTIES(APlayerStart, PlayerStartTag)
VASTREL_PROPERTIES(APostProcessVolume, Settings, bEnabled, bUnbound, BlendWeight, Priority)

// --- components
VASTREL_PROPERTIES(UActorComponent, ComponentTags, bAutoActivate)
VASTREL_PROPERTIES(USceneComponent, RelativeLocation, RelativeRotation, RelativeScale3D, bAbsoluteLocation, bAbsoluteRotation, bAbsoluteScale,
                   bVisible, bHiddenInGame, Mobility)
VASTREL_PROPERTIES(UPrimitiveComponent, bRenderCustomDepth, CustomDepthStencilValue, CastShadow, bCastDynamicShadow, bReceivesDecals,
                   LightingChannels, OverrideMaterials)
VASTREL_PROPERTIES(UShapeComponent, ShapeColor)
VASTREL_PROPERTIES(UBoxComponent, BoxExtent)
VASTREL_PROPERTIES(USphereComponent, SphereRadius)
VASTREL_PROPERTIES(UCapsuleComponent, CapsuleHalfHeight, CapsuleRadius)
VASTREL_PROPERTIES(UStaticMeshComponent, StaticMesh)
VASTREL_PROPERTIES(UProceduralMeshComponent, bUseComplexAsSimpleCollision)
VASTREL_PROPERTIES(UCameraComponent, FieldOfView, AspectRatio, bConstrainAspectRatio, bUsePawnControlRotation)
VASTREL_PROPERTIES(USpringArmComponent, TargetArmLength, SocketOffset, TargetOffset, bDoCollisionTest, ProbeSize, ProbeChannel,
                   bUsePawnControlRotation, bInheritPitch, bInheritYaw, bInheritRoll, bEnableCameraLag, bEnableCameraRotationLag,
                   CameraLagSpeed, CameraRotationLagSpeed, CameraLagMaxDistance)
VASTREL_PROPERTIES(UArrowComponent, ArrowColor, ArrowSize, ArrowLength, bIsScreenSizeScaled)
VASTREL_PROPERTIES(UBillboardComponent, Sprite, ScreenSize)
VASTREL_PROPERTIES(UTextRenderComponent, Text, TextRenderColor, WorldSize, HorizontalAlignment, VerticalAlignment)
VASTREL_PROPERTIES(UMovementComponent, Velocity)
VASTREL_PROPERTIES(UFloatingPawnMovement, MaxSpeed, Acceleration, Deceleration)

// --- lights and sky
VASTREL_PROPERTIES(ULightComponentBase, Intensity, LightColor, CastShadows, bAffectsWorld, LightingChannels)
VASTREL_PROPERTIES(ULightComponent, Temperature, bUseTemperature)
VASTREL_PROPERTIES(ULocalLightComponent, AttenuationRadius, IntensityUnits)
VASTREL_PROPERTIES(UDirectionalLightComponent, LightSourceAngle, bAtmosphereSunLight, AtmosphereSunLightIndex)
VASTREL_PROPERTIES(UPointLightComponent, SourceRadius)
VASTREL_PROPERTIES(USpotLightComponent, InnerConeAngle, OuterConeAngle)
VASTREL_PROPERTIES(USkyLightComponent, LowerHemisphereColor, bLowerHemisphereIsBlack)
VASTREL_PROPERTIES(USkyAtmosphereComponent, SkyLuminanceFactor, RayleighScattering, RayleighScatteringScale, RayleighExponentialDistribution,
                   MieScattering, MieScatteringScale, MieAnisotropy, MieExponentialDistribution, GroundAlbedo, BottomRadius, AtmosphereHeight)

// --- materials and textures
VASTREL_PROPERTIES(UMaterial, ShadingModel, BlendMode, TwoSided, OpacityMaskClipValue, ScalarParameters, VectorParameters, TextureParameters)
VASTREL_PROPERTIES(UMaterialInstance, Parent, ScalarParameterValues, VectorParameterValues, TextureParameterValues)
VASTREL_PROPERTIES(UTexture, SRGB, Filter, AddressX, AddressY, CompressionSettings)
