// The engine importer and the game's fallback parser read the same files into the same place: vertex and triangle
// counts and bounds agree.
#include "GlbTestFiles.h"

#include "Assets/GltfImporter.h"
#include "Assets/GltfMeshData.h"
#include "Import/CorvaneGlbMeshParser.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using nlohmann::json;

struct FAgreementCase
{
    const char* Label;
    std::function<void(FGlbBuilder&)> Build;
};

class GlbImportAgreement : public testing::TestWithParam<FAgreementCase> {};

// Both readers get the same file on disk. Positions are compared by count and bounds, not one by
// one, so the two may order their vertices differently.
TEST_P(GlbImportAgreement, ImporterAndParserAgree)
{
    FGlbBuilder Builder;
    GetParam().Build(Builder);
    FGlbTestFolder Folder;
    const FString Path = Folder.Write("model.glb", Builder.Build());

    TSharedPtr<FCorvaneGlbMeshData> Parsed;
    FString ParseError, ImportError;
    ASSERT_TRUE(CorvaneGlb::ParseGlbFile(Path, Parsed, ParseError)) << ParseError.ToUtf8();
    const TSharedPtr<FGltfMeshData> Imported = FGltfImporter::LoadMeshData(Path, ImportError);
    ASSERT_TRUE(Imported) << ImportError.ToUtf8();

    EXPECT_EQ(Imported->Positions.Num(), Parsed->TotalVertices);
    // The importer keeps a flat list of corners, three to a triangle, where the parser counts
    // whole triangles.
    EXPECT_EQ(Imported->Indices.Num() / 3, Parsed->TotalTriangles);
    EXPECT_EQ(Imported->Sections.Num(), Parsed->Sections.Num());
    EXPECT_TRUE(Imported->Bounds.Min.Equals(Parsed->BoundsMin, 1e-6)) << Imported->Bounds.Min.X << " " << Parsed->BoundsMin.X;
    EXPECT_TRUE(Imported->Bounds.Max.Equals(Parsed->BoundsMax, 1e-6)) << Imported->Bounds.Max.X << " " << Parsed->BoundsMax.X;
}

INSTANTIATE_TEST_SUITE_P(Files, GlbImportAgreement, testing::Values(
    FAgreementCase{"NodeTree", [](FGlbBuilder& B) {
        const int Cube = B.AddCubeMesh();
        // Node 1 is a child of node 0 and of node 2, so the tree reaches it along two paths. The
        // rotation is not of unit length: its squares, 0.09 + 0.04 + 0.01 + 0.81, add up to 0.95.
        B.AddNode({{"mesh", Cube}, {"children", {1, 2}}, {"translation", {1, 2, 3}}, {"rotation", {0.3, 0.2, 0.1, 0.9}}});
        B.AddNode({{"mesh", B.AddTriangleMesh()}, {"scale", {2, -1, 1}}});
        // The matrix is stored column by column: a quarter turn about Y and a shift of 5 along X.
        B.AddNode({{"mesh", Cube}, {"matrix", {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 0, 0, 1}}, {"children", {1}}});
    }},
    FAgreementCase{"SharedChildAndScene", [](FGlbBuilder& B) {
        const int Cube = B.AddCubeMesh();
        B.AddNode({{"children", {2}}, {"translation", {10, 0, 0}}});
        B.AddNode({{"children", {2}}, {"translation", {-10, 0, 0}}});
        B.AddNode({{"mesh", Cube}});
        // This node has a mesh but is neither a root of the scene nor the child of another node.
        B.AddNode({{"mesh", Cube}, {"translation", {0, 50, 0}}});
        B.Json["scenes"] = {{{"nodes", {1, 0}}}};
    }},
    FAgreementCase{"NoNodesStripsAndFans", [](FGlbBuilder& B) {
        const int Positions = B.AddFloatAccessor({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, 0.5f, 2}, "VEC3");
        // Five corners as a strip give three triangles. The fan below has six corners and so four
        // triangles, the last of which (4, 3, 3) has no area. The third mesh is lines.
        B.AddMesh({{"POSITION", Positions}}, B.AddIndexAccessor({0, 1, 2, 3, 4}, 5121), 5);
        B.AddMesh({{"POSITION", Positions}}, B.AddIndexAccessor({4, 0, 1, 2, 3, 3}, 5123), 6);
        B.AddMesh({{"POSITION", Positions}}, -1, 1);
    }},
    FAgreementCase{"QuantizedAndMaterials", [](FGlbBuilder& B) {
        // Normalized, 65535 reads as 1 and 30000 as about 0.458, which the node's scale of 3
        // brings to about 1.373.
        const uint16_t Raw[] = {0, 0, 0, 65535, 0, 0, 0, 65535, 30000};
        // Must come first: the literal 0 for the view, the accessor and the mesh holds only while
        // nothing else has been added.
        B.AddView(Raw, sizeof(Raw));
        B.Json["accessors"].push_back({{"bufferView", 0}, {"componentType", 5123}, {"normalized", true}, {"count", 3}, {"type", "VEC3"}});
        B.AddMesh({{"POSITION", 0}}, -1, 4, 2);
        B.AddNode({{"mesh", 0}, {"scale", {3, 3, 3}}});
        B.AddNode({{"mesh", B.AddCubeMesh(0)}});
        B.Json["materials"] = {{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}};
    }}),
    [](const auto& Info) { return std::string(Info.param.Label); });
} // namespace
