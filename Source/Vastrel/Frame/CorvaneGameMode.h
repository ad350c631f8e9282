// ACorvaneGameMode: the game mode of every level. It chooses the classes of the running game, prepares the loaded
// level by which of the three known levels it is, starts the default background music, spawns the outdoor
// level's foxes, and in the palace-hall demo level places the player on the stair ornament over hidden safety
// floors. It also hosts the music player's and the fennec run's state (their subsystems fill them).
//
// Map names are case-insensitive substrings of the world's map name: "Demo_Voziruzadovar", "ModernArtMuseum",
// "Modular_Pellory_Map".
#pragma once

#include "Core/Array.h"
#include "Framework/GameModeBase.h"
#include "World/World.h"

#include <algorithm>
#include <type_traits>

class UAudioComponent;
class UBoxComponent;
class USoundBase;
class USoundWaveProcedural;
class UStaticMesh;
class UStaticMeshComponent;
class AStaticMeshActor;

class ACorvaneGameMode : public AGameModeBase
{
    VASTREL_CLASS(ACorvaneGameMode, AGameModeBase)

public:
    // Reads "CorvaneWanderVerify" and "CorvaneRTSVerify" to pick the pawn and controller classes; builds the two
    // hidden floors, which collide only once SetupDemoMap enables them.
    ACorvaneGameMode();

    // --- demo level
    // Runs once per game mode: destroys editable collision boxes, lets only walkable meshes carry the pawn and
    // puts the safety and terrace floors under the hall.
    void SetupDemoMap();
    FTransform ComputeDemoSpawnTransform() const;
    static AStaticMeshActor* FindStairSpawnActor(const UWorld* World);
    static UStaticMeshComponent* FindMainFloorComponent(const UWorld* World);
    static bool IsDemoFloorMesh(const UStaticMesh* Mesh);
    // A railing word ("Railing", "Handrail", "Fence", "Balustrade") in the mesh or actor name wins over a walkable
    // one ("Floor", "Stair", ...).
    static bool IsWalkableDemoComponent(const AActor* Actor, const UStaticMeshComponent* Component);

    // --- lights
    void MakeAllLightsMovable();

    // --- shared sorting
    // True when A's object name sorts before B's: character by character, ASCII letters folded to lower case,
    // other characters by code, a proper prefix first ("_10" before "_2").
    static bool CompareActorNames(const AActor* A, const AActor* B);
    template <typename ActorRef> static void SortActorsByName(TArray<ActorRef>& Actors)
    {
        std::sort(Actors.begin(), Actors.end(), [](const ActorRef& A, const ActorRef& B) { return CompareActorNames(ToActor(A), ToActor(B)); });
    }

    // --- timers of the game mode
    template <typename T> void SetObjectTimer(FTimerHandle& Handle, void (T::*Method)(), float Rate, bool bLoop)
    {
        GetWorld()->GetTimerManager().SetTimer(Handle, static_cast<T*>(this), Method, Rate, bLoop, -1.0f);
    }

    // --- music (filled by the light and music subsystem)
    void StartDefaultBackgroundMusic();
    void ToggleBackgroundMusic();

    // --- foxes and their run (filled by the unit and verification subsystems)
    void SpawnFennecFoxes();
    void FennecVerify();

    // --- lifecycle overrides
    // Level preparation by map name, the music, and in the outdoor level the foxes.
    void BeginPlay() override;
    // The demo level restarts the player at the stair spawn; other levels use the engine's behaviour.
    void RestartPlayer(AController* NewPlayer) override;

    // --- reflected members
    TObjectPtr<USoundBase> BackgroundMusic;
    TObjectPtr<UAudioComponent> BackgroundMusicComponent;
    TObjectPtr<USoundWaveProcedural> RuntimeBackgroundMusicWave;
    TObjectPtr<UBoxComponent> FreeTraversalSafetyFloor;
    TObjectPtr<UBoxComponent> FrontTerraceSupportFloor;

    // --- state
    bool bDemoMapPrepared = false;
    float MusicVolumePercent = 100.0f;
    FTimerHandle FennecVerifyTimerHandle;

private:
    // Raw pointers and object references alike.
    template <typename T> static const AActor* ToActor(const T& Reference)
    {
        if constexpr (std::is_pointer_v<T>) return Reference;
        else return Reference.Get();
    }
    bool MapNameContains(const char* Name) const;
    void PrepareDemoCollision();
    void PlaceDemoFloors();
};
