/*
 * Follows a textual asset path from parsing to the loaded object. The parser is checked alone
 * first; the other tests load by path, most of them from files they write into the fixture's
 * temporary content folder, and then inspect the object or the captured log. A load that fails is
 * expected to return null and to log a reason. The registry is shared by the whole process, so
 * reported paths and registered loaders outlast the test that caused them.
 */
#include "AssetTestContent.h"
#include "Assets/AssetPath.h"
#include "Core/Log.h"
#include "Object/ObjectGlobals.h"
#include "World/Material.h"
#include "World/MaterialInstance.h"

TEST(AssetPath, SplitsTheFormsTheGameUses)
{
    struct FCase
    {
        const char* Text;
        bool bValid;
        const char* Package;
        const char* Object;
        bool bClass;
    };
    // A path may name package and object, or the package alone, in which case the object takes the
    // last segment's name. A type prefix with quotes is stripped, and the ending _C marks a class.
    // Refused are the empty text, a missing leading slash, a bare root, a parent step, an empty
    // segment and a backslash.
    const FCase Cases[] = {
        {"/Game/Props/SM_Chair.SM_Chair", true, "/Game/Props/SM_Chair", "SM_Chair", false},
        {"/Game/Props/SM_Chair", true, "/Game/Props/SM_Chair", "SM_Chair", false},
        {"StaticMesh'/Game/Props/SM_Chair.SM_Chair'", true, "/Game/Props/SM_Chair", "SM_Chair", false},
        {"/Game/Blueprints/BP_Lamp.BP_Lamp_C", true, "/Game/Blueprints/BP_Lamp", "BP_Lamp_C", true},
        {"Class'/Game/Blueprints/BP_Lamp.BP_Lamp_C'", true, "/Game/Blueprints/BP_Lamp", "BP_Lamp_C", true},
        {"/Engine/BasicShapes/Cube.Cube", true, "/Engine/BasicShapes/Cube", "Cube", false},
        {"", false, "", "", false},
        {"Game/Props/SM_Chair", false, "", "", false},
        {"/Game", false, "", "", false},
        {"/Game/../Secrets/Key", false, "", "", false},
        {"/Game//Chair", false, "", "", false},
        {"/Game/Props\\SM_Chair", false, "", "", false},
    };
    for (const FCase& Case : Cases)
    {
        FAssetPath Path;
        ASSERT_EQ(FAssetPath::Parse(Case.Text, Path), Case.bValid) << Case.Text;
        // A refused path has no parts to compare; the empty columns in those rows are fillers.
        if (!Case.bValid) continue;
        EXPECT_EQ(Path.PackageName, Case.Package) << Case.Text;
        EXPECT_EQ(Path.ObjectName, Case.Object) << Case.Text;
        EXPECT_EQ(Path.IsClassPath(), Case.bClass) << Case.Text;
    }
}

TEST_F(AssetContentTest, MissingAssetIsNullWithOneWarning)
{
    FScopedLogCapture First;
    // Because a missing path is reported once, this check needs a path that nothing earlier in the
    // process has asked for.
    EXPECT_EQ(LoadObject<UMaterialInterface>(nullptr, "/Game/Nowhere/M_Missing.M_Missing"), nullptr);
    EXPECT_TRUE(First.Contains("Warning") && First.Contains("/Game/Nowhere/M_Missing.M_Missing"));

    // The second capture is opened after the first load, so it can be searched for a repeat of the
    // warning on its own.
    FScopedLogCapture Again;
    EXPECT_EQ(LoadObject<UMaterialInterface>(nullptr, "/Game/Nowhere/M_Missing.M_Missing"), nullptr);
    EXPECT_FALSE(Again.Contains("M_Missing")) << "a missing path is reported once";
}

TEST_F(AssetContentTest, DamagedFileIsNullWithItsReason)
{
    // The value Opaque lacks its quotes. On the second line, two spaces, the 11 characters of the
    // quoted key, the colon and a space fill columns 1 to 15, so the parser stumbles at column 16.
    WriteContent("Materials/M_Broken.json", "{ \"type\": \"Material\",\n  \"blendMode\": Opaque }");
    FScopedLogCapture Log;
    EXPECT_EQ(LoadObject<UMaterialInterface>(nullptr, "/Game/Materials/M_Broken.M_Broken"), nullptr);
    EXPECT_TRUE(Log.Contains("M_Broken.json") && Log.Contains("line 2, column 16")) << "the warning names the file and the place";
}

TEST_F(AssetContentTest, LoadsEachAssetOnceUnderItsPath)
{
    UMaterialInterface* First = LoadObject<UMaterialInterface>(nullptr, "/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial");
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->GetPathName(), "/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial");
    // Comparing pointers shows that the quoted form and the package-only form lead to the one
    // object already loaded, not to an equal copy.
    EXPECT_EQ(LoadObject<UMaterialInterface>(nullptr, "Material'/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial'"), First);
    EXPECT_EQ(FAssetRegistry::Get().LoadAsset("/Engine/BasicShapes/BasicShapeMaterial", nullptr), First);
}

