// Shipped assets that are not levels: every named file exists in the form the game loads, materials expose
// the parameter names the game sets, and textures, sounds, icons and the frame-image manifest are well formed.
#include "ContentFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ContentTest;

namespace
{
// Path is the object path as the game writes it, with the asset name repeated after the dot.
// Extension has no leading dot and says which kind of file must stand behind that path.
struct FNamedAsset
{
    const char* Path;
    const char* Extension;
};

// Every asset the game names by path, with the file kind it must be.
const FNamedAsset NamedAssets[] = {
    {"/Game/ModernArtMuseum/Meshes/SM_Frame04.SM_Frame04", "glb"},
    {"/Game/ModernArtMuseum/Meshes/SM_Frame01.SM_Frame01", "glb"},
    {"/Game/ModernArtMuseum/Meshes/SM_Frame02.SM_Frame02", "glb"},
    {"/Game/ModernArtMuseum/Meshes/SM_Lable01.SM_Lable01", "glb"},
    {"/Game/LoveFX/Meshes/SM_Heart.SM_Heart", "glb"},
    {"/Game/LoveFX/FX/NS_Love_Single_3.NS_Love_Single_3", "json"},
    {"/Game/ModernArtMuseum/Materials/MI_Emission01.MI_Emission01", "json"},
    {"/Game/Corvane/FrameMaterials/M_CorvaneFramePhotoLit.M_CorvaneFramePhotoLit", "json"},
    {"/Game/UI/UnitPlacement/M_UnitPlacementGhost.M_UnitPlacementGhost", "json"},
    {"/Game/UI/UnitPlacement/M_GlbDragGhost.M_GlbDragGhost", "json"},
    {"/Game/Corvane/SelectionEffects/M_UnitSelectionBagua.M_UnitSelectionBagua", "json"},
    {"/Game/StylizedIsland/Player/Tavinne/M_Tavinne_FaceBright_20260804.M_Tavinne_FaceBright_20260804", "json"},
    {"/Game/Characters/FennecFox/M_FennecFox.M_FennecFox", "json"},
    {"/Game/Audio/Morning_Garden.Morning_Garden", "mp3"},
};

TEST(AssetContentTests, EveryNamedAssetExists)
{
    // A failed EXPECT lets the loop go on, so one run lists all the missing assets.
    for (const FNamedAsset& Asset : NamedAssets)
        EXPECT_TRUE(ContentFileExists(AssetFile(Asset.Path, Asset.Extension))) << "missing asset " << Asset.Path << " (" << Asset.Extension << ")";
}

TEST(AssetContentTests, GltfParentInstancesExposeEveryParameter)
{
    const char* Scalars[] = {"MetallicFactor", "RoughnessFactor", "NormalScale", "OcclusionStrength", "EmissiveStrength", "AlphaCutoff",
                             "ClearCoatFactor", "ClearCoatRoughnessFactor", "ClearCoatNormalScale", "TransmissionFactor", "SheenRoughnessFactor"};
    const char* Vectors[] = {"BaseColorFactor", "EmissiveFactor", "SheenColorFactor"};
    const char* Textures[] = {"BaseColorTexture", "MetallicRoughnessTexture", "NormalTexture", "OcclusionTexture", "EmissiveTexture", "ClearCoatTexture",
                              "ClearCoatRoughnessTexture", "ClearCoatNormalTexture", "TransmissionTexture", "SheenColorTexture", "SheenRoughnessTexture"};
    // The two transmission materials have no alpha variants and are named here. The loops below
    // add 4 models by 3 alpha modes by 2 sidedness suffixes, 24 more, such as MI_Unlit_Mask_DS.
    std::vector<std::string> Names = {"MI_Transmission", "MI_Transmission_DS"};
    for (const char* Model : {"Default", "Unlit", "ClearCoat", "Sheen"})
        for (const char* Alpha : {"Opaque", "Mask", "Blend"})
            for (const char* Sided : {"", "_DS"}) Names.push_back(std::string("MI_") + Model + "_" + Alpha + Sided);
    for (const std::string& Name : Names)
    {
        const auto Material = ReadContentJson("InterchangeAssets/gltf/MaterialInstances/" + Name + ".json");
        // Stops the test here, because the lookups below need a JSON object.
        ASSERT_TRUE(Material.is_object()) << Name << " is missing or not JSON";
        // A material without the key counts as one-sided, so the key may be left out except where
        // the name ends in _DS.
        EXPECT_EQ(Material.value("twoSided", false), Name.ends_with("_DS")) << Name;
        const std::string Blend = Material.value("blendMode", "Opaque");
        // The expected mode is read from the name: MI_Sheen_Mask_DS must be Masked and
        // MI_Default_Opaque must be Opaque. The rest, the _Blend names and both transmission
        // materials, fall through to Translucent.
        const std::string Expected = Name.find("_Mask") != std::string::npos ? "Masked"
                                   : Name.find("_Opaque") != std::string::npos ? "Opaque" : "Translucent";
        EXPECT_EQ(Blend, Expected) << Name;
        for (const char* P : Scalars) EXPECT_TRUE(Material["scalars"].contains(P)) << Name << " lacks scalar " << P;
        for (const char* P : Vectors) EXPECT_TRUE(Material["vectors"].contains(P)) << Name << " lacks vector " << P;
        for (const char* P : Textures) EXPECT_TRUE(Material["textures"].contains(P)) << Name << " lacks texture " << P;
    }
}

TEST(AssetContentTests, NamedMaterialsCarryTheirParameters)
{
    // A case looks into one parameter group, so a material with parameters in two groups, such as
    // the frame photo material, appears twice.
    struct FCase
    {
        const char* Path;
        const char* Group;
        std::vector<const char*> Parameters;
        const char* BlendMode;
    };
    const FCase Cases[] = {
        {"Corvane/FrameMaterials/M_CorvaneFramePhotoLit.json", "scalars",
         {"UV Tile", "UV Rotation", "Photo Exposure", "Gallery Ambient Fill", "Canvas Roughness", "Canvas Specular"}, "Opaque"},
        {"Corvane/FrameMaterials/M_CorvaneFramePhotoLit.json", "textures", {"Painting"}, "Opaque"},
        {"UI/UnitPlacement/M_UnitPlacementGhost.json", "vectors", {"Color"}, "Translucent"},
        {"UI/UnitPlacement/M_GlbDragGhost.json", "vectors", {"Color"}, "Translucent"},
        {"Corvane/SelectionEffects/M_UnitSelectionBagua.json", "vectors", {"Color", "EmissiveColor"}, "Translucent"},
        {"ModernArtMuseum/Materials/MI_Emission01.json", "vectors", {"Color", "EmissiveColor"}, "Opaque"},
    };
    for (const FCase& Case : Cases)
    {
        const auto Material = ReadContentJson(Case.Path);
        ASSERT_TRUE(Material.is_object()) << Case.Path;
        // A missing blendMode reads as Opaque. The value comes back as a std::string, so this
        // compares text and not pointers.
        EXPECT_EQ(Material.value("blendMode", "Opaque"), Case.BlendMode) << Case.Path;
        for (const char* P : Case.Parameters) EXPECT_TRUE(Material[Case.Group].contains(P)) << Case.Path << " lacks " << Case.Group << " " << P;
    }
}

TEST(AssetContentTests, FramesHaveACanvasSlotAndTheirShape)
{
    struct FCase
    {
        const char* Mesh;
        // Width over height of the whole frame, as the canvas rectangle of the mesh asks.
        double MinAspect, MaxAspect;
    };
    // The first frame is square within one percent, the second is a landscape shape at least twice
    // as wide as it is high, and the third is upright.
    const FCase Cases[] = {{"SM_Frame04", 0.99, 1.01}, {"SM_Frame01", 2.0, 2.5}, {"SM_Frame02", 0.7, 0.85}};
    for (const FCase& Case : Cases)
    {
        const FGlbFile Glb(std::string("ModernArtMuseum/Meshes/") + Case.Mesh + ".glb");
        ASSERT_TRUE(Glb.IsValid()) << Case.Mesh;
        const auto Slots = Glb.MaterialNames();
        EXPECT_NE(std::find(Slots.begin(), Slots.end(), "M_Canvas"), Slots.end()) << Case.Mesh << " has no M_Canvas slot";
        // The limits start far outside the expected sizes and the wrong way round, so the first
        // vertex replaces them.
        double MinX = 1e9, MaxX = -1e9, MinZ = 1e9, MaxZ = -1e9, MaxY = -1e9;
        for (const auto& T : Glb.Triangles())
            for (const auto& P : T)
            {
                MinX = std::min(MinX, P[0]), MaxX = std::max(MaxX, P[0]), MinZ = std::min(MinZ, P[2]), MaxZ = std::max(MaxZ, P[2]);
                // Depth is taken as the largest distance from the Y = 0 plane on either side, so
                // the limit below bounds both the front and the back.
                MaxY = std::max(MaxY, std::abs(P[1]));
            }
        // The sum of the two limits is twice the centre, so 0.01 allows the middle to be off by
        // 0.005. Limits of -50 and 50 add up to 0.
        EXPECT_NEAR(MinX + MaxX, 0, 0.01) << Case.Mesh << " is not centred on X";
        EXPECT_NEAR(MinZ + MaxZ, 0, 0.01) << Case.Mesh << " is not centred on Z";
        EXPECT_LT(MaxY, 5) << Case.Mesh << " should be thin along Y";
        // X is the width and Z the height, so a frame of 225 by 100 has an aspect of 2.25.
        const double Aspect = (MaxX - MinX) / (MaxZ - MinZ);
        EXPECT_GE(Aspect, Case.MinAspect) << Case.Mesh;
        EXPECT_LE(Aspect, Case.MaxAspect) << Case.Mesh;
    }
}

TEST(AssetContentTests, HeartFacesForwardAlongX)
{
    const FGlbFile Glb("LoveFX/Meshes/SM_Heart.glb");
    ASSERT_TRUE(Glb.IsValid());
    // The heart is flat in Y and Z and thin along X, its flight axis.
    double MinX = 1e9, MaxX = -1e9, MinY = 1e9, MaxY = -1e9;
    for (const auto& T : Glb.Triangles())
        for (const auto& P : T) MinX = std::min(MinX, P[0]), MaxX = std::max(MaxX, P[0]), MinY = std::min(MinY, P[1]), MaxY = std::max(MaxY, P[1]);
    // The thickness must stay under half the width: a heart 20 wide along Y has to be thinner than
    // 10 along X. A heart turned to face sideways swaps the two extents and fails.
    EXPECT_LT(MaxX - MinX, (MaxY - MinY) / 2);
}

// PNG size and colour type from the IHDR chunk.
bool ReadPngHeader(const std::string& Path, int& Width, int& Height, int& ColourType)
{
    const auto Bytes = ReadContentBytes(Path);
    // 33 bytes cover the 8-byte signature and the whole IHDR chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum. Byte 1 belongs to the signature and byte 12 starts the chunk type.
    // On failure the outputs keep the caller's values.
    if (Bytes.size() < 33 || Bytes[1] != 'P' || Bytes[12] != 'I') return false;
    // PNG stores integers with the high byte first, so 00 00 00 40 is 64.
    Width = Bytes[16] << 24 | Bytes[17] << 16 | Bytes[18] << 8 | Bytes[19];
    Height = Bytes[20] << 24 | Bytes[21] << 16 | Bytes[22] << 8 | Bytes[23];
    // Byte 24, skipped here, is the bit depth; the colour type follows it.
    ColourType = Bytes[25];
    return true;
}

TEST(AssetContentTests, UnitPanelGlyphsAre64PixelImagesWithAlpha)
{
    for (const char* Name : {"Behavior", "Count", "File", "Formation", "Preview", "Radius", "Upload", "User"})
    {
        int Width = 0, Height = 0, Colour = 0;
        ASSERT_TRUE(ReadPngHeader(std::string("Corvane/UI/UnitPlacement/T_UnitUI_") + Name + ".png", Width, Height, Colour)) << Name;
        EXPECT_EQ(Width, 64) << Name;
        EXPECT_EQ(Height, 64) << Name;
        // Colour type 6 is RGB with a full alpha channel. Palette images are refused too, even if
        // they have transparent entries.
        EXPECT_EQ(Colour, 6) << Name << " needs an alpha channel";
    }
}

TEST(AssetContentTests, ManifestListsTwentyEightPackagedImages)
{
    std::ifstream In(ContentDir() + "/Corvane/DefaultSpace/FrameImages/Manifest.tsv");
    ASSERT_TRUE(In) << "Manifest.tsv missing";
    std::string Line;
    int Entries = 0;
    while (std::getline(In, Line))
    {
        // Blank lines and lines starting with # are not entries and do not count towards the
        // total.
        if (Line.empty() || Line[0] == '#') continue;
        const size_t Tab = Line.find('\t');
        ASSERT_NE(Tab, std::string::npos) << "line without TAB: " << Line;
        // The image name is everything after the first tab, so a further tab or a trailing space
        // would become part of the file name.
        const std::string Packaged = Line.substr(Tab + 1);
        int Width = 0, Height = 0, Colour = 0;
        // The size and colour type are not compared with anything; the call proves that the image
        // exists and starts with a PNG header.
        EXPECT_TRUE(ReadPngHeader("Corvane/DefaultSpace/FrameImages/" + Packaged, Width, Height, Colour)) << "missing image " << Packaged;
        // Counted even if the image is missing, so a lost file and a lost manifest line show up as
        // separate failures.
        ++Entries;
    }
    // Adding or removing a manifest entry means changing this number as well.
    EXPECT_EQ(Entries, 28);
}

TEST(AssetContentTests, MusicIsLongerThanTwentySecondsInOneFormat)
{
    const char* Tracks[] = {"01_Garden_Path", "02_Fennec_Trot", "03_Gallery_Light", "04_Marble_Hall", "05_Magnolia_Rain",
                            "06_Fountain_Steps", "07_Evening_Lanterns", "08_Picnic_Hill", "09_Quiet_Terrace"};
    std::vector<std::string> Files = {"Audio/Morning_Garden.mp3"};
    for (const char* Track : Tracks) Files.push_back(std::string("Audio/Playlist/") + Track + ".mp3");
    for (const std::string& File : Files)
    {
        int Rate = 0, Channels = 0;
        // The length comes from the file's own bytes, and the same call fills in the rate and
        // channel count. All ten tracks must share 44.1 kHz stereo.
        const double Seconds = Mp3Duration(ReadContentBytes(File), &Rate, &Channels);
        EXPECT_GT(Seconds, 20) << File;
        EXPECT_LT(Seconds, 120) << File << " should be a short piece";
        EXPECT_EQ(Rate, 44100) << File;
        EXPECT_EQ(Channels, 2) << File;
    }
}

TEST(AssetContentTests, BrandIconsHoldPngAndBmpEntries)
{
    for (const char* Icon : {"Branding/SolmaroIcon.ico", "Branding/ArdevinIcon.ico"})
    {
        const auto Bytes = ReadContentBytes(Icon);
        // The icon header takes 6 bytes, and the type and count are read from it next.
        ASSERT_GT(Bytes.size(), 6u) << Icon;
        EXPECT_EQ(Bytes[2], 1) << Icon << " is not an icon file";
        // Icon files store the low byte first, so 03 00 means three entries.
        const int Count = Bytes[4] | Bytes[5] << 8;
        bool bPng = false, bBmp = false;
        for (int I = 0; I < Count; ++I)
        {
            const unsigned char* Entry = &Bytes[6 + 16 * I];
            // The image offset is the last field of a 16-byte directory entry. The top byte is
            // widened to size_t before the shift, since shifting it by 24 as an int could reach
            // the sign bit.
            const size_t Offset = Entry[12] | Entry[13] << 8 | Entry[14] << 16 | size_t(Entry[15]) << 24;
            ASSERT_LT(Offset + 4, Bytes.size()) << Icon;
            // A PNG entry starts with the PNG signature, while a BMP entry starts directly with
            // its info header, whose first field is its own size of 40. An icon needs at least one
            // of each kind.
            if (Bytes[Offset] == 0x89 && Bytes[Offset + 1] == 'P') bPng = true;
            else if (Bytes[Offset] == 40) bBmp = true;
        }
        EXPECT_TRUE(bPng) << Icon << " has no PNG entry";
        EXPECT_TRUE(bBmp) << Icon << " has no BMP entry";
    }
}
} // namespace
