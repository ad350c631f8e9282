/*
 * Builds small GLB containers in memory, runs them through ParseGlbBytes or ParseGlbFile, and
 * checks either the exact error text or the decoded sections, bounds and counts. A test usually
 * fills an FGlbBuilder, edits its Json where it needs an odd file, and lets Build turn that into
 * bytes; Parse takes files that may fail and ParseOk those that must not. Expected positions are
 * in engine axes and units, so a glTF point (x, y, z) in metres appears as (100x, 100z, 100y). The
 * path tests compare whole results between file and memory input, decode orders and thread counts,
 * so a change to one path has to keep the others equal.
 */
#include "GlbMeshDataChecks.h"
#include "GlbTestFiles.h"

#include "Import/CorvaneGlbMeshParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace
{
using nlohmann::json;

// Returns null when the parse fails and leaves the text in OutError, so callers can judge the
// outcome by the pointer alone. Limits that a caller doesn't name keep their defaults.
TSharedPtr<FCorvaneGlbMeshData> Parse(const std::vector<uint8_t>& Bytes, FString& OutError, const CorvaneGlb::FCorvaneGlbParseLimits& Limits = {})
{
    TSharedPtr<FCorvaneGlbMeshData> Data;
    const bool bParsed = CorvaneGlb::ParseGlbBytes(Bytes.data(), int64(Bytes.size()), Data, OutError, Limits);
    // The return value and the pointer must tell the same story; checking it here covers every
    // test that goes through Parse.
    EXPECT_EQ(bParsed, Data != nullptr);
    return Data;
}

// A failure is recorded with the parser's text but doesn't stop the test, so callers still need
// ASSERT_TRUE on the result before they dereference it.
TSharedPtr<FCorvaneGlbMeshData> ParseOk(const FGlbBuilder& Builder, const FGlbBuilder::FLayout& Layout = {})
{
    FString Error;
    auto Data = Parse(Builder.Build(Layout), Error);
    EXPECT_TRUE(Data) << Error.ToUtf8();
    return Data;
}

// Overwrites four bytes in the host's byte order, which matches the little-endian GLB header on a
// little-endian machine. Offset + 4 must not pass the end of Bytes. In a GLB, offset 4 holds the
// version, 8 the declared total length and 12 the length of the first chunk.
void PutU32(std::vector<uint8_t>& Bytes, size_t Offset, uint32_t Value) { std::memcpy(Bytes.data() + Offset, &Value, 4); }

// The smallest file that parses: one node with one triangle. The error cases address its accessors
// by number, 0 for the positions and 1 for the indices, so the order in which the builder adds
// them matters to the cases.
FGlbBuilder OneTriangle()
{
    FGlbBuilder Builder;
    Builder.AddNode({{"mesh", Builder.AddTriangleMesh()}});
    return Builder;
}

// ------------------------------------------------------------------------------------------------ errors

struct FErrorCase
{
    const char* Label;
    // A function rather than ready bytes, so a file is built only when its own test runs and not
    // while the table is set up.
    std::function<std::vector<uint8_t>()> Make;
    const char* ExpectedError;
};

// The edit comes before Build, so the container is assembled around the changed JSON and its
// lengths still agree. Cases that need a wrong header patch the finished bytes with PutU32
// instead.
std::vector<uint8_t> Edited(const std::function<void(FGlbBuilder&)>& Edit)
{
    FGlbBuilder Builder = OneTriangle();
    Edit(Builder);
    return Builder.Build();
}

class GlbParserErrors : public testing::TestWithParam<FErrorCase> {};

// The whole text is compared, so rewording an error in the parser means changing the rows below as
// well.
TEST_P(GlbParserErrors, FailWithTheirText)
{
    FString Error;
    EXPECT_FALSE(Parse(GetParam().Make(), Error));
    EXPECT_EQ(Error.ToUtf8(), GetParam().ExpectedError);
}

// A row pairs one damaged file with the text of the check that must catch it. The 27 bytes are one
// less than a 12-byte header and two 8-byte chunk headers. In HugeCountAndStride both 4e18 values
// fit in a signed 64-bit integer but their product doesn't, so a range check that simply
// multiplies them could wrap and let the accessor through.
const FErrorCase ErrorCases[] = {
    {"TwentySevenBytes", [] { return std::vector<uint8_t>(27, 0); }, "GLB file could not be read."},
    {"NotGlb", [] { auto Bytes = OneTriangle().Build(); Bytes[0] = 'G'; return Bytes; }, "Only GLB 2.0 is supported."},
    {"Version1", [] { auto Bytes = OneTriangle().Build(); PutU32(Bytes, 4, 1); return Bytes; }, "Only GLB 2.0 is supported."},
    {"DeclaresTwentySeven", [] { auto Bytes = OneTriangle().Build(); PutU32(Bytes, 8, 27); return Bytes; }, "GLB length header is invalid."},
    {"DeclaresMoreThanFile", [] { auto Bytes = OneTriangle().Build(); PutU32(Bytes, 8, uint32_t(Bytes.size() + 1)); return Bytes; }, "GLB length header is invalid."},
    {"ChunkPastDeclaredLength", [] { auto Bytes = OneTriangle().Build(); PutU32(Bytes, 12, 0xFFFFFFF0u); return Bytes; }, "GLB chunk exceeds the declared file length."},
    {"OnlyJsonChunk", [] { auto Builder = OneTriangle(); return Builder.Build({.bWithBin = false}); }, "GLB JSON or embedded binary chunk is missing."},
    {"EmptyBinChunk", [] { return FGlbBuilder::BuildContainer(OneTriangle().Json.dump(), {}, {}); }, "GLB JSON or embedded binary chunk is missing."},
    {"BrokenJson", [] { return FGlbBuilder::BuildContainer("{\"meshes\":", {1, 2, 3, 4}, {}); }, "GLB JSON could not be parsed."},
    {"DeepJson", [] { return FGlbBuilder::BuildContainer("{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}", {1, 2, 3, 4}, {}); }, "GLB JSON could not be parsed."},
    {"NoMeshes", [] { return Edited([](FGlbBuilder& B) { B.Json.erase("meshes"); }); }, "GLB contains no static mesh primitives."},
    {"NoAccessors", [] { return Edited([](FGlbBuilder& B) { B.Json.erase("accessors"); }); }, "Accessor or bufferView table is missing."},
    {"PositionIndexOutside", [] { return Edited([](FGlbBuilder& B) { B.Json["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 9; }); }, "Accessor or bufferView table is missing."},
    {"SparseWithView", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][0]["sparse"] = {{"count", 1}}; }); }, "Sparse-only accessors are not supported by the PIE fallback."},
    {"CountZero", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][0]["count"] = 0; }); }, "Accessor metadata is incomplete."},
    {"NoType", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][0].erase("type"); }); }, "Accessor metadata is incomplete."},
    {"ViewLengthZero", [] { return Edited([](FGlbBuilder& B) { B.Json["bufferViews"][0]["byteLength"] = 0; }); }, "bufferView metadata is incomplete."},
    {"SecondBuffer", [] { return Edited([](FGlbBuilder& B) { B.Json["bufferViews"][0]["buffer"] = 1; }); }, "The PIE fallback requires geometry in GLB buffer 0."},
    {"NegativeViewOffset", [] { return Edited([](FGlbBuilder& B) { B.Json["bufferViews"][0]["byteOffset"] = -4; }); }, "The PIE fallback requires geometry in GLB buffer 0."},
    {"SignedIntComponents", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][0]["componentType"] = 5124; }); }, "Accessor component layout is unsupported."},
    {"UnknownType", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][0]["type"] = "VEC5"; }); }, "Accessor component layout is unsupported."},
    {"StrideBelowElement", [] { return Edited([](FGlbBuilder& B) { B.Json["bufferViews"][0]["byteStride"] = 8; }); }, "Accessor component layout is unsupported."},
    {"CountBeyondBuffer", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][0]["count"] = 4; }); }, "Accessor exceeds the embedded GLB binary chunk."},
    {"HugeCountAndStride", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][0]["count"] = 4e18; B.Json["bufferViews"][0]["byteStride"] = 4e18; }); }, "Accessor exceeds the embedded GLB binary chunk."},
    {"OffsetBeyondView", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][0]["byteOffset"] = 4; }); }, "Accessor exceeds the embedded GLB binary chunk."},
    {"FloatIndices", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][1]["componentType"] = 5126; B.Json["accessors"][1]["count"] = 1; }); }, "Triangle index accessor is unsupported."},
    {"BrokenIndexAccessor", [] { return Edited([](FGlbBuilder& B) { B.Json["accessors"][1]["count"] = 0; }); }, "Triangle index accessor is unsupported."},
    {"LinesAndPointsOnly", [] { return Edited([](FGlbBuilder& B) { B.Json["meshes"][0]["primitives"][0]["mode"] = 1; B.Json["meshes"][0]["primitives"].push_back(B.Json["meshes"][0]["primitives"][0]); B.Json["meshes"][0]["primitives"][1]["mode"] = 0; }); }, "GLB did not contain a supported triangle primitive."},
    {"DegenerateTriangleOnly", [] { return Edited([](FGlbBuilder& B) { B.Json["meshes"][0]["primitives"][0]["indices"] = B.AddIndexAccessor({0, 1, 1}, 5121); }); }, "GLB did not contain a supported triangle primitive."},
    {"BadIndicesBetweenGoodPrimitives", [] {
         // The bad primitive is neither the first nor the last one visited, so its error must fail
         // the whole parse even though good primitives come before and after it.
         FGlbBuilder B;
         const int Cube = B.AddCubeMesh();
         const int Bad = B.AddTriangleMesh();
         // The accessor is looked up through the mesh because the cube has already added accessors
         // of its own, so it isn't number 1 here. The reference stays valid only while the
         // accessors array doesn't grow; the nodes added below don't touch it.
         json& Indices = B.Json["accessors"][B.Json["meshes"][Bad]["primitives"][0]["indices"].get<int>()];
         Indices["componentType"] = 5126;
         Indices["count"] = 1;
         for (const int Mesh : {Cube, Bad, Cube}) B.AddNode({{"mesh", Mesh}});
         return B.Build();
     }, "Triangle index accessor is unsupported."},
    {"BadIndicesBeforeTooDeepNode", [] {
         // Two faults in one file: node 0 carries the bad indices and the chain below it is too
         // deep. The walk meets the primitive first, so its error must win even if primitives are
         // decoded only after the walk.
         FGlbBuilder B = OneTriangle();
         B.Json["accessors"][1]["componentType"] = 5126;
         B.Json["accessors"][1]["count"] = 1;
         // Nodes 1 to 79 join the one from OneTriangle, 80 in all; the next loop links each to its
         // successor, from 0 -> 1 up to 78 -> 79.
         for (int Index = 1; Index < 80; ++Index) B.AddNode({{"children", json::array()}});
         for (int Index = 0; Index + 1 < 80; ++Index) B.Json["nodes"][Index]["children"] = {Index + 1};
         return B.Build();
     }, "Triangle index accessor is unsupported."},
    // MaterialCount is the largest index + 1: neither may wrap, nor make billions of slots downstream.
    {"MaterialTwoBillion", [] { return Edited([](FGlbBuilder& B) { B.Json["meshes"][0]["primitives"][0]["material"] = 2000000000; }); }, "Primitive material index is out of range."},
    {"MaterialInt32Max", [] { return Edited([](FGlbBuilder& B) { B.Json["meshes"][0]["primitives"][0]["material"] = 2147483647; }); }, "Primitive material index is out of range."},
    {"NodeChainTooDeep", [] {
         // Only the last node, 79, has a mesh, so no primitive can report an error before the
         // depth check does. The case shows that 80 levels are refused, not where the limit lies.
         FGlbBuilder B;
         const int Mesh = B.AddTriangleMesh();
         for (int Index = 0; Index < 80; ++Index) B.AddNode(Index == 79 ? json{{"mesh", Mesh}} : json{{"children", {Index + 1}}});
         return B.Build();
     }, "GLB node hierarchy is nested too deeply for the PIE fallback."},
};

