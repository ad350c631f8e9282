// A skeleton and its animation clips as the generators author them: bones placed in the bind pose without
// rotation (model space, engine units), clips as sampled local rotations per bone plus an optional root motion
// of the first bone's translation.
#pragma once

#include "BuildMath.h"

#include <string>
#include <vector>

namespace ContentBuilder
{
struct FBone
{
    std::string Name;
    int Parent = -1;
    // Bind-pose position in model space.
    FVec3 Position;
};

struct FSkeleton
{
    std::vector<FBone> Bones;

    int Add(const std::string& Name, int Parent, const FVec3& Position)
    {
        Bones.push_back({Name, Parent, Position});
        return static_cast<int>(Bones.size()) - 1;
    }
    int Find(const std::string& Name) const
    {
        for (size_t Index = 0; Index < Bones.size(); ++Index)
            if (Bones[Index].Name == Name) return static_cast<int>(Index);
        return -1;
    }
    // The bone's bind position relative to its parent.
    FVec3 LocalOffset(int Bone) const
    {
        const FBone& B = Bones[Bone];
        return B.Parent < 0 ? B.Position : B.Position - Bones[B.Parent].Position;
    }
};

// Keys at Times; Rotations[bone][key] is the bone's local rotation. Bones whose keys are all identity are left
// out of the file. RootOffsets[key] is added to the first bone's bind offset (empty for none).
struct FAnimationClip
{
    std::string Name;
    std::vector<double> Times;
    std::vector<std::vector<FQuat>> Rotations;
    std::vector<FVec3> RootOffsets;

    double Duration() const { return Times.empty() ? 0 : Times.back(); }
};
} // namespace ContentBuilder
