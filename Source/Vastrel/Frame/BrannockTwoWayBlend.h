// FBrannockTwoWayBlend: the blend node type of the character's locomotion graph; the engine's two-way blend as
// it is, named for the graph.
#pragma once

#include "Animation/AnimNode_TwoWayBlend.h"

struct FBrannockTwoWayBlend : FAnimNode_TwoWayBlend
{
    VASTREL_STRUCT(FBrannockTwoWayBlend)
};
