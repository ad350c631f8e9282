// What both GLB loaders share: reading the container, converting glTF axes and units to the engine's, reading
// accessors and naming and ordering the bones. Internal to the animation module.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "Core/Name.h"
#include "Core/String.h"

#include <tiny_gltf.h>

#include <vector>

namespace GltfSkin
{
// False, with one warning naming SourceName and the reason, when Bytes are not a readable GLB.
bool ParseGlb(const TArray<uint8>& Bytes, const FString& SourceName, tinygltf::Model& OutModel);
// The file's bytes; false (with a warning) when it cannot be read.
bool ReadFile(const FString& FilePath, TArray<uint8>& OutBytes);

// --- axes and units: glTF (x, y, z) metres is the engine's (x, z, y) centimetres
FVector ToEngineLocation(const double* Xyz);
FVector ToEngineScale(const double* Xyz);
// The same rotation seen through the swapped axes.
FQuat ToEngineRotation(const double* Xyzw);
// A column-major glTF matrix as an engine (row-vector) matrix, translation in centimetres.
FMatrix ToEngineMatrix(const double* ColumnMajor);
FTransform NodeLocalTransform(const tinygltf::Node& Node);

// --- accessors
// Every element's components as doubles (normalised integers mapped to [0, 1] or [-1, 1]); false when the
// accessor is missing, sparse, of another width than Components, or reaches past its buffer.
bool ReadAccessor(const tinygltf::Model& Model, int AccessorIndex, int Components, std::vector<double>& OutValues);

// --- bones
// The node's name, or "Bone_<index>" for an unnamed node.
FName BoneName(const tinygltf::Model& Model, int NodeIndex);
// Each node's parent, -1 for roots.
std::vector<int> FindParents(const tinygltf::Model& Model);

// The nodes that make up a skeleton, parents first: the given joints and all their ancestors.
struct FBoneOrder
{
    std::vector<int> Nodes;
    // Bone index of each node, -1 for nodes outside the skeleton.
    std::vector<int> BoneOfNode;
};
FBoneOrder OrderBones(const tinygltf::Model& Model, const std::vector<int>& Joints);
} // namespace GltfSkin
