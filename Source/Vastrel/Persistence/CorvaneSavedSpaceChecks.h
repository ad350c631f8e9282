// The range checks a saved space passes before any of it is used: a save file is outside input. Records with a
// transform that is not finite, lies beyond the world or has a scale beyond bounds, or a class path outside the
// module's classes and the content under "/Game/", are dropped and counted; arrays are capped; settings that are
// not finite numbers fall back to their defaults.
#pragma once

#include "Core/CoreTypes.h"
#include "Core/String.h"

class UClass;
class UCorvaneSpaceSaveGame;
struct FTransform;

struct FCorvaneSavedSpaceLimits
{
    static constexpr int32 MaxActors = 20000;
    static constexpr int32 MaxUnits = 5000;
    static constexpr int32 MaxShortcuts = 64;
    static constexpr int32 MaxFrameImages = 5000;
    static constexpr int32 MaxFiles = 5000;
    static constexpr int32 MaxInventoryObjects = 5000;
    // Material paths and mesh states of one record.
    static constexpr int32 MaxPerRecord = 256;
    static constexpr double MaxCoordinate = 10000000.0;
    static constexpr double MaxScale = 1000.0;
};

// Finite, inside the world, a rotation of some length and every scale component within MaxScale.
bool IsSafeSavedTransform(const FTransform& Transform);
// "/Script/<Module>.<Class>" of a registered native class, or a content class "/Game/..." loaded as such; null for
// anything else or a class not derived from Base.
UClass* ResolveSavedClass(const FString& Path, UClass* Base);
// A path the resolver would consider at all (empty paths count as acceptable: they name no class).
bool IsAcceptableSavedClassPath(const FString& Path);

// Drops and fixes what fails the checks; returns how many records were dropped or fixed.
int32 RemoveUnsafeSavedRecords(UCorvaneSpaceSaveGame& Save);
