/*
 * Names the fields of each test save type for the property system; the lists match the members
 * declared in the header.
 */
#include "SaveGameTestTypes.h"

#include "Object/Property.h"

VASTREL_PROPERTIES(FTestActorRecord, ActorName, ClassPath, Transform, GroupId, bCollisionEnabled, Notes)
VASTREL_PROPERTIES(FTestSettings, Volume, Favourite, Counters)
VASTREL_PROPERTIES(UTestSaveWide, FormatVersion, MapName, Actors, ActorsByName, Settings, CameraDistance, Extra)
VASTREL_PROPERTIES(UTestSaveThin, FormatVersion, MapName, CameraDistance)
VASTREL_PROPERTIES(UTestSaveText, FormatVersion, CameraDistance)
