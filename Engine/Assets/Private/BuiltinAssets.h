// The "/Engine/..." assets made in code: basic shapes and engine materials.
#pragma once

class FAssetRegistry;

namespace Vastrel::Assets
{
void RegisterBuiltinAssets(FAssetRegistry& Registry);
} // namespace Vastrel::Assets
