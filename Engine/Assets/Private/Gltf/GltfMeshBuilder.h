// Turns a loaded tinygltf model into FGltfMeshData: the scene walk, accessor reading with checked arithmetic,
// node transforms and the axis conversion. Runs on the importer's worker threads; touches no engine objects.
#pragma once

#include "Assets/GltfMeshData.h"

namespace tinygltf
{
class Model;
}

namespace Vastrel::Gltf
{
struct FMeshBuildLimits
{
    int32 MaxNodeDepth = 64;
    int64 MaxVertices = int64(1) << 24;
    int64 MaxTriangles = int64(1) << 25;
    // A primitive's material index must name a material of the file or lie below this; each slot gets a name.
    int64 MaxMaterialSlots = 4096;
};

// False with OutError when the model has no static triangle geometry or breaks a limit.
bool BuildMeshData(const tinygltf::Model& Model, FGltfMeshData& OutData, FString& OutError, const FMeshBuildLimits& Limits = {});
} // namespace Vastrel::Gltf
