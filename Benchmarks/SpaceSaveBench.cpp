// Saving and loading one whole space through the controller: 1,000 changed level actors, 300 created props, 200
// placed units and 40 frames with photos (no models, so nothing is imported again). Reports the median save and
// load times and the bytes written; the goal is one frame (16 ms) each. A save or load that fails, or a space
// that does not come back whole, stops the benchmark with an error and the program with status 1.
#include "../Tests/Vastrel/Frame/FrameTestWorld.h"

#include "Core/FileHelper.h"
#include "Core/FileManager.h"
#include "Creation/CorvaneCreatedProp.h"
#include "Gameplay/GameplayStatics.h"
#include "SaveGame/SaveGameSlots.h"
#include "Units/CorvaneModelAvatars.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"

#include <benchmark/benchmark.h>

#include <stb/stb_image_write.h>

namespace
{
constexpr int32 LevelActorCount = 1000;
constexpr int32 PropCount = 300;
constexpr int32 UnitCount = 200;
constexpr int32 FrameCount = 40;

// A 4x4 grey PNG for every frame.
FString WritePhoto()
{
    const FString Path = FPaths::Combine(FrameTestSavedDir(), FString("bench-photo.png"));
    uint8_t Pixels[4 * 4 * 4];
    for (uint8_t& Byte : Pixels) Byte = 128;
    stbi_write_png(Path.ToUtf8().c_str(), 4, 4, 4, Pixels, 16);
    return Path;
}

UStaticMesh* FrameMesh()
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>(NewObject<UObject>(), FName("SM_Frame01"));
    const UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, FString("/Engine/BasicShapes/Cube.Cube"));
    Mesh->Vertices = Cube->Vertices;
    Mesh->Indices = Cube->Indices;
    Mesh->Sections = Cube->Sections;
    Mesh->MarkGeometryChanged();
    for (const char* Slot : {"M_Wood", "M_Canvas"})
    {
        FStaticMaterial Material;
        Material.MaterialSlotName = FName(Slot);
        Mesh->StaticMaterials.Add(Material);
    }
    return Mesh;
}

// The space, built once: the level as loaded, then every level actor moved and the run-time things added.
class FBenchSpace
{
public:
    FBenchSpace() : Frame(Options())
    {
        UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, FString("/Engine/BasicShapes/Cube.Cube"));
        UStaticMesh* FrameMeshAsset = FrameMesh();
        for (int32 Index = 0; Index < LevelActorCount; ++Index)
        {
            AStaticMeshActor* Actor = Frame.World.Spawn<AStaticMeshActor>(FName(FString::Printf("SM_Level_%d", Index)),
                                                                         FTransform(FVector(Index * 50.0, 3000.0, 0.0)));
            Actor->GetStaticMeshComponent()->SetStaticMesh(Cube);
            LevelActors.Add(Actor);
        }
        for (int32 Index = 0; Index < FrameCount; ++Index)
        {
            AStaticMeshActor* Actor = Frame.World.Spawn<AStaticMeshActor>(FName(FString::Printf("SM_Frame1_%d", Index)),
                                                                         FTransform(FVector(Index * 200.0, -3000.0, 200.0)));
            Actor->GetStaticMeshComponent()->SetStaticMesh(FrameMeshAsset);
            Frames.Add(Actor);
        }
        Frame.Start();
        Frame.TickSeconds(1.0);
        ACorvanePlayerController& Pc = *Frame.Controller;
        for (int32 Index = 0; Index < LevelActorCount; ++Index) LevelActors[Index]->SetActorLocation(FVector(Index * 50.0, 3100.0, 10.0));
        for (int32 Index = 0; Index < PropCount; ++Index)
        {
            ACorvaneCreatedProp* Prop = Frame.World.Spawn<ACorvaneCreatedProp>(FName(), FTransform(FVector(Index * 60.0, 1000.0, 0.0)));
            Prop->GetStaticMeshComponent()->SetStaticMesh(Cube);
        }
        for (int32 Index = 0; Index < UnitCount; ++Index)
        {
            ACorvaneModel3Avatar* Unit = Frame.World.Spawn<ACorvaneModel3Avatar>(FName(), FTransform(FVector(Index * 120.0, -1000.0, 100.0)));
            Unit->PlacementGroupId = 1 + Index / 20;
            Unit->bWanderingEnabled = false;
        }
        const FString Photo = WritePhoto();
        for (AStaticMeshActor* Actor : Frames) bPhotosShown &= Pc.SetFrameImageFromFile(Actor, Photo, false);
    }

    ACorvanePlayerController& Pc() const { return *Frame.Controller; }
    FString Slot() const { return Frame.Controller->GetCurrentSpaceSlotName(); }
    void EndFrame() { Frame.Tick(1); }

    // The slot holds the whole space.
    bool IsSavedWhole() const
    {
        const UCorvaneSpaceSaveGame* Save = Cast<UCorvaneSpaceSaveGame>(UGameplayStatics::LoadGameFromSlot(Slot(), 0));
        return Save && Save->Actors.Num() == LevelActorCount + PropCount && Save->PlacedUnits.Num() == UnitCount && Save->FrameImages.Num() == FrameCount;
    }

    bool bPhotosShown = true;

private:
    static FFrameWorldOptions Options()
    {
        FFrameWorldOptions Result;
        Result.MapName = FString("SpaceSaveBenchMap");
        return Result;
    }

    FFrameWorld Frame;
    TArray<AStaticMeshActor*> LevelActors;
    TArray<AStaticMeshActor*> Frames;
};

// Set by every failure, so the program's status says what the report's error rows say.
bool bAnyBenchmarkFailed = false;

void Fail(benchmark::State& State, const char* Reason)
{
    bAnyBenchmarkFailed = true;
    State.SkipWithError(Reason);
}

FBenchSpace& Space()
{
    // Never destroyed: the world outlives the benchmarks, and the process ends with it.
    static FBenchSpace* Instance = new FBenchSpace();
    return *Instance;
}

void SaveSpace(benchmark::State& State)
{
    FBenchSpace& Bench = Space();
    if (!Bench.bPhotosShown) return Fail(State, "the frames did not take their photos");
    for (auto _ : State)
    {
        if (!Bench.Pc().SaveSpaceToCurrentSlot(false)) return Fail(State, "the save failed");
    }
    if (!Bench.IsSavedWhole()) return Fail(State, "the slot does not hold the whole space");
    State.counters["bytes_written"] = static_cast<double>(FFileManager::Get().FileSize(FSaveGameSlots::GetSlotPath(Bench.Slot())));
}

void LoadSpace(benchmark::State& State)
{
    FBenchSpace& Bench = Space();
    if (!Bench.Pc().SaveSpaceToCurrentSlot(false) || !Bench.IsSavedWhole()) return Fail(State, "the space to load was not saved whole");
    for (auto _ : State)
    {
        if (!Bench.Pc().LoadSpace(Bench.Slot())) return Fail(State, "the load failed");
        State.PauseTiming();
        // The props and units the load replaced leave the world at the end of a frame.
        Bench.EndFrame();
        State.ResumeTiming();
    }
    // What came back saves as the same space again.
    if (!Bench.Pc().SaveSpaceToCurrentSlot(false) || !Bench.IsSavedWhole()) return Fail(State, "the loaded space does not save whole");
}
} // namespace

BENCHMARK(SaveSpace)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(LoadSpace)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return bAnyBenchmarkFailed ? 1 : 0;
}
