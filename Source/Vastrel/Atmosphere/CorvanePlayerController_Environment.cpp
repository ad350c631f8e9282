// The controller's environment control: the environment actors and their base values, the start look, the
// lighting setters, the preset table and the sky sphere.
//
// Sections: rounding and clamping; actor search; EnsureRuntimeEnvironment and the base capture; start look;
// sun and sky setters; post-process setters; presets and the start preset variables; sky sphere and panel.

#include "Atmosphere/CorvaneLightingPanelWidget.h"
#include "Atmosphere/CorvaneLightingPresets.h"
#include "Core/ConsoleVariables.h"
#include "Frame/CorvanePlayerController.h"
#include "Object/Function.h"
#include "World/ActorIterator.h"
#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/PostProcessVolume.h"
#include "World/SkyAtmosphere.h"
#include "World/SkyAtmosphereComponent.h"
#include "World/SkyLight.h"
#include "World/SkyLightComponent.h"

#include <cmath>

// Test-only start path, e.g. -ExecCmds="Corvane.StartTimePreset 3": screenshots of each time of day at start.
TAutoConsoleVariable<int32> CVarCorvaneStartTimePreset("Corvane.StartTimePreset", -1,
                                                       "Test only: time preset (0 Morning to 3 Night) applied at start; -1 keeps the level's look.");
TAutoConsoleVariable<int32> CVarCorvaneStartSeasonPreset("Corvane.StartSeasonPreset", -1,
                                                         "Test only: season preset (0 Spring to 3 Winter) applied at start; -1 keeps the level's look.");

namespace
{
// Built once at start; only the fallback actors spawned here carry them.
const FName FallbackSunTag(TEXT("CorvaneFallbackEnvironmentSun"));
const FName FallbackAtmosphereTag(TEXT("CorvaneFallbackEnvironmentAtmosphere"));

// The intensity a spawned fallback sun counts as 100 %.
constexpr float FallbackSunBaseIntensity = 3.1415927f;

// --- rounding and clamping

// Upper bound first, then the lower one: a NaN input ends on the upper bound.
float ClampValue(float Value, float Low, float High)
{
    return FMath::Max(FMath::Min(Value, High), Low);
}

float RoundValue(float Value)
{
    return std::floor(Value + 0.5f);
}

// Degrees of yaw in 0 up to 360, computed in double precision.
float WrapAzimuth(double Degrees)
{
    double Wrapped = std::fmod(Degrees, 360.0);
    if (Wrapped < 0.0) Wrapped += 360.0;
    return static_cast<float>(Wrapped);
}

FVector4 UniformGrade(float Percent)
{
    const float Factor = Percent * 0.01f;
    return FVector4(Factor, Factor, Factor, 1.0);
}

FLinearColor ClampColor(const FLinearColor& Color)
{
    return FLinearColor(ClampValue(Color.R, 0.0f, 1.0f), ClampValue(Color.G, 0.0f, 1.0f), ClampValue(Color.B, 0.0f, 1.0f),
                        ClampValue(Color.A, 0.0f, 1.0f));
}

// Sun or sky light: the intensity is a percent of the level's base, in single precision; needs the component.
template <typename T> void SetIntensityPercentOfBase(T* LightActor, float Percent, float BaseIntensity)
{
    if (!LightActor) return;
    if (ULightComponentBase* Light = LightActor->GetLightComponent()) Light->SetIntensity(Percent * BaseIntensity * 0.01f);
}

// --- actor search

// The first live T whose name contains NamePart (ignoring case); failing that the last T in actor order; null
// when the world holds none.
template <typename T> T* FindEnvironmentActor(const UWorld* World, const char* NamePart)
{
    T* Found = nullptr;
    for (T* Actor : TActorRange<T>(World))
    {
        Found = Actor;
        if (Actor->GetName().Contains(NamePart)) break;
    }
    return Found;
}

template <typename T> T* SpawnFallbackActor(UWorld* World, const char* Name, const FRotator& Rotation)
{
    FActorSpawnParameters Parameters;
    Parameters.Name = FName(Name);
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    return World->SpawnActor<T>(FVector::ZeroVector, Rotation, Parameters);
}

// --- the preset table: nine rows of four values, each indexed by the time or by the season preset

enum class EPresetRow : int32
{
    SunElevation,
    SunAzimuth,
    SunIntensity,
    SkyIntensity,
    AutoExposureBias,
    SkyTemperature,
    PostSaturation,
    PostTint,
    PostTemperature
};

constexpr float PresetTable[9][CorvanePresetCount] = {
    {13.0f, 62.0f, 9.0f, -5.0f},           // sun elevation, degrees (time)
    {78.0f, 185.0f, 265.0f, 315.0f},       // sun azimuth, degrees (time)
    {105.0f, 145.0f, 105.0f, 10.0f},       // sun intensity, percent (time)
    {85.0f, 120.0f, 70.0f, 38.0f},         // sky intensity, percent (time)
    {0.48f, 0.8f, 0.35f, -0.18f},          // auto-exposure bias (time)
    {6900.0f, 6500.0f, 4800.0f, 9000.0f},  // sky temperature, kelvin (season)
    {119.0f, 130.0f, 115.0f, 91.0f},       // post saturation, percent (season)
    {8.0f, 0.0f, 10.0f, -8.0f},            // post tint amount (season)
    {-22.0f, 0.0f, -35.0f, 20.0f},         // post temperature amount (time)
};

float PresetValue(EPresetRow Row, int32 Index)
{
    return PresetTable[static_cast<int32>(Row)][Index];
}

bool IsPresetIndex(int32 Index)
{
    return Index >= 0 && Index < CorvanePresetCount;
}
} // namespace

