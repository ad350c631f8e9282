// AGameModeBase: the rules of the running game and its start.
//
// StartPlay, called by the launcher once the level's actors exist: spawns the game state, the player
// controller (PlayerControllerClass) and its HUD (HUDClass), restarts the player, then begins play of the
// world. RestartPlayer: a controller without a pawn gets a DefaultPawnClass pawn at FindPlayerStart (the
// first APlayerStart in actor order, else the origin), possesses it, and its control rotation becomes the
// start's yaw.
#pragma once

#include "Object/SubclassOf.h"
#include "World/Actor.h"

class AController;
class AGameStateBase;
class AHUD;
class APawn;
class APlayerController;

class AGameModeBase : public AActor
{
    VASTREL_CLASS(AGameModeBase, AActor)

public:
    AGameModeBase();

    // --- start
    virtual void InitGame(const FString& MapName, const FString& Options) {}
    virtual void StartPlay();
    virtual APlayerController* SpawnPlayerController();
    // After the controller exists: its HUD, then RestartPlayer.
    virtual void PostLogin(APlayerController* NewPlayer);

    // --- players
    virtual void RestartPlayer(AController* NewPlayer);
    void RestartPlayerAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
    virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = FString());
    virtual UClass* GetDefaultPawnClassForController(AController* Controller) const { return DefaultPawnClass.Get(); }
    virtual APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
    APlayerController* GetFirstPlayerController() const;
    AGameStateBase* GetGameState() const;

    // --- classes (reflected; content classes set them)
    TSubclassOf<APawn> DefaultPawnClass;
    TSubclassOf<APlayerController> PlayerControllerClass;
    TSubclassOf<AHUD> HUDClass;
    TSubclassOf<AGameStateBase> GameStateClass;

private:
    TObjectPtr<APlayerController> FirstPlayer;
    TObjectPtr<AGameStateBase> GameState;
};
