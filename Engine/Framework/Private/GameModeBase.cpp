/*
 * Starts play in a world and equips the first player. StartPlay registers the mode, spawns the
 * game state and a controller, and begins play last. PostLogin adds the HUD, then RestartPlayer
 * picks a start spot and RestartPlayerAtTransform finds or spawns a pawn and has the controller
 * possess it.
 */
#include "Framework/GameModeBase.h"

#include "Framework/DefaultPawn.h"
#include "Framework/GameStateBase.h"
#include "Framework/HUD.h"
#include "Framework/PlayerController.h"
#include "World/ActorIterator.h"
#include "World/PlayerStart.h"
#include "World/World.h"

AGameModeBase::AGameModeBase()
{
    // Defaults only: these four classes are reflected properties, so content can replace them by
    // name.
    DefaultPawnClass = ADefaultPawn::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
    HUDClass = AHUD::StaticClass();
    GameStateClass = AGameStateBase::StaticClass();
}

APlayerController* AGameModeBase::GetFirstPlayerController() const
{
    return FirstPlayer.Get();
}

AGameStateBase* AGameModeBase::GetGameState() const
{
    return GameState.Get();
}

// --- start

void AGameModeBase::StartPlay()
{
    UWorld* World = GetWorld();
    checkf(World, "StartPlay: the game mode is in no world");
    World->SetAuthGameMode(this);
    // An existing game state is kept, so a repeated call spawns no second one; the same holds for
    // the first player below.
    if (GameStateClass && !GameState) GameState = World->SpawnActor<AGameStateBase>(GameStateClass.Get(), FTransform());
    if (!FirstPlayer)
        if (APlayerController* Player = SpawnPlayerController()) PostLogin(Player);
    // Comes last so that the game state, controller, HUD and pawn spawned above are already there
    // when the world begins play.
    World->BeginPlay();
}

APlayerController* AGameModeBase::SpawnPlayerController()
{
    UWorld* World = GetWorld();
    FActorSpawnParameters Parameters;
    Parameters.ObjectFlags = RF_Transient;
    APlayerController* Player = World->SpawnActor<APlayerController>(PlayerControllerClass.Get(), FTransform(), Parameters);
    // Only the first controller spawned is remembered; a later one is returned without taking its
    // place.
    if (Player && !FirstPlayer) FirstPlayer = Player;
    return Player;
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    if (!NewPlayer) return;
    if (HUDClass)
    {
        FActorSpawnParameters Parameters;
        // AHUD::GetOwningPlayerController casts the HUD's owner, so without this it would find no
        // controller.
        Parameters.Owner = NewPlayer;
        Parameters.ObjectFlags = RF_Transient;
        NewPlayer->SetHUD(GetWorld()->SpawnActor<AHUD>(HUDClass.Get(), FTransform(), Parameters));
    }
    RestartPlayer(NewPlayer);
}

// --- players

AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
    // With an empty name the first start in iteration order wins; otherwise the tag must match.
    // Null when none fits.
    for (APlayerStart* Start : TActorRange<APlayerStart>(GetWorld()))
        if (IncomingName.IsEmpty() || Start->PlayerStartTag == FName(IncomingName)) return Start;
    return nullptr;
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    if (!NewPlayer || NewPlayer->IsActorBeingDestroyed()) return;
    const AActor* Start = FindPlayerStart(NewPlayer);
    // A start spot gives its place and yaw; pawns stand upright whatever the start's pitch and roll.
    const FRotator Yaw = Start ? FRotator(0.0, Start->GetActorRotation().Yaw, 0.0) : FRotator::ZeroRotator;
    // Without a start the player is placed at the world origin with zero rotation.
    RestartPlayerAtTransform(NewPlayer, FTransform(Yaw, Start ? Start->GetActorLocation() : FVector::ZeroVector));
}

void AGameModeBase::RestartPlayerAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
    if (!NewPlayer) return;
    APawn* Pawn = NewPlayer->GetPawn();
    // A controller that already has a pawn keeps it where it stands; SpawnTransform then supplies
    // only the view yaw.
    if (!Pawn) Pawn = SpawnDefaultPawnAtTransform(NewPlayer, SpawnTransform);
    if (!Pawn) return;
    NewPlayer->Possess(Pawn);
    // Must follow Possess, which sets the control rotation from the pawn. A transform with pitch
    // 20 and yaw 90 leaves the view at pitch 0, yaw 90.
    NewPlayer->SetControlRotation(FRotator(0.0, SpawnTransform.Rotator().Yaw, 0.0));
}

APawn* AGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
    UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
    if (!PawnClass) return nullptr;
    FActorSpawnParameters Parameters;
    Parameters.Instigator = nullptr;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    Parameters.ObjectFlags = RF_Transient;
    return GetWorld()->SpawnActor<APawn>(PawnClass, SpawnTransform, Parameters);
}