// --- EnsureRuntimeEnvironment and the base capture

void ACorvanePlayerController::EnsureRuntimeEnvironment()
{
    UWorld* World = GetWorld();
    if (!World) return;

    if (!MainDirectionalLight)
    {
        MainDirectionalLight = FindEnvironmentActor<ADirectionalLight>(World, TEXT("DirectionalLight_0"));
        if (!MainDirectionalLight)
        {
            ADirectionalLight* Sun = SpawnFallbackActor<ADirectionalLight>(World, TEXT("Corvane_RuntimeEnvironmentSun"), FRotator(-48.0, 42.0, 0.0));
            if (Sun)
            {
                Sun->Tags.Add(FallbackSunTag);
                if (UDirectionalLightComponent* Light = Cast<UDirectionalLightComponent>(Sun->GetLightComponent()))
                {
                    Light->SetMobility(EComponentMobility::Movable);
                    Light->SetIntensity(0.0f);
                    Light->SetAtmosphereSunLight(true);
                    Light->SetAtmosphereSunLightIndex(0);
                }
            }
            MainDirectionalLight = Sun;
        }
    }
    // A level without a sky light stays without one: it is never spawned.
    if (!MainSkyLight) MainSkyLight = FindEnvironmentActor<ASkyLight>(World, TEXT("SkyLight_0"));
    if (!MainSkyAtmosphere)
    {
        MainSkyAtmosphere = FindEnvironmentActor<ASkyAtmosphere>(World, TEXT("SkyAtmosphere_0"));
        if (!MainSkyAtmosphere)
        {
            ASkyAtmosphere* Atmosphere = SpawnFallbackActor<ASkyAtmosphere>(World, TEXT("Corvane_RuntimeEnvironmentAtmosphere"), FRotator::ZeroRotator);
            if (Atmosphere && !Atmosphere->ActorHasTag(FallbackAtmosphereTag)) Atmosphere->Tags.Add(FallbackAtmosphereTag);
            MainSkyAtmosphere = Atmosphere;
        }
    }
    if (!MainPostProcessVolume)
    {
        MainPostProcessVolume = FindEnvironmentActor<APostProcessVolume>(World, TEXT("PostProcessVolume_0"));
        if (!MainPostProcessVolume)
            MainPostProcessVolume = SpawnFallbackActor<APostProcessVolume>(World, TEXT("Corvane_ClearBright_PostProcess"), FRotator::ZeroRotator);
    }

    if (!bEnvironmentBaseCaptured) CaptureEnvironmentBase();
}

