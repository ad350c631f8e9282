// The binary glTF container: where its JSON and BIN chunks are, for readers that need them without tinygltf.
#pragma once

#include "Core/Array.h"

#include <span>
#include <string_view>

namespace Vastrel::Gltf
{
// True when Bytes start with the GLB magic and version 2.
bool IsGlbContainer(const TArray<uint8>& Bytes);
// The JSON text of a GLB (its first chunk), or all of Bytes when they are no GLB; empty when the GLB header or
// the chunk length is broken. The view points into Bytes.
std::string_view GetGltfJsonText(const TArray<uint8>& Bytes);
// The BIN chunk that follows the JSON chunk of a GLB, cut to the bytes the file holds; empty when there is none.
std::span<const uint8> GetGlbBinChunk(const TArray<uint8>& Bytes);
} // namespace Vastrel::Gltf
