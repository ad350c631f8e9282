// The importer's worker job (LoadMeshData): the file read and checked in the importer's own words, tinygltf
// reading buffers only from the model's folder, and the mesh data built. No engine objects are made here.
#include "Assets/GltfImporter.h"

#include "Assets/GltfMeshData.h"
#include "AssetsLog.h"
#include "GltfFormat/DracoPrimitiveCheck.h"
#include "GltfFormat/GlbContainer.h"
#include "Gltf/GltfFolderFiles.h"
#include "Gltf/GltfMeshBuilder.h"
#include "JsonText.h"

#include "Core/FileHelper.h"
#include "Core/Paths.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <string_view>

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
// cannot read, a Draco primitive whose declared size the decoder would allocate unchecked.
bool CheckGlbDocument(const TArray<uint8>& Bytes, FString& OutError)
{
    if (!Vastrel::Gltf::IsGlbContainer(Bytes)) return OutError = FString("Only GLB 2.0 is supported."), false;
    FJson Root;
    FString Reason;
    if (!Vastrel::Assets::ParseJsonText(Vastrel::Gltf::GetGltfJsonText(Bytes), Root, Reason) || !Root.is_object())
        return OutError = FString::Printf("The glTF JSON is damaged: %s", Reason.IsEmpty() ? FString("it is not a JSON object") : Reason), false;
    if (const std::string Extension = FindUnreadableExtension(Root); !Extension.empty())
        return OutError = FString::Printf("The model requires the extension %s, which the importer does not read.", FString(Extension)), false;
    const Vastrel::Gltf::FMeshBuildLimits BuildLimits;
    return Vastrel::Gltf::CheckDracoPrimitives(Bytes, {uint64(BuildLimits.MaxTriangles), uint64(BuildLimits.MaxVertices)}, OutError);
}
} // namespace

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
