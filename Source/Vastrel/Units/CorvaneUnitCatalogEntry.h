// One catalogue row of a placeable unit.
#pragma once

#include "Core/Math/LinearColor.h"
#include "Core/Math/Vector.h"
#include "Core/Name.h"
#include "Core/Text.h"
#include "Object/ObjectPtr.h"
#include "Object/ScriptStruct.h"
#include "Object/SubclassOf.h"

// Holds what is needed to list a unit and to spawn it, as plain values with usable defaults for
// colour and scale.
class ACorvaneWanderingAvatar;
class UTexture2D;

struct FCorvaneUnitCatalogEntry
{
    VASTREL_STRUCT(FCorvaneUnitCatalogEntry)

    FName UnitId;
    FText DisplayName;
    FText Description;
    // Restricts the class to the wandering avatar and its subclasses.
    TSubclassOf<ACorvaneWanderingAvatar> UnitClass;
    TObjectPtr<UTexture2D> Icon;
    FLinearColor AccentColor = FLinearColor(0.12f, 0.86f, 0.48f, 1.0f);
    FVector SpawnScale = FVector(1.0, 1.0, 1.0);
};
