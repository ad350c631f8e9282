// A headless world with a physics scene, and builders for the actors physics tests place in it.
#pragma once

#include "WorldFixture.h"

#include "Object/ObjectGlobals.h"
#include "Physics/PhysicsScene.h"
#include "World/BoxComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

class FPhysicsTestScene
{
public:
    FPhysicsTestScene() : Scene(World.Get()) {}

    UWorld* GetWorld() const { return World.Get(); }
    void Tick(float DeltaSeconds, int32 Frames = 1) { World.Tick(DeltaSeconds, Frames); }

    // An actor at Location whose root is a new, registered component of type T with the given profile.
    template <typename T> T* SpawnWithRoot(const FVector& Location, FName Profile = FName("BlockAll"), const FRotator& Rotation = FRotator::ZeroRotator)
    {
        AActor* Actor = World.Spawn<AActor>();
        T* Root = NewObject<T>(Actor, T::StaticClass(), FName("Root"));
        Root->SetCollisionProfileName(Profile);
        Actor->SetRootComponent(Root);
        Root->RegisterComponent();
        Actor->SetActorLocationAndRotation(Location, Rotation, false, nullptr, ETeleportType::TeleportPhysics);
        return Root;
    }

    UBoxComponent* SpawnBox(const FVector& Location, const FVector& HalfExtent, FName Profile = FName("BlockAll"))
    {
        UBoxComponent* Box = SpawnWithRoot<UBoxComponent>(Location, Profile);
        Box->SetBoxExtent(HalfExtent);
        return Box;
    }

    // A mesh from positions and triangle indices (no simple collision: its bounds box stands in).
    UStaticMesh* MakeMesh(const TArray<FVector>& Positions, const TArray<uint32>& Indices)
    {
        UStaticMesh* Mesh = NewObject<UStaticMesh>();
        for (const FVector& Position : Positions) Mesh->Vertices.AddDefaulted_GetRef().Position = Position;
        Mesh->Indices = Indices;
        Mesh->MarkGeometryChanged();
        return Mesh;
    }

    UStaticMeshComponent* SpawnMesh(UStaticMesh* Mesh, const FVector& Location, FName Profile = FName("BlockAll"), const FRotator& Rotation = FRotator::ZeroRotator)
    {
        UStaticMeshComponent* Component = SpawnWithRoot<UStaticMeshComponent>(Location, Profile, Rotation);
        Component->SetStaticMesh(Mesh);
        return Component;
    }

    // Two triangles rising from Z 0 at X -50 to Z 100 at X +50, 100 cm wide: a ramp whose bounds box is a cube.
    UStaticMesh* MakeRampMesh()
    {
        return MakeMesh({FVector(-50, -50, 0), FVector(50, -50, 100), FVector(50, 50, 100), FVector(-50, 50, 0)}, {0, 1, 2, 0, 2, 3});
    }

private:
    FWorldFixture World;
    FPhysicsScene Scene;
};
