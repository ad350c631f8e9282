// Sections: JSON readers of factors and texture references, the material record, the image usage queries and
// the file-level reader.
#include "Import/CorvaneGlbMaterialInfo.h"

#include "Import/CorvaneGlbFile.h"
#include "Import/CorvaneGlbImageBytes.h"
#include "Import/CorvaneGlbJson.h"

#include <string>
#include <vector>

namespace CorvaneGlb
{
namespace
{
// A number array of at least three entries as (r, g, b); alpha from the fourth entry when asked and present,
// else the default's alpha. Anything shorter or missing keeps the default.
FLinearColor ReadGlbColorFactor(const FJson& Object, const char* Key, const FLinearColor& Default, bool bWithAlpha)
{
    const FJson* Values = FindArray(Object, Key);
    if (!Values || Values->size() < 3) return Default;
    // An entry that is not a number reads as 0 without discarding the others: [1, 0.5, "x"] gives
    // (1, 0.5, 0).
    const auto Channel = [Values](size_t Index) { return (*Values)[Index].is_number() ? (*Values)[Index].get<float>() : 0.0f; };
    const float Alpha = bWithAlpha && Values->size() >= 4 ? Channel(3) : Default.A;
    return FLinearColor(Channel(0), Channel(1), Channel(2), Alpha);
}

// The image index behind Object[Key]."index" through the texture table, or -1.
int32 ReadGlbTextureImageIndex(const FJson& Object, const char* Key, const std::vector<int32>& TextureImages)
{
    // Two steps lead to the image: the reference names a texture, and the table names that
    // texture's image. With a table of [0, 5, 3], an "index" of 2 gives image 3. A missing
    // reference, a non-numeric index or one outside the table gives -1.
    const FJson* Reference = FindObject(Object, Key);
    double Index = 0.0;
    if (!Reference || !TryGetNumber(*Reference, "index", Index)) return -1;
    const int32 TextureIndex = ToIndex(Index);
    return TextureIndex >= 0 && TextureIndex < int64(TextureImages.size()) ? TextureImages[size_t(TextureIndex)] : -1;
}

// Leaves InOutValue untouched when the key is missing or not a number, so the defaults already in
// the material record survive.
void ReadFloat(const FJson& Object, const char* Key, float& InOutValue)
{
    double Value = 0.0;
    if (TryGetNumber(Object, Key, Value)) InOutValue = float(Value);
}

// The same for a number one object deeper, such as the "scale" inside "normalTexture"; a missing
// outer object also keeps the value.
void ReadNestedFloat(const FJson& Object, const char* Key, const char* Field, float& InOutValue)
{
    if (const FJson* Nested = FindObject(Object, Key)) ReadFloat(*Nested, Field, InOutValue);
}

// Maps each texture to its image. The table gets one entry per element of "textures", even a
// malformed one, because texture references index it by position; leaving out an element would
// shift all the later ones.
std::vector<int32> ReadTextureTable(const FJson& Root)
{
    std::vector<int32> Images;
    const FJson* Textures = FindArray(Root, "textures");
    if (!Textures) return Images;
    for (const FJson& Texture : *Textures)
    {
        double Source = 0.0;
        bool bFound = Texture.is_object() && TryGetNumber(Texture, "source", Source);
        const FJson* Extensions = Texture.is_object() ? FindObject(Texture, "extensions") : nullptr;
        for (const char* Extension : {"EXT_texture_webp", "KHR_texture_basisu"})
        {
            const FJson* Object = Extensions ? FindObject(*Extensions, Extension) : nullptr;
            // The first numeric "source" wins: the texture's own, then the WebP extension's, then
            // the Basis one's. A texture that carries both a plain image and an extension
            // therefore uses the plain one.
            if (!bFound && Object) bFound = TryGetNumber(*Object, "source", Source);
        }
        Images.push_back(bFound ? ToIndex(Source) : -1);
    }
    return Images;
}

// Fills the extension part of the record. For clear coat, transmission and sheen, the extension's
// object being there sets the flag, even if it is empty; its factors then keep the record's
// defaults and its images become -1.
void ReadExtensions(const FJson& Extensions, const std::vector<int32>& Textures, FCorvaneGlbMaterialInfo& Info)
{
    ReadNestedFloat(Extensions, "KHR_materials_emissive_strength", "emissiveStrength", Info.EmissiveStrength);
    // This extension counts by its key alone, whatever value it holds.
    Info.bUnlit = HasField(Extensions, "KHR_materials_unlit");
    if (const FJson* ClearCoat = FindObject(Extensions, "KHR_materials_clearcoat"))
    {
        Info.bHasClearCoat = true;
        ReadFloat(*ClearCoat, "clearcoatFactor", Info.ClearCoatFactor);
        ReadFloat(*ClearCoat, "clearcoatRoughnessFactor", Info.ClearCoatRoughnessFactor);
        Info.ClearCoatImage = ReadGlbTextureImageIndex(*ClearCoat, "clearcoatTexture", Textures);
        Info.ClearCoatRoughnessImage = ReadGlbTextureImageIndex(*ClearCoat, "clearcoatRoughnessTexture", Textures);
        Info.ClearCoatNormalImage = ReadGlbTextureImageIndex(*ClearCoat, "clearcoatNormalTexture", Textures);
        ReadNestedFloat(*ClearCoat, "clearcoatNormalTexture", "scale", Info.ClearCoatNormalScale);
    }
    if (const FJson* Transmission = FindObject(Extensions, "KHR_materials_transmission"))
    {
        Info.bHasTransmission = true;
        ReadFloat(*Transmission, "transmissionFactor", Info.TransmissionFactor);
        Info.TransmissionImage = ReadGlbTextureImageIndex(*Transmission, "transmissionTexture", Textures);
    }
    if (const FJson* Sheen = FindObject(Extensions, "KHR_materials_sheen"))
    {
        Info.bHasSheen = true;
        // The default is spelled out here, so a sheen object without a colour gives black with
        // alpha 1.
        Info.SheenColorFactor = ReadGlbColorFactor(*Sheen, "sheenColorFactor", FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), false);
        ReadFloat(*Sheen, "sheenRoughnessFactor", Info.SheenRoughnessFactor);
        Info.SheenColorImage = ReadGlbTextureImageIndex(*Sheen, "sheenColorTexture", Textures);
        Info.SheenRoughnessImage = ReadGlbTextureImageIndex(*Sheen, "sheenRoughnessTexture", Textures);
    }
}

// Builds one record, starting from the struct's defaults and replacing only what the JSON gives in
// the expected type. Textures must already be the table from ReadTextureTable, since the image
// fields hold image indices and not texture indices. Extensions are read last into the same
// record.
FCorvaneGlbMaterialInfo ReadMaterial(const FJson& Material, int32 MaterialIndex, const std::vector<int32>& Textures, const TArray<FString>& ImageNames)
{
    FCorvaneGlbMaterialInfo Info;
    // Every record carries the full list, so its image fields index ImageNames directly.
    Info.ImageNames = ImageNames;
    const std::string Name = GetString(Material, "name");
    Info.Name = Name.empty() ? FString::Printf("Material_%d", MaterialIndex) : FString(Name);
    // The type is tested first because GetString answers an empty string for a wrong type, which
    // would replace the default mode.
    if (Material.contains("alphaMode") && Material["alphaMode"].is_string()) Info.AlphaMode = FString(GetString(Material, "alphaMode"));
    Info.bDoubleSided = GetBool(Material, "doubleSided", Info.bDoubleSided);
    ReadFloat(Material, "alphaCutoff", Info.AlphaCutoff);
    if (const FJson* Pbr = FindObject(Material, "pbrMetallicRoughness"))
    {
        Info.BaseColorFactor = ReadGlbColorFactor(*Pbr, "baseColorFactor", Info.BaseColorFactor, true);
        ReadFloat(*Pbr, "metallicFactor", Info.MetallicFactor);
        ReadFloat(*Pbr, "roughnessFactor", Info.RoughnessFactor);
        Info.BaseColorImage = ReadGlbTextureImageIndex(*Pbr, "baseColorTexture", Textures);
        Info.MetallicRoughnessImage = ReadGlbTextureImageIndex(*Pbr, "metallicRoughnessTexture", Textures);
    }
    Info.NormalImage = ReadGlbTextureImageIndex(Material, "normalTexture", Textures);
    Info.OcclusionImage = ReadGlbTextureImageIndex(Material, "occlusionTexture", Textures);
    Info.EmissiveImage = ReadGlbTextureImageIndex(Material, "emissiveTexture", Textures);
    // glTF's emissive factor has three channels, so alpha stays the default's even if a fourth
    // entry is present.
    Info.EmissiveFactor = ReadGlbColorFactor(Material, "emissiveFactor", Info.EmissiveFactor, false);
    ReadNestedFloat(Material, "normalTexture", "scale", Info.NormalScale);
    ReadNestedFloat(Material, "occlusionTexture", "strength", Info.OcclusionStrength);
    if (const FJson* Extensions = FindObject(Material, "extensions")) ReadExtensions(*Extensions, Textures, Info);
    return Info;
}

// Reads the GLB header and the first chunk from the current position, so it must run on a freshly
// opened file. The 20 bytes are the 12-byte file header, then the chunk's length at 12 and its
// type at 16. The length is bounded before the text is allocated.
bool ReadJsonChunk(std::FILE* File, FJson& OutRoot, uint32& OutJsonLength)
{
    uint8 Header[20];
    if (!ReadExactly(File, Header, sizeof(Header))) return false;
    OutJsonLength = ReadU32(Header + 12);
    if (ReadU32(Header) != GlbMagic || ReadU32(Header + 4) != GlbVersion || ReadU32(Header + 16) != ChunkTypeJson || OutJsonLength < 1 || OutJsonLength > MaxJsonChunkBytes)
        return false;
    std::string Text(OutJsonLength, '\0');
    if (!ReadExactly(File, Text.data(), Text.size())) return false;
    // Cuts the text at the first zero byte, so a chunk padded with zeros still parses; the parser
    // would reject them as trailing content.
    Text.resize(Text.find('\0') == std::string::npos ? Text.size() : Text.find('\0'));
    return ParseJsonObject(Text, OutRoot);
}

// A BIN chunk that claims more bytes than the file holds is damaged: it counts as absent, so no image view is
// ever read (or allocated) past the end of the file.
FGlbEmbeddedBuffer FindEmbeddedBuffer(std::FILE* File, uint32 JsonLength, int64 FileSize)
{
    uint8 Header[8];
    FGlbEmbeddedBuffer Buffer;
    // The second chunk's header follows the JSON, and its data starts 8 bytes later. With 1000
    // bytes of JSON the header is at 1020 and the data at 1028, so a 5028-byte file allows a chunk
    // of up to 4000 bytes. A FileSize of -1 makes the limit negative, and the buffer counts as
    // absent.
    const int64 DataStart = 28 + int64(JsonLength);
    if (SeekTo(File, 20 + int64(JsonLength)) && ReadExactly(File, Header, sizeof(Header)) && ReadU32(Header + 4) == ChunkTypeBin
        && int64(ReadU32(Header)) <= FileSize - DataStart)
        Buffer = {true, DataStart, int64(ReadU32(Header))};
    return Buffer;
}

// "models/chair.glb" gives "models"; a bare file name gives the current folder.
FString FolderOf(const FString& Path)
{
    int32 Slash = INDEX_NONE;
    return Path.FindLastChar(u'/', Slash) ? Path.Left(Slash) : FString(".");
}
} // namespace

