/*
 * Checks the Draco primitives of a glTF document in rising order of cost. CheckDracoPrimitives
 * finds the JSON text, parses it only if the extension name occurs in it, and sends each primitive
 * through CheckPrimitive. That locates the compressed bytes, checks the accessors, compares the
 * declared counts with the limits, and only then decodes the mesh to look up its attributes. The
 * first failure stops the walk, and its reason is wrapped in a message with the mesh index. The
 * JSON helpers answer null or a default for absent or mistyped members, so the checks can be
 * chained without exceptions.
 */
#include "GltfFormat/DracoPrimitiveCheck.h"

#include "GltfFormat/DracoHeader.h"
#include "GltfFormat/GlbContainer.h"

#include <draco/compression/decode.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Vastrel::Gltf
{
namespace
{
using FJson = nlohmann::json;
constexpr std::string_view DracoExtension = "KHR_draco_mesh_compression";

// The result points into Object and is valid only while that document lives. A member whose value
// is JSON null still gives a non-null pointer.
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
    // The type test comes before get, so negative, fractional and text indices are refused instead
    // of converted. An index equal to the array size is already out of range.
    if (!Array || !Array->is_array() || !Index || !Index->is_number_unsigned() || Index->get<uint64>() >= Array->size()) return nullptr;
    return &(*Array)[Index->get<uint64>()];
}

// A member of the wrong type gives Default just as a missing one does, so callers choose a default
// that suits both cases.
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
    // In a GLB, the BIN chunk is the first buffer and has no uri. Any other buffer would make the
    // offsets below apply to the wrong bytes.
    if (!Buffer || GetUnsigned(View, "buffer", 1) != 0 || FindMember(*Buffer, "uri"))
        return OutError = FString("its data is not in the GLB's own binary chunk"), false;
    const uint64 Offset = GetUnsigned(View, "byteOffset", 0);
    const uint64 Length = GetUnsigned(View, "byteLength", 0);
    // Tested in two steps because Offset + Length could wrap around. With a 100-byte chunk, offset
    // 90 and length 20 fail since only 10 bytes are left. A missing byteLength counts as 0 and
    // passes here, but the empty range then fails in ReadDracoCounts.
    if (Offset > Bin.size() || Length > Bin.size() - Offset) return OutError = FString("its data lies past the end of the file"), false;
    OutBytes = Bin.subspan(size_t(Offset), size_t(Length));
    return true;
}

bool CheckCounts(std::span<const uint8> Bytes, const FDracoLimits& Limits, FString& OutError)
{
    FDracoCounts Counts;
    if (!ReadDracoCounts(Bytes, Counts, OutError)) return false;
    const bool bOverCaps = Counts.NumFaces > Limits.MaxFaces || Counts.NumPoints > Limits.MaxPoints;
    // The second test catches counts that are under both caps yet too large for their data. With
    // the default limits, 1,000 bytes may declare 256,000 elements, so 200,000 faces plus 100,000
    // points are refused.
    if (!bOverCaps && Counts.NumFaces + Counts.NumPoints <= Limits.MaxElementsPerByte * Bytes.size()) return true;
    OutError = FString::Printf("it declares %llu faces and %llu points in %llu bytes, %s", (unsigned long long)Counts.NumFaces,
        (unsigned long long)Counts.NumPoints, (unsigned long long)Bytes.size(), bOverCaps ? "more than the importer reads" : "more than those bytes can hold");
    return false;
}

// tinygltf sizes the decoded buffers from the accessors' component types and reads them by index unchecked.
bool HasComponentType(const FJson* Accessor, std::initializer_list<uint64> Types)
{
    // A missing accessor or componentType becomes 0, which none of the callers' lists contain.
    const uint64 Type = GetUnsigned(Accessor, "componentType", 0);
    return Accessor && std::find(Types.begin(), Types.end(), Type) != Types.end();
}