void ACorvanePlayerController::CaptureEnvironmentBase()
{
    if (ADirectionalLight* Sun = MainDirectionalLight.Get())
    {
        if (ULightComponent* Light = Sun->GetLightComponent())
        {
            const bool bFallback = Sun->ActorHasTag(FallbackSunTag);
            BaseSunIntensity = bFallback ? FallbackSunBaseIntensity : Light->Intensity;
            SunIntensityPercent = bFallback ? 0.0f : 100.0f;
            const USceneComponent* Root = Sun->GetRootComponent();
            const FRotator Rotation = Root ? Root->GetComponentRotation() : FRotator::ZeroRotator;
            SunElevationDegrees = ClampValue(static_cast<float>(-Rotation.Pitch), -5.0f, 89.0f);
            SunAzimuthDegrees = WrapAzimuth(Rotation.Yaw);
            if (const UDirectionalLightComponent* Directional = Cast<UDirectionalLightComponent>(Light))
                ShadowSourceAngleDegrees = Directional->LightSourceAngle;
        }
    }
    if (ASkyLight* Sky = MainSkyLight.Get())
    {
        if (const USkyLightComponent* Light = Sky->GetLightComponent())
        {
            BaseSkyLightIntensity = Light->Intensity;
            BaseSkyLightColor = Light->GetLightColor();
        }
    }
    if (ASkyAtmosphere* Atmosphere = MainSkyAtmosphere.Get())
    {
        if (const USkyAtmosphereComponent* Component = Atmosphere->GetComponent()) BaseAtmosphereLuminance = Component->SkyLuminanceFactor;
    }
    if (const APostProcessVolume* Volume = MainPostProcessVolume.Get())
    {
        const FPostProcessSettings& Settings = Volume->Settings;
        bPostProcessEnabled = Volume->bEnabled && Volume->BlendWeight > 0.0001f;
        // Values whose override is off do not count, whatever the volume stores.
        PostSaturationPercent = Settings.bOverride_ColorSaturation ? static_cast<float>(Settings.ColorSaturation.X * 100.0) : 100.0f;
        PostContrastPercent = Settings.bOverride_ColorContrast ? static_cast<float>(Settings.ColorContrast.X * 100.0) : 100.0f;
        PostGammaPercent = Settings.bOverride_ColorGamma ? static_cast<float>(Settings.ColorGamma.X * 100.0) : 100.0f;
        PostTemperatureAmount = Settings.bOverride_WhiteTemp ? ClampValue((Settings.WhiteTemp - 6500.0f) * 0.022222223f, -100.0f, 100.0f) : 0.0f;
        PostTintAmount = Settings.bOverride_WhiteTint ? ClampValue(Settings.WhiteTint * 100.0f, -100.0f, 100.0f) : 0.0f;
    }
    // Also with actors missing: their base values keep the construction defaults for good.
    bEnvironmentBaseCaptured = true;
}

// --- start look

void ACorvanePlayerController::ApplyStartupLook()
{
    APostProcessVolume* Volume = MainPostProcessVolume.Get();
    if (!Volume) return;

    Volume->bEnabled = true;
    Volume->bUnbound = true;
    Volume->BlendWeight = 1.0f;
    Volume->Priority = 100.0f;
    FPostProcessSettings& Settings = Volume->Settings;
    Settings.bOverride_ColorSaturation = true;
    Settings.ColorSaturation = FVector4(1.3f, 1.3f, 1.3f, 1.0f);
    Settings.bOverride_ColorContrast = true;
    Settings.ColorContrast = FVector4(0.96f, 0.96f, 0.96f, 1.0f);
    Settings.bOverride_ColorGamma = true;
    Settings.ColorGamma = FVector4(1.05f, 1.05f, 1.05f, 1.0f);
    Settings.bOverride_ColorGain = true;
    Settings.ColorGain = FVector4(1.04f, 1.04f, 1.04f, 1.0f);
    Settings.bOverride_WhiteTemp = true;
    Settings.WhiteTemp = 6500.0f;
    Settings.bOverride_AutoExposureBias = true;
    Settings.AutoExposureBias = 0.8f;
    Settings.bOverride_BloomIntensity = true;
    Settings.BloomIntensity = 0.3f;
    Settings.bOverride_VignetteIntensity = true;
    Settings.VignetteIntensity = 0.0f;
    Settings.bOverride_FilmGrainIntensity = true;
    Settings.FilmGrainIntensity = 0.0f;
    Settings.bOverride_MotionBlurAmount = true;
    Settings.MotionBlurAmount = 0.15f;
    Settings.bOverride_Sharpen = true;
    Settings.Sharpen = 0.35f;
    Settings.bOverride_AmbientOcclusionIntensity = true;
    Settings.AmbientOcclusionIntensity = 0.35f;
    Settings.bOverride_IndirectLightingIntensity = true;
    Settings.IndirectLightingIntensity = 1.12f;

    // The start look replaces what the base capture read from the volume; white tint stays the level's.
    bPostProcessEnabled = true;
    PostSaturationPercent = 130.0f;
    PostContrastPercent = 96.0f;
    PostGammaPercent = 105.0f;
    PostTemperatureAmount = 0.0f;
    PostTintAmount = 0.0f;
}

