// The counts at the start of a Draco-compressed geometry, read without decoding it. Draco's decoder sizes its
// tables from these counts before it reads the data they describe, so a loader checks them first.
#pragma once

#include "Core/String.h"

#include <span>

namespace Vastrel::Gltf
{
struct FDracoCounts
{
    uint64 NumFaces = 0; // zero for a point cloud
    uint64 NumPoints = 0;
};

// False with OutError when Bytes are no Draco geometry of a bitstream version Draco decodes, or end before the
// counts.
bool ReadDracoCounts(std::span<const uint8> Bytes, FDracoCounts& OutCounts, FString& OutError);
} // namespace Vastrel::Gltf
