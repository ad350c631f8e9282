// The registry's binary loaders on the project's generated content (built by VastrelContent before the tests),
// and the glTF material mapping on GLB files made here.
#include "AssetTestContent.h"
#include "GlbBuilder.h"

#include "Animation/AnimSequence.h"
#include "Animation/SkeletalMesh.h"
#include "Audio/SoundWave.h"
#include "Core/Log.h"
#include "Object/ObjectGlobals.h"
#include "Render/ParticleSystem.h"
#include "World/Material.h"
#include "World/MaterialInstance.h"
#include "World/StaticMesh.h"
#include "World/Texture2D.h"

#include <fstream>
#include <iterator>

namespace
{
using nlohmann::json;

// The GLB's own JSON chunk, read here without the engine, as the oracle for what the loader must carry over.
json ReadGlbJson(const FString& AssetPath)
{
    FAssetPath Parsed;
    EXPECT_TRUE(FAssetPath::Parse(AssetPath, Parsed));
    // The file is read from the project's content folder and not through the registry, so an error
    // in the registry cannot hide in the expected values.
    std::ifstream File(FPaths::Combine(FPaths::ProjectContentDir(), Parsed.GetContentFileBase() + ".glb").ToUtf8(), std::ios::binary);
    const std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    if (Bytes.size() < 20) return json();
    // A GLB starts with a 12-byte file header and an 8-byte chunk header, so the JSON text begins
    // at byte 20 and its length stands in bytes 12 to 15, lowest byte first: 34 12 00 00 in hex is
    // 0x1234, or 4660. The bytes are widened before shifting, so that the top one cannot run into
    // the sign bit of an int.
    const uint32_t Length = uint32_t(Bytes[12]) | uint32_t(Bytes[13]) << 8 | uint32_t(Bytes[14]) << 16 | uint32_t(Bytes[15]) << 24;
    return json::parse(Bytes.begin() + 20, Bytes.begin() + 20 + Length);
}

FLinearColor JsonColor(const json& Value, const FLinearColor& Default)
{
    // An absent factor arrives here as a null value, which is not an array and so yields the
    // default. Three numbers get an alpha of 1.
    if (!Value.is_array()) return Default;
    return FLinearColor(Value[0].get<float>(), Value[1].get<float>(), Value[2].get<float>(), Value.size() > 3 ? Value[3].get<float>() : 1.0f);
}

// The package of the instance's parent: which content file it came from (a test that reloads content after a
// cache clear may see the object itself renamed inside it).
std::string ParentPackageOf(const UMaterialInterface* Material)
{
    const UMaterialInstance* Instance = Cast<UMaterialInstance>(Material);
    // A parent's outer is its package, so the result reads like
    // /InterchangeAssets/gltf/MaterialInstances/MI_Default_Opaque. A material without a parent
    // gives a text that matches no package, and the failure message then shows it.
    return Instance && Instance->GetParent() ? Instance->GetParent()->GetOuter()->GetPathName().ToUtf8() : "(no instance)";
}

std::string ImportedParent(const char* Leaf)
{
    return std::string("/InterchangeAssets/gltf/MaterialInstances/") + Leaf;
}

// The slot material carries the glTF material's factors, with the glTF defaults for absent ones.
void ExpectGltfFactors(const UMaterialInterface* Material, const json& GltfMaterial, const FString& Label)
{
    // A failed ASSERT leaves this helper but not the test that called it, so a loop over several
    // slots goes on to the next one.
    ASSERT_NE(Material, nullptr) << Label.ToUtf8();
    // A material without this block gets an empty object, so the lookups below fall through to
    // their defaults instead of failing.
    const json Pbr = GltfMaterial.value("pbrMetallicRoughness", json::object());
    const FLinearColor ExpectedBase = JsonColor(Pbr.value("baseColorFactor", json()), FLinearColor(1, 1, 1, 1));
    // Emissive has three numbers in glTF. The default's alpha is 1 to agree with what JsonColor
    // fills in when the factor is present.
    const FLinearColor ExpectedEmissive = JsonColor(GltfMaterial.value("emissiveFactor", json()), FLinearColor(0, 0, 0, 1));
    FLinearColor Base, Emissive;
    // Factors lie between 0 and 1, so -1 cannot be mistaken for a value that was read.
    float Metallic = -1.0f, Roughness = -1.0f;
    ASSERT_TRUE(Material->GetVectorParameterValue("BaseColorFactor", Base) && Material->GetVectorParameterValue("EmissiveFactor", Emissive) &&
                Material->GetScalarParameterValue("MetallicFactor", Metallic) && Material->GetScalarParameterValue("RoughnessFactor", Roughness))
        << Label.ToUtf8();
    EXPECT_TRUE(Base.Equals(ExpectedBase, 1e-6f)) << Label.ToUtf8() << " base colour " << Base.ToString().ToUtf8();
    // The stored alpha is replaced by 1 before comparing, because the source file says nothing
    // about it.
    EXPECT_TRUE(FLinearColor(Emissive.R, Emissive.G, Emissive.B, 1.0f).Equals(ExpectedEmissive, 1e-6f)) << Label.ToUtf8();
    // In glTF an absent metallic or roughness factor means 1, not 0.
    EXPECT_FLOAT_EQ(Metallic, Pbr.value("metallicFactor", 1.0f)) << Label.ToUtf8();
    EXPECT_FLOAT_EQ(Roughness, Pbr.value("roughnessFactor", 1.0f)) << Label.ToUtf8();
}

class ProjectContentTest : public testing::Test
{
protected:
    // Points the registry back at the project's own content, in case an earlier fixture left it on
    // another folder.
    void SetUp() override { FAssetRegistry::Get().SetContentDir(FString()); }
};
} // namespace

