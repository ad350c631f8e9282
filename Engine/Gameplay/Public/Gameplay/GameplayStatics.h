// UGameplayStatics: the static helpers the game calls for save slots, players, the game mode and the world.
// World-context functions take any object inside a world (an actor, a component, the world itself) and answer
// null, zero or nothing when it has none. There is one local user: UserIndex is accepted and ignored.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"
#include "Object/Object.h"
#include "Object/SubclassOf.h"

class AActor;
class ACharacter;
class AGameModeBase;
class APawn;
class APlayerController;
class USaveGame;

class UGameplayStatics : public UObject
{
    VASTREL_CLASS(UGameplayStatics, UObject)

public:
    // --- save games (slot rules and atomic writes: SaveGame/SaveGameSlots.h)
    // A new object of the class with its defaults; null (with a warning) for a null class.
    static USaveGame* CreateSaveGameObject(TSubclassOf<USaveGame> SaveGameClass);
    // False (with a warning) for a null object, an invalid slot name or a failed write; the previous file of the
    // slot is then unchanged.
    static bool SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex);
    // Null, with a log line naming the slot and the reason, for a missing, truncated or corrupted file.
    static USaveGame* LoadGameFromSlot(const FString& SlotName, int32 UserIndex);
    static bool DoesSaveGameExist(const FString& SlotName, int32 UserIndex);
    // True when the slot has no file afterwards.
    static bool DeleteGameInSlot(const FString& SlotName, int32 UserIndex);
    // The bytes a slot file would hold.
    static bool SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData);
    static USaveGame* LoadGameFromMemory(const TArray<uint8>& SaveData);

    // --- players and game mode
    // The PlayerIndex-th player controller in actor order.
    static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
    // That controller's possessed pawn, and the same when it is a character.
    static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
    static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
    static AGameModeBase* GetGameMode(const UObject* WorldContextObject);

    // --- world
    // Live actors of the class (or derived), in actor order; empty for a null class.
    static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);
    // Game time in seconds; it stands still while the world is paused.
    static double GetTimeSeconds(const UObject* WorldContextObject);
    // The world's map name ("Modular_Pellory_Map"). Worlds here never carry a streaming-level prefix, so
    // bRemovePrefixString changes nothing; empty without a world.
    static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);
};
