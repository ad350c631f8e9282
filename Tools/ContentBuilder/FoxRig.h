// The fennec fox: a small four-legged skeleton facing +Y (about 40 cm tall; the game scales it to 72 cm),
// with the bones the game reads ("Hips", "head", and "frontleg2", the right front lower leg that the walk
// swings), a sandy body with big ears, and its walk clip.
#pragma once

#include "MeshBuilder.h"
#include "Skeleton.h"

namespace ContentBuilder
{
FSkeleton MakeFoxSkeleton();
FMeshBuilder MakeFoxMesh(const FSkeleton& Skeleton);
// A 0.7 s loop: diagonal leg pairs swing, the tail sways and the head bobs.
FAnimationClip MakeFoxWalkClip(const std::string& Name, const FSkeleton& Skeleton);
} // namespace ContentBuilder
