// UTexture: sampling settings of an image the renderer uploads. Version goes up on every change of pixels or
// settings, so the renderer knows when to upload again.
#pragma once

#include "Object/Enum.h"
#include "Object/Object.h"

enum TextureFilter : uint8
{
    TF_Nearest,
    TF_Bilinear,
    TF_Trilinear,
    TF_Default
};
VASTREL_ENUM(TextureFilter, TF_Nearest, TF_Bilinear, TF_Trilinear, TF_Default)

enum TextureAddress : uint8
{
    TA_Wrap,
    TA_Clamp,
    TA_Mirror
};
VASTREL_ENUM(TextureAddress, TA_Wrap, TA_Clamp, TA_Mirror)

// What the pixels hold. Normal maps and masks are data, never colour: they upload linear whatever SRGB says.
enum TextureCompressionSettings : uint8
{
    TC_Default,
    TC_Normalmap,
    TC_Masks
};
VASTREL_ENUM(TextureCompressionSettings, TC_Default, TC_Normalmap, TC_Masks)

class UTexture : public UObject
{
    VASTREL_CLASS(UTexture, UObject)

public:
    UTexture() = default;

    // --- changes
    void MarkChanged() { ++Version; }
    uint32 GetVersion() const { return Version; }

    // --- settings (reflected)
    bool SRGB = true;
    TextureFilter Filter = TF_Default;
    TextureAddress AddressX = TA_Wrap;
    TextureAddress AddressY = TA_Wrap;
    TextureCompressionSettings CompressionSettings = TC_Default;

    // sRGB-decoded when sampled: colour images only.
    bool IsSampledAsSRGB() const { return SRGB && CompressionSettings == TC_Default; }

private:
    uint32 Version = 1;
};
