/*
 * Builds a small GLB whose images have known colours and uses, writes it to a test folder and
 * loads it through LoadGlbMaterialsAndImages. The textures come back with one slot per image, so a
 * slot's index is the image's index, and an image that cannot be decoded leaves a null there. How
 * the materials use an image decides its texture's colour space and compression.
 */
#include "GlbTestFiles.h"

#include "Import/CorvaneGlbTextures.h"

#include "World/Texture2D.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

namespace
{
using nlohmann::json;

// A 2 x 1 PNG of one colour.
std::vector<uint8_t> SolidPng(uint8_t Red)
{
    const uint8_t Rgba[8] = {Red, 0, 0, 255, Red, 0, 0, 255};
    std::vector<uint8_t> Png;
    // The PNG writer takes a plain function pointer, so the lambda captures nothing and reaches
    // the output vector through Context.
    stbi_write_png_to_func([](void* Context, void* Data, int Size) {
        auto* Out = static_cast<std::vector<uint8_t>*>(Context);
        Out->insert(Out->end(), static_cast<uint8_t*>(Data), static_cast<uint8_t*>(Data) + Size);
    }, &Png, 2, 1, 4, Rgba, 8);
    return Png;
}

// Five embedded images: 0 is base colour and metallic-roughness of one material, 1 a normal map, 2 an emissive
// colour, 3 bytes no reader knows, 4 a buffer view of no bytes.
FString WriteTexturedGlb(const FGlbTestFolder& Folder)
{
    FGlbBuilder Builder;
    Builder.AddTriangleMesh();
    // Image N reads view FirstImageView + N, which holds only if the five views are added with
    // nothing in between.
    int FirstImageView = -1;
    for (uint8_t Red : {10, 20, 30})
    {
        const std::vector<uint8_t> Png = SolidPng(Red);
        const int View = Builder.AddView(Png.data(), Png.size());
        if (FirstImageView < 0) FirstImageView = View;
    }
    const char Junk[] = "not an image";
    Builder.AddView(Junk, sizeof(Junk));
    // Added with one byte and cut to none in the JSON afterwards, so the view keeps its index but
    // holds nothing.
    const int EmptyView = Builder.AddView(Junk, 1);
    Builder.Json["bufferViews"][EmptyView]["byteLength"] = 0;
    for (int Image = 0; Image < 5; ++Image) Builder.Json["images"].push_back({{"bufferView", FirstImageView + Image}});
    Builder.Json["textures"] = json::array({{{"source", 0}}, {{"source", 1}}, {{"source", 2}}, {{"source", 3}}});
    Builder.Json["materials"] = json::parse(R"([
      {"name": "Body", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}, "metallicRoughnessTexture": {"index": 0}},
       "normalTexture": {"index": 1}},
      {"name": "Glow", "emissiveTexture": {"index": 2}, "occlusionTexture": {"index": 3}}])");
    return Folder.Write("textured.glb", Builder.Build());
}

TEST(GlbTextures, OneTexturePerImageSetUpForItsUse)
{
    FGlbTestFolder Folder;
    TArray<FCorvaneGlbMaterialInfo> Materials;
    TArray<UTexture2D*> Textures;
    ASSERT_TRUE(CorvaneGlb::LoadGlbMaterialsAndImages(WriteTexturedGlb(Folder), Materials, &Textures));
    ASSERT_EQ(Materials.Num(), 2);
    ASSERT_EQ(Textures.Num(), 5);
    struct FCase { int32 Image; bool bSRGB; TextureCompressionSettings Compression; uint8 Red; };
    // Image 0 serves as base colour and as metallic-roughness, and the data use wins: linear with
    // masks compression, not sRGB.
    const FCase Cases[] = {{0, false, TC_Masks, 10}, {1, false, TC_Normalmap, 20}, {2, true, TC_Default, 30}};
    for (const FCase& Case : Cases)
    {
        const UTexture2D* Texture = Textures[Case.Image];
        ASSERT_NE(Texture, nullptr) << Case.Image;
        EXPECT_EQ(Texture->SRGB, Case.bSRGB) << Case.Image;
        EXPECT_EQ(Texture->IsSampledAsSRGB(), Case.bSRGB) << Case.Image;
        EXPECT_EQ(Texture->CompressionSettings, Case.Compression) << Case.Image;
        ASSERT_EQ(Texture->GetSizeX(), 2) << Case.Image;
        EXPECT_EQ(Texture->GetPixels()[2], Case.Red) << Case.Image; // B G R A
    }
    EXPECT_EQ(Textures[3], nullptr);
    EXPECT_EQ(Textures[4], nullptr);
}

TEST(GlbTextures, WithoutATextureListNothingIsDecodedAndBrokenFilesGiveNothing)
{
    FGlbTestFolder Folder;
    TArray<FCorvaneGlbMaterialInfo> Materials;
    EXPECT_TRUE(CorvaneGlb::LoadGlbMaterialsAndImages(WriteTexturedGlb(Folder), Materials));
    EXPECT_EQ(Materials.Num(), 2);

    // Filled beforehand, as Materials is by the load above, so the empty lists show that a failed
    // load clears what it was given.
    TArray<UTexture2D*> Textures = {nullptr};
    EXPECT_FALSE(CorvaneGlb::LoadGlbMaterialsAndImages(Folder.PathOf("missing.glb"), Materials, &Textures));
    EXPECT_TRUE(Materials.IsEmpty());
    EXPECT_TRUE(Textures.IsEmpty());
}
} // namespace
