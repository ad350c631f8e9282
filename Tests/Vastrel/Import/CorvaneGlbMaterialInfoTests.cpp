/*
 * Writes small GLB files into a test folder and checks what the material reader makes of them:
 * factors, flags, image indices through the texture table, and the bytes of each image. Most tests
 * build a model with FGlbBuilder, overlay hand-written JSON, write it out and read it back through
 * ReadGlbMaterialsAndImageBytes, with FImageBytes collecting what the visitor receives. Buffer
 * view numbers in that JSON depend on the order in which the builder was called. The last tests
 * need no file and check image usage and name matching directly.
 */
#include "GlbTestFiles.h"

#include "Import/CorvaneGlbMaterialInfo.h"
#include "PeakMemory.h"

#include <gtest/gtest.h>

namespace
{
using nlohmann::json;

// A GLB whose JSON carries the given materials, textures and images; BinImage goes into the embedded buffer.
FString WriteGlb(const FGlbTestFolder& Folder, const std::string& Name, const json& Extra, const std::vector<uint8_t>& BinImage = {})
{
    // The triangle mesh comes first and takes views 0 and 1, so BinImage is view 2. Keys in Extra
    // replace whole top-level keys of the builder's JSON; they are not merged into them.
    FGlbBuilder Builder;
    Builder.AddTriangleMesh();
    if (!BinImage.empty()) Builder.AddView(BinImage.data(), BinImage.size());
    Builder.Json.update(Extra);
    return Folder.Write(Name, Builder.Build());
}

// Passes no visitor and drops the result, so a failed read shows only as an array without the
// expected records.
TArray<FCorvaneGlbMaterialInfo> ReadMaterials(const FString& Path)
{
    TArray<FCorvaneGlbMaterialInfo> Materials;
    CorvaneGlb::ReadGlbMaterialsAndImageBytes(Path, Materials);
    return Materials;
}

// The bytes of every image, in the order visited, and whether the visits came in image order.
struct FImageBytes
{
    TArray<TArray<uint8>> Images;
    bool bInOrder = true;
    // The returned visitor points back to this object, which therefore has to outlive the read and
    // must not be moved meanwhile.
    CorvaneGlb::FGlbImageVisitor Visitor()
    {
        return [this](int32 Index, const TArray<uint8>& Bytes) {
            // The index must equal the number of images stored so far, so a skipped, repeated or
            // early image clears the flag for good.
            bInOrder &= Index == Images.Num();
            Images.Add(Bytes);
        };
    }
};

// Compares each channel with a float tolerance, since the factors pass through decimal JSON.
void ExpectColor(const FLinearColor& Got, const FLinearColor& Want)
{
    EXPECT_FLOAT_EQ(Got.R, Want.R);
    EXPECT_FLOAT_EQ(Got.G, Want.G);
    EXPECT_FLOAT_EQ(Got.B, Want.B);
    EXPECT_FLOAT_EQ(Got.A, Want.A);
}

TEST(GlbMaterials, ReadFactorsFlagsAndImagesThroughTheTextureTable)
{
    FGlbTestFolder Folder;
    // Images and textures each hold one entry that is not an object, to show that such entries
    // keep their index. A material names a texture, and the texture names the image, so the two
    // numbers often differ.
    const json Extra = json::parse(R"({
      "images": [{"name": "Albedo"}, {"uri": "textures/Wood%20Grain.png"}, {"uri": "data:image/png;base64,AAAA"}, 5],
      "textures": [{"source": 0}, {"extensions": {"EXT_texture_webp": {"source": 2}}}, {"source": 1}, 7],
      "materials": [
        {"name": "Body", "alphaMode": "MASK", "doubleSided": true, "alphaCutoff": 0.25,
         "pbrMetallicRoughness": {"baseColorFactor": [0.1, 0.2, 0.3, 0.4], "metallicFactor": 0.5, "roughnessFactor": 0.6,
                                  "baseColorTexture": {"index": 0}, "metallicRoughnessTexture": {"index": 1}},
         "normalTexture": {"index": 2, "scale": 0.7}, "occlusionTexture": {"index": 9, "strength": 0.8},
         "emissiveTexture": {"index": 3}, "emissiveFactor": [1, 0.5, 0.25],
         "extensions": {"KHR_materials_emissive_strength": {"emissiveStrength": 4},
                        "KHR_materials_unlit": {},
                        "KHR_materials_clearcoat": {"clearcoatFactor": 0.9, "clearcoatRoughnessFactor": 0.1, "clearcoatTexture": {"index": 0},
                                                     "clearcoatRoughnessTexture": {"index": 1}, "clearcoatNormalTexture": {"index": 2, "scale": 2}},
                        "KHR_materials_transmission": {"transmissionFactor": 0.3, "transmissionTexture": {"index": 2}},
                        "KHR_materials_sheen": {"sheenColorFactor": [0.2, 0.3, 0.4, 0.9], "sheenRoughnessFactor": 0.4,
                                                "sheenColorTexture": {"index": 0}, "sheenRoughnessTexture": {"index": 1}}}},
        "not an object",
        {"pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.5, 0.5]}},
        {"pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.5]}}
      ]})");
    const TArray<FCorvaneGlbMaterialInfo> Materials = ReadMaterials(WriteGlb(Folder, "m.glb", Extra));
    // Four entries give three records: the string is left out, and the later materials move up by
    // one in the array.
    ASSERT_EQ(Materials.Num(), 3);

    const FCorvaneGlbMaterialInfo& Body = Materials[0];
    EXPECT_EQ(Body.Name, FString("Body"));
    EXPECT_EQ(Body.AlphaMode, FString("MASK"));
    EXPECT_TRUE(Body.bDoubleSided && Body.bUnlit && Body.bHasClearCoat && Body.bHasTransmission && Body.bHasSheen);
    ExpectColor(Body.BaseColorFactor, FLinearColor(0.1f, 0.2f, 0.3f, 0.4f));
    // glTF gives three emissive channels, so alpha is filled with 1. The sheen colour below has a
    // fourth value, 0.9, which must be ignored in favour of 1.
    ExpectColor(Body.EmissiveFactor, FLinearColor(1.0f, 0.5f, 0.25f, 1.0f));
    ExpectColor(Body.SheenColorFactor, FLinearColor(0.2f, 0.3f, 0.4f, 1.0f));
    const float Floats[] = {Body.MetallicFactor, Body.RoughnessFactor, Body.NormalScale, Body.OcclusionStrength, Body.EmissiveStrength, Body.AlphaCutoff,
                            Body.ClearCoatFactor, Body.ClearCoatRoughnessFactor, Body.ClearCoatNormalScale, Body.TransmissionFactor, Body.SheenRoughnessFactor};
    // Has to stay in the order of Floats, since a failure reports only the position.
    const float Expected[] = {0.5f, 0.6f, 0.7f, 0.8f, 4.0f, 0.25f, 0.9f, 0.1f, 2.0f, 0.3f, 0.4f};
    for (size_t Index = 0; Index < std::size(Floats); ++Index) EXPECT_FLOAT_EQ(Floats[Index], Expected[Index]) << Index;
    // Texture 1 has no source of its own; its webp extension names image 2. Texture 3 maps to -1; index 9 is outside.
    const int32 Images[] = {Body.BaseColorImage, Body.MetallicRoughnessImage, Body.NormalImage, Body.OcclusionImage, Body.EmissiveImage, Body.ClearCoatImage,
                            Body.ClearCoatRoughnessImage, Body.ClearCoatNormalImage, Body.TransmissionImage, Body.SheenColorImage, Body.SheenRoughnessImage};
    // The third value, for example, is the normal map: texture 2 has source 1, so image 1 is
    // expected and not 2.
    const int32 ExpectedImages[] = {0, 2, 1, -1, -1, 0, 2, 1, 1, 0, 2};
    for (size_t Index = 0; Index < std::size(Images); ++Index) EXPECT_EQ(Images[Index], ExpectedImages[Index]) << Index;
    ASSERT_EQ(Body.ImageNames.Num(), 4);
    // A name is used first, then the file name from the URI, decoded and without folder and
    // extension. A data URI and the entry that is not an object have neither and are named after
    // their index.
    EXPECT_EQ(Body.ImageNames, (TArray<FString>{FString("Albedo"), FString("Wood Grain"), FString("Image_2"), FString("Image_3")}));

    // The record of entry 2 is named after its glTF index; three factors give alpha 1, two keep the default.
    EXPECT_EQ(Materials[1].Name, FString("Material_2"));
    ExpectColor(Materials[1].BaseColorFactor, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
    ExpectColor(Materials[2].BaseColorFactor, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    // Every record carries the full list of image names, whether or not its material uses them.
    EXPECT_EQ(Materials[2].ImageNames, Body.ImageNames);
}

TEST(GlbMaterials, MaterialWithoutPbrKeepsDefaults)
{
    FGlbTestFolder Folder;
    const TArray<FCorvaneGlbMaterialInfo> Materials = ReadMaterials(WriteGlb(Folder, "d.glb", {{"materials", {json::object()}}}));
    ASSERT_EQ(Materials.Num(), 1);
    const FCorvaneGlbMaterialInfo Default;
    // A material without a name is called after its index. The values below are glTF's own
    // defaults, and -1 stands for no image.
    EXPECT_EQ(Materials[0].Name, FString("Material_0"));
    EXPECT_EQ(Materials[0].AlphaMode, FString("OPAQUE"));
    ExpectColor(Materials[0].BaseColorFactor, FLinearColor(1, 1, 1, 1));
    EXPECT_EQ(Materials[0].MetallicFactor, 1.0f);
    EXPECT_EQ(Materials[0].RoughnessFactor, 1.0f);
    EXPECT_EQ(Materials[0].BaseColorImage, -1);
}

TEST(GlbMaterials, BrokenContainersGiveNothing)
{
    FGlbTestFolder Folder;
    FGlbBuilder Builder;
    Builder.Json["materials"] = {json::object()};
    std::vector<uint8_t> Bad = Builder.Build();
    // The file header takes 12 bytes and the chunk's length 4, so byte 16 is the first letter of
    // the chunk type.
    Bad[16] = 'X'; // first chunk no longer JSON
    FImageBytes Bytes;
    TArray<FCorvaneGlbMaterialInfo> Materials;
    // All three reads share Materials and Bytes, so the checks at the end cover each of them: a
    // damaged file, a file that does not exist, and a sound one without materials, which also
    // counts as failure.
    EXPECT_FALSE(CorvaneGlb::ReadGlbMaterialsAndImageBytes(Folder.Write("bad.glb", Bad), Materials, Bytes.Visitor()));
    EXPECT_FALSE(CorvaneGlb::ReadGlbMaterialsAndImageBytes(Folder.PathOf("missing.glb"), Materials, Bytes.Visitor()));
    EXPECT_FALSE(CorvaneGlb::ReadGlbMaterialsAndImageBytes(WriteGlb(Folder, "none.glb", json::object()), Materials, Bytes.Visitor()));
    EXPECT_TRUE(Materials.IsEmpty());
    EXPECT_TRUE(Bytes.Images.IsEmpty());
}

TEST(GlbImages, ReadFromBufferViewsDataUrisAndFilesInsideTheFolder)
{
    FGlbTestFolder Folder;
    Folder.Write("tex/inside.png", {'I', 'N'});
    Folder.Write("outside.png", {'O', 'U', 'T'});
    const std::vector<uint8_t> Embedded = {'B', 'I', 'N', '!', 'x'};
    // The triangle mesh uses views 0 and 1; the image is view 2.
    const json Extra = json::parse(R"({
      "materials": [{"name": "M"}],
      "images": [{"bufferView": 2}, {"uri": "tex/inside.png"}, {"uri": "tex/../../outside.png"}, {"uri": "data:image/png;base64,SGk="},
                 {"uri": "data:image/png,SGk="}, {"bufferView": 3}, {"uri": "tex%2Finside.png"}]})");
    FGlbBuilder Builder;
    Builder.AddTriangleMesh();
    Builder.AddView(Embedded.data(), Embedded.size());
    Builder.AddView(Embedded.data(), 1);
    // View 3 exists only since the second AddView above. With its length set to 0 it stands for an
    // embedded image without bytes.
    Builder.Json["bufferViews"][3]["byteLength"] = 0;
    Builder.Json.update(Extra);
    FImageBytes Bytes;
    const FString Path = Folder.Write("model.glb", Builder.Build());
    TArray<FCorvaneGlbMaterialInfo> Materials;
    ASSERT_TRUE(CorvaneGlb::ReadGlbMaterialsAndImageBytes(Path, Materials, Bytes.Visitor()));
    // An image that cannot be read still gets a visit, with an empty array, so positions match the
    // image indices. SGk= is base64 for "Hi"; the same text without the base64 marker gives
    // nothing. The last URI hides its slash as %2F and must still find the file in tex.
    const TArray<TArray<uint8>> Expected = {{'B', 'I', 'N', '!', 'x'}, {'I', 'N'}, {}, {'H', 'i'}, {}, {}, {'I', 'N'}};
    EXPECT_EQ(Bytes.Images, Expected);
    EXPECT_TRUE(Bytes.bInOrder);
}

// On Linux names differ by case: a folder M and a folder m are two folders, and a link out of M leads out.
TEST(GlbImages, FilesOutsideTheFolderStayUnreadWhateverTheirCaseOrLinks)
{
    FGlbTestFolder Folder;
    Folder.Write("M/inside.png", {'I', 'N'});
    Folder.Write("m/x.png", {'O', 'U', 'T'});
    // The link lies inside M but its target lies in m, so the path has to be resolved before it is
    // compared with the folder.
    std::filesystem::create_symlink(Folder.PathOf("m/x.png").ToUtf8(), Folder.PathOf("M/link.png").ToUtf8());
    FGlbBuilder Builder;
    Builder.AddTriangleMesh();
    Builder.Json.update(json::parse(R"({"materials": [{"name": "M"}],
      "images": [{"uri": "../m/x.png"}, {"uri": "../M/inside.png"}, {"uri": "link.png"}, {"uri": "./inside.png"}]})"));
    FImageBytes Bytes;
    TArray<FCorvaneGlbMaterialInfo> Materials;
    ASSERT_TRUE(CorvaneGlb::ReadGlbMaterialsAndImageBytes(Folder.Write("M/model.glb", Builder.Build()), Materials, Bytes.Visitor()));
    // "../M/inside.png" leaves the folder and comes back, and is read because only the place it
    // ends at counts. "../m/x.png" and the link both end in m and stay empty.
    const TArray<TArray<uint8>> Expected = {{}, {'I', 'N'}, {}, {'I', 'N'}};
    EXPECT_EQ(Bytes.Images, Expected);
}

// A BIN chunk header that claims more than the file holds is no buffer: an image view inside the claim but past
// the file is neither read nor allocated.
TEST(GlbImages, BinChunkLongerThanTheFileGivesNoImageAndAllocatesNothing)
{
    FGlbTestFolder Folder;
    FGlbBuilder Builder;
    Builder.AddTriangleMesh();
    Builder.Json.update(json::parse(R"({"materials": [{"name": "M"}], "images": [{"bufferView": 2}]})"));
    // Asks for about 512 MiB, far more than the file holds but less than the BIN chunk will claim
    // below.
    Builder.Json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 0x1FFFFFFF}});
    std::vector<uint8_t> Bytes = Builder.Build();
    // Bytes 12 to 15 hold the JSON chunk's length, lowest byte first. Its data starts at byte 20,
    // so the BIN chunk's length stands at 20 + JsonLength and is overwritten there in the same
    // byte order.
    const uint32_t JsonLength = uint32_t(Bytes[12]) | uint32_t(Bytes[13]) << 8 | uint32_t(Bytes[14]) << 16 | uint32_t(Bytes[15]) << 24;
    for (int Shift = 0; Shift < 32; Shift += 8) Bytes[20 + JsonLength + Shift / 8] = uint8_t(0xFFFFFFF0u >> Shift);
    const FString Path = Folder.Write("claims.glb", Bytes);
    FImageBytes Images;
    TArray<FCorvaneGlbMaterialInfo> Materials;
    // An ASSERT that fails here leaves only the lambda; the checks after it still run.
    const int64_t Growth = PeakResidentGrowth([&] { ASSERT_TRUE(CorvaneGlb::ReadGlbMaterialsAndImageBytes(Path, Materials, Images.Visitor())); });
    ASSERT_EQ(Images.Images.Num(), 1);
    EXPECT_TRUE(Images.Images[0].IsEmpty());
    // 64 MiB leaves room for the ordinary work of reading but is far below the 512 MiB that the
    // view asks for.
    EXPECT_LT(Growth, int64_t(64) << 20);
}

