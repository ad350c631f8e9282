// FGltfImporter: asynchronous glTF 2.0 import (GLB or .gltf) on worker threads, shaped like the game's import
// pipeline:
//  - StartImport may fail at once (missing file, importer busy with the same file is fine: each call is a job);
//  - otherwise exactly one completion is delivered by PumpCompletions on the game thread, never in the frame
//    StartImport was called in, also on failure and on timeout (a timed-out job's late result is dropped).
// The result is one UStaticMesh: every static mesh node merged, node transforms baked in, glTF metres and Y up
// turned into centimetres and Z up as (x, z, y) x 100, triangle order kept (mirrored nodes flipped so faces stay
// outward), one material slot per glTF material named after it. Skinned nodes are left out, so a skinned-only
// file gives no mesh. Textures are not imported. Draco-compressed primitives, KHR_mesh_quantization and
// KHR_texture_transform (of the base colour texture) are honoured.
#pragma once

#include "Core/Array.h"
#include "Core/Name.h"
#include "Core/String.h"
#include "Core/Templates.h"

#include <memory>

class UObject;
class UStaticMesh;
struct FGltfMeshData;

struct FGltfImportResult
{
    FString SourcePath;
    bool bSuccess = false;
    // Why the import failed, in English; empty on success.
    FString Error;
    // The job did not finish within its time; Error says so.
    bool bTimedOut = false;
    // The merged static mesh (transient, outer-less); null on failure.
    UStaticMesh* Mesh = nullptr;
};

using FGltfImportCallback = TFunction<void(const FGltfImportResult&)>;

class FGltfImporter
{
public:
    // The worker's whole job: read the file and build the mesh data; null with OutError on failure.
    using FLoader = TFunction<TSharedPtr<FGltfMeshData>(const FString& Path, FString& OutError)>;

    // --- construction
    FGltfImporter();
    // With a loader of its own in place of LoadMeshData (tests hold a job back to reach its timeout).
    explicit FGltfImporter(FLoader InLoader);
    // Waits for running workers; their completions are not delivered.
    ~FGltfImporter();
    FGltfImporter(const FGltfImporter&) = delete;
    FGltfImporter& operator=(const FGltfImporter&) = delete;

    // --- importing
    // False with OutError when the import cannot start (the file does not exist or cannot be read); the callback
    // is then never called. TimeoutSeconds counts game time passed to PumpCompletions.
    bool StartImport(const FString& Path, FGltfImportCallback OnComplete, FString* OutError = nullptr, double TimeoutSeconds = 120.0);

    // --- frame
    // Called once per frame on the game thread (by the launcher; tests call it directly): advances the timeouts by
    // DeltaSeconds and delivers every finished job that was started before this frame.
    void PumpCompletions(double DeltaSeconds);
    int32 NumPending() const;

    // --- direct use (benchmarks, tests): the worker's whole job on the calling thread
    static TSharedPtr<FGltfMeshData> LoadMeshData(const FString& Path, FString& OutError);
    // A UStaticMesh from the data, in Outer with Name (outer-less and auto-named by default); game thread only.
    static UStaticMesh* CreateStaticMesh(const FGltfMeshData& Data, UObject* Outer = nullptr, FName Name = FName());

private:
    struct FJob;
    FLoader Loader;
    TArray<std::shared_ptr<FJob>> Jobs;
    uint64 PumpCount = 0;
};