// The label becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, GlbParserErrors, testing::ValuesIn(ErrorCases), [](const auto& Info) { return std::string(Info.param.Label); });

TEST(GlbParserLimits, VertexAndTriangleCapsEndTheParse)
{
    FGlbBuilder Builder;
    const int Mesh = Builder.AddCubeMesh();
    // Four nodes share one mesh, and the caps count what is emitted rather than what is stored: 4
    // x 24 = 96 vertices and 4 x 12 = 48 triangles.
    for (int Index = 0; Index < 4; ++Index) Builder.AddNode({{"mesh", Mesh}, {"translation", {Index * 2, 0, 0}}});
    const std::vector<uint8_t> Bytes = Builder.Build();
    // The first two rows leave room for three cubes, so the fourth one passes the cap (96 > 72
    // vertices, 48 > 36 triangles). The last row sets both caps to the exact totals, which must
    // still be accepted. An empty text marks a row that succeeds.
    const std::pair<CorvaneGlb::FCorvaneGlbParseLimits, const char*> Cases[] = {
        {{.MaxVertices = 24 * 3}, "GLB has more vertices than the PIE fallback reads."},
        {{.MaxTriangles = 12 * 3}, "GLB has more triangles than the PIE fallback reads."},
        {{.MaxVertices = 24 * 4, .MaxTriangles = 12 * 4}, ""},
    };
    for (const auto& [Limits, Expected] : Cases)
    {
        FString Error;
        const auto Data = Parse(Bytes, Error, Limits);
        EXPECT_EQ(Error.ToUtf8(), Expected);
        EXPECT_EQ(Data != nullptr, std::string(Expected).empty());
    }
}

