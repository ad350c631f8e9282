// Save-game container throughput: writing and reading a save game of 10,000 actor records, beside a plain
// fwrite/fread of the same number of bytes as the floor the container is measured against.

#include "Core/Math/Transform.h"
#include "Gameplay/GameplayStatics.h"
#include "Object/ObjectRegistry.h"
#include "Object/Property.h"
#include "Object/ScriptStruct.h"
#include "Object/SoftObjectPath.h"
#include "SaveGame/SaveGame.h"

#include <benchmark/benchmark.h>

#include <cstdio>

struct FBenchActorRecord
{
    VASTREL_STRUCT(FBenchActorRecord)

    FString ActorName;
    FSoftObjectPath ClassPath;
    FTransform Transform;
    FString Title;
    FString Description;
    int32 GroupId = -1;
    float Scale = 1.0f;
    bool bHidden = false;
};
VASTREL_PROPERTIES(FBenchActorRecord, ActorName, ClassPath, Transform, Title, Description, GroupId, Scale, bHidden)

class UBenchSaveGame : public USaveGame
{
    VASTREL_CLASS(UBenchSaveGame, USaveGame)

public:
    int32 FormatVersion = 12;
    FString MapName;
    TArray<FBenchActorRecord> Actors;
};
VASTREL_PROPERTIES(UBenchSaveGame, FormatVersion, MapName, Actors)

namespace
{
constexpr int32 RecordCount = 10000;

UBenchSaveGame* MakeSaveGame()
{
    UBenchSaveGame* Save = NewObject<UBenchSaveGame>();
    Save->MapName = "ModernArtMuseum";
    Save->Actors.Reserve(RecordCount);
    for (int32 Index = 0; Index < RecordCount; ++Index)
    {
        FBenchActorRecord& Record = Save->Actors.AddDefaulted_GetRef();
        Record.ActorName = FString::Printf("StaticMeshActor_%d", Index);
        Record.ClassPath = "/Game/Blueprints/BP_Frame.BP_Frame_C";
        Record.Transform = FTransform(FRotator(0.0, Index % 360, 0.0), FVector(Index * 10.0, -Index * 2.5, 40.0));
        Record.Title = "작품 제목";
        Record.Description = FString::Printf("Plaque %d", Index);
        Record.GroupId = Index % 17;
        Record.Scale = 1.0f + static_cast<float>(Index % 5);
    }
    return Save;
}

const TArray<uint8>& SavedBytes()
{
    static const TArray<uint8> Bytes = [] {
        TArray<uint8> Result;
        UGameplayStatics::SaveGameToMemory(MakeSaveGame(), Result);
        return Result;
    }();
    return Bytes;
}

void SaveGameWrite(benchmark::State& State)
{
    UBenchSaveGame* Save = MakeSaveGame();
    TArray<uint8> Bytes;
    for (auto _ : State)
    {
        UGameplayStatics::SaveGameToMemory(Save, Bytes);
        benchmark::DoNotOptimize(Bytes.GetData());
    }
    State.SetBytesProcessed(State.iterations() * Bytes.Num());
}

void SaveGameRead(benchmark::State& State)
{
    const TArray<uint8>& Bytes = SavedBytes();
    for (auto _ : State)
    {
        USaveGame* Loaded = UGameplayStatics::LoadGameFromMemory(Bytes);
        if (!Loaded) State.SkipWithError("the save game did not load");
        benchmark::DoNotOptimize(Loaded);
        if (Loaded) Loaded->MarkAsGarbage();
        FObjectRegistry::CollectGarbage();
    }
    State.SetBytesProcessed(State.iterations() * Bytes.Num());
}

// The floor: the same bytes through a temporary file with plain stdio.
void PlainFileTransfer(benchmark::State& State, bool bWrite)
{
    const TArray<uint8>& Bytes = SavedBytes();
    TArray<uint8> ReadBack;
    ReadBack.SetNum(Bytes.Num());
    std::FILE* File = std::tmpfile();
    if (!File || std::fwrite(Bytes.GetData(), 1, static_cast<size_t>(Bytes.Num()), File) != static_cast<size_t>(Bytes.Num()))
    {
        State.SkipWithError("no temporary file");
        if (File) std::fclose(File);
        return;
    }
    for (auto _ : State)
    {
        std::rewind(File);
        const size_t Moved = bWrite ? std::fwrite(Bytes.GetData(), 1, static_cast<size_t>(Bytes.Num()), File)
                                    : std::fread(ReadBack.GetData(), 1, static_cast<size_t>(ReadBack.Num()), File);
        if (bWrite) std::fflush(File);
        benchmark::DoNotOptimize(Moved);
    }
    std::fclose(File);
    State.SetBytesProcessed(State.iterations() * Bytes.Num());
}

void PlainFwrite(benchmark::State& State) { PlainFileTransfer(State, true); }
void PlainFread(benchmark::State& State) { PlainFileTransfer(State, false); }
} // namespace

BENCHMARK(SaveGameWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveGameRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFread)->Unit(benchmark::kMillisecond);
