// A headless world for the unit tests: the shipped content, physics, a wide floor whose top is at Z = 0, boxes
// for walls, ledges and ramps, and a player pawn that can be put anywhere. Time only moves through Tick.
#pragma once

#include "WorldFixture.h"

#include "Assets/AssetRegistry.h"
#include "Core/CommandLine.h"
#include "Framework/DefaultPawn.h"
#include "Framework/PlayerController.h"
#include "Physics/PhysicsScene.h"
#include "World/BoxComponent.h"

#include <functional>

class FUnitsWorld
{
public:
    explicit FUnitsWorld(const FString& CommandLine = FString()) : World((Prepare(CommandLine), FString("UnitsTestMap"))), Scene(World.Get())
    {
        AddBox(FName("Floor"), FVector(0.0, 0.0, -50.0), FVector(20000.0, 20000.0, 50.0));
    }

    // A blocking box actor (every channel) centred at Center.
    AActor* AddBox(FName Name, const FVector& Center, const FVector& HalfExtent, const FRotator& Rotation = FRotator::ZeroRotator)
    {
        AActor* Actor = World.Spawn<AActor>(Name);
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor, UBoxComponent::StaticClass(), FName("Box"));
        Box->SetCollisionProfileName(FName("BlockAll"));
        Actor->SetRootComponent(Box);
        Box->RegisterComponent();
        Box->SetBoxExtent(HalfExtent);
        Actor->SetActorLocationAndRotation(Center, Rotation);
        return Actor;
    }

    // Four walls Height tall standing on Floor around it, their inner faces Inside away along X and Y.
    void AddPen(const FVector& Floor, double Inside, double HalfThickness, double Height)
    {
        const double Offset = Inside + HalfThickness;
        const double HalfLength = Inside + 2.0 * HalfThickness;
        const FVector Lift(0.0, 0.0, Height * 0.5);
        AddBox(FName("PenEast"), Floor + FVector(Offset, 0.0, 0.0) + Lift, FVector(HalfThickness, HalfLength, Height * 0.5));
        AddBox(FName("PenWest"), Floor + FVector(-Offset, 0.0, 0.0) + Lift, FVector(HalfThickness, HalfLength, Height * 0.5));
        AddBox(FName("PenNorth"), Floor + FVector(0.0, Offset, 0.0) + Lift, FVector(HalfLength, HalfThickness, Height * 0.5));
        AddBox(FName("PenSouth"), Floor + FVector(0.0, -Offset, 0.0) + Lift, FVector(HalfLength, HalfThickness, Height * 0.5));
    }

    // Spawns T at Location with Setup run before construction finishes (before BeginPlay once the world plays).
    template <typename T> T* SpawnWith(const FVector& Location, const std::function<void(T&)>& Setup = {}, const FRotator& Rotation = FRotator::ZeroRotator)
    {
        const FTransform Transform(Rotation, Location, FVector(1.0, 1.0, 1.0));
        T* Actor = World->template SpawnActorDeferred<T>(T::StaticClass(), Transform);
        if (Setup) Setup(*Actor);
        World->FinishSpawning(Actor, Transform);
        return Actor;
    }

    // The first local player's pawn: a floating pawn (no gravity) possessed by a plain player controller.
    APawn* AddPlayerPawn(const FVector& Location)
    {
        APlayerController* Controller = World.Spawn<APlayerController>(FName("PlayerController"));
        ADefaultPawn* Pawn = World.Spawn<ADefaultPawn>(FName("Player"), FTransform(Location));
        Controller->Possess(Pawn);
        return Pawn;
    }

    void Start() { World->BeginPlay(); }
    void Tick(int32 Frames = 1, float DeltaSeconds = 1.0f / 60.0f) { World.Tick(DeltaSeconds, Frames); }
    void TickSeconds(double Seconds, float DeltaSeconds = 1.0f / 60.0f) { Tick(static_cast<int32>(Seconds / DeltaSeconds + 0.5), DeltaSeconds); }
    // Ticks until Done holds or Seconds have passed; whether Done held.
    bool TickUntil(const std::function<bool()>& Done, double Seconds, float DeltaSeconds = 1.0f / 60.0f)
    {
        for (int32 Frame = 0; Frame < static_cast<int32>(Seconds / DeltaSeconds + 0.5); ++Frame)
        {
            if (Done()) return true;
            Tick(1, DeltaSeconds);
        }
        return Done();
    }

    UWorld* GetWorld() const { return World.Get(); }

    FWorldFixture World;
    FPhysicsScene Scene;

private:
    static void Prepare(const FString& CommandLine)
    {
        FAssetRegistry::Get().Install();
        FCommandLine::Set(CommandLine);
    }
};
