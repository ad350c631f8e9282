// FScopedScratchPose: a pose borrowed from the calling thread's pool for one scope. Characters are evaluated one
// after another, so a few buffers serve them all and stay in cache; a pose kept per component and per blend node
// would be cold memory every frame. Scopes nest (a blend inside a blend), each with its own buffer.
#pragma once

#include "Animation/CompactPose.h"

class FScopedScratchPose
{
public:
    FScopedScratchPose();
    ~FScopedScratchPose();
    FScopedScratchPose(const FScopedScratchPose&) = delete;
    FScopedScratchPose& operator=(const FScopedScratchPose&) = delete;

    // Holds whatever the last borrower left; reset it before use.
    FCompactPose& Get() { return *Pose; }

private:
    FCompactPose* Pose = nullptr;
};