TEST_F(AssetContentTest, BuiltinMaterialsHaveTheirParameters)
{
    struct FCase
    {
        const char* Path;
        TArray<FName> Vectors;
    };
    const FCase Cases[] = {
        {"/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial", {"Color"}},
        {"/Engine/EngineMaterials/EmissiveMeshMaterial.EmissiveMeshMaterial", {"Color", "EmissiveColor"}},
        {"/Engine/EngineMaterials/DefaultMaterial.DefaultMaterial", {}},
    };
    for (const FCase& Case : Cases)
    {
        const UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, Case.Path);
        ASSERT_NE(Material, nullptr) << Case.Path;
        // The returned flag is what counts, since it tells whether the material has the parameter;
        // the colour itself is not compared. The default material lists none and is just checked
        // to load.
        for (FName Vector : Case.Vectors)
        {
            FLinearColor Value;
            EXPECT_TRUE(Material->GetVectorParameterValue(Vector, Value)) << Case.Path << " " << Vector.ToString().ToUtf8();
        }
    }
}

TEST_F(AssetContentTest, MaterialFilesAndInstances)
{
    WriteContent("Materials/M_Glass.json", R"json({
        "type": "Material", "shadingModel": "Unlit", "blendMode": "Translucent", "twoSided": true,
        "scalars": { "Opacity": 0.25 }, "vectors": { "Color": [0.1, 0.2, 0.3] } })json");
    // The parent key makes this an instance although the type is still Material. It overrides the
    // colour, with an alpha of 0.5, and leaves the rest to M_Glass.
    WriteContent("Materials/MI_GreenGlass.json", R"json({
        "type": "Material", "parent": "/Game/Materials/M_Glass.M_Glass", "vectors": { "Color": [0, 1, 0, 0.5] } })json");
    // The parent has no scalar called Shininess, and one unknown parameter is enough to refuse the
    // whole file.
    WriteContent("Materials/MI_Wrong.json", R"json({
        "type": "Material", "parent": "/Game/Materials/M_Glass.M_Glass", "scalars": { "Shininess": 2 } })json");

    const UMaterialInterface* Instance = LoadObject<UMaterialInterface>(nullptr, "/Game/Materials/MI_GreenGlass.MI_GreenGlass");
    ASSERT_NE(Cast<UMaterialInstance>(Instance), nullptr);
    // These settings, and the opacity of 0.25 below, appear in M_Glass alone. Nothing here loads
    // that file by hand, so loading the instance must bring in its parent.
    EXPECT_EQ(Instance->GetShadingModel(), MSM_Unlit);
    EXPECT_EQ(Instance->GetBlendMode(), BLEND_Translucent);
    EXPECT_TRUE(Instance->IsTwoSided());
    float Opacity = 0.0f;
    FLinearColor Color;
    EXPECT_TRUE(Instance->GetScalarParameterValue("Opacity", Opacity));
    EXPECT_FLOAT_EQ(Opacity, 0.25f);
    EXPECT_TRUE(Instance->GetVectorParameterValue("Color", Color));
    EXPECT_EQ(Color, FLinearColor(0.0f, 1.0f, 0.0f, 0.5f));

    FScopedLogCapture Log;
    EXPECT_EQ(LoadObject<UMaterialInterface>(nullptr, "/Game/Materials/MI_Wrong.MI_Wrong"), nullptr);
    EXPECT_TRUE(Log.Contains("Shininess"));
}

TEST_F(AssetContentTest, ContentClassInstancesGetTheirTemplate)
{
    // The class builds on a native actor, named without its A prefix. It adds a second lamp
    // component under the native one, changes a setting on the inherited component and sets a
    // property of the actor itself.
    WriteContent("Blueprints/BP_Lamp.json", R"json({
        "type": "ContentClass",
        "parent": "TestLampActor",
        "addComponents": [
            { "name": "Shade", "class": "TestLampComponent", "attachTo": "Lamp",
              "location": [0, 0, 120], "rotation": [0, 90, 0], "scale": [2, 2, 2],
              "properties": { "Intensity": 5000, "Profile": "Warm" } } ],
        "components": { "Lamp": { "LightColor": "(R=1,G=0.5,B=0.25,A=1)" } },
        "properties": { "Score": 3 } })json");
    // The parent is itself a content class, named by its _C path, and the override targets a
    // component which that parent added. Intensity goes from the native 1 to 5000 and then to
    // 9000.
    WriteContent("Blueprints/BP_BrightLamp.json", R"json({
        "type": "ContentClass", "parent": "/Game/Blueprints/BP_Lamp.BP_Lamp_C",
        "components": { "Shade": { "Intensity": 9000 } } })json");

    UClass* Bright = LoadClass<AActor>(nullptr, "Class'/Game/Blueprints/BP_BrightLamp.BP_BrightLamp_C'");
    ASSERT_NE(Bright, nullptr);
    EXPECT_FALSE(Bright->IsNative());
    // The native class is found through two content classes, BP_BrightLamp and BP_Lamp.
    EXPECT_EQ(Bright->GetNativeClass(), ATestLampActor::StaticClass());

    ATestLampActor* Actor = Cast<ATestLampActor>(World->SpawnActor(Bright, FTransform(FVector(100.0, 0.0, 0.0))));
    ASSERT_NE(Actor, nullptr);
    EXPECT_EQ(Actor->Score, 3);
    EXPECT_EQ(Actor->Lamp->LightColor, FLinearColor(1.0f, 0.5f, 0.25f, 1.0f));
    UTestLampComponent* Shade = nullptr;
    // Shade exists only in the content class, so the C++ actor has no member for it. It is found
    // by name because Lamp has the same component class.
    for (UTestLampComponent* Each : Actor->GetComponentsByClass<UTestLampComponent>())
        if (Each->GetName() == "Shade") Shade = Each;
    ASSERT_NE(Shade, nullptr);
    EXPECT_EQ(Shade->GetAttachParent(), Actor->Lamp.Get());
    EXPECT_TRUE(Shade->IsRegistered());
    EXPECT_FLOAT_EQ(Shade->Intensity, 9000.0f) << "the child class's settings come after its parent's";
    EXPECT_EQ(Shade->Profile, FName("Warm"));
    EXPECT_TRUE(Shade->GetRelativeTransform().Equals(FTransform(FRotator(0.0, 90.0, 0.0), FVector(0.0, 0.0, 120.0), FVector(2.0))));
    // The actor at (100, 0, 0) plus the offset (0, 0, 120) gives this location; the component's
    // own rotation and scale do not move its origin.
    EXPECT_TRUE(Shade->GetComponentLocation().Equals(FVector(100.0, 0.0, 120.0)));
}

