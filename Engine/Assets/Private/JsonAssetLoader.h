// The loader of ".json" assets: reads the file and hands it to the loader of its "type".
#pragma once

#include "Assets/AssetRegistry.h"
#include "JsonFields.h"

namespace Vastrel::Assets
{
UObject* LoadJsonAsset(const FAssetLoadRequest& Request);

// "type": "Material" (an instance when it names a parent).
UObject* LoadMaterialAsset(const FAssetLoadRequest& Request, const FJson& Root, FString& OutError);
} // namespace Vastrel::Assets