// Reads the JSON once, builds the image names and the texture table that the records need, then
// the records, and last hands over the image bytes one image at a time. Only one image's bytes are
// read per visit, so the file's images are not all gathered here first. OutMaterials is emptied
// even when the file cannot be read.
bool ReadGlbMaterialsAndImageBytes(const FString& Path, TArray<FCorvaneGlbMaterialInfo>& OutMaterials, const FGlbImageVisitor& VisitImage)
{
    OutMaterials.Reset();
    const FFileHandle File = OpenForRead(Path);
    FJson Root;
    uint32 JsonLength = 0;
    if (!File || !ReadJsonChunk(File.get(), Root, JsonLength)) return false;

    const FJson* Images = FindArray(Root, "images");
    TArray<FString> ImageNames;
    if (Images)
        for (size_t Index = 0; Index < Images->size(); ++Index) ImageNames.Add(GetGlbImageName((*Images)[Index], int32(Index)));

    const std::vector<int32> Textures = ReadTextureTable(Root);
    // Elements that are not objects are skipped, while the default name keeps the JSON position:
    // for [5, {}] the only record is "Material_1".
    if (const FJson* Materials = FindArray(Root, "materials"))
        for (size_t Index = 0; Index < Materials->size(); ++Index)
            if ((*Materials)[Index].is_object()) OutMaterials.Add(ReadMaterial((*Materials)[Index], int32(Index), Textures, ImageNames));

    // Without a visitor no image data is read, so a caller that wants only the materials pays for
    // the JSON alone.
    if (VisitImage && Images)
    {
        const FGlbEmbeddedBuffer Buffer = FindEmbeddedBuffer(File.get(), JsonLength, GetFileSize(Path));
        const FString Folder = FolderOf(Path);
        // Every image is visited in order, so the visitor can count on the indices. Those from
        // MaxDecodedGlbImages on arrive with an empty array, just like unreadable ones.
        for (size_t Index = 0; Index < Images->size(); ++Index)
            VisitImage(int32(Index), Index < size_t(MaxDecodedGlbImages) ? ReadGlbImageBytes(File.get(), Root, (*Images)[Index], Buffer, Folder) : TArray<uint8>());
    }
    // False also when the file parsed but held no material; its images have been visited by then.
    return !OutMaterials.IsEmpty();
}

