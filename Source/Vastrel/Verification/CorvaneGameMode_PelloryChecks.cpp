// The pawn of the Pellory checks: the character mode's own character, under the name by which the Pellory
// controller recognises the level's third-person character.
#include "Frame/CorvaneGameMode.h"
#include "Frame/PelloryCharacter.h"
#include "World/World.h"

APawn* ACorvaneGameMode::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
    if (!bPelloryCheckClasses) return Super::SpawnDefaultPawnAtTransform(NewPlayer, SpawnTransform);
    FActorSpawnParameters Parameters;
    Parameters.Name = FName("ThirdPersonCharacter");
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    return GetWorld()->SpawnActor<APelloryCharacter>(APelloryCharacter::StaticClass(), SpawnTransform, Parameters);
}