TEST_F(ProjectContentTest, StaticMeshesLiveInTheirPackageWithTheGltfMaterials)
{
    struct FCase
    {
        const char* Path;
        const char* Parent;
    };
    const FCase Cases[] = {
        {"/Game/ModernArtMuseum/Meshes/SM_Frame01.SM_Frame01", "MI_Default_Opaque"},
        {"/Game/Pellory/Meshes/SM_FountainWater.SM_FountainWater", "MI_Default_Blend"},
        {"/Game/LoveFX/Meshes/SM_Heart.SM_Heart", "MI_Default_Opaque"},
    };
    for (const FCase& Case : Cases)
    {
        UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, Case.Path);
        ASSERT_NE(Mesh, nullptr) << Case.Path;
        EXPECT_EQ(Mesh->GetPathName(), Case.Path);
        // The lookup does not load anything; it shows that the mesh is registered under its full
        // path.
        EXPECT_EQ(StaticFindObject(nullptr, nullptr, Case.Path), Mesh) << "found again by its path";
        EXPECT_FALSE(Mesh->Indices.IsEmpty()) << Case.Path;

        const json Materials = ReadGlbJson(Case.Path).value("materials", json::array());
        // The slots must match the file's material list one for one and in order. Stopping here on
        // a different count keeps the indexing in the loop within the list.
        ASSERT_EQ(Mesh->StaticMaterials.Num(), int32(Materials.size())) << Case.Path;
        for (int32 Slot = 0; Slot < Mesh->StaticMaterials.Num(); ++Slot)
        {
            const UMaterialInterface* Material = Mesh->GetMaterial(Slot);
            EXPECT_EQ(ParentPackageOf(Material), ImportedParent(Case.Parent)) << Case.Path;
            ExpectGltfFactors(Material, Materials[size_t(Slot)], FString::Printf("%s slot %d", Case.Path, Slot));
        }
    }
}

TEST_F(ProjectContentTest, SkeletalMeshHasTheCharacterBonesAndSkinMaterials)
{
    const char* const Path = "/Game/StylizedIsland/Player/Tavinne/SK_Tavinne_FaceFixed_20260725.SK_Tavinne_FaceFixed_20260725";
    USkeletalMesh* Mesh = LoadObject<USkeletalMesh>(nullptr, Path);
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->GetPathName(), Path);
    for (const char* Bone : {"root", "Hips", "Spine", "Head", "LeftHand", "RightHand", "LeftFoot", "RightFoot"})
        EXPECT_NE(Mesh->GetRefSkeleton().FindBoneIndex(Bone), INDEX_NONE) << Bone;

    const json Materials = ReadGlbJson(Path).value("materials", json::array());
    ASSERT_FALSE(Mesh->GetMaterials().IsEmpty());
    // Slots are paired with the file's materials by name, so neither their order nor an unused
    // material in the file matters.
    for (const FSkeletalMaterial& Slot : Mesh->GetMaterials())
    {
        const FString SlotName = Slot.MaterialSlotName.ToString();
        const auto Source = std::find_if(Materials.begin(), Materials.end(), [&](const json& M) { return FString(M.value("name", std::string())) == SlotName; });
        // Must hold before the iterator is dereferenced on the next line.
        ASSERT_NE(Source, Materials.end()) << SlotName.ToUtf8();
        ExpectGltfFactors(Slot.MaterialInterface.Get(), *Source, SlotName);
    }
}

