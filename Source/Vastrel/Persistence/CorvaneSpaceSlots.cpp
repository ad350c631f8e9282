/*
 * Builds slot names, "Old Hall" giving "CorvaneSpace_Old_Hall_v2", and matches a saved map name to
 * a level name.
 */
#include "Persistence/CorvaneSpaceSlots.h"

FString MakeSpaceSlotName(const FString& LevelName)
{
    return FString::Printf("CorvaneSpace_%s_v2", LevelName.Replace(" ", "_", ESearchCase::CaseSensitive));
}

bool IsSpaceOfLevel(const FString& SavedMapName, const FString& LevelName)
{
    return SavedMapName.Equals(LevelName, ESearchCase::IgnoreCase);
}
