// JSON files of "type": "ParticleSystem": one sprite emitter's settings (see UParticleSystem). Keys: "sprite"
// (texture path), "spawnRate", "burstCount", "lifetime", "size", "speed" ([min, max]), "direction",
// "acceleration" ([x, y, z]), "coneAngle", "color", "endColor" (defaults to "color"), "emissive", "fadeOut",
// "additive".
#include "ContentLoaders.h"

#include "AssetsLog.h"
#include "JsonFields.h"
#include "JsonText.h"

#include "Object/ObjectGlobals.h"
#include "Render/ParticleSystem.h"
#include "World/Texture2D.h"

namespace Vastrel::Assets
{
namespace
{
bool ReadEmitter(const FJson& Root, UParticleSystem& System, FString& OutError)
{
    FString SpritePath;
    const bool bHasEndColor = Root.contains("endColor");
    if (!CheckKnownKeys(Root, {"type", "sprite", "spawnRate", "burstCount", "lifetime", "size", "speed", "direction", "coneAngle", "acceleration",
                               "color", "endColor", "emissive", "fadeOut", "additive"}, OutError) ||
        !ReadString(Root, "sprite", SpritePath, OutError) || !ReadFloat(Root, "spawnRate", System.SpawnRate, OutError) ||
        !ReadInt(Root, "burstCount", System.BurstCount, OutError) || !ReadRange(Root, "lifetime", System.Lifetime, OutError) ||
        !ReadRange(Root, "size", System.Size, OutError) || !ReadRange(Root, "speed", System.Speed, OutError) ||
        !ReadVector(Root, "direction", System.Direction, OutError) || !ReadFloat(Root, "coneAngle", System.ConeAngle, OutError) ||
        !ReadVector(Root, "acceleration", System.Acceleration, OutError) || !ReadColorField(Root, "color", System.Color, OutError) ||
        !ReadColorField(Root, "endColor", System.EndColor, OutError) || !ReadFloat(Root, "emissive", System.EmissiveScale, OutError) ||
        !ReadBool(Root, "fadeOut", System.bFadeOut, OutError) || !ReadBool(Root, "additive", System.bAdditive, OutError))
        return false;
    if (!bHasEndColor) System.EndColor = System.Color;
    // A sprite that does not load is reported by the loader; the emitter then draws round dots.
    if (!SpritePath.IsEmpty()) System.Sprite = LoadObject<UTexture2D>(nullptr, SpritePath);
    return true;
}

UObject* LoadParticleSystem(const FAssetLoadRequest& Request)
{
    FJson Root;
    FString Error;
    UParticleSystem* System = nullptr;
    if (LoadJsonFile(Request.FilePath, Root, Error))
    {
        System = NewObject<UParticleSystem>(Request.Package, FName(Request.Path.ObjectName), RF_Public);
        if (!ReadEmitter(Root, *System, Error))
        {
            System->MarkAsGarbage();
            System = nullptr;
        }
    }
    if (!System) VASTREL_LOG(LogAssets, Warning, "Cannot load %s from %s: %s", Request.Path.ToString(), Request.FilePath, Error);
    return System;
}
} // namespace

void RegisterParticleSystemLoader(FAssetRegistry& Registry)
{
    Registry.RegisterJsonLoader("ParticleSystem", &LoadParticleSystem);
}
} // namespace Vastrel::Assets