// Finds the first material that reads the image as plain data rather than as a colour or a normal
// map. ImageIndex must not be negative: -1 marks an unused slot and would match a material without
// an occlusion texture. The pointer refers into Materials and is null when none matches.
const FCorvaneGlbMaterialInfo* FindMaterialInfoUsingImage(const TArray<FCorvaneGlbMaterialInfo>& Materials, int32 ImageIndex)
{
    return Materials.FindByPredicate([ImageIndex](const FCorvaneGlbMaterialInfo& Each) {
        return Each.MetallicRoughnessImage == ImageIndex || Each.OcclusionImage == ImageIndex || Each.ClearCoatImage == ImageIndex
            || Each.ClearCoatRoughnessImage == ImageIndex || Each.TransmissionImage == ImageIndex || Each.SheenRoughnessImage == ImageIndex;
    });
}

// Collects the uses over all materials. The flags do not exclude each other: an image that is one
// material's base colour and another's occlusion sets both bColor and bLinearData. An image that
// no material refers to leaves the normal map and colour flags as the struct sets them.
FCorvaneGlbImageUsage GetGlbImageUsage(const TArray<FCorvaneGlbMaterialInfo>& Materials, int32 ImageIndex)
{
    FCorvaneGlbImageUsage Usage;
    for (const FCorvaneGlbMaterialInfo& Each : Materials)
    {
        Usage.bNormalMap |= Each.NormalImage == ImageIndex || Each.ClearCoatNormalImage == ImageIndex;
        Usage.bColor |= Each.BaseColorImage == ImageIndex || Each.EmissiveImage == ImageIndex || Each.SheenColorImage == ImageIndex;
    }
    Usage.bLinearData = FindMaterialInfoUsingImage(Materials, ImageIndex) != nullptr;
    return Usage;
}
} // namespace CorvaneGlb
