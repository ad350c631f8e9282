// The loaders of binary content files (models, images, sounds), registered by the asset registry when it is
// made. Each creates its asset in Request.Package named Request.Path.ObjectName, or logs why it cannot.
#pragma once

#include "Assets/AssetRegistry.h"

namespace Vastrel::Assets
{
void RegisterContentLoaders(FAssetRegistry& Registry);

// "glb": a static mesh, skeletal mesh or animation sequence (see FAssetRegistry).
UObject* LoadGlbAsset(const FAssetLoadRequest& Request);
} // namespace Vastrel::Assets