TEST(GlbImages, UsageDecidesColourSpace)
{
    TArray<FCorvaneGlbMaterialInfo> Materials;
    Materials.SetNum(2);
    Materials[0].BaseColorImage = 0;
    Materials[0].MetallicRoughnessImage = 0;
    Materials[0].NormalImage = 1;
    Materials[1].EmissiveImage = 2;
    Materials[1].SheenRoughnessImage = 3;
    struct FCase { int32 Image; bool bNormal, bLinear, bColor, bSRGB; };
    // Image 0 serves as base colour and as metallic-roughness data, and the linear use wins, so it
    // is not sRGB. Image 2 is purely colour and is. Image 4 is used by no material, so every flag
    // stays false.
    const FCase Cases[] = {{0, false, true, true, false}, {1, true, false, false, false}, {2, false, false, true, true}, {3, false, true, false, false}, {4, false, false, false, false}};
    for (const FCase& Case : Cases)
    {
        const CorvaneGlb::FCorvaneGlbImageUsage Usage = CorvaneGlb::GetGlbImageUsage(Materials, Case.Image);
        EXPECT_EQ(Usage.bNormalMap, Case.bNormal) << Case.Image;
        EXPECT_EQ(Usage.bLinearData, Case.bLinear) << Case.Image;
        EXPECT_EQ(Usage.bColor, Case.bColor) << Case.Image;
        EXPECT_EQ(Usage.IsSRGB(), Case.bSRGB) << Case.Image;
    }
    // The result points into Materials itself, so it holds only as long as that array is not
    // resized. Image 2 appears only as an emissive image, a use this search does not count, hence
    // null.
    EXPECT_EQ(CorvaneGlb::FindMaterialInfoUsingImage(Materials, 3), &Materials[1]);
    EXPECT_EQ(CorvaneGlb::FindMaterialInfoUsingImage(Materials, 2), nullptr);
}

