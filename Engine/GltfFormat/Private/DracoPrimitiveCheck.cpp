#include "GltfFormat/DracoPrimitiveCheck.h"

#include "GltfFormat/DracoHeader.h"
#include "GltfFormat/GlbContainer.h"

#include <nlohmann/json.hpp>

namespace Vastrel::Gltf
{
namespace
{
using FJson = nlohmann::json;
constexpr std::string_view DracoExtension = "KHR_draco_mesh_compression";

const FJson* FindMember(const FJson& Object, const char* Name)
{
    if (!Object.is_object()) return nullptr;
    const auto Found = Object.find(Name);
    return Found == Object.end() ? nullptr : &*Found;
}

// An element of an array member by an index read from the file, or null.
const FJson* FindElement(const FJson& Root, const char* ArrayName, const FJson* Index)
{
    const FJson* Array = FindMember(Root, ArrayName);
    if (!Array || !Array->is_array() || !Index || !Index->is_number_unsigned() || Index->get<uint64>() >= Array->size()) return nullptr;
    return &(*Array)[Index->get<uint64>()];
}

uint64 GetUnsigned(const FJson* Object, const char* Name, uint64 Default)
{
    const FJson* Value = Object ? FindMember(*Object, Name) : nullptr;
    return Value && Value->is_number_unsigned() ? Value->get<uint64>() : Default;
}

// The compressed bytes a Draco extension names, inside the GLB's BIN chunk; false with OutError otherwise.
bool FindDracoBytes(const FJson& Root, const FJson& Extension, std::span<const uint8> Bin, std::span<const uint8>& OutBytes, FString& OutError)
{
    const FJson* View = FindElement(Root, "bufferViews", FindMember(Extension, "bufferView"));
    if (!View) return OutError = FString("its bufferView is missing"), false;
    const FJson* Buffer = FindElement(Root, "buffers", FindMember(*View, "buffer"));
    if (!Buffer || GetUnsigned(View, "buffer", 1) != 0 || FindMember(*Buffer, "uri"))
        return OutError = FString("its data is not in the GLB's own binary chunk"), false;
    const uint64 Offset = GetUnsigned(View, "byteOffset", 0);
    const uint64 Length = GetUnsigned(View, "byteLength", 0);
    if (Offset > Bin.size() || Length > Bin.size() - Offset) return OutError = FString("its data lies past the end of the file"), false;
    OutBytes = Bin.subspan(size_t(Offset), size_t(Length));
    return true;
}

bool CheckCounts(std::span<const uint8> Bytes, const FDracoLimits& Limits, FString& OutError)
{
    FDracoCounts Counts;
    if (!ReadDracoCounts(Bytes, Counts, OutError)) return false;
    const bool bOverCaps = Counts.NumFaces > Limits.MaxFaces || Counts.NumPoints > Limits.MaxPoints;
    if (!bOverCaps && Counts.NumFaces + Counts.NumPoints <= Limits.MaxElementsPerByte * Bytes.size()) return true;
    OutError = FString::Printf("it declares %llu faces and %llu points in %llu bytes, %s", (unsigned long long)Counts.NumFaces,
        (unsigned long long)Counts.NumPoints, (unsigned long long)Bytes.size(), bOverCaps ? "more than the importer reads" : "more than those bytes can hold");
    return false;
}

bool CheckPrimitive(const FJson& Root, const FJson& Primitive, std::span<const uint8> Bin, const FDracoLimits& Limits, FString& OutError)
{
    const FJson* Extensions = FindMember(Primitive, "extensions");
    const FJson* Extension = Extensions ? FindMember(*Extensions, DracoExtension.data()) : nullptr;
    if (!Extension) return true;
    std::span<const uint8> Bytes;
    return FindDracoBytes(Root, *Extension, Bin, Bytes, OutError) && CheckCounts(Bytes, Limits, OutError);
}
} // namespace

bool CheckDracoPrimitives(const TArray<uint8>& GlbBytes, const FDracoLimits& Limits, FString& OutError)
{
    const std::string_view Text = GetGltfJsonText(GlbBytes);
    if (Text.find(DracoExtension) == std::string_view::npos) return true;
    // A document that does not parse holds nothing to decode; the loader refuses it in its own words.
    const FJson Root = FJson::parse(Text, nullptr, false);
    const FJson* Meshes = FindMember(Root, "meshes");
    if (!Meshes || !Meshes->is_array()) return true;
    const std::span<const uint8> Bin = GetGlbBinChunk(GlbBytes);
    for (size_t Mesh = 0; Mesh < Meshes->size(); ++Mesh)
    {
        const FJson* Primitives = FindMember((*Meshes)[Mesh], "primitives");
        if (!Primitives || !Primitives->is_array()) continue;
        for (const FJson& Primitive : *Primitives)
        {
            FString Reason;
            if (!CheckPrimitive(Root, Primitive, Bin, Limits, Reason))
                return OutError = FString::Printf("The Draco-compressed mesh %d cannot be read: %s.", int32(Mesh), Reason), false;
        }
    }
    return true;
}
} // namespace Vastrel::Gltf
