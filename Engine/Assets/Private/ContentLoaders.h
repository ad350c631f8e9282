// The loaders of content files beside materials and classes (models, images, sounds, particle systems), registered by the asset registry when it is
// made. Each creates its asset in Request.Package named Request.Path.ObjectName, or logs why it cannot.
#pragma once

#include "Assets/AssetRegistry.h"

namespace Vastrel::Assets
{
void RegisterContentLoaders(FAssetRegistry& Registry);

// "glb": a static mesh, skeletal mesh or animation sequence (see FAssetRegistry).
UObject* LoadGlbAsset(const FAssetLoadRequest& Request);

// JSON "ParticleSystem" files as UParticleSystem.
void RegisterParticleSystemLoader(FAssetRegistry& Registry);
} // namespace Vastrel::Assets