TEST(GlbNames, SanitizeKeepsLettersOfEveryScript)
{
    // Each run of spaces and punctuation becomes one underscore, and those at the ends go, so
    // "---" leaves nothing. Only ASCII letters are put in lower case: the capital Ü stays while
    // the M of "Mat" changes.
    const std::pair<const char*, const char*> Cases[] = {
        {"Wood Floor.001", "wood_floor_001"}, {"나무 바닥-01", "나무_바닥_01"}, {"__Glass__", "glass"}, {"Ünïcode Mat", "Ünïcode_mat"},
        {"a--b  c", "a_b_c"}, {"---", ""}, {"", ""}, {"Metal", "metal"}};
    for (const auto& [Input, Expected] : Cases) EXPECT_EQ(CorvaneGlb::SanitizeGlbName(FString(Input)).ToUtf8(), Expected) << Input;
}

TEST(GlbNames, EngineMaterialMatchesByNameOrSanitizedName)
{
    FCorvaneGlbMaterialInfo Material;
    Material.Name = FString("Wood Floor.001");
    // A name matches when it is equal apart from case, or when both names are equal once
    // sanitized. "Wood_Floor_001_" loses its last underscore and matches; "WoodFloor001" has no
    // separators to turn into underscores and does not.
    const std::pair<const char*, bool> Cases[] = {{"WOOD FLOOR.001", true}, {"wood_floor_001", true}, {"Wood_Floor_001_", true}, {"wood_floor_002", false}, {"WoodFloor001", false}};
    for (const auto& [Name, bMatches] : Cases) EXPECT_EQ(CorvaneGlb::GlbMaterialNameMatches(FString(Name), Material), bMatches) << Name;
    Material.Name = FString("유리 재질");
    EXPECT_TRUE(CorvaneGlb::GlbMaterialNameMatches(FString("유리_재질"), Material));
    // Sanitizing leaves nothing of "____", and an empty name must not match a material that has
    // one.
    EXPECT_FALSE(CorvaneGlb::GlbMaterialNameMatches(FString("____"), Material));
}
} // namespace
