// The game mode's fox spawning: which tiles give candidates, the first fox's spot and fixed yaw, the spacing of
// the two passes, the cap of 20, and the shipped outdoor level.
#include "UnitsTestWorld.h"

#include "Assets/LevelLoader.h"
#include "Frame/CorvaneGameMode.h"
#include "Object/ConstructorHelpers.h"
#include "Units/CorvaneFennecFox.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
// 800 x 800 x 4 cm with its top face at the actor's origin.
UStaticMesh* FloorTileMesh()
{
    return ConstructorHelpers::FObjectFinder<UStaticMesh>(FString("/Game/Pellory/Meshes/SM_FloorTile.SM_FloorTile")).Object;
}

AStaticMeshActor* AddTile(FUnitsWorld& World, const char* Name, const FVector& Location, const FVector& Scale = FVector(1.0, 1.0, 1.0))
{
    AStaticMeshActor* Tile = World.World.Spawn<AStaticMeshActor>(FName(Name), FTransform(FRotator::ZeroRotator, Location, Scale));
    Tile->GetStaticMeshComponent()->SetStaticMesh(FloorTileMesh());
    return Tile;
}

ACorvaneGameMode* StartWithGameMode(FUnitsWorld& World)
{
    ACorvaneGameMode* GameMode = World.World.Spawn<ACorvaneGameMode>(FName("GameMode"));
    World.Start();
    return GameMode;
}

TArray<ACorvaneFennecFox*> Foxes(const FUnitsWorld& World)
{
    return World.GetWorld()->GetAllActorsOfClass<ACorvaneFennecFox>();
}
} // namespace

TEST(FoxSpawn, FirstFoxGoesNearestTheFirstSpotWithTheFixedStreamsYaw)
{
    FUnitsWorld World;
    ASSERT_NE(FloorTileMesh(), nullptr);
    const double TileTop = 200.0;
    AddTile(World, "floor_tile_1x1_2", FVector(0.0, 3000.0, TileTop));
    AddTile(World, "floor_tile_1x1_1", FVector(800.0, 1000.0, TileTop));
    ACorvaneGameMode* GameMode = StartWithGameMode(World);
    GameMode->SpawnFennecFoxes();

    const TArray<ACorvaneFennecFox*> Spawned = Foxes(World);
    ASSERT_EQ(Spawned.Num(), 2) << "the tiles are 2154 cm apart, more than the first pass's 1200";
    EXPECT_TRUE(Spawned[0]->GetActorLocation().Equals(FVector(800.0, 1000.0, TileTop + 44.0), 1.5));
    EXPECT_TRUE(Spawned[1]->GetActorLocation().Equals(FVector(0.0, 3000.0, TileTop + 44.0), 1.5));
    // The first draw of the stream seeded 20261003 is 0.19219136: yaw = 360 x u - 180.
    EXPECT_NEAR(Spawned[0]->GetActorRotation().Yaw, -110.81111, 1e-3);
    EXPECT_NEAR(Spawned[1]->GetActorRotation().Yaw, -63.80739, 1e-3);
}

