// USkeleton: the bone hierarchy that meshes and animation sequences share. Sequences address bones by name, so a
// clip plays on any skeleton that has bones of the same names; bones it has no track for keep their reference pose.
#pragma once

#include "Animation/ReferenceSkeleton.h"
#include "Object/Object.h"

class USkeleton : public UObject
{
    VASTREL_CLASS(USkeleton, UObject)

public:
    USkeleton() = default;

    // --- hierarchy
    const FReferenceSkeleton& GetReferenceSkeleton() const { return ReferenceSkeleton; }
    FReferenceSkeleton& GetMutableReferenceSkeleton() { return ReferenceSkeleton; }

private:
    FReferenceSkeleton ReferenceSkeleton;
};