TEST_F(AssetContentTest, BrokenContentClassesAreRefusedWithTheReason)
{
    struct FCase
    {
        const char* Name;
        const char* Text;
        const char* Expected;
    };
    // Each row breaks one thing: an unknown parent, an unknown component class, a class that names
    // itself as parent, and a file of another type. The loop has to be noticed, or loading the
    // parent would never end.
    const FCase Cases[] = {
        {"BP_NoParent", R"json({ "type": "ContentClass", "parent": "NoSuchActor" })json", "NoSuchActor"},
        {"BP_BadComponent", R"json({ "type": "ContentClass", "addComponents": [ { "name": "X", "class": "NoSuchComponent" } ] })json", "NoSuchComponent"},
        {"BP_Loop", R"json({ "type": "ContentClass", "parent": "/Game/Blueprints/BP_Loop.BP_Loop_C" })json", "leads back"},
        {"BP_Material", R"json({ "type": "Material" })json", "ContentClass"},
    };
    for (const FCase& Case : Cases)
    {
        // The file name has to equal the asset name, because the registry derives the file from
        // the path.
        WriteContent((std::string("Blueprints/") + Case.Name + ".json").c_str(), Case.Text);
        FScopedLogCapture Log;
        EXPECT_EQ(LoadClass<AActor>(nullptr, FString::Printf("/Game/Blueprints/%s.%s_C", Case.Name, Case.Name)), nullptr) << Case.Name;
        EXPECT_TRUE(Log.Contains(Case.Expected)) << Case.Name;
    }
}

TEST_F(AssetContentTest, LoadersPlugInByExtensionAndByJsonType)
{
    WriteContent("Effects/P_Hearts.json", R"json({ "type": "TestEffect" })json");
    WriteContent("Effects/T_Noise.noise", "whatever the loader reads");
    // The registry outlives the test, so the loaders hold what they record.
    const auto SeenJson = MakeShared<FString>();
    const auto SeenNoise = MakeShared<FString>();
    // JSON files share one extension, so their loader is picked by the type field; other files are
    // picked by extension alone.
    FAssetRegistry::Get().RegisterJsonLoader("TestEffect", [SeenJson](const FAssetLoadRequest& Request) {
        *SeenJson = Request.FilePath;
        // The object must be created in the requested package under the requested name, or the
        // path checked below would not match.
        return NewObject<UMaterial>(Request.Package, FName(Request.Path.ObjectName), RF_Public);
    });
    FAssetRegistry::Get().RegisterLoader(".noise", [SeenNoise](const FAssetLoadRequest& Request) {
        *SeenNoise = Request.FilePath;
        return NewObject<UMaterial>(Request.Package, FName(Request.Path.ObjectName), RF_Public);
    });

    const UObject* Hearts = LoadObject<UMaterial>(nullptr, "/Game/Effects/P_Hearts.P_Hearts");
    // The path carries no extension, so the registry has to find the .noise file by itself.
    const UObject* Noise = LoadObject<UMaterial>(nullptr, "/Game/Effects/T_Noise");
    ASSERT_TRUE(Hearts && Noise);
    EXPECT_EQ(Hearts->GetPathName(), "/Game/Effects/P_Hearts.P_Hearts");
    // The temporary folder differs from run to run, so just the end of the file path is compared.
    EXPECT_TRUE(SeenJson->EndsWith("Effects/P_Hearts.json"));
    EXPECT_TRUE(SeenNoise->EndsWith("Effects/T_Noise.noise"));
}