// A strip makes a triangle slot of nearly every index: the cap is checked on the slots, before they are sized.
TEST(GlbParserLimits, StripTriangleCapHoldsAtItsBoundary)
{
    FGlbBuilder Builder;
    const int Positions = Builder.AddFloatAccessor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    // Mode 5 is a strip, so 8 indices give 8 - 2 = 6 slots. Any three neighbours in 0, 1, 2, 0, 1,
    // 2, 0, 1 differ, so no slot is dropped as degenerate and all six are counted. There is no
    // node, in which case the parser emits the mesh as it stands.
    Builder.AddMesh({{"POSITION", Positions}}, Builder.AddIndexAccessor({0, 1, 2, 0, 1, 2, 0, 1}, 5123), 5);
    const std::vector<uint8_t> Bytes = Builder.Build();
    FString Error;
    EXPECT_FALSE(Parse(Bytes, Error, {.MaxTriangles = 5}));
    EXPECT_EQ(Error.ToUtf8(), "GLB has more triangles than the PIE fallback reads.");
    const auto Data = Parse(Bytes, Error, {.MaxTriangles = 6});
    ASSERT_TRUE(Data) << Error.ToUtf8();
    EXPECT_EQ(Data->TotalTriangles, 6);
}

TEST(GlbParserFile, ReadsFromDiskAndRefusesMissingFiles)
{
    FGlbTestFolder Folder;
    TSharedPtr<FCorvaneGlbMeshData> Data;
    FString Error;
    EXPECT_TRUE(CorvaneGlb::ParseGlbFile(Folder.Write("tri.glb", OneTriangle().Build()), Data, Error)) << Error.ToUtf8();
    EXPECT_EQ(Data->TotalTriangles, 1);
    // Data still holds the triangle from the first call, so the next check proves that a failed
    // parse clears the old result instead of leaving it to be mistaken for a new one.
    EXPECT_FALSE(CorvaneGlb::ParseGlbFile(Folder.PathOf("none.glb"), Data, Error));
    EXPECT_FALSE(Data);
    EXPECT_EQ(Error.ToUtf8(), "GLB file could not be read.");
}

// ------------------------------------------------------------------------------------------------ decode paths