// The primitive's index accessor and the accessors its Draco attributes fill, as tinygltf will use them.
bool CheckAccessors(const FJson& Root, const FJson& Primitive, const FJson& Extension, FString& OutError)
{
    // A primitive without indices passes; only an index accessor that is named must exist and have
    // a listed type.
    if (const FJson* Indices = FindMember(Primitive, "indices"); Indices && !HasComponentType(FindElement(Root, "accessors", Indices), {5121, 5123, 5125}))
        return OutError = FString("its index accessor is missing or not of an index type"), false;
    const FJson* Attributes = FindMember(Extension, "attributes");
    const FJson* PrimitiveAttributes = FindMember(Primitive, "attributes");
    if (!Attributes || !Attributes->is_object() || !PrimitiveAttributes) return OutError = FString("its attributes are missing"), false;
    for (const auto& [Name, Id] : Attributes->items())
    {
        // The extension maps a name to a Draco id, while the primitive maps the same name to an
        // accessor, so the name joins the two.
        const FJson* Accessor = FindElement(Root, "accessors", FindMember(*PrimitiveAttributes, Name.c_str()));
        // The upper bound on Id also protects the cast to uint32 in CheckAttributeIds, where
        // 4294967296 would turn into 0 and match another attribute.
        if (!Id.is_number_unsigned() || Id.get<uint64>() > uint64(INT32_MAX) || !HasComponentType(Accessor, {5120, 5121, 5122, 5123, 5125, 5126}))
            return OutError = FString::Printf("its attribute %s has no usable accessor", FString(Name)), false;
    }
    return true;
}

// Every attribute the extension names must be in the compressed mesh: tinygltf uses them without looking. The
// counts have been checked, so this decode stays within the caps.
bool CheckAttributeIds(const FJson& Extension, std::span<const uint8> Bytes, FString& OutError)
{
    draco::DecoderBuffer Buffer;
    // Init keeps a pointer to the bytes without copying them, so they must outlive the decode.
    Buffer.Init(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    draco::Decoder Decoder;
    // This call accepts meshes only, so a point cloud, which ReadDracoCounts can read, is refused
    // here.
    auto Decoded = Decoder.DecodeMeshFromBuffer(&Buffer);
    if (!Decoded.ok()) return OutError = FString::Printf("its Draco data does not decode (%s)", FString(Decoded.status().error_msg_string())), false;
    // The member is dereferenced without a null test, which relies on CheckAccessors having passed
    // first.
    for (const auto& [Name, Id] : FindMember(Extension, "attributes")->items())
        if (!Decoded.value()->GetAttributeByUniqueId(Id.get<uint32>()))
            return OutError = FString::Printf("its attribute %s names Draco attribute %llu, which the data does not hold", FString(Name), (unsigned long long)Id.get<uint64>()), false;
    return true;
}

bool CheckPrimitive(const FJson& Root, const FJson& Primitive, std::span<const uint8> Bin, const FDracoLimits& Limits, FString& OutError)
{
    const FJson* Extensions = FindMember(Primitive, "extensions");
    const FJson* Extension = Extensions ? FindMember(*Extensions, DracoExtension.data()) : nullptr;
    if (!Extension) return true;
    std::span<const uint8> Bytes;
    // The order is a precondition chain: the later checks need Bytes, the decode needs accepted
    // counts, and the attribute lookup needs ids that CheckAccessors has approved.
    return FindDracoBytes(Root, *Extension, Bin, Bytes, OutError) && CheckAccessors(Root, Primitive, *Extension, OutError)
        && CheckCounts(Bytes, Limits, OutError) && CheckAttributeIds(*Extension, Bytes, OutError);
}
} // namespace

bool CheckDracoPrimitives(const TArray<uint8>& GlbBytes, const FDracoLimits& Limits, FString& OutError)
{
    const std::string_view Text = GetGltfJsonText(GlbBytes);
    // A cheap text search that spares other files the JSON parse. A hit proves nothing by itself,
    // since the name may stand outside a primitive.
    if (Text.find(DracoExtension) == std::string_view::npos) return true;
    // A document that does not parse holds nothing to decode; the loader refuses it in its own words.
    const FJson Root = FJson::parse(Text, nullptr, false);
    // Failed parsing leaves a discarded value, which is no object, so Meshes is null and the
    // function returns true.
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
