// A headless world for tests: a fresh UWorld per fixture, with spawning and frame stepping. On destruction it
// ends play and frees the world and everything in it.
#pragma once

#include "Object/ObjectRegistry.h"
#include "World/World.h"

class FWorldFixture
{
public:
    explicit FWorldFixture(const FString& MapName = FString("TestMap")) : World(UWorld::CreateWorld(MapName)) {}
    ~FWorldFixture()
    {
        if (UWorld* Live = World.Get())
        {
            Live->EndPlay(EEndPlayReason::Quit);
            for (AActor* Actor : Live->GetAllActorsOfClass<AActor>()) Actor->Destroy();
            Live->MarkAsGarbage();
        }
        FObjectRegistry::CollectGarbage();
    }
    FWorldFixture(const FWorldFixture&) = delete;
    FWorldFixture& operator=(const FWorldFixture&) = delete;

    UWorld* Get() const { return World.Get(); }
    UWorld* operator->() const { return World.Get(); }

    template <typename T> T* Spawn(FName Name = FName(), const FTransform& Transform = FTransform())
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = Name;
        return World->SpawnActor<T>(T::StaticClass(), Transform, Parameters);
    }

    // Runs Frames frames of DeltaSeconds each.
    void Tick(float DeltaSeconds = 1.0f / 60.0f, int32 Frames = 1)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame) World->Tick(DeltaSeconds);
    }

private:
    TObjectPtr<UWorld> World;
};