// --- the frame every setter shares

void ACorvanePlayerController::BeginLightingChange()
{
    if (!bApplyingLightingPreset)
    {
        TimePreset = CorvaneCustomPreset;
        SeasonPreset = CorvaneCustomPreset;
    }
    EnsureRuntimeEnvironment();
}

void ACorvanePlayerController::EndLightingChange(bool bFrameLightingFollows)
{
    if (bFrameLightingFollows) UpdateFrameMaterialLighting();
    RefreshLightingPanel();
}

// --- sun and sky setters

void ACorvanePlayerController::SetSunIntensityPercent(float Percent)
{
    BeginLightingChange();
    SunIntensityPercent = ClampValue(Percent, 0.0f, 300.0f);
    SetIntensityPercentOfBase(MainDirectionalLight.Get(), SunIntensityPercent, BaseSunIntensity);
    EndLightingChange(true);
}

void ACorvanePlayerController::SetSunElevationDegrees(float Degrees)
{
    BeginLightingChange();
    SunElevationDegrees = ClampValue(RoundValue(Degrees), -5.0f, 89.0f);
    ApplySunRotation();
    EndLightingChange(true);
}

void ACorvanePlayerController::SetSunAzimuthDegrees(float Degrees)
{
    BeginLightingChange();
    SunAzimuthDegrees = WrapAzimuth(RoundValue(Degrees));
    ApplySunRotation();
    EndLightingChange(true);
}

void ACorvanePlayerController::ApplySunRotation()
{
    // The actor turns whether or not it has a light component.
    if (ADirectionalLight* Sun = MainDirectionalLight.Get()) Sun->SetActorRotation(FRotator(-SunElevationDegrees, SunAzimuthDegrees, 0.0));
}

void ACorvanePlayerController::SetShadowSourceAngleDegrees(float Degrees)
{
    BeginLightingChange();
    ShadowSourceAngleDegrees = ClampValue(RoundValue(Degrees), 0.0f, 60.0f);
    if (ADirectionalLight* Sun = MainDirectionalLight.Get())
    {
        if (UDirectionalLightComponent* Light = Cast<UDirectionalLightComponent>(Sun->GetLightComponent())) Light->SetLightSourceAngle(ShadowSourceAngleDegrees);
    }
    EndLightingChange(false);
}

void ACorvanePlayerController::SetSkyIntensityPercent(float Percent)
{
    BeginLightingChange();
    SkyIntensityPercent = ClampValue(Percent, 0.0f, 200.0f);
    SetIntensityPercentOfBase(MainSkyLight.Get(), SkyIntensityPercent, BaseSkyLightIntensity);
    EndLightingChange(true);
}