// Asked for as plain objects (soft references do so), GLB files become what they hold.
TEST_F(ProjectContentTest, ClipsAndSoundsHaveTheirLengths)
{
    struct FCase
    {
        const char* Path;
        UClass* Class;
        float Seconds;
    };
    const FCase Cases[] = {
        {"/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Walk.A_Tavinne_Walk", UAnimSequence::StaticClass(), 0.9f},
        {"/Game/StylizedIsland/Player/Tavinne/A_Tavinne_Idle.A_Tavinne_Idle", UAnimSequence::StaticClass(), 2.4f},
        {"/Game/Audio/Morning_Garden.Morning_Garden", USoundWave::StaticClass(), 40.0f},
        {"/Game/Audio/Playlist/01_Garden_Path.01_Garden_Path", USoundWave::StaticClass(), 24.0f},
    };
    for (const FCase& Case : Cases)
    {
        // Asking for a plain UObject gives the loader no hint, so the class must come from the
        // file's contents.
        UObject* Asset = LoadObject<UObject>(nullptr, Case.Path);
        ASSERT_NE(Asset, nullptr) << Case.Path;
        // Stops the test on a wrong class, since the cast below is used without a further check.
        ASSERT_TRUE(Asset->IsA(Case.Class)) << Case.Path << " is a " << Asset->GetClass()->GetName().ToUtf8();
        EXPECT_EQ(Asset->GetPathName(), Case.Path);
        const float Seconds = Asset->IsA<UAnimSequence>() ? Cast<UAnimSequence>(Asset)->GetPlayLength() : Cast<USoundWave>(Asset)->GetDuration();
        // The expected lengths are rounded, so a difference of up to 0.05 s passes.
        EXPECT_NEAR(Seconds, Case.Seconds, 0.05f) << Case.Path;
    }
    EXPECT_TRUE(LoadObject<UObject>(nullptr, "/Game/Characters/FennecFox/SK_FennecFox.SK_FennecFox")->IsA<USkeletalMesh>());
    EXPECT_TRUE(LoadObject<UObject>(nullptr, "/Game/ModernArtMuseum/Meshes/SM_Frame02.SM_Frame02")->IsA<UStaticMesh>());
}

TEST_F(ProjectContentTest, TexturesAreSrgbExceptNormalMaps)
{
    struct FCase
    {
        const char* Path;
        // Zero leaves the size open: such a texture just has to be wider than nothing.
        int32 Size;
        bool bSRGB;
    };
    const FCase Cases[] = {
        {"/Game/Corvane/SelectionEffects/T_SelectionBagua.T_SelectionBagua", 256, true},
        {"/Game/Corvane/UI/UnitPlacement/T_UnitUI_Radius.T_UnitUI_Radius", 64, true},
        {"/Game/Corvane/Textures/T_DefaultNormal.T_DefaultNormal", 0, false},
    };
    for (const FCase& Case : Cases)
    {
        UTexture2D* Texture = LoadObject<UTexture2D>(nullptr, Case.Path);
        ASSERT_NE(Texture, nullptr) << Case.Path;
        EXPECT_EQ(Texture->GetPathName(), Case.Path);
        // A normal map stores directions, not colours. Reading it as sRGB would bend the stored
        // values and with them the lighting.
        EXPECT_EQ(Texture->SRGB, Case.bSRGB) << Case.Path;
        EXPECT_GT(Texture->GetSizeX(), 0) << Case.Path;
        if (Case.Size > 0)
        {
            EXPECT_EQ(Texture->GetSizeX(), Case.Size) << Case.Path;
            EXPECT_EQ(Texture->GetSizeY(), Case.Size) << Case.Path;
        }
    }
}

