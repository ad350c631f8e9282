#include "ScopedScratchPose.h"

#include <memory>
#include <vector>

namespace
{
// Owned by unique pointers so that borrowed poses stay put while the pool grows.
struct FScratchPosePool
{
    std::vector<std::unique_ptr<FCompactPose>> Poses;
    size_t InUse = 0;
};

thread_local FScratchPosePool Pool;
} // namespace

FScopedScratchPose::FScopedScratchPose()
{
    if (Pool.InUse == Pool.Poses.size()) Pool.Poses.push_back(std::make_unique<FCompactPose>());
    Pose = Pool.Poses[Pool.InUse++].get();
}

FScopedScratchPose::~FScopedScratchPose()
{
    --Pool.InUse;
}
