// ParseGlbFile: the fallback reader that turns a GLB's static triangle geometry into FCorvaneGlbMeshData without
// the engine importer. Geometry must live in the embedded buffer (buffer 0); skinning, morph targets, sparse
// accessors, external buffers and compressed primitives are not read. Errors are English sentences.
//
// Hostile input: every node is visited at most once (cycles and shared subtrees terminate), node nesting and
// JSON nesting are limited, accessor arithmetic is checked in 64 bits, the vertex and triangle totals and the
// material indices are capped, each with its own error text, and every cap is checked before what it bounds is
// allocated.
//
// A call blocks until the parse is done; inside it, the primitives of a scene that fits the caps are decoded on a
// few worker threads, and the vertices and triangles of a large primitive are split over them, with the same
// result and the same first error as everything decoded on one thread, one primitive after the other.
#pragma once

#include "Core/CoreTypes.h"
#include "Core/String.h"
#include "Core/Templates.h"
#include "Import/CorvaneGlbMeshData.h"

namespace CorvaneGlb
{
// What one parse may produce; a file beyond a limit fails with its own text. At the defaults a result stays
// below about 2 GB.
struct FCorvaneGlbParseLimits
{
    int32 MaxNodeDepth = 64;
    int64 MaxVertices = int64(1) << 24;
    int64 MaxTriangles = int64(1) << 25;
    // A primitive's "material" must name a material of the file or lie below this: the placed model gets one
    // material slot per index.
    int32 MaxMaterialSlots = 4096;
    // Threads one parse decodes on, the calling thread among them (no more than the machine has).
    int32 MaxThreads = 8;
};

// OutData is reset and OutError emptied first. True with a ready result (IsGlbDataReady); false with OutData
// empty and OutError holding the cause, or empty when the failure had no text.
bool ParseGlbFile(const FString& Path, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError, const FCorvaneGlbParseLimits& Limits = {});

// The same parse over bytes already in memory (the whole file).
bool ParseGlbBytes(const uint8* Bytes, int64 Size, TSharedPtr<FCorvaneGlbMeshData>& OutData, FString& OutError, const FCorvaneGlbParseLimits& Limits = {});
} // namespace CorvaneGlb