// A wavy grid of 151 x 151 interleaved vertices (over 700 KB, more than one read block of the parser).
int AddGridMesh(FGlbBuilder& Builder, int Material)
{
    const int Side = 150;
    // A vertex is eight floats, or 32 bytes: position, normal, then texture coordinate. 151 x 151
    // of them make 729,632 bytes.
    std::vector<std::array<float, 8>> Vertices;
    std::vector<uint32_t> Indices;
    for (int Y = 0; Y <= Side; ++Y)
        for (int X = 0; X <= Side; ++X)
            Vertices.push_back({float(X) / Side, 0.1f * std::sin(float(X + 2 * Y)), float(Y) / Side, 0, 1, 0, float(X * X) / (Side * Side), float(Y) / Side});
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
        {
            // A row holds Side + 1 = 151 vertices, so for X = 1, Y = 2 the corners are A = 303, B
            // = 304, C = 454 and D = 455. The order A, C, B and B, C, D turns both triangles
            // toward glTF +Y, in line with the stored normals.
            const uint32_t A = uint32_t(Y * (Side + 1) + X), B = A + 1, C = A + uint32_t(Side + 1), D = C + 1;
            Indices.insert(Indices.end(), {A, C, B, B, C, D});
        }
    const auto [Positions, Normals, UVs] = Builder.AddInterleavedVertices(Vertices);
    return Builder.AddMesh({{"POSITION", Positions}, {"NORMAL", Normals}, {"TEXCOORD_0", UVs}}, Builder.AddIndexAccessor(Indices, 5125), 4, Material);
}

// One grid placed by three nodes, one of them mirrored, plus a cube: the parser reads the grid's bytes three
// times, and from a file it hands them back to the system in between.
FGlbBuilder SharedGridScene()
{
    FGlbBuilder Builder;
    const int Grid = AddGridMesh(Builder, 1);
    Builder.AddNode({{"mesh", Grid}});
    // The quaternion is in x, y, z, w order: sin 22.5° = 0.38268343 and cos 22.5° = 0.92387953, a
    // turn of 45 degrees about Y.
    Builder.AddNode({{"mesh", Grid}, {"translation", {0, 0, 2}}, {"rotation", {0, 0.38268343, 0, 0.92387953}}});
    // A negative scale on one axis reverses the winding, so this node also takes the parser
    // through its handling of mirrored triangles.
    Builder.AddNode({{"mesh", Grid}, {"scale", {-1, 1, 1}}});
    Builder.AddNode({{"mesh", Builder.AddCubeMesh(2)}, {"translation", {3, 0, 0}}});
    return Builder;
}

TEST(GlbParserPaths, FileAndBytesGiveTheSameResult)
{
    const std::vector<uint8_t> Bytes = SharedGridScene().Build();
    FGlbTestFolder Folder;
    TSharedPtr<FCorvaneGlbMeshData> FromFile;
    FString Error;
    ASSERT_TRUE(CorvaneGlb::ParseGlbFile(Folder.Write("grid.glb", Bytes), FromFile, Error)) << Error.ToUtf8();
    const auto FromBytes = Parse(Bytes, Error);
    ASSERT_TRUE(FromBytes);
    // Three grid nodes and the cube: a section belongs to a placed primitive, not to a stored
    // mesh.
    EXPECT_EQ(FromFile->Sections.Num(), 4);
    ExpectSameMeshData(*FromFile, *FromBytes);
}

// Limits that the primitives' upper bounds pass make the parser decode them all at once; a points primitive
// that counts toward the bound but emits nothing makes it decode in walk order instead. Both must agree.
TEST(GlbParserPaths, DecodingAllAtOnceMatchesDecodingInOrder)
{
    FGlbBuilder Builder = SharedGridScene();
    // The new node names the mesh that the next line adds, whose index is the current size of the
    // array. It goes to the front so that the walk meets the points primitive first. Inserting
    // there renumbers the other nodes, which works only because none of them lists children.
    Builder.Json["nodes"].insert(Builder.Json["nodes"].begin(), json{{"mesh", int(Builder.Json["meshes"].size())}});
    Builder.AddMesh(Builder.Json["meshes"][0]["primitives"][0]["attributes"], -1, 0);
    const std::vector<uint8_t> Bytes = Builder.Build();
    FString Error;
    const auto AllAtOnce = Parse(Bytes, Error);
    ASSERT_TRUE(AllAtOnce) << Error.ToUtf8();
    // The cap equals the emitted total exactly, while the upper bound also counts the 22,801
    // vertices of the points primitive and so exceeds it. The parse must still succeed, since the
    // cap holds for what is really emitted.
    const auto InOrder = Parse(Bytes, Error, {.MaxVertices = AllAtOnce->TotalVertices});
    ASSERT_TRUE(InOrder) << Error.ToUtf8();
    ExpectSameMeshData(*AllAtOnce, *InOrder);
}

