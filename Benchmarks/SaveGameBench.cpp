// Save-game throughput on a space of 10,000 actor records (about 4 MB): writing and reading it as a save game,
// beside the floor it is measured against, a plain binary writer and reader of the same fields in the same order
// (no property names, no types, no checksum). Every row reports its own bytes per second.

#include "Core/Math/Transform.h"
#include "Gameplay/GameplayStatics.h"
#include "Object/ObjectRegistry.h"
#include "Object/Property.h"
#include "Object/ScriptStruct.h"
#include "Object/SoftObjectPath.h"
#include "SaveGame/SaveGame.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

// WritePlain and ReadPlain list these fields by hand, so a field added here must go into both, at
// the same place, or the plain rows measure less data than the save-game rows.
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

// Each value comes from the index, so every run saves the same content. Record 1234 gets yaw 154,
// location (12340, -3085, 40), group 10 and scale 5.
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
        // Text outside ASCII makes the UTF-8 conversion do real work: four Hangul syllables of 3
        // bytes and a space are 13 bytes, 17 with the length in the plain format.
        Record.Title = "작품 제목";
        Record.Description = FString::Printf("Plaque %d", Index);
        Record.GroupId = Index % 17;
        Record.Scale = 1.0f + static_cast<float>(Index % 5);
    }
    return Save;
}

// Built on the first call and kept for the whole process, because the library may run a benchmark
// function several times while it settles the iteration count.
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
    // One size stands for all iterations, which holds because Save is not changed between them.
    State.SetBytesProcessed(State.iterations() * Bytes.Num());
}

void SaveGameRead(benchmark::State& State)
{
    // Fetched before the loop, so the one-time save behind it is not timed.
    const TArray<uint8>& Bytes = SavedBytes();
    for (auto _ : State)
    {
        USaveGame* Loaded = UGameplayStatics::LoadGameFromMemory(Bytes);
        if (!Loaded) State.SkipWithError("the save game did not load");
        benchmark::DoNotOptimize(Loaded);
        // Freeing the object is no part of reading it.
        State.PauseTiming();
        // Marked first so that the collection can take it; otherwise another 10,000 records would
        // pile up with each iteration.
        if (Loaded) Loaded->MarkAsGarbage();
        FObjectRegistry::CollectGarbage();
        State.ResumeTiming();
    }
    State.SetBytesProcessed(State.iterations() * Bytes.Num());
}

// The floor: each field appended as raw little-endian bytes, strings as a byte count and UTF-8.
struct FPlainWriter
{
    std::vector<uint8> Bytes;

    // Copies the value's memory as it stands, so it suits only trivially copyable types. FString
    // and FVector pick the overloads below; another type that owns memory would land here and have
    // its pointers written instead of its content.
    template <typename T> void Put(const T& Value)
    {
        const size_t At = Bytes.size();
        Bytes.resize(At + sizeof(T));
        std::memcpy(Bytes.data() + At, &Value, sizeof(T));
    }
    void Put(const FString& Value)
    {
        const std::string Utf8 = Value.ToUtf8();
        // The cast fixes the length at 4 bytes, which is what the reader takes; a size_t would
        // usually write 8. "abc" becomes 7 bytes.
        Put(int32(Utf8.size()));
        Bytes.insert(Bytes.end(), Utf8.begin(), Utf8.end());
    }
    void Put(const FVector& Value) { Put(Value.X), Put(Value.Y), Put(Value.Z); }
};

// Reads what FPlainWriter wrote, bounds-checked as a reader of a file must be.
struct FPlainReader
{
    // Only a reference, so the vector must outlive the reader and stay unchanged while it is in
    // use.
    const std::vector<uint8>& Bytes;
    // Moves only after a bounds check has passed, so it never exceeds Bytes.size() and the
    // subtractions below cannot wrap.
    size_t At = 0;
    // Stays set once a read fails. A failed read leaves its value unassigned, and a later, smaller
    // read may still succeed, so results count only if this is false at the end.
    bool bError = false;

    template <typename T> void Get(T& Value)
    {
        if (Bytes.size() - At < sizeof(T)) { bError = true; return; }
        std::memcpy(&Value, Bytes.data() + At, sizeof(T));
        At += sizeof(T);
    }
    void Get(FString& Value)
    {
        int32 Length = 0;
        Get(Length);
        // The error flag comes first because a failed length read leaves Length at 0, which would
        // pass as an empty string. With 10 bytes left and a stored length of 12, 6 remain after
        // the length, so the read fails.
        if (bError || Length < 0 || Bytes.size() - At < size_t(Length)) { bError = true; return; }
        Value = FString(std::string_view(reinterpret_cast<const char*>(Bytes.data() + At), size_t(Length)));
        At += size_t(Length);
    }
    void Get(FVector& Value) { Get(Value.X), Get(Value.Y), Get(Value.Z); }
};

