// Normals and tangents of a decoded GLB section, after the fallback parser's rules. Internal to Import/.
#pragma once

#include "Import/CorvaneGlbMeshData.h"
#include "Import/CorvaneGlbTriangles.h"

#include <vector>

namespace CorvaneGlb
{
class FCorvaneGlbWorkers;

// Fills the tangents and, with bComputeNormals, the normals from the triangles of Runs: every face adds its unit
// normal (so faces count equally, whatever their area); given normals are only normalised. A vertex whose tangent
// has no direction gets one from a fallback axis. Every per-vertex array already holds one entry per vertex
// (texture coordinates (0, 0) where the primitive has none), the tangents and the normals to compute holding the
// zero sums their faces add to. The vertices are split in ranges over Workers; each
// vertex still adds up its faces in triangle order, so the result does not depend on the split. CallerBitangents is
// the calling thread's room for bitangent sums: kept from one section to the next, a parse of many small
// primitives does not take fresh memory for them every time.
void ComputeNormalsAndTangents(FCorvaneGlbMeshSection& Section, bool bComputeNormals, const std::vector<FCorvaneGlbTriangleRun>& Runs, FCorvaneGlbWorkers& Workers,
                               std::vector<FVector>& CallerBitangents);

// Vertices First .. End - 1 with given normals and tangents: normals normalised, tangents made perpendicular to
// them and normalised (zero when they were parallel).
void OrthonormalizeGivenTangents(FCorvaneGlbMeshSection& Section, int64 First, int64 End);
} // namespace CorvaneGlb
