// Sections: loading on the worker (LoadMeshData), mesh creation on the game thread (CreateStaticMesh), and the
// job queue (StartImport, PumpCompletions).
#include "Assets/GltfImporter.h"

#include "Assets/GltfMeshData.h"
#include "AssetsLog.h"
#include "Gltf/GlbContainer.h"
#include "Gltf/GltfFolderFiles.h"
#include "Gltf/GltfMeshBuilder.h"
#include "JsonText.h"

#include "Core/FileHelper.h"
#include "Core/Paths.h"
#include "Object/ObjectGlobals.h"
#include "World/StaticMesh.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string_view>
#include <thread>

namespace
{
constexpr int64 MaxModelFileBytes = int64(1) << 30;
using FJson = nlohmann::json;

// Extensions a file may require: the ones the importer honours, and material, texture and light ones, which do
// not change the geometry it reads.
constexpr std::string_view ReadableRequiredExtensions[] = {
    "KHR_draco_mesh_compression", "KHR_mesh_quantization", "KHR_texture_transform", "KHR_materials_unlit", "KHR_materials_clearcoat",
    "KHR_materials_transmission", "KHR_materials_sheen", "KHR_materials_ior", "KHR_materials_emissive_strength", "KHR_materials_variants",
    "KHR_lights_punctual", "EXT_texture_webp", "KHR_texture_basisu"};

// Textures are not imported: images are neither decoded nor kept.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*)
{
    return true;
}

// The first required extension the importer cannot read, or empty.
std::string FindUnreadableExtension(const FJson& Root)
{
    const auto Required = Root.find("extensionsRequired");
    if (Required == Root.end() || !Required->is_array()) return {};
    for (const FJson& Name : *Required)
        if (Name.is_string() && std::find(std::begin(ReadableRequiredExtensions), std::end(ReadableRequiredExtensions), Name.get_ref<const std::string&>()) == std::end(ReadableRequiredExtensions))
            return Name.get<std::string>();
    return {};
}

// What tinygltf would trip over, told in the importer's own words before it starts: a file that is no GLB, a
// damaged or deeply nested JSON chunk (tinygltf walks extension values recursively), a required extension it
// cannot read.
bool CheckGlbDocument(const TArray<uint8>& Bytes, FString& OutError)
{
    if (!Vastrel::Gltf::IsGlbContainer(Bytes)) return OutError = FString("Only GLB 2.0 is supported."), false;
    FJson Root;
    FString Reason;
    if (!Vastrel::Assets::ParseJsonText(Vastrel::Gltf::GetGltfJsonText(Bytes), Root, Reason) || !Root.is_object())
        return OutError = FString::Printf("The glTF JSON is damaged: %s", Reason.IsEmpty() ? FString("it is not a JSON object") : Reason), false;
    if (const std::string Extension = FindUnreadableExtension(Root); !Extension.empty())
        return OutError = FString::Printf("The model requires the extension %s, which the importer does not read.", FString(Extension)), false;
    return true;
}
} // namespace

struct FGltfImporter::FJob
{
    FString Path;
    FGltfImportCallback OnComplete;
    double TimeoutSeconds = 0.0;
    double ElapsedSeconds = 0.0;
    uint64 StartPump = 0;
    std::thread Worker;
    std::atomic<bool> bDone{false};
    TSharedPtr<FGltfMeshData> Data;
    FString Error;
};

FGltfImporter::FGltfImporter() : Loader(&FGltfImporter::LoadMeshData) {}

FGltfImporter::FGltfImporter(FLoader InLoader) : Loader(MoveTemp(InLoader)) {}

FGltfImporter::~FGltfImporter()
{
    for (const std::shared_ptr<FJob>& Job : Jobs)
        if (Job->Worker.joinable()) Job->Worker.join();
}

TSharedPtr<FGltfMeshData> FGltfImporter::LoadMeshData(const FString& Path, FString& OutError)
{
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, Path, MaxModelFileBytes) || Bytes.IsEmpty())
    {
        OutError = FString("The model file could not be read.");
        return nullptr;
    }
    if (!CheckGlbDocument(Bytes, OutError)) return nullptr;

    const FString Folder = FPaths::GetPath(FPaths::ConvertRelativePathToFull(Path));
    Vastrel::Gltf::FGltfFolderFiles Files(Folder, MaxModelFileBytes);
    tinygltf::TinyGLTF Loader;
    Loader.SetImageLoader(&SkipImage, nullptr);
    Files.Install(Loader);
    tinygltf::Model Model;
    std::string Error, Warning;
    if (!Loader.LoadBinaryFromMemory(&Model, &Error, &Warning, Bytes.GetData(), uint32(Bytes.Num()), Folder.ToUtf8()))
    {
        // tinygltf's wording is for developers: it goes to the log, the user gets the importer's own.
        VASTREL_LOG(LogAssets, Warning, "tinygltf refused %s: %s", Path, FString(Error));
        OutError = Files.GetFirstRefused().IsEmpty()
            ? FString("The glTF data of the model is damaged: a buffer, view or accessor is missing, too short or of the wrong kind.")
            : FString::Printf("The model's buffer %s is missing, outside the model's folder or not a regular file.", FPaths::GetCleanFilename(Files.GetFirstRefused()));
        return nullptr;
    }
    auto Data = MakeShared<FGltfMeshData>();
    if (!Vastrel::Gltf::BuildMeshData(Model, *Data, OutError)) return nullptr;
    return Data;
}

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
    if (!std::filesystem::is_regular_file(std::filesystem::path(Path.ToUtf8()), FileError))
    {
        if (OutError) *OutError = FString::Printf("The model file does not exist: %s", Path);
        return false;
    }
    auto Job = std::make_shared<FJob>();
    Job->Path = Path;
    Job->OnComplete = MoveTemp(OnComplete);
    Job->TimeoutSeconds = TimeoutSeconds;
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
    TArray<std::shared_ptr<FJob>> Ready;
    for (int32 Index = 0; Index < Jobs.Num();)
    {
        FJob& Job = *Jobs[Index];
        Job.ElapsedSeconds += DeltaSeconds;
        // The pump right after a start may run in the same frame as the start, so a job waits for the one after.
        const bool bDelivered = PumpCount >= Job.StartPump + 2 && (Job.bDone.load(std::memory_order_acquire) || Job.ElapsedSeconds >= Job.TimeoutSeconds);
        if (!bDelivered) { ++Index; continue; }
        Ready.Add(Jobs[Index]);
        Jobs.RemoveAt(Index);
    }
    for (const std::shared_ptr<FJob>& Job : Ready)
    {
        FGltfImportResult Result;
        Result.SourcePath = Job->Path;
        if (!Job->bDone.load(std::memory_order_acquire))
        {
            Result.Error = FString::Printf("The import timed out after %.0f seconds.", Job->TimeoutSeconds);
            Job->Worker.detach();
        }
        else
        {
            Job->Worker.join();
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
    return Jobs.Num();
}