TEST_F(ProjectContentTest, ImportedMaterialParentsLoadFromTheirOwnRoot)
{
    struct FCase
    {
        const char* Path;
        EBlendMode Blend;
        bool bTwoSided;
        EMaterialShadingModel Shading;
    };
    // These paths start at a root other than /Game. The first names its object and the second
    // leaves it out, so both forms are covered there too.
    const FCase Cases[] = {
        {"/InterchangeAssets/gltf/MaterialInstances/MI_Default_Mask.MI_Default_Mask", BLEND_Masked, false, MSM_DefaultLit},
        {"/InterchangeAssets/gltf/MaterialInstances/MI_Unlit_Blend_DS", BLEND_Translucent, true, MSM_Unlit},
    };
    for (const FCase& Case : Cases)
    {
        UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, Case.Path);
        ASSERT_NE(Material, nullptr) << Case.Path;
        EXPECT_EQ(Material->GetBlendMode(), Case.Blend) << Case.Path;
        EXPECT_EQ(Material->IsTwoSided(), Case.bTwoSided) << Case.Path;
        EXPECT_EQ(Material->GetShadingModel(), Case.Shading) << Case.Path;
    }
}

namespace
{
// A temporary content folder with the imported-material parents of the project (and the textures they name),
// for GLB files made here.
class GlbContentTest : public AssetContentTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it sets Root and clears that folder, so files copied earlier would be
        // lost.
        AssetContentTest::SetUp();
        // The registry now reads the temporary folder, so imported materials would not find their
        // parents unless these were copied in.
        for (const char* Folder : {"InterchangeAssets", "Corvane/Textures"})
        {
            // Copying does not create missing parent folders, and Corvane/Textures is two levels
            // deep.
            std::filesystem::create_directories(Root + "/" + Folder);
            // Without the recursive option the subfolders would be left out, among them
            // gltf/MaterialInstances, where the parents lie.
            std::filesystem::copy(FPaths::Combine(FPaths::ProjectContentDir(), Folder).ToUtf8(), Root + "/" + Folder, std::filesystem::copy_options::recursive);
        }
    }

    void WriteGlb(const char* RelativePath, const std::vector<uint8_t>& Bytes)
    {
        // The test's content folder has no Models folder yet when the first file is written.
        std::filesystem::create_directories(std::filesystem::path(Root + "/" + RelativePath).parent_path());
        FGlbBuilder::WriteFile(Root + "/" + RelativePath, Bytes);
    }
};
} // namespace

TEST_F(GlbContentTest, MaterialModesPickTheirParentAndKeepTheirFactors)
{
    struct FCase
    {
        const char* Name;
        const char* Material;
        const char* Parent;
        // The value -1 stands for a material that stores no cutoff of its own.
        float AlphaCutoff;
    };
    // Alpha mode, the double-sided flag and the unlit extension together pick the parent: BLEND
    // with doubleSided gives MI_Default_Blend_DS, while a material that sets none of them gives
    // MI_Default_Opaque. The first row names no factors at all and so exercises the defaults.
    const FCase Cases[] = {
        {"Plain", R"({"name": "M_Plain"})", "MI_Default_Opaque", -1.0f},
        {"Painted", R"({"name": "M_Painted", "pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.4, 0.6, 1], "metallicFactor": 0.1,
          "roughnessFactor": 0.7}, "emissiveFactor": [0.5, 0.25, 0]})", "MI_Default_Opaque", -1.0f},
        {"Cutout", R"({"name": "M_Cutout", "alphaMode": "MASK", "alphaCutoff": 0.25})", "MI_Default_Mask", 0.25f},
        {"Glass", R"({"name": "M_Glass", "alphaMode": "BLEND", "doubleSided": true,
          "pbrMetallicRoughness": {"baseColorFactor": [0.8, 0.9, 1, 0.3]}})", "MI_Default_Blend_DS", -1.0f},
        {"Sign", R"({"name": "M_Sign", "extensions": {"KHR_materials_unlit": {}}})", "MI_Unlit_Opaque", -1.0f},
    };
    for (const FCase& Case : Cases)
    {
        FGlbBuilder Glb;
        // The builder's JSON is both what is written to the file and what the loaded material is
        // compared with below.
        Glb.Json["materials"] = json::array({json::parse(Case.Material)});
        Glb.AddNode({{"mesh", Glb.AddCubeMesh(0)}});
        const std::string File = std::string("Models/SM_") + Case.Name + ".glb";
        WriteGlb(File.c_str(), Glb.Build());

        const FString Path = FString::Printf("/Game/Models/SM_%s.SM_%s", Case.Name, Case.Name);
        UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, Path);
        ASSERT_NE(Mesh, nullptr) << Case.Name;
        ASSERT_EQ(Mesh->StaticMaterials.Num(), 1) << Case.Name;
        const UMaterialInterface* Material = Mesh->GetMaterial(0);
        EXPECT_EQ(ParentPackageOf(Material), ImportedParent(Case.Parent)) << Case.Name;
        ExpectGltfFactors(Material, Glb.Json["materials"][0], FString(Case.Name));
        float Cutoff = -1.0f;
        const UMaterialInstance* Instance = Cast<UMaterialInstance>(Material);
        // The instance's own overrides are searched, because asking for the parameter's value
        // could also return one inherited from the parent. Find gives null when there is no
        // override, and the cutoff then stays at -1.
        if (const float* Stored = Instance ? Instance->ScalarParameterValues.Find("AlphaCutoff") : nullptr) Cutoff = *Stored;
        EXPECT_FLOAT_EQ(Cutoff, Case.AlphaCutoff) << Case.Name << ": only masked materials carry their cutoff";
    }
}

