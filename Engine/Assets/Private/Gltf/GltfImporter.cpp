// Mesh creation on the game thread (CreateStaticMesh) and the job queue (StartImport, PumpCompletions); the
// worker's loading is in GltfMeshLoading.cpp.
#include "Assets/GltfImporter.h"

#include "Assets/GltfMeshData.h"
#include "AssetsLog.h"

#include "Object/ObjectGlobals.h"
#include "World/StaticMesh.h"

#include <atomic>
#include <filesystem>
#include <thread>

// One import, shared by the game thread and its worker. The worker writes Data and Error and then
// sets bDone with release order; the pump reads them only after an acquire load sees bDone, so
// they need no lock.
struct FGltfImporter::FJob
{
    FString Path;
    FGltfImportCallback OnComplete;
    double TimeoutSeconds = 0.0;
    // Sum of the deltas passed to PumpCompletions, so the timeout does not advance while nobody
    // pumps.
    double ElapsedSeconds = 0.0;
    uint64 StartPump = 0;
    std::thread Worker;
    std::atomic<bool> bDone{false};
    TSharedPtr<FGltfMeshData> Data;
    FString Error;
};

FGltfImporter::FGltfImporter() : Loader(&FGltfImporter::LoadMeshData) {}

FGltfImporter::FGltfImporter(FLoader InLoader) : Loader(MoveTemp(InLoader)) {}

// Blocks until each queued worker ends, even past its timeout, because destroying a joinable
// std::thread terminates the program. Callbacks of these jobs are not run, and workers detached
// after a timeout are not waited for.
FGltfImporter::~FGltfImporter()
{
    for (const std::shared_ptr<FJob>& Job : Jobs)
        if (Job->Worker.joinable()) Job->Worker.join();
}

// Normals, Tangents and UV0 are read at each position's index, so they must be as long as
// Positions. Material slots get their names but a null material.
UStaticMesh* FGltfImporter::CreateStaticMesh(const FGltfMeshData& Data, UObject* Outer, FName Name)
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>(Outer, Name);
    Mesh->Vertices.SetNum(Data.Positions.Num());
    for (int32 Index = 0; Index < Data.Positions.Num(); ++Index)
    {
        FStaticMeshVertex& Vertex = Mesh->Vertices[Index];
        Vertex.Position = Data.Positions[Index];
        Vertex.Normal = Data.Normals[Index];
        Vertex.Tangent = Data.Tangents[Index];
        Vertex.UV0 = Data.UV0[Index];
    }
    Mesh->Indices = Data.Indices;
    for (const FGltfMeshSection& Section : Data.Sections) Mesh->Sections.Add({Section.MaterialIndex, Section.FirstIndex, Section.NumTriangles});
    for (const FString& SlotName : Data.MaterialSlotNames) Mesh->StaticMaterials.Add({FName(SlotName), nullptr});
    for (const TArray<FVector>& Hull : Data.ConvexHulls) Mesh->SimpleCollision.ConvexElems.Add({Hull});
    Mesh->MarkGeometryChanged();
    return Mesh;
}

bool FGltfImporter::StartImport(const FString& Path, FGltfImportCallback OnComplete, FString* OutError, double TimeoutSeconds)
{
    std::error_code FileError;
    // The error_code overload makes a file system error read as "not a file" instead of throwing.
    if (!std::filesystem::is_regular_file(std::filesystem::path(Path.ToUtf8()), FileError))
    {
        if (OutError) *OutError = FString::Printf("The model file does not exist: %s", Path);
        return false;
    }
    auto Job = std::make_shared<FJob>();
    Job->Path = Path;
    Job->OnComplete = MoveTemp(OnComplete);
    Job->TimeoutSeconds = TimeoutSeconds;
    // A job started at count 5 is passed over by pump 6 and can be delivered from pump 7 on.
    Job->StartPump = PumpCount;
    // The worker holds its own reference, so a job dropped after a timeout stays valid until it finishes.
    Job->Worker = std::thread([Job, Load = Loader] {
        Job->Data = Load(Job->Path, Job->Error);
        Job->bDone.store(true, std::memory_order_release);
    });
    Jobs.Add(Job);
    return true;
}

void FGltfImporter::PumpCompletions(double DeltaSeconds)
{
    ++PumpCount;
    // Finished jobs leave Jobs before any callback runs, so a callback may start another import
    // without disturbing the loop above.
    TArray<std::shared_ptr<FJob>> Ready;
    for (int32 Index = 0; Index < Jobs.Num();)
    {
        FJob& Job = *Jobs[Index];
        Job.ElapsedSeconds += DeltaSeconds;
        // The pump right after a start may run in the same frame as the start, so a job waits for the one after.
        const bool bDelivered = PumpCount >= Job.StartPump + 2 && (Job.bDone.load(std::memory_order_acquire) || Job.ElapsedSeconds >= Job.TimeoutSeconds);
        // Index moves on only when the job stays; RemoveAt shifts the next job into the current
        // place.
        if (!bDelivered) { ++Index; continue; }
        Ready.Add(Jobs[Index]);
        Jobs.RemoveAt(Index);
    }
    for (const std::shared_ptr<FJob>& Job : Ready)
    {
        FGltfImportResult Result;
        Result.SourcePath = Job->Path;
        // Read again here, so a worker that finished since the first loop counts as done, not as
        // timed out.
        if (!Job->bDone.load(std::memory_order_acquire))
        {
            Result.Error = FString::Printf("The import timed out after %.0f seconds.", Job->TimeoutSeconds);
            Result.bTimedOut = true;
            // Joining would stall the game thread on the slow worker. The thread must be detached
            // before the last reference to the job goes, as it would otherwise be destroyed while
            // joinable.
            Job->Worker.detach();
        }
        else
        {
            // Returns almost at once, since setting bDone is the last thing the worker does.
            Job->Worker.join();
            // Null Data is how a failed load shows: the mesh stays null and the result carries the
            // worker's Error.
            Result.Mesh = Job->Data ? CreateStaticMesh(*Job->Data) : nullptr;
            Result.bSuccess = Result.Mesh != nullptr;
            Result.Error = Job->Error;
        }
        if (!Result.bSuccess) VASTREL_LOG(LogAssets, Warning, "glTF import of %s failed: %s", Result.SourcePath, Result.Error);
        if (Job->OnComplete) Job->OnComplete(Result);
    }
}

int32 FGltfImporter::NumPending() const
{
    // Timed-out jobs have left the queue, so they are not counted even if their worker still runs.
    return Jobs.Num();
}
