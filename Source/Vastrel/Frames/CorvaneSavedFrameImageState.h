// The saved photo of one frame in the space: which frame (a created prop by its runtime id, a level frame by its
// object name) shows which image file.
#pragma once

#include "Core/Guid.h"
#include "Core/String.h"
#include "Object/ScriptStruct.h"

struct FCorvaneSavedFrameImageState
{
    VASTREL_STRUCT(FCorvaneSavedFrameImageState)

    FString ActorName;
    // All zero for a level frame.
    FGuid RuntimeId;
    FString SourceImageFile;
};