TEST_F(GlbContentTest, DamagedModelsAreNullWithTheirReason)
{
    struct FCase
    {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Reason;
    };
    FGlbBuilder NoGeometry;
    // A node without a mesh makes a readable file that holds nothing to build a mesh from.
    NoGeometry.AddNode({{"name", "Empty"}});
    FGlbBuilder::FLayout NoBin;
    NoBin.bWithBin = false;
    std::vector<uint8_t> Truncated = NoGeometry.Build(NoBin);
    // Sixteen bytes keep the 12-byte file header and the chunk's length, but lose the chunk's type
    // and its text. The file still passes as a GLB and fails at the JSON chunk.
    Truncated.resize(16);
    // The checks are reached one after another: the first row is 12 bytes long, like a file
    // header, but has the wrong first bytes; the second breaks off inside the chunk; the third can
    // be read in full but has no triangles.
    const FCase Cases[] = {
        {"Text", {'h', 'e', 'l', 'l', 'o', ' ', 'g', 'l', 'T', 'F', '!', '!'}, "not a GLB file"},
        {"Truncated", Truncated, "JSON chunk is broken"},
        {"Empty", NoGeometry.Build(NoBin), "no static triangle mesh"},
    };
    for (const FCase& Case : Cases)
    {
        WriteGlb((std::string("Models/SM_") + Case.Name + ".glb").c_str(), Case.Bytes);
        FScopedLogCapture Log;
        EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, FString::Printf("/Game/Models/SM_%s", Case.Name)), nullptr) << Case.Name;
        // On a failure the first captured line is printed, so the reason that was logged can be
        // compared with the expected one. The empty case is tested first because there may be no
        // line at all.
        EXPECT_TRUE(Log.Contains("Warning") && Log.Contains(Case.Reason)) << Case.Name << ": " << (Log.Lines().IsEmpty() ? std::string() : Log.Lines()[0].ToUtf8());
    }
}

TEST_F(ProjectContentTest, ParticleSystemDrawsItsSprite)
{
    UParticleSystem* System = LoadObject<UParticleSystem>(nullptr, "/Game/LoveFX/FX/NS_Love_Single_3.NS_Love_Single_3");
    ASSERT_NE(System, nullptr);
    // The particle file names its sprite by path, so loading the system must load the texture too.
    ASSERT_NE(System->Sprite.Get(), nullptr);
    EXPECT_EQ(System->Sprite->GetPathName(), "/Game/LoveFX/Textures/T_HeartSprite.T_HeartSprite");
}

