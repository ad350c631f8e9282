// The materials of a GLB with its images as textures, set up for how the materials sample them.
#pragma once

#include "Import/CorvaneGlbMaterialInfo.h"

class UTexture2D;

namespace CorvaneGlb
{
// Material records as ReadGlbMaterialsAndImageBytes gives them. When OutTextures is given (emptied first), it gets
// one transient texture per glTF image, at the image's index, null where the image was not read or not decoded:
// normal maps and linear data (metallic-roughness, occlusion, ...) linear, colour images sRGB. Every texture is
// ready to draw when the call returns. True when at least one material record was read.
bool LoadGlbMaterialsAndImages(const FString& Path, TArray<FCorvaneGlbMaterialInfo>& OutMaterials, TArray<UTexture2D*>* OutTextures = nullptr);
} // namespace CorvaneGlb
