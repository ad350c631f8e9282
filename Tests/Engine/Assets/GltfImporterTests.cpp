/*
 * Sends whole GLB files through the importer and checks the mesh or the error that comes back. A
 * test composes a file with the builder, often changes its JSON, writes it to the temp folder,
 * starts a job and pumps frames until the callback has run. StartImport only accepts or refuses
 * the job; the outcome is delivered during a later PumpCompletions, which also advances the game
 * time used for timeouts. Expected positions follow from one conversion: glTF metres with Y up
 * become engine centimetres with Z up.
 */
#include "Assets/GltfImporter.h"
#include "Assets/GltfMeshData.h"

#include "DracoFixture.h"
#include "GlbBuilder.h"

#include "World/StaticMesh.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>

namespace
{
using nlohmann::json;

// All tests share this folder, so each needs a file name of its own if they may run at the same
// time.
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
        // Game time advances by the pump alone, but the loader needs real time to work. The sleep
        // grants it; with 100000 rounds the loop gives up after no less than 20 seconds.
        if (Importer.NumPending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return Frames;
}

// Calls tells a missing or repeated delivery apart from a single one; Result keeps the latest.
struct FImportOutcome
{
    int Calls = 0;
    FGltfImportResult Result;
};

FImportOutcome Import(const std::vector<uint8_t>& Bytes, const std::string& Name)
{
    FGltfImporter Importer;
    FImportOutcome Outcome;
    // The callback writes to the local Outcome by reference, so delivery has to happen before this
    // function returns.
    EXPECT_TRUE(Importer.StartImport(FString(WriteTemp(Name, Bytes)), [&Outcome](const FGltfImportResult& Result) { ++Outcome.Calls; Outcome.Result = Result; }));
    PumpUntilIdle(Importer);
    // Three more pumps of a second each give a wrongly repeated completion the chance to raise
    // Calls to 2.
    for (int Frame = 0; Frame < 3; ++Frame) Importer.PumpCompletions(1.0);
    return Outcome;
}

TEST(GltfImporter, MergesNodesIntoOneMeshWithSlotsPerMaterial)
{
    FGlbBuilder Builder;
    // The cube comes first with material 1 and the triangle second with material 0. The sections
    // checked below keep that order and are not sorted by material index.
    const int Cube = Builder.AddCubeMesh(1);
    const int Triangle = Builder.AddTriangleMesh();
    Builder.AddNode({{"mesh", Cube}, {"children", {1}}, {"translation", {1, 0, 0}}});
    Builder.AddNode({{"mesh", Triangle}, {"translation", {0, 2, 0}}});
    // The third material has no name and no geometry. It still gets a slot, with a name made from
    // its index, so glTF material indices can serve as slot numbers.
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
    // The cube spans 50 to 150 cm on X. The triangle starts at its parent's 100 and reaches 200;
    // without the parent's transform it would start at 0 and lower this minimum.
    EXPECT_NEAR(Box.Min.X, 50, 1e-4);
    EXPECT_NEAR(Box.Max.X, 200, 1e-4);
    EXPECT_NEAR(Box.Max.Z, 300, 1e-4);
}

// A node named UCX_ is collision: its points become one convex hull of the mesh, never drawn or counted in its
// bounds; the hull follows the node's transform like drawn geometry does.
TEST(GltfImporter, TakesConvexCollisionFromUcxNodesWithoutDrawingThem)
{
    FGlbBuilder Builder;
    const int Cube = Builder.AddCubeMesh(1);
    const int HullPoints = Builder.AddFloatAccessor({-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1, 0, 3, 0}, "VEC3");
    // Mode 0 means points and -1 means no indices, so the hull comes from bare positions with no
    // triangles at all.
    const int Hull = Builder.AddMesh({{"POSITION", HullPoints}}, -1, 0);
    Builder.AddNode({{"mesh", Cube}});
    Builder.AddNode({{"name", "UCX_Box_00"}, {"mesh", Hull}, {"translation", {0, 1, 0}}});
    const FImportOutcome Outcome = Import(Builder.Build(), "collision.glb");
    ASSERT_TRUE(Outcome.Result.bSuccess) << Outcome.Result.Error.ToUtf8();
    const UStaticMesh* Mesh = Outcome.Result.Mesh;
    EXPECT_EQ(Mesh->Vertices.Num(), 24);
    // 50 is the top of the cube alone; the hull reaches 400 and would show here if it were
    // counted.
    EXPECT_NEAR(Mesh->GetBoundingBox().Max.Z, 50, 1e-4);
    ASSERT_EQ(Mesh->SimpleCollision.ConvexElems.Num(), 1);
    const TArray<FVector>& Points = Mesh->SimpleCollision.ConvexElems[0].VertexData;
    ASSERT_EQ(Points.Num(), 5);
    // glTF (0, 3, 0) m under the node's 1 m lift is engine Z 400 cm.
    EXPECT_NEAR(Points[4].Z, 400, 1e-4);
    // Point 0 is (-1, 0, -1) in glTF: X stays X, and glTF Z becomes engine Y with its sign kept.
    EXPECT_NEAR(Points[0].X, -100, 1e-4);
    EXPECT_NEAR(Points[0].Y, -100, 1e-4);
}

// A one-triangle GLB whose first entry of Table (its only mesh's first primitive, for "meshes") has Field set.
std::vector<uint8_t> WithTriangleField(const char* Table, const char* Field, const json& Value)
{
    FGlbBuilder B;
    B.AddNode({{"mesh", B.AddTriangleMesh()}});
    // A material index belongs to the primitive and not to the mesh, hence the deeper path. Entry
    // must be a reference into B.Json, or the change would never reach the built file.
    json& Entry = std::string(Table) == "meshes" ? B.Json["meshes"][0]["primitives"][0] : B.Json[Table][0];
    Entry[Field] = Value;
    return B.Build();
}

struct FFailureCase
{
    // Used both as the test's name and as the file's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* Label;
    std::function<std::vector<uint8_t>()> Make;
    const char* ErrorPart;
};

class GltfImporterFailures : public testing::TestWithParam<FFailureCase> {};

// Even a garbage file is accepted by StartImport, as Import checks; the fault is found while
// loading and has to arrive as exactly one completion with an error and no mesh.
TEST_P(GltfImporterFailures, DeliverOneFailedCompletion)
{
    const FImportOutcome Outcome = Import(GetParam().Make(), std::string(GetParam().Label) + ".glb");
    EXPECT_EQ(Outcome.Calls, 1);
    EXPECT_FALSE(Outcome.Result.bSuccess);
    EXPECT_EQ(Outcome.Result.Mesh, nullptr);
    EXPECT_NE(Outcome.Result.Error.ToUtf8().find(GetParam().ErrorPart), std::string::npos) << Outcome.Result.Error.ToUtf8();
}

// The last string of each case is the part of the message that shows which check refused the file.
// The offsets written as ~0 - 4095 equal 2^64 - 4096, a multiple of 4, so their alignment gives no
// cause for refusal. Material index 2147483647 would need one slot more than a signed 32-bit count
// can express.
INSTANTIATE_TEST_SUITE_P(Files, GltfImporterFailures, testing::Values(
    FFailureCase{"SkinnedOnly", [] {
        FGlbBuilder B;
        // The only node with a mesh is skinned, so leaving it out leaves nothing to import.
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
        // Inserted before the closing brace, the brackets keep the JSON well formed; only its
        // depth of 5000 is unusual. It is added as text because BuildContainer takes the JSON as a
        // string.
        Text.insert(Text.size() - 1, ",\"extras\":" + std::string(5000, '[') + std::string(5000, ']'));
        return FGlbBuilder::BuildContainer(Text, B.Bin, {});
    }, "JSON is damaged"},
    FFailureCase{"AccessorPastBuffer", [] {
        FGlbBuilder B;
        B.AddNode({{"mesh", B.AddTriangleMesh()}});
        // The count is above the signed 32-bit maximum, and at 12 bytes a position it asks for 36
        // GB from a buffer that holds one triangle.
        B.Json["accessors"][0]["count"] = 3000000000u;
        return B.Build();
    }, "past its buffer"},
    // Offsets near 2^63 and 2^64 would wrap a signed or unchecked sum back inside the buffer.
    FFailureCase{"AccessorOffsetTwoToThe63", [] { return WithTriangleField("accessors", "byteOffset", json(uint64_t(1) << 63)); }, "past its buffer"},
    FFailureCase{"AccessorOffsetJustBelowTwoToThe64", [] { return WithTriangleField("accessors", "byteOffset", json(~uint64_t(0) - 4095)); }, "past its buffer"},
    FFailureCase{"ViewOffsetJustBelowTwoToThe64", [] { return WithTriangleField("bufferViews", "byteOffset", json(~uint64_t(0) - 4095)); }, "past its buffer"},
    // One slot name per material index: an index of two billion must not make two billion names.
    FFailureCase{"MaterialTwoBillion", [] { return WithTriangleField("meshes", "material", json(2000000000)); }, "material index"},
    FFailureCase{"MaterialInt32Max", [] { return WithTriangleField("meshes", "material", json(2147483647)); }, "material index"},
    FFailureCase{"NotAGlbContainer", [] {
        FGlbBuilder B;
        B.AddNode({{"mesh", B.AddTriangleMesh()}});
        // The same model as bare JSON text, without the GLB header and chunks around it.
        const std::string Text = B.Json.dump();
        return std::vector<uint8_t>(Text.begin(), Text.end());
    }, "Only GLB 2.0 is supported."},
    FFailureCase{"GlbVersionOne", [] {
        // Three is the triangle's true count, so this file is sound until the next line changes
        // its version.
        std::vector<uint8_t> Bytes = WithTriangleField("accessors", "count", json(3));
        // The version follows the four magic bytes, low byte first, so this turns 2 into 1.
        Bytes[4] = 1;
        return Bytes;
    }, "Only GLB 2.0 is supported."},
    FFailureCase{"RequiresMeshopt", [] {
        FGlbBuilder B;
        B.AddNode({{"mesh", B.AddTriangleMesh()}});
        B.Json["extensionsUsed"] = {"EXT_meshopt_compression"};
        // The first extension is one the importer accepts, so the error has to name the second and
        // not simply the first in the list.
        B.Json["extensionsRequired"] = {"KHR_mesh_quantization", "EXT_meshopt_compression"};
        return B.Build();
    }, "requires the extension EXT_meshopt_compression"}),
    [](const auto& Info) { return std::string(Info.param.Label); });

// The triangle's positions come from a second buffer named by Uri; the model lies in <Root>/M, a file with the
// same positions lies next to M, and M holds a link to it and a FIFO.
FImportOutcome ImportWithBufferUri(const std::string& Uri)
{
    namespace fs = std::filesystem;
    // The hash gives each URI a folder of its own.
    const fs::path Root = fs::path(testing::TempDir()) / ("buffer-uri-" + std::to_string(std::hash<std::string>()(Uri)));
    // Leftovers of an earlier run would make create_symlink and mkfifo fail, as both refuse a name
    // that exists.
    fs::remove_all(Root);
    fs::create_directories(Root / "M" / "sub");
    const float Positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<uint8_t> PositionBytes(reinterpret_cast<const uint8_t*>(Positions), reinterpret_cast<const uint8_t*>(Positions) + sizeof(Positions));
    // The outside file holds the same usable positions as the inside one, so a refusal can only
    // come from where it lies.
    FGlbBuilder::WriteFile((Root / "outside.bin").string(), PositionBytes);
    FGlbBuilder::WriteFile((Root / "M" / "sub" / "inside.bin").string(), PositionBytes);
    // The link's own path is inside M, so the check has to look at where the link leads.
    fs::create_symlink(Root / "outside.bin", Root / "M" / "link.bin");
    // Opening a FIFO for reading normally blocks until someone opens it for writing. An importer
    // that opened this one would hang, so the file type must be checked first.
    EXPECT_EQ(mkfifo((Root / "M" / "pipe.bin").c_str(), 0600), 0);

    FGlbBuilder B;
    B.AddNode({{"mesh", B.AddTriangleMesh()}});
    B.Json["buffers"].push_back({{"uri", Uri}, {"byteLength", sizeof(Positions)}});
    B.Json["bufferViews"].push_back({{"buffer", 1}, {"byteLength", sizeof(Positions)}});
    // Points the positions at the view just added, and so at buffer 1 with its URI; the rest of
    // the triangle stays as built.
    B.Json["accessors"][0]["bufferView"] = B.Json["bufferViews"].size() - 1;
    // Import puts the temp folder in front of the name, so the model's path is given relative to
    // it.
    return Import(B.Build(), fs::relative(Root / "M" / "model.glb", testing::TempDir()).string());
}

// Buffers are read only from regular files inside the model's folder, whatever the URI or a link says.
TEST(GltfImporter, ReadsBufferFilesOnlyFromRegularFilesInsideTheModelsFolder)
{
    // The accepted case comes first and shows that the setup works, so the refusals below are not
    // caused by a bad model.
    const FImportOutcome Inside = ImportWithBufferUri("sub/inside.bin");
    ASSERT_TRUE(Inside.Result.bSuccess) << Inside.Result.Error.ToUtf8();
    EXPECT_EQ(Inside.Result.Mesh->Vertices.Num(), 3);
    // %2E%2E is ".." once decoded, so the folder check must hold for the decoded path. All five
    // get the same message, whether the file is absent, outside or of the wrong type.
    for (const char* Uri : {"../outside.bin", "%2E%2E/outside.bin", "link.bin", "pipe.bin", "missing.bin"})
    {
        const FImportOutcome Outcome = ImportWithBufferUri(Uri);
        EXPECT_FALSE(Outcome.Result.bSuccess) << Uri;
        EXPECT_NE(Outcome.Result.Error.ToUtf8().find("is missing, outside the model's folder or not a regular file"), std::string::npos) << Uri << ": " << Outcome.Result.Error.ToUtf8();
    }
}

TEST(GltfImporter, RefusesAMissingFileAtOnce)
{
    FGltfImporter Importer;
    int Calls = 0;
    FString Error;
    // Here the refusal is the return value and the Error argument; no job is queued and the
    // callback never runs, which the pump below confirms.
    EXPECT_FALSE(Importer.StartImport(FString(testing::TempDir() + "no-such-model.glb"), [&Calls](const FGltfImportResult&) { ++Calls; }, &Error));
    EXPECT_NE(Error.ToUtf8().find("does not exist"), std::string::npos);
    Importer.PumpCompletions(1.0);
    EXPECT_EQ(Calls, 0);
    EXPECT_EQ(Importer.NumPending(), 0);
}

// The loader is held back so the frames can be counted exactly.
TEST(GltfImporter, DeliversNeverInTheStartFrameAndTimesOutOnGameTime)
{
    // The loader is replaced in this test, so the single byte is never parsed, but the file must
    // exist for StartImport to accept it.
    const std::string Path = WriteTemp("held.glb", {1});
    std::promise<void> Release;
    // A shared future can be copied along with the lambda that captures it, which a plain one
    // cannot.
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
    // Game time adds up to 0.6, 0.9, 0.999 and 1.001 against the limit of 1.0, so the timeout
    // falls in the fourth step. The 5 second step shows that it is not reported again.
    for (const auto& [Delta, Expected] : Steps)
    {
        Importer.PumpCompletions(Delta);
        EXPECT_EQ(Results.size(), Expected) << "after " << Delta;
    }
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_NE(Results[0].find("timed out"), std::string::npos);
    // Lets the held loader return. This importer is not pumped again, so the entries added to
    // Results from here on come from Quick.
    Release.set_value();

    // A finished job still waits for the second pump after its start.
    std::promise<void> Ready;
    Ready.set_value();
    FGltfImporter Quick([Done = Ready.get_future().share()](const FString&, FString& OutError) -> TSharedPtr<FGltfMeshData> { OutError = FString("broken"); return nullptr; });
    ASSERT_TRUE(Quick.StartImport(FString(Path), Record));
    // Gives the loader time to finish, so that an empty first pump is due to the delivery rule and
    // not to slow loading.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A step of zero game time keeps any timeout out of the picture.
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
    // Only the first nine values go into the view: three vertices of three 16-bit numbers, 18
    // bytes.
    Builder.AddView(Raw, 9 * sizeof(int16_t));
    // Written by hand as accessor 0 because the values are shorts (5122). It is not marked
    // normalized, so a raw 2 means 2 metres. The UV accessor must be added after it to keep the
    // numbers right.
    Builder.Json["accessors"].push_back({{"bufferView", 0}, {"componentType", 5122}, {"count", 3}, {"type", "VEC3"}});
    const int UVs = Builder.AddFloatAccessor({0, 0, 1, 0, 0, 1}, "VEC2");
    Builder.AddMesh({{"POSITION", 0}, {"TEXCOORD_0", UVs}}, -1, 4, 0);
    Builder.Json["extensionsUsed"] = {"KHR_mesh_quantization", "KHR_texture_transform"};
    // The texture transform is listed as used but not as required, and is still expected to be
    // applied.
    Builder.Json["extensionsRequired"] = {"KHR_mesh_quantization"};
    Builder.Json["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}, {"extensions", {{"KHR_texture_transform", {{"offset", {0.5, 0.25}}, {"scale", {2, 3}}}}}}}}}}}};
    Builder.Json["textures"] = {{{"source", 0}}};
    // No such image is written, and the import is expected to succeed all the same.
    Builder.Json["images"] = {{{"uri", "missing.png"}}};
    const FImportOutcome Outcome = Import(Builder.Build(), "quantized.glb");
    ASSERT_TRUE(Outcome.Result.bSuccess) << Outcome.Result.Error.ToUtf8();
    const UStaticMesh* Mesh = Outcome.Result.Mesh;
    EXPECT_EQ(Mesh->Vertices[1].Position, FVector(200, 0, 0));
    // Raw 4 on glTF Y becomes 400 cm on engine Z.
    EXPECT_EQ(Mesh->Vertices[2].Position, FVector(0, 0, 400));
    EXPECT_EQ(Mesh->Vertices[0].UV0, FVector2D(0.5, 0.25));
    // Each UV is scaled and then offset: (1, 0) gives 1 * 2 + 0.5 = 2.5 and 0 * 3 + 0.25 = 0.25.
    EXPECT_EQ(Mesh->Vertices[1].UV0, FVector2D(2.5, 0.25));
    EXPECT_EQ(Mesh->Vertices[2].UV0, FVector2D(0.5, 3.25));
}

// Holds the same corners and triangles that the Draco box is encoded from, stored as ordinary
// accessors. Like BuildDracoGlb it adds no node of its own, so the two files differ in how the
// geometry is stored.
std::vector<uint8_t> BuildPlainBox()
{
    FGlbBuilder Builder;
    const FDracoMeshSource Box = MakeDracoBox();
    const int Positions = Builder.AddFloatAccessor(Box.Corners, "VEC3");
    Builder.AddMesh({{"POSITION", Positions}}, Builder.AddIndexAccessor(Box.Triangles, 5125));
    return Builder.Build();
}

// A Draco-compressed primitive imports as the same geometry as its plain twin.
TEST(GltfImporter, DecodesDracoPrimitivesLikeTheirPlainTwin)
{
    const FDracoPrimitive Primitive = EncodeDraco(MakeDracoBox());
    ASSERT_EQ(Primitive.NumFaces, 12);
    const FImportOutcome Plain = Import(BuildPlainBox(), "box-plain.glb");
    const FImportOutcome Draco = Import(BuildDracoGlb(Primitive), "box-draco.glb");
    ASSERT_TRUE(Plain.Result.bSuccess) << Plain.Result.Error.ToUtf8();
    ASSERT_TRUE(Draco.Result.bSuccess) << Draco.Result.Error.ToUtf8();
    EXPECT_EQ(Draco.Result.Mesh->GetNumTriangles(), Plain.Result.Mesh->GetNumTriangles());
    // Compared with the encoder's point count, since Draco may merge or reorder vertices and so
    // need not match the plain file's layout.
    EXPECT_EQ(Draco.Result.Mesh->Vertices.Num(), Primitive.NumPoints);
    const FBox PlainBox = Plain.Result.Mesh->GetBoundingBox();
    const FBox DracoBox = Draco.Result.Mesh->GetBoundingBox();
    // 16-bit quantisation over a 3 m box: well under a millimetre.
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        // The tolerance is in centimetres: 300 cm over 65535 steps is about 0.005 cm a step, a
        // tenth of the 0.05 allowed.
        EXPECT_NEAR(DracoBox.Min[Axis], PlainBox.Min[Axis], 0.05) << "axis " << Axis;
        EXPECT_NEAR(DracoBox.Max[Axis], PlainBox.Max[Axis], 0.05) << "axis " << Axis;
    }
    // Guards against two empty boxes agreeing: a box of 100 x 200 x 300 cm has a diagonal of about
    // 374, while one left in metres would give under 4.
    EXPECT_GT(PlainBox.GetSize().Size(), 100.0);
}
} // namespace
