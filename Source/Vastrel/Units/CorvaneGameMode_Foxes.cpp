// The game mode's fox spawning: up to 20 foxes spread over the outdoor level's floor tiles.
//
// One candidate point per large flat tile (sorted by name); the first fox goes nearest to (800, 1100), then each
// next fox to the candidate farthest from every fox so far: up to 10 at least 12 m apart with fixed yaws, then
// up to 20 at least 24 m apart with run-dependent choices. A fox that finds no room to wander is removed.
#include "Core/PlatformTime.h"
#include "Frame/CorvaneGameMode.h"
#include "Units/CorvaneFennecFox.h"
#include "World/StaticMeshActor.h"
#include "World/World.h"

#include <cstring>

namespace
{
constexpr int32 MaxFoxes = 20;
constexpr int32 FirstPassFoxes = 10;
constexpr uint32 FixedYawSeed = 20261003u;
constexpr double MinTileHalfExtent = 400.0;
constexpr double MaxTileHalfHeight = 5.0;
constexpr double TileProbeOffset = 220.0;
constexpr double OriginKeepOutSquared = 450.0 * 450.0;
constexpr double TraceAbove = 190.0;
constexpr double TraceBelow = 80.0;
constexpr double MinTileNormalZ = 0.7;
constexpr double FoxSpawnLift = 44.0;
const FVector FirstFoxSpot(800.0, 1100.0, 0.0);

// The placement's seeded stream: seed = seed * 196314165 + 907633515 (mod 2^32); a draw places the seed's top 23
// bits in the mantissa of a float in [1, 2) and subtracts 1.
class FFoxPlacementStream
{
public:
    explicit FFoxPlacementStream(uint32 InSeed) : Seed(InSeed) {}

    float GetFraction()
    {
        Seed = Seed * 196314165u + 907633515u;
        const uint32 Bits = 0x3F800000u | (Seed >> 9);
        float Value = 0.0f;
        std::memcpy(&Value, &Bits, sizeof(Value));
        return Value - 1.0f;
    }

private:
    uint32 Seed;
};

struct FFoxPass
{
    int32 TargetCount;
    double MinDistanceSquared;
    bool bRandomisedScores;
};

bool IsFoxFloorTile(AStaticMeshActor* Actor)
{
    if (!Actor->GetName().StartsWith(FString("floor_tile_1x"), ESearchCase::IgnoreCase)) return false;
    FVector Origin;
    FVector Extent;
    Actor->GetActorBounds(false, Origin, Extent);
    return Extent.X >= MinTileHalfExtent && Extent.Y >= MinTileHalfExtent && Extent.Z < MaxTileHalfHeight;
}

// The first of the tile's probe points whose vertical trace lands on the tile itself, level enough.
bool FindTileCandidate(const UWorld* World, const AStaticMeshActor* Tile, const FCollisionQueryParams& Params, FVector& OutCandidate)
{
    static const FVector2D Offsets[] = {{0.0, 0.0},
                                        {TileProbeOffset, 0.0},
                                        {-TileProbeOffset, 0.0},
                                        {0.0, TileProbeOffset},
                                        {0.0, -TileProbeOffset},
                                        {TileProbeOffset, TileProbeOffset},
                                        {-TileProbeOffset, TileProbeOffset},
                                        {TileProbeOffset, -TileProbeOffset},
                                        {-TileProbeOffset, -TileProbeOffset}};
    FVector Origin;
    FVector Extent;
    Tile->GetActorBounds(false, Origin, Extent);
    for (const FVector2D& Offset : Offsets)
    {
        const FVector2D Point(Origin.X + Offset.X, Origin.Y + Offset.Y);
        // The player enters at the origin.
        if (Point.SizeSquared() < OriginKeepOutSquared) continue;
        FHitResult Hit;
        const bool bHit = World->LineTraceSingleByChannel(Hit, FVector(Point.X, Point.Y, Origin.Z + TraceAbove), FVector(Point.X, Point.Y, Origin.Z - TraceBelow),
                                                          ECC_Visibility, Params);
        if (!bHit || Hit.GetActor() != Tile || Hit.ImpactNormal.Z < MinTileNormalZ) continue;
        OutCandidate = Hit.ImpactPoint + FVector(0.0, 0.0, FoxSpawnLift);
        return true;
    }
    return false;
}

TArray<FVector> FindFoxCandidates(UWorld* World, const TArray<ACorvaneFennecFox*>& ExistingFoxes)
{
    TArray<AStaticMeshActor*> Tiles;
    for (AStaticMeshActor* Actor : World->GetAllActorsOfClass<AStaticMeshActor>())
    {
        if (IsFoxFloorTile(Actor)) Tiles.Add(Actor);
    }
    ACorvaneGameMode::SortActorsByName(Tiles);

    FCollisionQueryParams Params(FName("SolmaroFennecSpawn"), true);
    for (const ACorvaneFennecFox* Fox : ExistingFoxes) Params.AddIgnoredActor(Fox);
    TArray<FVector> Candidates;
    for (const AStaticMeshActor* Tile : Tiles)
    {
        FVector Candidate;
        if (FindTileCandidate(World, Tile, Params, Candidate)) Candidates.Add(Candidate);
    }
    return Candidates;
}

double SmallestDistanceSquared2D(const FVector& Point, const TArray<FVector>& Others)
{
    double Smallest = -1.0;
    for (const FVector& Other : Others)
    {
        const double Distance = FVector::DistSquared2D(Point, Other);
        if (Smallest < 0.0 || Distance < Smallest) Smallest = Distance;
    }
    return Smallest;
}

// The index of the best-scoring candidate (the first on ties), or -1 when none qualifies.
int32 ChooseCandidate(const TArray<FVector>& Candidates, const TArray<FVector>& FoxPositions, const FFoxPass& Pass, FFoxPlacementStream& RunStream)
{
    int32 Best = -1;
    double BestScore = 0.0;
    for (int32 Index = 0; Index < Candidates.Num(); ++Index)
    {
        double Score = 0.0;
        if (FoxPositions.Num() == 0)
        {
            Score = -FVector::DistSquared2D(Candidates[Index], FirstFoxSpot);
        }
        else
        {
            Score = SmallestDistanceSquared2D(Candidates[Index], FoxPositions);
            if (Score < Pass.MinDistanceSquared) continue;
        }
        if (Pass.bRandomisedScores) Score *= 0.45 + 0.55 * RunStream.GetFraction();
        if (Best < 0 || Score > BestScore)
        {
            Best = Index;
            BestScore = Score;
        }
    }
    return Best;
}

// The spawned fox when it found room to wander; otherwise it is destroyed and null comes back.
ACorvaneFennecFox* SpawnFoxAt(UWorld* World, const FVector& Location, double Yaw)
{
    FActorSpawnParameters Parameters;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    ACorvaneFennecFox* Fox = World->SpawnActor<ACorvaneFennecFox>(ACorvaneFennecFox::StaticClass(), Location, FRotator(0.0, Yaw, 0.0), Parameters);
    if (!IsValid(Fox)) return nullptr;
    if (!Fox->IsPausing() && !Fox->GetWanderDirection().IsNearlyZero(KINDA_SMALL_NUMBER)) return Fox;
    Fox->Destroy();
    return nullptr;
}
} // namespace

