// ULightComponentBase: what every light has: intensity, colour (sRGB-encoded FColor), shadows, and the lighting
// channels it lights. Values are data the renderer reads; each setter reports a render-state change.
#pragma once

#include "World/EngineTypes.h"
#include "World/SceneComponent.h"

class ULightComponentBase : public USceneComponent
{
    VASTREL_CLASS(ULightComponentBase, USceneComponent)

public:
    ULightComponentBase() = default;

    // --- values
    virtual void SetIntensity(float NewIntensity);
    // Stores the colour sRGB-encoded when bSRGB (the usual case), else as the raw channel values.
    virtual void SetLightColor(const FLinearColor& NewLightColor, bool bSRGB = true);
    // The stored colour decoded to linear.
    FLinearColor GetLightColor() const { return FLinearColor(LightColor); }
    void SetCastShadows(bool bNewValue);
    void SetLightingChannels(bool bChannel0, bool bChannel1, bool bChannel2);
    void SetAffectsWorld(bool bNewValue);

    // --- settings (reflected)
    float Intensity = 1.0f;
    FColor LightColor = FColor(255, 255, 255, 255);
    bool CastShadows = true;
    bool bAffectsWorld = true;
    FLightingChannels LightingChannels;
};
