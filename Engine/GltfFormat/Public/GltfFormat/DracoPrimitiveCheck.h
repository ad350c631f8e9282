// Every Draco-compressed primitive of a GLB checked before a loader hands the file to tinygltf, which decodes
// them while it reads the file: the counts each one declares against the loader's caps and against what its
// compressed bytes can hold, so that a small file cannot make the decoder allocate gigabytes; then the accessors
// and Draco attributes tinygltf fills without checking them.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"

namespace Vastrel::Gltf
{
struct FDracoLimits
{
    uint64 MaxFaces = uint64(1) << 25;
    uint64 MaxPoints = uint64(1) << 24;
    // Faces plus points per compressed byte. A perfectly regular grid, Draco's best case, reaches about 100 at
    // eight million faces; real models stay below a few.
    uint64 MaxElementsPerByte = 256;
};

// True when the GLB has no Draco-compressed primitive or every one passes; false with OutError naming the
// mesh and what is wrong. Data of a Draco primitive must lie in the GLB's own BIN chunk.
bool CheckDracoPrimitives(const TArray<uint8>& GlbBytes, const FDracoLimits& Limits, FString& OutError);
} // namespace Vastrel::Gltf
