/*
 * Lists the saved photo record's fields as properties; a new field needs an entry here.
 */
#include "Frames/CorvaneSavedFrameImageState.h"

#include "Object/Property.h"

VASTREL_PROPERTIES(FCorvaneSavedFrameImageState, ActorName, RuntimeId, SourceImageFile)