TEST(FoxSpawn, OnlyLargeThinNamedTilesAwayFromTheEntryGiveCandidates)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FUnitsWorld&)> Build;
        bool bSpawns;
        FVector Spot;
    };
    const FVector Centre(2000.0, 2000.0, 100.0);
    const FCase Cases[] = {
        {"a tile", [Centre](FUnitsWorld& W) { AddTile(W, "floor_tile_1x1_9", Centre); }, true, Centre + FVector(0.0, 0.0, 44.0)},
        {"the name prefix in another case", [Centre](FUnitsWorld& W) { AddTile(W, "FLOOR_TILE_1X1_9", Centre); }, true, Centre + FVector(0.0, 0.0, 44.0)},
        {"another name", [Centre](FUnitsWorld& W) { AddTile(W, "floor_tile_2x1_9", Centre); }, false, FVector::ZeroVector},
        {"a tile 5.2 cm in half height", [Centre](FUnitsWorld& W) { AddTile(W, "floor_tile_1x1_9", Centre, FVector(1.0, 1.0, 2.6)); }, false, FVector::ZeroVector},
        {"a tile under 400 cm in half extent", [Centre](FUnitsWorld& W) { AddTile(W, "floor_tile_1x1_9", Centre, FVector(0.99, 1.0, 1.0)); }, false,
         FVector::ZeroVector},
        {"a tile around the entry", [](FUnitsWorld& W) { AddTile(W, "floor_tile_1x1_9", FVector(0.0, 0.0, 100.0)); }, false, FVector::ZeroVector},
        {"a prop on the tile's centre moves the fox to the next offset",
         [Centre](FUnitsWorld& W) {
             AddTile(W, "floor_tile_1x1_9", Centre);
             W.AddBox(FName("Basket"), Centre + FVector(0.0, 0.0, 30.0), FVector(40.0, 40.0, 30.0));
         },
         true, Centre + FVector(220.0, 0.0, 44.0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FUnitsWorld World;
        Case.Build(World);
        StartWithGameMode(World)->SpawnFennecFoxes();
        const TArray<ACorvaneFennecFox*> Spawned = Foxes(World);
        ASSERT_EQ(Spawned.Num(), Case.bSpawns ? 1 : 0);
        // The spawn point is 44 cm over the tile; the capsule then settles 1 cm over it.
        if (Case.bSpawns) EXPECT_TRUE(Spawned[0]->GetActorLocation().Equals(Case.Spot, 1.5)) << Spawned[0]->GetActorLocation().ToString().ToUtf8();
    }
}

TEST(FoxSpawn, TwentyFoxesAlreadyPresentSpawnNothing)
{
    FUnitsWorld World;
    for (int32 Index = 0; Index < 6; ++Index) AddTile(World, FString::Printf("floor_tile_1x1_%d", Index).ToUtf8().c_str(), FVector(3000.0 * Index, 5000.0, 0.0));
    ACorvaneGameMode* GameMode = StartWithGameMode(World);
    for (int32 Index = 0; Index < 20; ++Index) World.World.Spawn<ACorvaneFennecFox>(FName(), FTransform(FVector(-400.0 * Index, -3000.0, 43.0)));
    GameMode->SpawnFennecFoxes();
    EXPECT_EQ(Foxes(World).Num(), 20);
}

TEST(FoxSpawn, ShippedOutdoorLevelGetsSpreadOutFoxesOnItsTiles)
{
    FUnitsWorld World;
    const FLevelLoadResult Level = FLevelLoader::Load(*World.GetWorld(), FString("Modular_Pellory_Map"));
    ASSERT_TRUE(Level.bSuccess) << Level.Error.ToUtf8();
    ACorvaneGameMode* GameMode = StartWithGameMode(World);
    GameMode->SpawnFennecFoxes();

    const TArray<ACorvaneFennecFox*> Spawned = Foxes(World);
    ASSERT_GE(Spawned.Num(), 2);
    EXPECT_LE(Spawned.Num(), 20);
    // The tile at (1200, 1100) lies nearest the first fox spot (800, 1100).
    EXPECT_LT(FVector::Dist2D(Spawned[0]->GetActorLocation(), FVector(1200.0, 1100.0, 0.0)), 1.0);
    for (int32 Index = 0; Index < Spawned.Num(); ++Index)
    {
        const FVector Location = Spawned[Index]->GetActorLocation();
        EXPECT_GE(Location.Size2D(), 450.0) << "no fox by the entry";
        EXPECT_FALSE(Spawned[Index]->IsPausing());
        FHitResult Hit;
        ASSERT_TRUE(World.GetWorld()->LineTraceSingleByChannel(Hit, Location, Location - FVector(0.0, 0.0, 100.0), ECC_Visibility,
                                                               FCollisionQueryParams(FName("Test"), true, Spawned[Index])));
        EXPECT_TRUE(Hit.GetActor()->GetName().StartsWith(FString("floor_tile_1x"))) << Hit.GetActor()->GetName().ToUtf8();
        for (int32 Earlier = 0; Earlier < Index; ++Earlier)
        {
            EXPECT_GE(FVector::Dist2D(Location, Spawned[Earlier]->GetActorLocation()), 1200.0);
        }
    }
    GameMode->SpawnFennecFoxes();
    EXPECT_LE(Foxes(World).Num(), 20) << "a second call only fills up to 20";
}

TEST(FoxSpawn, WithTenFoxesAroundTheSecondPassKeeps2400cmBetweenFoxes)
{
    // Ten foxes far away fill the first pass. Of three tiles, A and B lie 1500 cm apart (room enough for the
    // first pass's 1200) and C 3500 cm beyond B: whichever the randomised scores take first, the second pass
    // adds exactly two foxes, never both A and B.
    FUnitsWorld World;
    const FVector A(3000.0, 5000.0, 0.0), B(4500.0, 5000.0, 0.0), C(8000.0, 5000.0, 0.0);
    AddTile(World, "floor_tile_1x1_1", A);
    AddTile(World, "floor_tile_1x1_2", B);
    AddTile(World, "floor_tile_1x1_3", C);
    ACorvaneGameMode* GameMode = StartWithGameMode(World);
    for (int32 Index = 0; Index < 10; ++Index) World.World.Spawn<ACorvaneFennecFox>(FName(), FTransform(FVector(-9000.0 + 2000.0 * Index, -15000.0, 43.0)));
    GameMode->SpawnFennecFoxes();

    TArray<FVector> New;
    for (const ACorvaneFennecFox* Fox : Foxes(World))
        if (Fox->GetActorLocation().Y > 0.0) New.Add(Fox->GetActorLocation());
    ASSERT_EQ(New.Num(), 2);
    EXPECT_GE(FVector::Dist2D(New[0], New[1]), 2400.0);
}

TEST(FoxSpawn, AFoxWithNoRoomToWanderIsRemovedAndDoesNotCrowdOutTheNext)
{
    // The tile nearest the first spot is walled in tight around its centre, so its fox finds no direction and
    // is removed. The open tile 1000 cm away (closer than either pass's spacing) still gets its fox, since a
    // removed fox holds no place.
    FUnitsWorld World;
    const FVector Pen(800.0, 1100.0, 100.0), Open(800.0, 2100.0, 100.0);
    AddTile(World, "floor_tile_1x1_1", Pen);
    AddTile(World, "floor_tile_1x1_2", Open);
    World.AddPen(Pen, 70.0, 10.0, 200.0);
    StartWithGameMode(World)->SpawnFennecFoxes();

    const TArray<ACorvaneFennecFox*> Spawned = Foxes(World);
    ASSERT_EQ(Spawned.Num(), 1);
    EXPECT_LT(FVector::Dist2D(Spawned[0]->GetActorLocation(), Open), 1.0);
    EXPECT_FALSE(Spawned[0]->IsPausing());
}
