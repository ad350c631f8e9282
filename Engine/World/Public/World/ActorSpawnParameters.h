// Options of UWorld::SpawnActor.
#pragma once

#include "Core/Name.h"
#include "Object/ObjectFlags.h"
#include "World/EngineTypes.h"

class AActor;

struct FActorSpawnParameters
{
    // Used when free among the world's live objects; otherwise "<Name>_N" with the smallest free N.
    // None gives "<ClassWithoutPrefix>_N" from 0.
    FName Name;
    AActor* Owner = nullptr;
    // The responsible pawn (any actor here; pawns live in a higher module).
    AActor* Instigator = nullptr;
    // Undefined takes the class default's SpawnCollisionHandlingMethod. Until a collision world is registered
    // every method spawns where asked.
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
    // Flags of the new actor; RF_Transient marks actors that are never saved.
    EObjectFlags ObjectFlags = RF_NoFlags;
    // When set, construction stops after the constructor; the caller sets fields and calls FinishSpawning.
    bool bDeferConstruction = false;
};
