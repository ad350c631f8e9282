// Turns a pose function of time into a sampled clip: Pose(t) fills every bone's local rotation and the root's
// offset. A looping clip's last key is the pose at the full period, so the loop closes exactly.
#pragma once

#include "Skeleton.h"

#include <functional>

namespace ContentBuilder
{
using FPoseFunction = std::function<void(double Time, std::vector<FQuat>& Rotations, FVec3& RootOffset)>;

inline FAnimationClip SampleClip(const std::string& Name, const FSkeleton& Skeleton, double Duration, const FPoseFunction& Pose)
{
    constexpr double KeysPerSecond = 30;
    const int Keys = std::max(2, int(std::lround(Duration * KeysPerSecond)) + 1);
    FAnimationClip Clip;
    Clip.Name = Name;
    Clip.Rotations.assign(Skeleton.Bones.size(), {});
    for (int Key = 0; Key < Keys; ++Key)
    {
        const double Time = Duration * Key / (Keys - 1);
        std::vector<FQuat> Rotations(Skeleton.Bones.size());
        FVec3 Root;
        Pose(Time, Rotations, Root);
        Clip.Times.push_back(Time);
        Clip.RootOffsets.push_back(Root);
        for (size_t Bone = 0; Bone < Rotations.size(); ++Bone) Clip.Rotations[Bone].push_back(Rotations[Bone]);
    }
    return Clip;
}
} // namespace ContentBuilder
