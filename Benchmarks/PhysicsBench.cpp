// Collision queries and character movement at the scale of a furnished space: 2,000 boxes and a terrain mesh of
// about 200,000 triangles. Reports line traces per second (simple and complex) and the frame of 200 walking
// characters, measured alone: their movement with its traces and their animation, not the rest of the world.

#include "AnimTestRig.h"
#include "Core/Math/RandomStream.h"
#include "Framework/Character.h"
#include "Object/ObjectGlobals.h"
#include "Object/ObjectRegistry.h"
#include "Physics/CharacterMovementComponent.h"
#include "Physics/PhysicsScene.h"
#include "World/BoxComponent.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double HalfSize = 10000.0;
constexpr int32 GridCells = 316;
constexpr int32 NumBoxes = 2000;
constexpr int32 NumCharacters = 200;

template <typename T> T* SpawnRoot(UWorld& World, const FVector& Location)
{
    AActor* Actor = World.SpawnActor<AActor>();
    T* Root = NewObject<T>(Actor, T::StaticClass(), FName("Root"));
    Root->SetCollisionProfileName(FName("BlockAll"));
    Actor->SetRootComponent(Root);
    Root->RegisterComponent();
    Actor->SetActorLocation(Location);
    return Root;
}

// A gently rolling grid, 5 cm high at most, so its bounds box is a floor to walk on.
UStaticMesh* MakeTerrain()
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>();
    const int32 Row = GridCells + 2;
    for (int32 Y = 0; Y <= GridCells + 1; ++Y)
        for (int32 X = 0; X <= GridCells; ++X)
        {
            const double PX = -HalfSize + 2.0 * HalfSize * X / GridCells, PY = -HalfSize + 2.0 * HalfSize * Y / (GridCells + 1);
            Mesh->Vertices.AddDefaulted_GetRef().Position = FVector(PX, PY, 2.5 + 2.5 * FMath::Sin(PX * 0.01) * FMath::Cos(PY * 0.01));
        }
    for (int32 Y = 0; Y <= GridCells; ++Y)
        for (int32 X = 0; X < GridCells; ++X)
        {
            const uint32 A = Y * (Row - 1) + X, B = A + 1, C = A + (Row - 1), D = C + 1;
            Mesh->Indices.Append({A, C, B, B, C, D});
        }
    Mesh->MarkGeometryChanged();
    return Mesh;
}

struct FBenchScene
{
    UWorld* World = UWorld::CreateWorld(FString("PhysicsBench"));
    FPhysicsScene Scene{World};
    FRandomStream Random{1234};

    FBenchScene()
    {
        SpawnRoot<UStaticMeshComponent>(*World, FVector::ZeroVector)->SetStaticMesh(MakeTerrain());
        for (int32 Index = 0; Index < NumBoxes; ++Index)
        {
            const FVector Extent(Random.FRandRange(20, 80), Random.FRandRange(20, 80), Random.FRandRange(20, 120));
            UBoxComponent* Box = SpawnRoot<UBoxComponent>(*World, FVector(RandomXY(), Extent.Z + 5.0));
            Box->SetBoxExtent(Extent);
        }
        World->BeginPlay();
    }
    ~FBenchScene()
    {
        World->EndPlay(EEndPlayReason::Quit);
        for (AActor* Actor : World->GetAllActorsOfClass<AActor>()) Actor->Destroy();
        World->MarkAsGarbage();
        FObjectRegistry::CollectGarbage();
    }
    FVector2D RandomXY() { return FVector2D(Random.FRandRange(-HalfSize, HalfSize), Random.FRandRange(-HalfSize, HalfSize)); }
};

// Args: complex (0 simple, 1 complex), across (0: 10 m straight down onto the terrain, like floor probes; 1: from a
// random point to another at box height, about 100 m, like cursor picks).
void BM_LineTraces(benchmark::State& State)
{
    FBenchScene Bench;
    const bool bComplex = State.range(0) != 0;
    const bool bAcross = State.range(1) != 0;
    TArray<TTuple<FVector, FVector>> Rays;
    for (int32 Index = 0; Index < 4096; ++Index)
    {
        const FVector Start(Bench.RandomXY(), bAcross ? 60.0 : 500.0);
        Rays.Add({Start, bAcross ? FVector(Bench.RandomXY(), 60.0) : Start - FVector(0, 0, 1000)});
    }
    const FCollisionQueryParams Params(FName("Bench"), bComplex);
    int64 Hits = 0, Index = 0;
    for (auto _ : State)
    {
        const auto& [Start, End] = Rays[Index++ % Rays.Num()];
        FHitResult Hit;
        Hits += Bench.World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params);
    }
    State.SetItemsProcessed(State.iterations());
    State.counters["hit_ratio"] = benchmark::Counter(static_cast<double>(Hits) / static_cast<double>(State.iterations()));
}
BENCHMARK(BM_LineTraces)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"complex", "across"});

void BM_WalkingCharacters(benchmark::State& State)
{
    FBenchScene Bench;
    USkeletalMesh* Body = AnimTestRig::MakeChainMesh(Bench.World, 60);
    UAnimSequence* Walk = AnimTestRig::MakeSwing(Bench.World);
    TArray<ACharacter*> Characters;
    for (int32 Index = 0; Index < NumCharacters; ++Index)
    {
        ACharacter* Character = Bench.World->SpawnActor<ACharacter>(FVector(Bench.RandomXY() * 0.5, 200.0), FRotator::ZeroRotator);
        Character->GetCharacterMovement()->bRunPhysicsWithNoController = true;
        Character->GetCharacterMovement()->bOrientRotationToMovement = true;
        Character->GetMesh()->SetSkeletalMesh(Body);
        Character->GetMesh()->PlayAnimation(Walk, true);
        Characters.Add(Character);
    }
    int64 Frame = 0;
    for (auto _ : State)
    {
        // Each walks a slow circle of its own, into boxes and along them.
        for (int32 Index = 0; Index < Characters.Num(); ++Index)
        {
            const double Angle = (Frame + Index * 37) * 0.01;
            Characters[Index]->AddMovementInput(FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.0));
        }
        for (ACharacter* Character : Characters) Character->TickActorAndComponents(1.0f / 60.0f, false);
        ++Frame;
    }
    int32 Walking = 0;
    for (ACharacter* Character : Characters) Walking += Character->GetCharacterMovement()->IsMovingOnGround();
    if (Walking == 0) State.SkipWithError("no character stood on the ground");
    State.counters["walking"] = Walking;
}
BENCHMARK(BM_WalkingCharacters)->Unit(benchmark::kMicrosecond);
} // namespace
