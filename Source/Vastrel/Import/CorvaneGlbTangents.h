// Normals and tangents of a decoded GLB section, after the fallback parser's rules. Internal to Import/.
#pragma once

#include "Import/CorvaneGlbMeshData.h"

#include <vector>

namespace CorvaneGlb
{
// Fills the tangents and, when the normals are missing in count, the normals from the triangles: every face adds
// its unit normal (so faces count equally, whatever their area); missing texture coordinates become (0, 0).
// Given normals are only normalised. A vertex whose tangent has no direction gets one from a fallback axis.
// BitangentScratch is working memory, reused by the caller across sections.
void ComputeNormalsAndTangents(FCorvaneGlbMeshSection& Section, std::vector<FVector>& BitangentScratch);

// Given normals and tangents: normals normalised, tangents made perpendicular to them and normalised (zero when
// they were parallel).
void OrthonormalizeGivenTangents(FCorvaneGlbMeshSection& Section);
} // namespace CorvaneGlb
