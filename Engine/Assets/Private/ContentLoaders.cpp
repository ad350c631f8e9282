#include "ContentLoaders.h"

#include "Assets/ImageReader.h"
#include "Audio/SoundWave.h"
#include "World/Texture2D.h"

namespace Vastrel::Assets
{
namespace
{
// Normal maps hold vectors, not colours: sampling them as sRGB would bend every normal.
bool IsColorTextureName(const FString& Name)
{
    return !Name.EndsWith("Normal", ESearchCase::IgnoreCase) && !Name.EndsWith("_N", ESearchCase::IgnoreCase);
}

UObject* LoadTexture(const FAssetLoadRequest& Request)
{
    UTexture2D* Texture = FImageReader::CreateTextureFromFile(Request.FilePath, Request.Package, FName(Request.Path.ObjectName));
    if (!Texture) return nullptr;
    Texture->SRGB = IsColorTextureName(Request.Path.ObjectName);
    Texture->SetFlags(RF_Public);
    Texture->MarkChanged();
    return Texture;
}

UObject* LoadSound(const FAssetLoadRequest& Request)
{
    // Decoded on first use, or handed its sound by a caller that decoded the file off the game thread.
    USoundWave* Sound = USoundWave::CreateForFile(Request.FilePath, Request.Package, FName(Request.Path.ObjectName));
    if (Sound) Sound->SetFlags(RF_Public);
    return Sound;
}
} // namespace

void RegisterContentLoaders(FAssetRegistry& Registry)
{
    Registry.RegisterLoader("glb", &LoadGlbAsset);
    for (const char* Extension : {"png", "jpg", "jpeg", "bmp", "tga"}) Registry.RegisterLoader(Extension, &LoadTexture);
    for (const char* Extension : {"mp3", "wav"}) Registry.RegisterLoader(Extension, &LoadSound);
    RegisterParticleSystemLoader(Registry);
}
} // namespace Vastrel::Assets
