#include "Assets/GltfImporter.h"
#include "Assets/GltfMeshData.h"

#include "GlbBuilder.h"

#include "World/StaticMesh.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace
{
using nlohmann::json;

std::string WriteTemp(const std::string& Name, const std::vector<uint8_t>& Bytes)
{
    const std::string Path = testing::TempDir() + Name;
    FGlbBuilder::WriteFile(Path, Bytes);
    return Path;
}

// Pumps one frame at a time until every job is delivered; the bound only stops a broken importer.
int PumpUntilIdle(FGltfImporter& Importer)
{
    int Frames = 0;
    while (Importer.NumPending() > 0 && Frames < 100000)
    {
        Importer.PumpCompletions(1.0 / 60.0);
        ++Frames;
        if (Importer.NumPending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return Frames;
}

struct FImportOutcome
{
    int Calls = 0;
    FGltfImportResult Result;
};

FImportOutcome Import(const std::vector<uint8_t>& Bytes, const std::string& Name)
{
    FGltfImporter Importer;
    FImportOutcome Outcome;
    EXPECT_TRUE(Importer.StartImport(FString(WriteTemp(Name, Bytes)), [&Outcome](const FGltfImportResult& Result) { ++Outcome.Calls; Outcome.Result = Result; }));
    PumpUntilIdle(Importer);
    for (int Frame = 0; Frame < 3; ++Frame) Importer.PumpCompletions(1.0);
    return Outcome;
}

TEST(GltfImporter, MergesNodesIntoOneMeshWithSlotsPerMaterial)
{
    FGlbBuilder Builder;
    const int Cube = Builder.AddCubeMesh(1);
    const int Triangle = Builder.AddTriangleMesh();
    Builder.AddNode({{"mesh", Cube}, {"children", {1}}, {"translation", {1, 0, 0}}});
    Builder.AddNode({{"mesh", Triangle}, {"translation", {0, 2, 0}}});
    Builder.Json["materials"] = {{{"name", "Wood"}}, {{"name", "나무"}}, json::object()};
    const FImportOutcome Outcome = Import(Builder.Build(), "merge.glb");
    ASSERT_EQ(Outcome.Calls, 1);
    ASSERT_TRUE(Outcome.Result.bSuccess) << Outcome.Result.Error.ToUtf8();
    const UStaticMesh* Mesh = Outcome.Result.Mesh;
    EXPECT_EQ(Mesh->Vertices.Num(), 24 + 3);
    EXPECT_EQ(Mesh->GetNumTriangles(), 12 + 1);
    ASSERT_EQ(Mesh->GetNumSections(), 2);
    EXPECT_EQ(Mesh->Sections[0].MaterialIndex, 1);
    EXPECT_EQ(Mesh->Sections[1].MaterialIndex, 0);
    ASSERT_EQ(Mesh->StaticMaterials.Num(), 3);
    EXPECT_EQ(Mesh->StaticMaterials[0].MaterialSlotName, FName("Wood"));
    EXPECT_EQ(Mesh->StaticMaterials[1].MaterialSlotName, FName("나무"));
    EXPECT_EQ(Mesh->StaticMaterials[2].MaterialSlotName, FName("Material_2"));
    // Cube at glTF x = 1 m; the triangle is its child, 2 m up (engine Z) and reaching 1 m further up.
    const FBox Box = Mesh->GetBoundingBox();
    EXPECT_NEAR(Box.Min.X, 50, 1e-4);
    EXPECT_NEAR(Box.Max.X, 200, 1e-4);
    EXPECT_NEAR(Box.Max.Z, 300, 1e-4);
}

struct FFailureCase
{
    const char* Label;
    std::function<std::vector<uint8_t>()> Make;
    const char* ErrorPart;
};

class GltfImporterFailures : public testing::TestWithParam<FFailureCase> {};

TEST_P(GltfImporterFailures, DeliverOneFailedCompletion)
{
    const FImportOutcome Outcome = Import(GetParam().Make(), std::string(GetParam().Label) + ".glb");
    EXPECT_EQ(Outcome.Calls, 1);
    EXPECT_FALSE(Outcome.Result.bSuccess);
    EXPECT_EQ(Outcome.Result.Mesh, nullptr);
    EXPECT_NE(Outcome.Result.Error.ToUtf8().find(GetParam().ErrorPart), std::string::npos) << Outcome.Result.Error.ToUtf8();
}

INSTANTIATE_TEST_SUITE_P(Files, GltfImporterFailures, testing::Values(
    FFailureCase{"SkinnedOnly", [] {
        FGlbBuilder B;
        B.AddNode({{"mesh", B.AddTriangleMesh()}, {"skin", 0}});
        B.AddNode(json::object());
        B.Json["skins"] = {{{"joints", {1}}}};
        return B.Build();
    }, "no static triangle mesh"},
    FFailureCase{"Garbage", [] { return std::vector<uint8_t>{'g', 'l', 'T', 'F', 2, 0, 0, 0, 9, 9, 9, 9}; }, "damaged"},
    FFailureCase{"DeepExtras", [] {
        FGlbBuilder B;
        B.AddTriangleMesh();
        std::string Text = B.Json.dump();
        Text.insert(Text.size() - 1, ",\"extras\":" + std::string(5000, '[') + std::string(5000, ']'));
        return FGlbBuilder::BuildContainer(Text, B.Bin, {});
    }, "JSON is damaged"},
    FFailureCase{"AccessorPastBuffer", [] {
        FGlbBuilder B;
        B.AddNode({{"mesh", B.AddTriangleMesh()}});
        B.Json["accessors"][0]["count"] = 3000000000u;
        return B.Build();
    }, "past its buffer"}),
    [](const auto& Info) { return std::string(Info.param.Label); });

TEST(GltfImporter, RefusesAMissingFileAtOnce)
{
    FGltfImporter Importer;
    int Calls = 0;
    FString Error;
    EXPECT_FALSE(Importer.StartImport(FString(testing::TempDir() + "no-such-model.glb"), [&Calls](const FGltfImportResult&) { ++Calls; }, &Error));
    EXPECT_NE(Error.ToUtf8().find("does not exist"), std::string::npos);
    Importer.PumpCompletions(1.0);
    EXPECT_EQ(Calls, 0);
    EXPECT_EQ(Importer.NumPending(), 0);
}

// The loader is held back so the frames can be counted exactly.
TEST(GltfImporter, DeliversNeverInTheStartFrameAndTimesOutOnGameTime)
{
    const std::string Path = WriteTemp("held.glb", {1});
    std::promise<void> Release;
    std::shared_future<void> Released = Release.get_future().share();
    FGltfImporter Importer([Released](const FString&, FString& OutError) -> TSharedPtr<FGltfMeshData> {
        Released.wait();
        OutError = FString("late");
        return nullptr;
    });
    std::vector<std::string> Results;
    const auto Record = [&Results](const FGltfImportResult& Result) { Results.push_back(Result.Error.ToUtf8()); };
    ASSERT_TRUE(Importer.StartImport(FString(Path), Record, nullptr, 1.0));

    // Steps of game time and the completions seen after each.
    const std::pair<double, size_t> Steps[] = {{0.6, 0}, {0.3, 0}, {0.099, 0}, {0.002, 1}, {5.0, 1}};
    for (const auto& [Delta, Expected] : Steps)
    {
        Importer.PumpCompletions(Delta);
        EXPECT_EQ(Results.size(), Expected) << "after " << Delta;
    }
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_NE(Results[0].find("timed out"), std::string::npos);
    Release.set_value();

    // A finished job still waits for the second pump after its start.
    std::promise<void> Ready;
    Ready.set_value();
    FGltfImporter Quick([Done = Ready.get_future().share()](const FString&, FString& OutError) -> TSharedPtr<FGltfMeshData> { OutError = FString("broken"); return nullptr; });
    ASSERT_TRUE(Quick.StartImport(FString(Path), Record));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Quick.PumpCompletions(0.0);
    EXPECT_EQ(Results.size(), 1u);
    PumpUntilIdle(Quick);
    ASSERT_EQ(Results.size(), 2u);
    EXPECT_EQ(Results[1], "broken");
}

TEST(GltfImporter, HonoursQuantizedPositionsAndTextureTransforms)
{
    FGlbBuilder Builder;
    const int16_t Raw[] = {0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 0};
    Builder.AddView(Raw, 9 * sizeof(int16_t));
    Builder.Json["accessors"].push_back({{"bufferView", 0}, {"componentType", 5122}, {"count", 3}, {"type", "VEC3"}});
    const int UVs = Builder.AddFloatAccessor({0, 0, 1, 0, 0, 1}, "VEC2");
    Builder.AddMesh({{"POSITION", 0}, {"TEXCOORD_0", UVs}}, -1, 4, 0);
    Builder.Json["extensionsUsed"] = {"KHR_mesh_quantization", "KHR_texture_transform"};
    Builder.Json["extensionsRequired"] = {"KHR_mesh_quantization"};
    Builder.Json["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}, {"extensions", {{"KHR_texture_transform", {{"offset", {0.5, 0.25}}, {"scale", {2, 3}}}}}}}}}}}};
    Builder.Json["textures"] = {{{"source", 0}}};
    Builder.Json["images"] = {{{"uri", "missing.png"}}};
    const FImportOutcome Outcome = Import(Builder.Build(), "quantized.glb");
    ASSERT_TRUE(Outcome.Result.bSuccess) << Outcome.Result.Error.ToUtf8();
    const UStaticMesh* Mesh = Outcome.Result.Mesh;
    EXPECT_EQ(Mesh->Vertices[1].Position, FVector(200, 0, 0));
    EXPECT_EQ(Mesh->Vertices[2].Position, FVector(0, 0, 400));
    EXPECT_EQ(Mesh->Vertices[0].UV0, FVector2D(0.5, 0.25));
    EXPECT_EQ(Mesh->Vertices[1].UV0, FVector2D(2.5, 0.25));
    EXPECT_EQ(Mesh->Vertices[2].UV0, FVector2D(0.5, 3.25));
}
} // namespace
