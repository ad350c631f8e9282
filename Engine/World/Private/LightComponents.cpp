// Light components: the shared base, direct lights, point and spot lights, the sky light and the atmosphere.
#include "World/DirectionalLightComponent.h"
#include "World/SkyAtmosphereComponent.h"
#include "World/SkyLightComponent.h"
#include "World/SpotLightComponent.h"

namespace
{
// Stores Value and reports a render-state change when it differs.
template <typename T> bool Assign(T& Field, const T& Value)
{
    // The comparison is exact, so even a tiny float difference counts as a change. This function
    // only returns true; the calling setter marks the render state dirty.
    if (Field == Value) return false;
    Field = Value;
    return true;
}
} // namespace

// --- base

void ULightComponentBase::SetIntensity(float NewIntensity)
{
    // Setting the same value every frame costs no render update, because only a real change marks
    // the state dirty.
    if (Assign(Intensity, NewIntensity)) MarkRenderStateDirty();
}

void ULightComponentBase::SetLightColor(const FLinearColor& NewLightColor, bool bSRGB)
{
    // The colour is converted before it is compared, so two linear colours that convert to the
    // same FColor count as no change.
    if (Assign(LightColor, NewLightColor.ToFColor(bSRGB))) MarkRenderStateDirty();
}

void ULightComponentBase::SetCastShadows(bool bNewValue)
{
    if (Assign(CastShadows, bNewValue)) MarkRenderStateDirty();
}

void ULightComponentBase::SetLightingChannels(bool bChannel0, bool bChannel1, bool bChannel2)
{
    // The three flags are compared as one value, so changing several channels causes a single
    // update.
    if (Assign(LightingChannels, FLightingChannels{bChannel0, bChannel1, bChannel2})) MarkRenderStateDirty();
}

void ULightComponentBase::SetAffectsWorld(bool bNewValue)
{
    if (Assign(bAffectsWorld, bNewValue)) MarkRenderStateDirty();
}

// --- direct lights

void ULightComponent::SetTemperature(float NewTemperature)
{
    // The temperature is stored even while bUseTemperature is off, and takes effect in
    // GetEmittedColor once that is switched on.
    if (Assign(Temperature, NewTemperature)) MarkRenderStateDirty();
}

void ULightComponent::SetUseTemperature(bool bNewUseTemperature)
{
    if (Assign(bUseTemperature, bNewUseTemperature)) MarkRenderStateDirty();
}

FLinearColor ULightComponent::GetEmittedColor() const
{
    FLinearColor Color = GetLightColor();
    if (!bUseTemperature) return Color;
    const FLinearColor Tint = FLinearColor::MakeFromColorTemperature(Temperature);
    // The tint multiplies each colour channel and leaves alpha alone. For example, colour (1, 0.5,
    // 1) with tint (1, 0.8, 0.6) gives (1, 0.4, 0.6).
    return FLinearColor(Color.R * Tint.R, Color.G * Tint.G, Color.B * Tint.B, Color.A);
}

ULocalLightComponent::ULocalLightComponent()
{
    // Written directly rather than through SetIntensity, since a light under construction has no
    // render state to refresh.
    Intensity = 5000.0f;
}

void ULocalLightComponent::SetAttenuationRadius(float NewRadius)
{
    if (Assign(AttenuationRadius, NewRadius)) MarkRenderStateDirty();
}

void ULocalLightComponent::SetIntensityUnits(ELightUnits NewUnits)
{
    // Only the unit changes. The number in Intensity is not converted, so a caller who wants the
    // same brightness must set it as well.
    if (Assign(IntensityUnits, NewUnits)) MarkRenderStateDirty();
}

UDirectionalLightComponent::UDirectionalLightComponent()
{
    Intensity = 10.0f;
}

void UDirectionalLightComponent::SetLightSourceAngle(float NewAngle)
{
    if (Assign(LightSourceAngle, NewAngle)) MarkRenderStateDirty();
}

void UDirectionalLightComponent::SetAtmosphereSunLight(bool bNewValue)
{
    if (Assign(bAtmosphereSunLight, bNewValue)) MarkRenderStateDirty();
}

void UDirectionalLightComponent::SetAtmosphereSunLightIndex(int32 NewIndex)
{
    // The index is stored whether or not bAtmosphereSunLight is on; the two are set independently.
    if (Assign(AtmosphereSunLightIndex, NewIndex)) MarkRenderStateDirty();
}

void UPointLightComponent::SetSourceRadius(float NewRadius)
{
    if (Assign(SourceRadius, NewRadius)) MarkRenderStateDirty();
}

void USpotLightComponent::SetInnerConeAngle(float NewAngle)
{
    if (Assign(InnerConeAngle, NewAngle)) MarkRenderStateDirty();
}

void USpotLightComponent::SetOuterConeAngle(float NewAngle)
{
    // Inner and outer angle are stored separately, and setting one never adjusts the other.
    if (Assign(OuterConeAngle, NewAngle)) MarkRenderStateDirty();
}

// --- sky

void USkyLightComponent::SetLowerHemisphereColor(const FLinearColor& NewColor)
{
    if (Assign(LowerHemisphereColor, NewColor)) MarkRenderStateDirty();
}

void USkyLightComponent::RecaptureSky()
{
    // A request carries no value to compare, so it skips Assign and always marks the state dirty.
    // The growing counter makes each request differ from the one before.
    ++CaptureRequests;
    MarkRenderStateDirty();
}

void USkyAtmosphereComponent::SetSkyLuminanceFactor(const FLinearColor& NewFactor)
{
    if (Assign(SkyLuminanceFactor, NewFactor)) MarkRenderStateDirty();
}

void USkyAtmosphereComponent::SetRayleighScattering(const FLinearColor& NewScattering)
{
    if (Assign(RayleighScattering, NewScattering)) MarkRenderStateDirty();
}

void USkyAtmosphereComponent::SetMieScattering(const FLinearColor& NewScattering)
{
    if (Assign(MieScattering, NewScattering)) MarkRenderStateDirty();
}