void ACorvanePlayerController::SetSkyTemperatureKelvin(float Kelvin)
{
    BeginLightingChange();
    SkyTemperatureKelvin = ClampValue(Kelvin, 1500.0f, 15000.0f);
    const FLinearColor Tint = FLinearColor::MakeFromColorTemperature(SkyTemperatureKelvin);
    if (ASkyLight* Sky = MainSkyLight.Get())
    {
        if (USkyLightComponent* Light = Sky->GetLightComponent()) Light->SetLightColor(ClampColor(Tint * BaseSkyLightColor));
    }
    if (ASkyAtmosphere* Atmosphere = MainSkyAtmosphere.Get())
    {
        if (USkyAtmosphereComponent* Component = Atmosphere->GetComponent()) Component->SetSkyLuminanceFactor(ClampColor(Tint * BaseAtmosphereLuminance));
    }
    EndLightingChange(true);
}

// --- post-process setters (they leave the lights and the frame photos alone)

void ACorvanePlayerController::SetPostProcessEnabled(bool bEnabled)
{
    BeginLightingChange();
    bPostProcessEnabled = bEnabled;
    if (APostProcessVolume* Volume = MainPostProcessVolume.Get())
    {
        Volume->bEnabled = bPostProcessEnabled;
        Volume->BlendWeight = bPostProcessEnabled ? 1.0f : 0.0f;
    }
    EndLightingChange(false);
}

void ACorvanePlayerController::SetPostSaturationPercent(float Percent)
{
    SetColorGradePercent(PostSaturationPercent, Percent, 0.0f, 200.0f, &FPostProcessSettings::bOverride_ColorSaturation, &FPostProcessSettings::ColorSaturation);
}

void ACorvanePlayerController::SetPostContrastPercent(float Percent)
{
    SetColorGradePercent(PostContrastPercent, Percent, 50.0f, 200.0f, &FPostProcessSettings::bOverride_ColorContrast, &FPostProcessSettings::ColorContrast);
}

void ACorvanePlayerController::SetPostGammaPercent(float Percent)
{
    SetColorGradePercent(PostGammaPercent, Percent, 50.0f, 160.0f, &FPostProcessSettings::bOverride_ColorGamma, &FPostProcessSettings::ColorGamma);
}

void ACorvanePlayerController::SetColorGradePercent(float& Member, float Percent, float Low, float High, bool FPostProcessSettings::*Override,
                                                    FVector4 FPostProcessSettings::*Grade)
{
    BeginLightingChange();
    Member = ClampValue(Percent, Low, High);
    if (APostProcessVolume* Volume = MainPostProcessVolume.Get())
    {
        Volume->Settings.*Override = true;
        Volume->Settings.*Grade = UniformGrade(Member);
    }
    EndLightingChange(false);
}

void ACorvanePlayerController::SetPostTemperatureAmount(float Amount)
{
    BeginLightingChange();
    PostTemperatureAmount = ClampValue(Amount, -100.0f, 100.0f);
    if (APostProcessVolume* Volume = MainPostProcessVolume.Get())
    {
        // -100..100 spans 2000 to 11000 K around the neutral 6500 K.
        Volume->Settings.bOverride_WhiteTemp = true;
        Volume->Settings.WhiteTemp = PostTemperatureAmount * 45.0f + 6500.0f;
    }
    EndLightingChange(false);
}

void ACorvanePlayerController::SetPostTintAmount(float Amount)
{
    BeginLightingChange();
    PostTintAmount = ClampValue(Amount, -100.0f, 100.0f);
    if (APostProcessVolume* Volume = MainPostProcessVolume.Get())
    {
        Volume->Settings.bOverride_WhiteTint = true;
        Volume->Settings.WhiteTint = PostTintAmount * 0.01f;
    }
    EndLightingChange(false);
}

// --- presets

void ACorvanePlayerController::SetTimePreset(int32 Index)
{
    if (!IsPresetIndex(Index)) return;
    TimePreset = Index;
    if (SeasonPreset < 0) SeasonPreset = static_cast<int32>(ECorvaneSeasonPreset::Summer);
    ApplyTimeAndSeasonPresets();
}

void ACorvanePlayerController::SetSeasonPreset(int32 Index)
{
    if (!IsPresetIndex(Index)) return;
    SeasonPreset = Index;
    if (TimePreset < 0) TimePreset = static_cast<int32>(ECorvaneTimePreset::Day);
    ApplyTimeAndSeasonPresets();
}

