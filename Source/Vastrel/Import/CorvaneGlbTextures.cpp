/*
 * Turns the images of a GLB into textures while its materials are read: the reader hands over an
 * image's bytes, which are decoded and then given the colour space and compression that the
 * materials' use of the image calls for.
 */
#include "Import/CorvaneGlbTextures.h"

#include "Assets/ImageReader.h"
#include "World/Texture2D.h"

namespace CorvaneGlb
{
namespace
{
void ApplyImageUsage(UTexture2D& Texture, const FCorvaneGlbImageUsage& Usage)
{
    Texture.SRGB = Usage.IsSRGB();
    // An image used both as a normal map and as linear data is treated as a normal map.
    if (Usage.bNormalMap) Texture.CompressionSettings = TC_Normalmap;
    else if (Usage.bLinearData) Texture.CompressionSettings = TC_Masks;
    else Texture.CompressionSettings = TC_Default;
    Texture.MarkChanged();
}

UTexture2D* DecodeImage(const TArray<FCorvaneGlbMaterialInfo>& Materials, int32 ImageIndex, const TArray<uint8>& Bytes)
{
    if (Bytes.IsEmpty()) return nullptr;
    UTexture2D* Texture = FImageReader::CreateTexture(Bytes.GetData(), Bytes.Num());
    if (Texture) ApplyImageUsage(*Texture, GetGlbImageUsage(Materials, ImageIndex));
    return Texture;
}
} // namespace

bool LoadGlbMaterialsAndImages(const FString& Path, TArray<FCorvaneGlbMaterialInfo>& OutMaterials, TArray<UTexture2D*>* OutTextures)
{
    if (!OutTextures) return ReadGlbMaterialsAndImageBytes(Path, OutMaterials);
    OutTextures->Reset();
    const auto AddTexture = [&OutMaterials, OutTextures](int32 ImageIndex, const TArray<uint8>& Bytes) {
        // A failed decode still adds its null, as skipping it would shift the later textures off
        // their image indices.
        OutTextures->Add(DecodeImage(OutMaterials, ImageIndex, Bytes));
    };
    return ReadGlbMaterialsAndImageBytes(Path, OutMaterials, AddTexture);
}
} // namespace CorvaneGlb
