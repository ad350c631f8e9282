// Slot names of saved spaces and the level test of a saved file.
#pragma once

#include "Core/String.h"

// "CorvaneSpace_<level>_v2", every space of the level name an underscore.
FString MakeSpaceSlotName(const FString& LevelName);
// A saved space belongs to the level when its MapName is the level's name, ignoring the case of ASCII letters.
bool IsSpaceOfLevel(const FString& SavedMapName, const FString& LevelName);