void ACorvanePlayerController::ApplyTimeAndSeasonPresets()
{
    const int32 Time = TimePreset;
    const int32 Season = SeasonPreset;
    if (Time < 0 || Season < 0) return;
    const bool bNight = Time == static_cast<int32>(ECorvaneTimePreset::Night);

    EnsureRuntimeEnvironment();
    bApplyingLightingPreset = true;
    SetSunElevationDegrees(PresetValue(EPresetRow::SunElevation, Time));
    SetSunAzimuthDegrees(PresetValue(EPresetRow::SunAzimuth, Time));
    SetSunIntensityPercent(PresetValue(EPresetRow::SunIntensity, Time));
    SetSkyIntensityPercent(PresetValue(EPresetRow::SkyIntensity, Time));
    SetSkyTemperatureKelvin(PresetValue(EPresetRow::SkyTemperature, Season));
    SetPostProcessEnabled(true);
    SetPostSaturationPercent(PresetValue(EPresetRow::PostSaturation, Season));
    SetPostContrastPercent(bNight ? 112.0f : 100.0f);
    SetPostGammaPercent(bNight ? 92.0f : 105.0f);
    SetPostTemperatureAmount(PresetValue(EPresetRow::PostTemperature, Time));
    SetPostTintAmount(PresetValue(EPresetRow::PostTint, Season));
    bApplyingLightingPreset = false;

    if (ADirectionalLight* Sun = MainDirectionalLight.Get())
    {
        if (UDirectionalLightComponent* Light = Cast<UDirectionalLightComponent>(Sun->GetLightComponent()))
        {
            Light->SetMobility(EComponentMobility::Movable);
            Light->SetAtmosphereSunLight(true);
            Light->SetAtmosphereSunLightIndex(0);
        }
    }
    if (APostProcessVolume* Volume = MainPostProcessVolume.Get())
    {
        Volume->Settings.bOverride_AutoExposureBias = true;
        Volume->Settings.bOverride_BloomIntensity = true;
        Volume->Settings.AutoExposureBias = PresetValue(EPresetRow::AutoExposureBias, Time);
        Volume->Settings.BloomIntensity = bNight ? 0.5f : 0.3f;
    }
    RefreshSkySphere();
    if (ASkyLight* Sky = MainSkyLight.Get())
    {
        if (USkyLightComponent* Light = Sky->GetLightComponent())
        {
            Light->SetMobility(EComponentMobility::Movable);
            Light->RecaptureSky();
        }
    }
    RefreshLightingPanel();
}

void ACorvanePlayerController::ApplyStartPresetOverride()
{
    const int32 Time = CVarCorvaneStartTimePreset.GetValueOnGameThread();
    const int32 Season = CVarCorvaneStartSeasonPreset.GetValueOnGameThread();
    // Console priority like the start-mode variables, so a value from the command line ends with this start.
    CVarCorvaneStartTimePreset->Set(CorvaneCustomPreset, ECVF_SetByConsole);
    CVarCorvaneStartSeasonPreset->Set(CorvaneCustomPreset, ECVF_SetByConsole);
    // Out-of-range values, -1 included, are ignored by the preset setters.
    SetSeasonPreset(Season);
    SetTimePreset(Time);
}

// --- sky sphere and panel

void ACorvanePlayerController::RefreshSkySphere()
{
    const UWorld* World = GetWorld();
    if (!World) return;
    static const FName FunctionNames[] = {FName(TEXT("UpdateSunDirection")), FName(TEXT("RefreshMaterial"))};
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        if (!Actor->GetClass()->GetName().Contains(TEXT("Sky_Sphere"))) continue;
        for (const FName& Name : FunctionNames)
        {
            // Reflected functions take no parameters, so every one found can be called as is.
            if (UFunction* Function = Actor->FindFunction(Name)) Actor->ProcessEvent(Function, nullptr);
        }
    }
}

void ACorvanePlayerController::RefreshLightingPanel()
{
    // Open or closed: a closed panel has no sliders and skips them.
    if (LightingPanel) LightingPanel->RefreshFromController();
}
