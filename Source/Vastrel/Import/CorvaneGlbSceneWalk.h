// The scene walk of the fallback GLB parser: which primitives a GLB shows, in order, and where. Internal to Import/.
#pragma once

#include "Assets/GltfTransform.h"
#include "Core/CoreTypes.h"
#include "Import/CorvaneGlbDocument.h"

#include <functional>

namespace CorvaneGlb
{
// Called for each primitive of each mesh the scene reaches, with its world transform; false ends the walk.
using FCorvaneGlbPrimitiveVisitor = std::function<bool(const FCorvaneGlbPrimitiveEntry& Primitive, const FGltfTransform& World)>;

enum class ECorvaneGlbWalk
{
    Finished,
    StoppedByVisitor,
    // A node sits deeper than the limit; the primitives before it in the walk were visited.
    TooDeep,
};

// With "nodes": from the roots of the scene numbered by "scene" (or, without one, every node nobody lists as a
// child), each node visited at most once, so that cycles and shared subtrees terminate; a node deeper than
// MaxNodeDepth ends the walk. Without nodes: every mesh at the origin, in index order.
ECorvaneGlbWalk WalkGlbScene(const FCorvaneGlbDocument& Document, int32 MaxNodeDepth, const FCorvaneGlbPrimitiveVisitor& Visit);

// A node's local matrix: its "matrix" when that holds 16 numbers, else its translation, rotation and scale.
FGltfMatrix GetGlbNodeLocalMatrix(const FCorvaneGlbDocument& Document, const FCorvaneGlbNodeEntry& Node);
} // namespace CorvaneGlb