// A furnished scene in small: the shared grid scene, a bare triangle without normals or texture coordinates and
// many narrow strips of 800 vertices with 16-bit indices, as the benchmark's 1,800-mesh model has. Its output is
// pinned bit for bit, on one thread and on eight.
TEST(GlbParserPaths, ManySmallMeshesKeepTheirOutputBitForBit)
{
    FGlbBuilder Builder = SharedGridScene();
    Builder.AddNode({{"mesh", Builder.AddTriangleMesh()}, {"translation", {0, 5, 0}}});
    for (int Strip = 0; Strip < 40; ++Strip)
    {
        std::vector<std::array<float, 8>> Vertices;
        std::vector<uint32_t> Indices;
        for (int Y = 0; Y < 400; ++Y)
            for (int X = 0; X < 2; ++X) Vertices.push_back({float(X), 0.01f * float(Strip) + 0.001f * float(Y % 7), float(Y) / 399, 0, 1, 0, float(X), float(Y) / 399});
        // Row Y owns vertices 2Y and 2Y + 1, and the six indices join it to the next row. The last
        // row, Y = 398, reaches 2 x 398 + 3 = 799, the final vertex.
        for (uint32_t Y = 0; Y < 399; ++Y) Indices.insert(Indices.end(), {2 * Y, 2 * Y + 2, 2 * Y + 1, 2 * Y + 1, 2 * Y + 2, 2 * Y + 3});
        const auto [Positions, Normals, UVs] = Builder.AddInterleavedVertices(Vertices);
        Builder.AddNode({{"mesh", Builder.AddMesh({{"POSITION", Positions}, {"NORMAL", Normals}, {"TEXCOORD_0", UVs}}, Builder.AddIndexAccessor(Indices, 5123), 4, Strip % 4)}});
    }
    const std::vector<uint8_t> Bytes = Builder.Build();
    FString Error;
    const auto OnEight = Parse(Bytes, Error, {.MaxThreads = 8});
    const auto OnOne = Parse(Bytes, Error, {.MaxThreads = 1});
    ASSERT_TRUE(OnEight && OnOne) << Error.ToUtf8();
    // Four sections from the shared grid scene, one from the bare triangle and 40 from the strips.
    EXPECT_EQ(OnOne->Sections.Num(), 45);
    ExpectSameMeshData(*OnEight, *OnOne);
    // One fingerprint is enough because the line above ties both results together. It depends on
    // the scene as well as on the parser, so editing the grid, the cube or the strips changes it
    // too. On a mismatch the message prints the value that was found, in hex.
    EXPECT_EQ(FingerprintMeshData(*OnOne), 0x7955bb2edef25a42ull) << std::hex << FingerprintMeshData(*OnOne);
}

TEST(GlbParserPaths, NanPositionsDoNotReachTheBounds)
{
    FGlbBuilder Builder;
    // The NaN vertex comes first: comparisons with NaN are false, so bounds seeded from it could
    // never be corrected by later vertices. The other three points span 0 to 1 m on each axis,
    // which gives the 0 to 100 expected below.
    const int Positions = Builder.AddFloatAccessor({std::nanf(""), 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1}, "VEC3");
    Builder.AddMesh({{"POSITION", Positions}}, Builder.AddIndexAccessor({0, 1, 2, 1, 2, 3}, 5121));
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    EXPECT_EQ(Data->BoundsMin, FVector(0, 0, 0));
    EXPECT_EQ(Data->BoundsMax, FVector(100, 100, 100));
}

// ------------------------------------------------------------------------------------------------ accepted files

struct FIndexCase
{
    int ComponentType;
    int Mode;
    std::vector<uint32_t> Indices;
    // The triangles that must remain, in output order, after incomplete, degenerate and
    // out-of-range ones are dropped.
    std::vector<std::array<int, 3>> Triangles;
};

class GlbParserIndices : public testing::TestWithParam<FIndexCase> {};

// Five points on a square's outline and centre, so every index below 5 is a vertex.
TEST_P(GlbParserIndices, AssembleTrianglesByMode)
{
    const FIndexCase& Case = GetParam();
    FGlbBuilder Builder;
    const int Positions = Builder.AddFloatAccessor({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, 0.5f, 0}, "VEC3");
    Builder.AddMesh({{"POSITION", Positions}}, Builder.AddIndexAccessor(Case.Indices, Case.ComponentType), Case.Mode);
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    const TArray<int32>& Triangles = Data->Sections[0].Triangles;
    // The count is asserted first so that the loop below can't index past the end of the decoded
    // array.
    ASSERT_EQ(size_t(Triangles.Num()), Case.Triangles.size() * 3);
    for (size_t Index = 0; Index < Case.Triangles.size(); ++Index)
        EXPECT_EQ((std::array<int, 3>{Triangles[int32(Index * 3)], Triangles[int32(Index * 3 + 1)], Triangles[int32(Index * 3 + 2)]}), Case.Triangles[Index]) << Index;
    EXPECT_EQ(Data->TotalTriangles, int64(Case.Triangles.size()));
}

// The first list has a seventh index that completes no triangle. The second loses 0, 2, 2 as
// degenerate and 7, 1, 2 because only five vertices exist. In the strip, the odd triangle 1, 2, 3
// comes out as 2, 1, 3 so that it faces the same way as its neighbours. In the fan, the first
// index, 4, is the corner shared by every triangle.
INSTANTIATE_TEST_SUITE_P(Modes, GlbParserIndices, testing::Values(
    FIndexCase{5121, 4, {0, 1, 2, 0, 2, 3, 4}, {{0, 1, 2}, {0, 2, 3}}},
    FIndexCase{5123, 4, {0, 1, 2, 0, 2, 2, 7, 1, 2}, {{0, 1, 2}}},
    FIndexCase{5125, 5, {0, 1, 2, 3, 4}, {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}}},
    FIndexCase{5125, 6, {4, 0, 1, 2, 3}, {{4, 0, 1}, {4, 1, 2}, {4, 2, 3}}}));