void WritePlain(const UBenchSaveGame& Save, FPlainWriter& Writer)
{
    Writer.Put(Save.FormatVersion);
    Writer.Put(Save.MapName);
    // Written ahead of the records, since nothing in the bytes marks where the list ends.
    Writer.Put(int32(Save.Actors.Num()));
    for (const FBenchActorRecord& Record : Save.Actors)
    {
        Writer.Put(Record.ActorName);
        Writer.Put(Record.ClassPath.ToString());
        const FQuat& Rotation = Record.Transform.GetRotation();
        // The quaternion is stored as it is, so no conversion to angles and back adds time or
        // rounding.
        Writer.Put(Rotation.X), Writer.Put(Rotation.Y), Writer.Put(Rotation.Z), Writer.Put(Rotation.W);
        Writer.Put(Record.Transform.GetTranslation());
        Writer.Put(Record.Transform.GetScale3D());
        Writer.Put(Record.Title);
        Writer.Put(Record.Description);
        Writer.Put(Record.GroupId);
        Writer.Put(Record.Scale);
        Writer.Put(uint8(Record.bHidden));
    }
}

// Must mirror WritePlain call for call: the bytes carry no names or types, so a swapped pair of
// equal size would go unnoticed.
bool ReadPlain(FPlainReader& Reader, UBenchSaveGame& Save)
{
    int32 Count = 0;
    Reader.Get(Save.FormatVersion);
    Reader.Get(Save.MapName);
    Reader.Get(Count);
    // The caller passes the same object each time; without this a second pass would end with
    // 20,000 records and fail the count check.
    Save.Actors.Reset();
    // Stopping at the first error keeps a corrupt, huge count from adding records long after the
    // bytes have run out.
    for (int32 Index = 0; Index < Count && !Reader.bError; ++Index)
    {
        FBenchActorRecord& Record = Save.Actors.AddDefaulted_GetRef();
        FString ClassPath;
        FQuat Rotation;
        FVector Translation, Scale3D;
        uint8 bHidden = 0;
        Reader.Get(Record.ActorName);
        Reader.Get(ClassPath);
        Reader.Get(Rotation.X), Reader.Get(Rotation.Y), Reader.Get(Rotation.Z), Reader.Get(Rotation.W);
        Reader.Get(Translation);
        Reader.Get(Scale3D);
        Reader.Get(Record.Title);
        Reader.Get(Record.Description);
        Reader.Get(Record.GroupId);
        Reader.Get(Record.Scale);
        Reader.Get(bHidden);
        Record.ClassPath = ClassPath;
        Record.Transform = FTransform(Rotation, Translation, Scale3D);
        Record.bHidden = bHidden != 0;
    }
    // Leftover bytes are a failure too. A negative count skips the loop and is caught by the last
    // test, since the array then holds 0 records.
    return !Reader.bError && Reader.At == Reader.Bytes.size() && Save.Actors.Num() == Count;
}

void PlainWrite(benchmark::State& State)
{
    UBenchSaveGame* Save = MakeSaveGame();
    FPlainWriter Writer;
    for (auto _ : State)
    {
        // Clearing a vector keeps its capacity, so only the first pass pays for growing the
        // buffer.
        Writer.Bytes.clear();
        WritePlain(*Save, Writer);
        benchmark::DoNotOptimize(Writer.Bytes.data());
    }
    State.SetBytesProcessed(State.iterations() * int64(Writer.Bytes.size()));
}

void PlainRead(benchmark::State& State)
{
    FPlainWriter Writer;
    WritePlain(*MakeSaveGame(), Writer);
    UBenchSaveGame* Loaded = NewObject<UBenchSaveGame>();
    for (auto _ : State)
    {
        // A new reader for each pass starts again at byte 0 with no error.
        FPlainReader Reader{Writer.Bytes};
        // Returns at once because SkipWithError does not by itself leave a range-based loop.
        if (!ReadPlain(Reader, *Loaded)) return State.SkipWithError("the plain bytes did not read back");
        benchmark::DoNotOptimize(Loaded->Actors.GetData());
    }
    State.SetBytesProcessed(State.iterations() * int64(Writer.Bytes.size()));
}
} // namespace

BENCHMARK(SaveGameWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveGameRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
