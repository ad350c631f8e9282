// ULightComponent: a direct light (sun, point, spot) with an optional colour temperature that tints its colour.
#pragma once

#include "World/LightComponentBase.h"

enum class ELightUnits : uint8
{
    Unitless,
    Candelas,
    Lumens
};
VASTREL_ENUM(ELightUnits, Unitless, Candelas, Lumens)

class ULightComponent : public ULightComponentBase
{
    VASTREL_CLASS(ULightComponent, ULightComponentBase)

public:
    ULightComponent() = default;

    // --- values
    void SetTemperature(float NewTemperature);
    void SetUseTemperature(bool bNewUseTemperature);
    // The colour the light emits: its colour times the temperature's colour when used, linear.
    FLinearColor GetEmittedColor() const;

    // --- settings (reflected)
    // Kelvin; 6500 is white.
    float Temperature = 6500.0f;
    bool bUseTemperature = false;
};

// Point and spot lights: a light with a reach and a size.
class ULocalLightComponent : public ULightComponent
{
    VASTREL_CLASS(ULocalLightComponent, ULightComponent)

public:
    ULocalLightComponent();

    // --- values
    void SetAttenuationRadius(float NewRadius);
    void SetIntensityUnits(ELightUnits NewUnits);

    // --- settings (reflected)
    // Centimetres beyond which the light adds nothing.
    float AttenuationRadius = 1000.0f;
    ELightUnits IntensityUnits = ELightUnits::Unitless;
};