void ACorvaneGameMode::SpawnFennecFoxes()
{
    UWorld* World = GetWorld();
    if (!World) return;
    const TArray<ACorvaneFennecFox*> ExistingFoxes = World->GetAllActorsOfClass<ACorvaneFennecFox>();
    if (ExistingFoxes.Num() >= MaxFoxes) return;

    TArray<FVector> Candidates = FindFoxCandidates(World, ExistingFoxes);
    TArray<FVector> FoxPositions;
    for (const ACorvaneFennecFox* Fox : ExistingFoxes) FoxPositions.Add(Fox->GetActorLocation());
    int32 FoxCount = ExistingFoxes.Num();

    FFoxPlacementStream FixedStream(FixedYawSeed);
    FFoxPlacementStream RunStream(static_cast<uint32>(FPlatformTime::Cycles64()));
    const FFoxPass Passes[] = {{FirstPassFoxes, 1200.0 * 1200.0, false}, {MaxFoxes, 2400.0 * 2400.0, true}};
    for (const FFoxPass& Pass : Passes)
    {
        FFoxPlacementStream& YawStream = Pass.bRandomisedScores ? RunStream : FixedStream;
        while (FoxCount < Pass.TargetCount && Candidates.Num() > 0)
        {
            const int32 Winner = ChooseCandidate(Candidates, FoxPositions, Pass, RunStream);
            if (Winner < 0) break;
            const FVector Location = Candidates[Winner];
            Candidates[Winner] = Candidates[Candidates.Num() - 1];
            Candidates.RemoveAt(Candidates.Num() - 1);
            const double Yaw = 360.0 * YawStream.GetFraction() - 180.0;
            if (const ACorvaneFennecFox* Fox = SpawnFoxAt(World, Location, Yaw))
            {
                FoxPositions.Add(Fox->GetActorLocation());
                ++FoxCount;
            }
        }
    }
}