TEST_F(AssetContentTest, ParticleSystemFilesSetTheEmitterOrSayWhatIsWrong)
{
    // The file sets the emitter's values explicitly, so that a key which is read into the wrong
    // field or skipped shows up below.
    WriteContent("FX/NS_Sparks.json", R"({"type": "ParticleSystem", "spawnRate": 12.5, "burstCount": 4, "lifetime": [0.5, 2],
        "size": [3, 9], "speed": [10, 40], "direction": [1, 0, 0], "coneAngle": 30, "acceleration": [0, 0, -980],
        "color": [1, 0.5, 0.25], "endColor": [0, 0, 1, 0], "emissive": 3, "fadeOut": false, "additive": false})");
    UParticleSystem* Sparks = LoadObject<UParticleSystem>(nullptr, "/Game/FX/NS_Sparks");
    ASSERT_NE(Sparks, nullptr);
    EXPECT_FLOAT_EQ(Sparks->SpawnRate, 12.5f);
    EXPECT_EQ(Sparks->BurstCount, 4);
    // Ranges are stored as a vector with the minimum in X and the maximum in Y.
    EXPECT_EQ(Sparks->Lifetime, FVector2D(0.5, 2.0));
    EXPECT_EQ(Sparks->Size, FVector2D(3.0, 9.0));
    EXPECT_EQ(Sparks->Speed, FVector2D(10.0, 40.0));
    EXPECT_EQ(Sparks->Direction, FVector(1, 0, 0));
    EXPECT_FLOAT_EQ(Sparks->ConeAngle, 30.0f);
    EXPECT_EQ(Sparks->Acceleration, FVector(0, 0, -980));
    // A colour of three numbers gets an alpha of 1, while the end colour gives a fourth number and
    // keeps its 0.
    EXPECT_TRUE(Sparks->Color.Equals(FLinearColor(1.0f, 0.5f, 0.25f, 1.0f)));
    EXPECT_TRUE(Sparks->EndColor.Equals(FLinearColor(0.0f, 0.0f, 1.0f, 0.0f)));
    EXPECT_FLOAT_EQ(Sparks->EmissiveScale, 3.0f);
    EXPECT_FALSE(Sparks->bFadeOut);
    EXPECT_FALSE(Sparks->bAdditive);

    WriteContent("FX/NS_Glow.json", R"({"type": "ParticleSystem", "color": [0.2, 1, 0.4, 0.8]})");
    UParticleSystem* Glow = LoadObject<UParticleSystem>(nullptr, "/Game/FX/NS_Glow");
    ASSERT_NE(Glow, nullptr);
    EXPECT_TRUE(Glow->EndColor.Equals(Glow->Color)) << "without an end colour the colour holds for the whole life";

    struct FCase
    {
        const char* Name;
        const char* Text;
        const char* Reason;
    };
    // Keys are matched by case, so spawnrate is unknown although spawnRate exists. 4294967295 is a
    // whole number but lies above 2147483647, the largest signed 32-bit value, and 1e300 lies far
    // above the largest float, about 3.4e38. Both must be refused before they are narrowed, or a
    // wrapped or infinite value would reach the emitter.
    const FCase Cases[] = {
        {"NS_Backwards", R"({"type": "ParticleSystem", "lifetime": [2, 1]})", "\"lifetime\" must be [min, max] with min <= max"},
        {"NS_Typo", R"({"type": "ParticleSystem", "spawnrate": 5})", "unknown key \"spawnrate\""},
        {"NS_Burst", R"({"type": "ParticleSystem", "burstCount": 2.5})", "\"burstCount\" must be a whole number"},
        {"NS_Wide", R"({"type": "ParticleSystem", "burstCount": 4294967295})", "\"burstCount\" is out of range"},
        {"NS_Huge", R"({"type": "ParticleSystem", "spawnRate": 1e300})", "\"spawnRate\" is out of range"},
        {"NS_Colour", R"({"type": "ParticleSystem", "color": "pink"})", "\"color\" must be 3 or 4 numbers"},
    };
    for (const FCase& Case : Cases)
    {
        WriteContent((std::string("FX/") + Case.Name + ".json").c_str(), Case.Text);
        FScopedLogCapture Log;
        EXPECT_EQ(LoadObject<UParticleSystem>(nullptr, FString("/Game/FX/") + Case.Name), nullptr) << Case.Name;
        // The message has to name the asset as well as the fault, since the reason alone would not
        // tell which file to mend.
        EXPECT_TRUE(Log.Contains(Case.Name) && Log.Contains(Case.Reason)) << Case.Name;
    }
}
