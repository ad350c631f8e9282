/*
 * Stateless calls that hand the work to the save-game code and the world. A save runs from object
 * to bytes to slot file and a load runs the same path backwards, while the memory variants stop at
 * the bytes. The world calls first turn their context object into a world through WorldOf. The
 * player lookups build on one another: controller, then its pawn, then that pawn as a character.
 */
#include "Gameplay/GameplayStatics.h"

#include "Framework/Character.h"
#include "Framework/GameModeBase.h"
#include "Framework/GameStateBase.h"
#include "Framework/PlayerController.h"
#include "SaveGame/SaveGame.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameSlots.h"
#include "World/World.h"

USaveGame* UGameplayStatics::CreateSaveGameObject(TSubclassOf<USaveGame> SaveGameClass)
{
    return FSaveGameSerializer::CreateSaveGameObject(SaveGameClass.Get());
}

bool UGameplayStatics::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex)
{
    TArray<uint8> Bytes;
    // The order matters: an invalid name ends the chain before anything is serialized, and a
    // failed serialization ends it before WriteSlot runs.
    return FSaveGameSlots::IsValidSlotName(SlotName) && FSaveGameSerializer::SaveToBytes(SaveGameObject, Bytes) &&
           FSaveGameSlots::WriteSlot(SlotName, Bytes);
}

USaveGame* UGameplayStatics::LoadGameFromSlot(const FString& SlotName, int32 UserIndex)
{
    TArray<uint8> Bytes;
    if (!FSaveGameSlots::ReadSlot(SlotName, Bytes)) return nullptr;
    // The second argument only describes where the bytes came from; LoadGameFromMemory passes
    // "memory" in its place.
    return FSaveGameSerializer::LoadFromBytes(Bytes, FString::Printf("slot \"%s\"", SlotName));
}

bool UGameplayStatics::DoesSaveGameExist(const FString& SlotName, int32 UserIndex)
{
    return FSaveGameSlots::DoesSlotExist(SlotName);
}

bool UGameplayStatics::DeleteGameInSlot(const FString& SlotName, int32 UserIndex)
{
    return FSaveGameSlots::DeleteSlot(SlotName);
}

bool UGameplayStatics::SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData)
{
    return FSaveGameSerializer::SaveToBytes(SaveGameObject, OutSaveData);
}

USaveGame* UGameplayStatics::LoadGameFromMemory(const TArray<uint8>& SaveData)
{
    return FSaveGameSerializer::LoadFromBytes(SaveData, "memory");
}

namespace
{
const UWorld* WorldOf(const UObject* WorldContextObject)
{
    return WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
}
} // namespace

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
    const UWorld* World = WorldOf(WorldContextObject);
    if (!World || PlayerIndex < 0) return nullptr;
    // The list is gathered anew on each call, so PlayerIndex is a position in the current actor
    // order, not a lasting player id. With two controllers, 0 and 1 are valid and 2 gives null.
    const TArray<APlayerController*> Controllers = World->GetAllActorsOfClass<APlayerController>();
    return Controllers.IsValidIndex(PlayerIndex) ? Controllers[PlayerIndex] : nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
    const APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
    return Controller ? Controller->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
    // A pawn that is no ACharacter gives null, so a null result does not tell whether the
    // controller, the pawn or the character type was missing.
    return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetAuthGameMode<AGameModeBase>() : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
    // Emptied before the checks, so a caller that reuses the array keeps no actors from an earlier
    // call when the world or the class is missing.
    OutActors.Reset();
    const UWorld* World = WorldOf(WorldContextObject);
    if (World && ActorClass) World->GetAllActorsOfClass(ActorClass.Get(), OutActors);
}

double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetTimeSeconds() : 0.0;
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetMapName() : FString();
}