// Lists of about as many triangles as one run holds, every seventh one dropped: the triangles assembled
// aside and those filled in place both keep exactly the valid ones, in order.
TEST(GlbParserTriangles, ListsAroundOneRunKeepTheValidTrianglesInOrder)
{
    // One triangle below, exactly at and one above the run size, so both ways of assembling are
    // used.
    for (const uint32_t Count : {4095u, 4096u, 4097u})
    {
        std::vector<uint32_t> Indices;
        std::vector<int32> Expected;
        for (uint32_t Triangle = 0; Triangle < Count; ++Triangle)
        {
            // A, B and C are consecutive numbers modulo 4 and so always differ, except where C is
            // set to B. Triangle 0 gives 0, 1, 1 and is dropped; triangle 1 gives 1, 2, 3 and
            // stays. Triangle 4095 is a multiple of 7, so in the list of 4096 the very last one is
            // dropped.
            const uint32_t A = Triangle % 3, B = (A + 1) % 4, C = Triangle % 7 == 0 ? B : (B + 1) % 4;
            Indices.insert(Indices.end(), {A, B, C});
            if (C != B) Expected.insert(Expected.end(), {int32(A), int32(B), int32(C)});
        }
        FGlbBuilder Builder;
        const int Positions = Builder.AddFloatAccessor({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3");
        Builder.AddMesh({{"POSITION", Positions}}, Builder.AddIndexAccessor(Indices, 5125), 4);
        const auto Data = ParseOk(Builder);
        ASSERT_TRUE(Data) << Count;
        EXPECT_TRUE(Data->Sections[0].Triangles.GetStdVector() == Expected) << Count;
    }
}
TEST(GlbParserScene, NodeTranslationLandsInEngineAxesAndUnits)
{
    FGlbBuilder Builder;
    Builder.AddNode({{"mesh", Builder.AddTriangleMesh()}, {"translation", {1, 2, 3}}});
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    const TArray<FVector>& Vertices = Data->Sections[0].Vertices;
    // glTF (1, 2, 3) becomes (100, 300, 200): Y and Z trade places and metres become centimetres.
    // Exact comparison works because these values are whole numbers that floating point holds
    // without rounding.
    EXPECT_EQ(Vertices[0], FVector(100, 300, 200));
    EXPECT_EQ(Vertices[1], FVector(200, 300, 200));
    EXPECT_EQ(Vertices[2], FVector(100, 300, 300));
    EXPECT_EQ(Data->BoundsMin, FVector(100, 300, 200));
    EXPECT_EQ(Data->BoundsMax, FVector(200, 300, 300));
}

TEST(GlbParserScene, ParentTransformsApplyBeforeChildren)
{
    // The parent turns 90 degrees about glTF Y and moves along X; the child moves 1 m along its own X.
    FGlbBuilder Builder;
    const int Mesh = Builder.AddTriangleMesh();
    Builder.AddNode({{"children", {1}}, {"translation", {5, 0, 0}}, {"rotation", {0, 0.70710678, 0, 0.70710678}}});
    // The scale enlarges the mesh around the child's own origin and must not stretch its
    // translation; otherwise the origin would lie at Y = -200 instead of -100.
    Builder.AddNode({{"mesh", Mesh}, {"translation", {1, 0, 0}}, {"scale", {2, 2, 2}}});
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    // The child origin: (1, 0, 0) turned about Y becomes (0, 0, -1), plus (5, 0, 0).
    const FVector Origin = Data->Sections[0].Vertices[0];
    // The quaternion is given to eight digits only, so the results are compared with a tolerance
    // rather than exactly.
    EXPECT_NEAR(Origin.X, 500, 1e-6);
    EXPECT_NEAR(Origin.Y, -100, 1e-6);
    EXPECT_NEAR(Origin.Z, 0, 1e-6);
    // Its local (1, 0, 0) scaled by 2 and turned points along glTF -Z, engine -Y.
    const FVector Second = Data->Sections[0].Vertices[1];
    EXPECT_NEAR(Second.Y - Origin.Y, -200, 1e-6);
}

struct FSceneCase
{
    const char* Label;
    // Gets the index of a triangle mesh that is already in the file and adds nodes, scenes or
    // further meshes around it.
    std::function<void(FGlbBuilder&, int Mesh)> Build;
    int64 ExpectedSections;
};

class GlbParserScenes : public testing::TestWithParam<FSceneCase> {};

// A visited node with the mesh yields one section, so the section count shows how many such nodes
// the walk reached and whether it came to one twice.
TEST_P(GlbParserScenes, VisitEachReachableNodeOnce)
{
    FGlbBuilder Builder;
    const int Mesh = Builder.AddTriangleMesh();
    GetParam().Build(Builder, Mesh);
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    EXPECT_EQ(Data->Sections.Num(), GetParam().ExpectedSections);
}

// Without scenes, the walk starts at nodes that nobody lists as a child. The cycle 0 -> 1 -> 0 has
// no such node, so its case names a root in a scene. The root list 0, 0, 7, "x" yields one
// section: the repeat, the missing node and the string are skipped. A mesh that no node uses is
// emitted only when the file has no nodes at all.
INSTANTIATE_TEST_SUITE_P(Graphs, GlbParserScenes, testing::Values(
    FSceneCase{"NoNodesEmitsEveryMesh", [](FGlbBuilder& B, int) { B.AddTriangleMesh(); }, 2},
    FSceneCase{"ParentlessNodesWithoutScenes", [](FGlbBuilder& B, int M) { B.AddNode({{"mesh", M}, {"children", {2}}}); B.AddNode({{"mesh", M}}); B.AddNode({{"mesh", M}}); }, 3},
    FSceneCase{"SceneChoosesRoots", [](FGlbBuilder& B, int M) { B.AddNode({{"mesh", M}}); B.AddNode({{"mesh", M}}); B.Json["scenes"] = {{{"nodes", {1}}}}; }, 1},
    FSceneCase{"ChildListsItsAncestor", [](FGlbBuilder& B, int M) { B.AddNode({{"mesh", M}, {"children", {1}}}); B.AddNode({{"mesh", M}, {"children", {0}}}); B.Json["scenes"] = {{{"nodes", {0}}}}; }, 2},
    FSceneCase{"SharedChildVisitedOnce", [](FGlbBuilder& B, int M) { B.AddNode({{"children", {2}}}); B.AddNode({{"children", {2}}}); B.AddNode({{"mesh", M}}); }, 1},
    FSceneCase{"RootListedTwice", [](FGlbBuilder& B, int M) { B.AddNode({{"mesh", M}}); B.Json["scenes"] = {{{"nodes", {0, 0, 7, "x"}}}}; }, 1},
    FSceneCase{"UnreferencedMeshSkipped", [](FGlbBuilder& B, int M) { B.AddTriangleMesh(); B.AddNode({{"mesh", M}}); }, 1}),
    [](const auto& Info) { return std::string(Info.param.Label); });

// A diamond lattice doubles its paths at each level; visiting each node once keeps the work linear.
TEST(GlbParserScene, LatticeOfSharedNodesStaysLinear)
{
    FGlbBuilder Builder;
    const int Mesh = Builder.AddTriangleMesh();
    const int Levels = 40;
    for (int Level = 0; Level < Levels; ++Level)
    {
        // Both nodes of a level list both nodes of the next, so level 0 points to 2 and 3. The
        // last level gets an empty list, since the numbers after it name no node.
        const json Children = Level + 1 < Levels ? json{2 * (Level + 1), 2 * (Level + 1) + 1} : json::array();
        Builder.AddNode({{"mesh", Mesh}, {"children", Children}});
        Builder.AddNode({{"mesh", Mesh}, {"children", Children}});
    }
    Builder.Json["scenes"] = {{{"nodes", {0, 1}}}};
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    // Two nodes on each of 40 levels give 80 sections. Following every path instead would reach
    // the last level 2^40 times. The depth of 40 also stays below the 80 levels that are refused
    // as too deep.
    EXPECT_EQ(Data->Sections.Num(), 2 * Levels);
}

TEST(GlbParserContainer, AcceptsChunkOrderAndJsonPadding)
{
    const FGlbBuilder Builder = OneTriangle();
    // The glTF standard puts the JSON chunk first and pads it with spaces. A binary chunk in front
    // and padding with zero bytes depart from that and must still be read.
    for (const FGlbBuilder::FLayout Layout : {FGlbBuilder::FLayout{.bBinFirst = true}, FGlbBuilder::FLayout{.JsonPadding = '\0'}, FGlbBuilder::FLayout{.JsonPadding = ' '}})
    {
        const auto Data = ParseOk(Builder, Layout);
        ASSERT_TRUE(Data);
        EXPECT_EQ(Data->TotalVertices, 3);
    }
}

TEST(GlbParserAccessors, NormalizedShortPositionsSpanOneMetre)
{
    FGlbBuilder Builder;
    // Normalized unsigned shorts map 65535 to 1.0, so the third vertex is (0, 32768 / 65535, 1) in
    // glTF. After the axis swap its middle value becomes the engine height, about 50.0008.
    const uint16_t Raw[] = {0, 0, 0, 65535, 0, 0, 0, 32768, 65535};
    Builder.AddView(Raw, sizeof(Raw));
    // The accessor is written by hand because it needs the normalized flag. It can name view 0 and
    // be used as accessor 0 below only because the builder was empty before.
    Builder.Json["accessors"].push_back({{"bufferView", 0}, {"componentType", 5123}, {"normalized", true}, {"count", 3}, {"type", "VEC3"}});
    Builder.AddMesh({{"POSITION", 0}});
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    EXPECT_EQ(Data->BoundsMin, FVector(0, 0, 0));
    EXPECT_EQ(Data->BoundsMax, FVector(100, 100, 32768.0 / 65535.0 * 100));
}

TEST(GlbParserAccessors, InterleavedStridedCubeKeepsGivenNormals)
{
    FGlbBuilder Builder;
    Builder.AddNode({{"mesh", Builder.AddCubeMesh()}});
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    const FCorvaneGlbMeshSection& Section = Data->Sections[0];
    EXPECT_EQ(Section.Vertices.Num(), 24);
    EXPECT_EQ(Data->TotalTriangles, 12);
    EXPECT_EQ(Data->BoundsMin, FVector(-50, -50, -50));
    EXPECT_EQ(Data->BoundsMax, FVector(50, 50, 50));
    for (int32 Index = 0; Index < Section.Vertices.Num(); ++Index)
    {
        // The operator | is the dot product. The cube is centred on the origin, so a vertex
        // position also points outward and a correct normal gives a positive value.
        EXPECT_GT(Section.Normals[Index] | Section.Vertices[Index], 0.0) << "normal " << Index << " points inward";
        EXPECT_NEAR(Section.Normals[Index] | Section.Tangents[Index].TangentX, 0.0, 1e-9);
    }
    EXPECT_EQ(Section.UV0[2], FVector2D(1, 1));
}

// Sign of the winding seen from the cube's centre for every triangle; all faces of a closed cube agree.
double WindingSign(const FCorvaneGlbMeshSection& Section, int32 Corner)
{
    // P0 also serves as the direction from the centre to the face, so the sign means something
    // only for a closed, convex shape around the origin.
    const FVector& P0 = Section.Vertices[Section.Triangles[Corner]];
    const FVector Face = (Section.Vertices[Section.Triangles[Corner + 1]] - P0) ^ (Section.Vertices[Section.Triangles[Corner + 2]] - P0);
    return (Face | P0) > 0 ? 1.0 : -1.0;
}

TEST(GlbParserScene, MirroredNodeKeepsFacesAndNormalsOutward)
{
    FGlbBuilder Plain;
    Plain.AddNode({{"mesh", Plain.AddCubeMesh()}});
    FGlbBuilder Mirrored;
    Mirrored.AddNode({{"mesh", Mirrored.AddCubeMesh()}, {"scale", {-1, 1, 1}}});
    const auto PlainData = ParseOk(Plain);
    const auto MirroredData = ParseOk(Mirrored);
    ASSERT_TRUE(PlainData && MirroredData);
    const FCorvaneGlbMeshSection& Reference = PlainData->Sections[0];
    const FCorvaneGlbMeshSection& Section = MirroredData->Sections[0];
    // The sign is taken from the unmirrored cube instead of being written down, so the test
    // doesn't depend on which winding the engine treats as the front.
    const double Expected = WindingSign(Reference, 0);
    for (int32 Corner = 0; Corner < Section.Triangles.Num(); Corner += 3)
    {
        EXPECT_EQ(WindingSign(Reference, Corner), Expected);
        // Mirroring alone would flip this sign for every triangle; it stays the same only if the
        // parser also swaps two corners.
        EXPECT_EQ(WindingSign(Section, Corner), Expected) << "triangle " << Corner / 3 << " turned inside out";
    }
    // The normals must be mirrored with the positions: a face at X = 50 with normal +X moves to X
    // = -50 and needs -X, or the product turns negative.
    for (int32 Index = 0; Index < Section.Vertices.Num(); ++Index) EXPECT_GT(Section.Normals[Index] | Section.Vertices[Index], 0.0);
}

TEST(GlbParserNormals, MissingNormalsAverageFacesEquallyAndMissingUVsUseTheFallbackAxis)
{
    // Two triangles of very different area share vertex 0; each adds its unit face normal once.
    FGlbBuilder Builder;
    const int Positions = Builder.AddFloatAccessor({0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 0.1f}, "VEC3");
    Builder.AddMesh({{"POSITION", Positions}}, Builder.AddIndexAccessor({0, 1, 2, 0, 3, 1}, 5123));
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    const FCorvaneGlbMeshSection& Section = Data->Sections[0];
    const FVector FaceA = ((Section.Vertices[1] - Section.Vertices[0]) ^ (Section.Vertices[2] - Section.Vertices[0])).GetSafeNormal();
    const FVector FaceB = ((Section.Vertices[3] - Section.Vertices[0]) ^ (Section.Vertices[1] - Section.Vertices[0])).GetSafeNormal();
    // The unit normals are (0, -1, 0) and (0, 0, -1), so their average is about (0, -0.707,
    // -0.707). The cross products differ in length by 100 to 1, so weighting by area would give
    // nearly (0, -1, -0.01) and fail.
    const FVector Expected = (FaceA + FaceB).GetSafeNormal();
    EXPECT_NEAR(Section.Normals[0].X, Expected.X, 1e-9);
    EXPECT_NEAR(Section.Normals[0].Y, Expected.Y, 1e-9);
    EXPECT_NEAR(Section.Normals[0].Z, Expected.Z, 1e-9);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        EXPECT_EQ(Section.UV0[Index], FVector2D(0, 0));
        const FVector& N = Section.Normals[Index];
        // The cross product of parallel vectors vanishes, so a normal close to Z needs another
        // axis. Vertex 3 has normal (0, 0, -1) and takes Y; the other three have |N.Z| of at most
        // about 0.707 and take Z, so both branches are tested.
        const FVector Axis = std::fabs(N.Z) >= 0.99 ? FVector(0, 1, 0) : FVector(0, 0, 1);
        const FVector T = (Axis ^ N).GetSafeNormal();
        EXPECT_NEAR((Section.Tangents[Index].TangentX - T).Size(), 0.0, 1e-9) << Index;
    }
}

struct FMaterialCase
{
    // A null value leaves the materials table out of the file altogether.
    json Materials;
    int PrimitiveMaterial;
    int32 ExpectedIndex;
    int32 ExpectedCount;
};

class GlbParserMaterials : public testing::TestWithParam<FMaterialCase> {};

TEST_P(GlbParserMaterials, CountsSlots)
{
    FGlbBuilder Builder = OneTriangle();
    Builder.Json["meshes"][0]["primitives"][0]["material"] = GetParam().PrimitiveMaterial;
    if (!GetParam().Materials.is_null()) Builder.Json["materials"] = GetParam().Materials;
    const auto Data = ParseOk(Builder);
    ASSERT_TRUE(Data);
    EXPECT_EQ(Data->Sections[0].MaterialIndex, GetParam().ExpectedIndex);
    EXPECT_EQ(Data->MaterialCount, GetParam().ExpectedCount);
}

// The slot count is the larger of the table's size and the highest used index + 1: index 2 without
// a table gives 3, while index 1 with four materials gives 4. A negative index falls back to slot
// 0. Index 4095 is accepted and gives 4096 slots, the counterpart to the out-of-range rows among
// the error cases.
INSTANTIATE_TEST_SUITE_P(Slots, GlbParserMaterials, testing::Values(
    FMaterialCase{json(), -3, 0, 1},
    FMaterialCase{json(), 2, 2, 3},
    FMaterialCase{json::array({json::object(), json::object(), json::object(), json::object()}), 1, 1, 4},
    FMaterialCase{json(), 4095, 4095, 4096}));
} // namespace
