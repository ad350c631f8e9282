// The "glb" loader: which asset the file becomes (static mesh, skeletal mesh, animation sequence), then the
// asset with a material instance on every slot.
#include "ContentLoaders.h"

#include "AssetsLog.h"
#include "ContentLoadersGltfMaterials.h"
#include "GltfFormat/GlbContainer.h"
#include "JsonText.h"

#include "Animation/AnimSequence.h"
#include "Animation/AnimSequenceLoader.h"
#include "Animation/SkeletalMesh.h"
#include "Animation/SkeletalMeshLoader.h"
#include "Assets/GltfImporter.h"
#include "Assets/GltfMeshData.h"
#include "Core/FileHelper.h"
#include "World/MaterialInstance.h"
#include "World/StaticMesh.h"

namespace Vastrel::Assets
{
namespace
{
constexpr int64 MaxGlbFileBytes = int64(1) << 30;

enum class EGlbAssetKind : uint8
{
    StaticMesh,
    SkeletalMesh,
    AnimSequence
};

bool HasEntries(const FJson& Document, const char* Key)
{
    const auto Found = Document.find(Key);
    return Found != Document.end() && Found->is_array() && !Found->empty();
}

// The class the caller asked for decides; a caller that asked for none of the three (a soft reference loads as
// UObject) gets what the file holds.
EGlbAssetKind ChooseKind(const UClass* ExpectedClass, const FJson& Document)
{
    if (ExpectedClass && ExpectedClass->IsChildOf<USkeletalMesh>()) return EGlbAssetKind::SkeletalMesh;
    if (ExpectedClass && ExpectedClass->IsChildOf<UAnimSequence>()) return EGlbAssetKind::AnimSequence;
    if (ExpectedClass && ExpectedClass->IsChildOf<UStaticMesh>()) return EGlbAssetKind::StaticMesh;
    if (HasEntries(Document, "skins")) return EGlbAssetKind::SkeletalMesh;
    if (!HasEntries(Document, "meshes") && HasEntries(Document, "animations")) return EGlbAssetKind::AnimSequence;
    return EGlbAssetKind::StaticMesh;
}

// A material the slot has no glTF material for (an unnamed skin slot) draws with the glTF defaults.
const FGltfMaterialRecord& RecordOrDefault(const TArray<FGltfMaterialRecord>& Records, int32 Index)
{
    static const FGltfMaterialRecord Default;
    return Records.IsValidIndex(Index) ? Records[Index] : Default;
}

int32 FindRecordByName(const TArray<FGltfMaterialRecord>& Records, FName SlotName)
{
    for (int32 Index = 0; Index < Records.Num(); ++Index)
        if (FName(Records[Index].Name) == SlotName) return Index;
    return INDEX_NONE;
}

// Static mesh slots are the glTF materials in index order.
UObject* LoadStaticMesh(const FAssetLoadRequest& Request, const TArray<FGltfMaterialRecord>& Records)
{
    FString Error;
    const TSharedPtr<FGltfMeshData> Data = FGltfImporter::LoadMeshData(Request.FilePath, Error);
    if (!Data)
    {
        VASTREL_LOG(LogAssets, Warning, "Cannot load %s from %s: %s", Request.Path.ToString(), Request.FilePath, Error);
        return nullptr;
    }
    UStaticMesh* Mesh = FGltfImporter::CreateStaticMesh(*Data, Request.Package, FName(Request.Path.ObjectName));
    Mesh->SetFlags(RF_Public);
    for (int32 Slot = 0; Slot < Mesh->StaticMaterials.Num(); ++Slot)
    {
        FStaticMaterial& Material = Mesh->StaticMaterials[Slot];
        Material.MaterialInterface = CreateGltfMaterialInstance(RecordOrDefault(Records, Slot), Mesh, Material.MaterialSlotName);
    }
    return Mesh;
}

// Skeletal mesh slots are named after their glTF materials, in order of first use.
UObject* LoadSkeletalMesh(const FAssetLoadRequest& Request, const TArray<uint8>& Bytes, const TArray<FGltfMaterialRecord>& Records)
{
    USkeletalMesh* Mesh = FSkeletalMeshLoader::LoadFromMemory(Bytes, Request.FilePath, Request.Package, FName(Request.Path.ObjectName));
    if (!Mesh) return nullptr;
    Mesh->SetFlags(RF_Public);
    for (FSkeletalMaterial& Material : Mesh->Materials)
    {
        const FGltfMaterialRecord& Record = RecordOrDefault(Records, FindRecordByName(Records, Material.MaterialSlotName));
        Material.MaterialInterface = CreateGltfMaterialInstance(Record, Mesh, Material.MaterialSlotName);
    }
    return Mesh;
}

UObject* LoadAnimSequence(const FAssetLoadRequest& Request, const TArray<uint8>& Bytes)
{
    UAnimSequence* Sequence = FAnimSequenceLoader::LoadFromMemory(Bytes, Request.FilePath, Request.Package, FName(Request.Path.ObjectName));
    if (Sequence) Sequence->SetFlags(RF_Public);
    return Sequence;
}

// The file's bytes and its parsed JSON document; false with OutError when either cannot be had.
bool ReadGlbDocument(const FString& FilePath, TArray<uint8>& OutBytes, FJson& OutDocument, FString& OutError)
{
    if (!FFileHelper::LoadFileToArray(OutBytes, FilePath, MaxGlbFileBytes) || OutBytes.IsEmpty())
    {
        OutError = "the file could not be read";
        return false;
    }
    if (!Gltf::IsGlbContainer(OutBytes))
    {
        OutError = "not a GLB file";
        return false;
    }
    const std::string_view Text = Gltf::GetGltfJsonText(OutBytes);
    if (Text.empty())
    {
        OutError = "the GLB header or its JSON chunk is broken";
        return false;
    }
    return ParseJsonText(Text, OutDocument, OutError);
}
} // namespace

UObject* LoadGlbAsset(const FAssetLoadRequest& Request)
{
    TArray<uint8> Bytes;
    FJson Document;
    FString Error;
    if (!ReadGlbDocument(Request.FilePath, Bytes, Document, Error))
    {
        VASTREL_LOG(LogAssets, Warning, "Cannot load %s from %s: %s", Request.Path.ToString(), Request.FilePath, Error);
        return nullptr;
    }
    const TArray<FGltfMaterialRecord> Records = ReadGltfMaterials(Document);
    switch (ChooseKind(Request.ExpectedClass, Document))
    {
    case EGlbAssetKind::SkeletalMesh: return LoadSkeletalMesh(Request, Bytes, Records);
    case EGlbAssetKind::AnimSequence: return LoadAnimSequence(Request, Bytes);
    case EGlbAssetKind::StaticMesh: break;
    }
    return LoadStaticMesh(Request, Records);
}
} // namespace Vastrel::Assets
