// GLB files for meshes and clips. Engine-space content is converted once here: positions (X, Y, Z) cm become
// glTF (X, Z, Y) / 100 m, directions swap Y and Z, rotations are mirrored the same way and triangle order is
// reversed so that faces stay counter-clockwise from outside. Material slots become glTF materials named after
// the slot, in slot order; skeletal meshes carry one joint per bone named after it, each vertex weighted to one
// bone or shared between two.
#pragma once

#include "MeshBuilder.h"
#include "Skeleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ContentBuilder
{
std::vector<uint8_t> WriteStaticMeshGlb(const std::string& Name, const FMeshBuilder& Mesh);
std::vector<uint8_t> WriteSkeletalMeshGlb(const std::string& Name, const FMeshBuilder& Mesh, const FSkeleton& Skeleton);
// The skeleton's joint nodes (same names and bind offsets as the mesh) and one animation named after the clip.
std::vector<uint8_t> WriteAnimationGlb(const FSkeleton& Skeleton, const FAnimationClip& Clip);
} // namespace ContentBuilder
