// The sizes a Draco-compressed primitive declares, read and checked before tinygltf hands it to the decoder.
#include "Assets/GltfImporter.h"
#include "GltfFormat/DracoHeader.h"
#include "GltfFormat/DracoPrimitiveCheck.h"

#include "DracoFixture.h"
#include "GlbBuilder.h"

#include <gtest/gtest.h>

namespace
{
using nlohmann::json;
using namespace Vastrel::Gltf;

// Copies the bytes into the engine's array type, which the primitive check is called with here.
TArray<uint8> ToArray(const std::vector<uint8_t>& Bytes)
{
    TArray<uint8> Array;
    for (const uint8_t Byte : Bytes) Array.Add(Byte);
    return Array;
}

// Works on its own copy, so the caller's primitive stays whole. Only Bytes shrinks: NumPoints and
// NumFaces keep their values, and the GLB built from the result still declares the full mesh.
FDracoPrimitive Truncated(FDracoPrimitive Primitive, size_t Length)
{
    Primitive.Bytes.resize(Length);
    return Primitive;
}

TEST(DracoHeader, ReadsTheCountsTheEncoderWrote)
{
    // 10 x 10 cells: 200 faces and 11 x 11 = 121 points.
    const FDracoMeshSource Grid = MakeDracoGrid(10);
    // Both methods are tried with and without metadata, because the metadata block sits before the
    // counts and has to be stepped over, nested child included.
    for (const FDracoEncoding Encoding : {FDracoEncoding{true, false}, FDracoEncoding{false, false}, FDracoEncoding{true, true}, FDracoEncoding{false, true}})
    {
        SCOPED_TRACE(testing::Message() << "edgebreaker " << Encoding.bEdgebreaker << ", metadata " << Encoding.bWithMetadata);
        // The flags are two bytes at offsets 9 and 10, low byte first, so the metadata bit 0x8000
        // shows up as 0x80 in byte 10.
        const FDracoPrimitive Primitive = EncodeDraco(Grid, Encoding);
        // The header's flags (after "DRACO", version, kind and method) say whether metadata comes first.
        ASSERT_EQ((Primitive.Bytes[10] & 0x80) != 0, Encoding.bWithMetadata);
        FDracoCounts Counts;
        FString Error;
        ASSERT_TRUE(ReadDracoCounts(Primitive.Bytes, Counts, Error)) << Error.ToUtf8();
        EXPECT_EQ(Counts.NumFaces, uint64(Primitive.NumFaces));
        EXPECT_EQ(Counts.NumPoints, uint64(Primitive.NumPoints));
    }
}

TEST(DracoHeader, RefusesBytesThatAreNoDracoOrEndBeforeTheCounts)
{
    const FDracoPrimitive Primitive = EncodeDraco(MakeDracoGrid(4), {true, true});
    FDracoCounts Counts;
    FString Error;
    // Lengths up to 10 cut the 11-byte header itself; 11 and 12 leave it whole but stop in the
    // metadata, before the counts.
    for (size_t Length = 0; Length <= 12; ++Length)
    {
        EXPECT_FALSE(ReadDracoCounts(std::span(Primitive.Bytes.data(), Length), Counts, Error)) << Length << " bytes";
        EXPECT_FALSE(Error.IsEmpty());
    }
    // Full length with only the first byte changed, so the refusal must come from the magic and
    // not from missing data.
    std::vector<uint8_t> NotDraco = Primitive.Bytes;
    NotDraco[0] = 'X';
    EXPECT_FALSE(ReadDracoCounts(NotDraco, Counts, Error));
}

struct FCheckCase
{
    const char* Name;
    // Run inside the loop, so a failure while building is reported under the case's name.
    std::function<std::vector<uint8_t>()> Build;
    // Empty braces in the table take the defaults of FDracoLimits.
    FDracoLimits Limits;
    const char* ExpectedReason; // null when the file passes
};

TEST(DracoPrimitiveCheck, ComparesDeclaredSizesWithTheCapsAndTheCompressedBytes)
{
    const FDracoPrimitive Grid = EncodeDraco(MakeDracoGrid(200));
    // The caps in the table depend on this number: 79999 is one face too few for the grid, just as
    // 1000 is below its 40401 points. The other cap in each of those two rows is high enough not
    // to trip first.
    ASSERT_EQ(Grid.NumFaces, 80000);
    // The lambdas hold Grid by reference, so it must outlive the loop. Each edit breaks one field
    // of a GLB that is otherwise the WholeGrid one. An offset of 0xFFFFFFFFFFFFF000 is 4096 below
    // 2^64, so adding a length of 4096 or more would wrap to a small, seemingly valid end.
    const FCheckCase Cases[] = {
        {"PlainFile", [] { FGlbBuilder Builder; Builder.AddCubeMesh(); return Builder.Build(); }, {}, nullptr},
        {"WholeGrid", [&] { return BuildDracoGlb(Grid); }, {}, nullptr},
        {"GridCutTo64Bytes", [&] { return BuildDracoGlb(Truncated(Grid, 64)); }, {}, "more than those bytes can hold"},
        {"FacesOverTheCap", [&] { return BuildDracoGlb(Grid); }, {79999, 1u << 24, 256}, "more than the importer reads"},
        {"PointsOverTheCap", [&] { return BuildDracoGlb(Grid); }, {1u << 25, 1000, 256}, "more than the importer reads"},
        {"ViewPastTheFile", [&] { return BuildDracoGlb(Grid, [](json& Json) { Json["bufferViews"][0]["byteLength"] = 0xFFFFFFFFFFFFull; }); }, {}, "past the end of the file"},
        {"OffsetNearTwoToThe64", [&] { return BuildDracoGlb(Grid, [](json& Json) { Json["bufferViews"][0]["byteOffset"] = 0xFFFFFFFFFFFFF000ull; }); }, {}, "past the end of the file"},
        {"DataInAnOutsideFile", [&] { return BuildDracoGlb(Grid, [](json& Json) { Json["buffers"][0]["uri"] = "grid.bin"; }); }, {}, "not in the GLB's own binary chunk"},
        {"NoBufferView", [&] { return BuildDracoGlb(Grid, [](json& Json) { Json["meshes"][0]["primitives"][0]["extensions"]["KHR_draco_mesh_compression"].erase("bufferView"); }); }, {}, "bufferView is missing"},
        {"IndexAccessorOfAFloatType", [&] { return BuildDracoGlb(Grid, [](json& Json) { Json["accessors"][1]["componentType"] = 5126; }); }, {}, "not of an index type"},
        {"AttributeAccessorOfAnUnknownType", [&] { return BuildDracoGlb(Grid, [](json& Json) { Json["accessors"][0]["componentType"] = 5127; }); }, {}, "attribute POSITION has no usable accessor"},
        {"AttributeAccessorPastTheEnd", [&] { return BuildDracoGlb(Grid, [](json& Json) { Json["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 9; }); }, {}, "attribute POSITION has no usable accessor"},
        {"AttributeIdNotInTheData", [&] { return BuildDracoGlb(Grid, [](json& Json) { Json["meshes"][0]["primitives"][0]["extensions"]["KHR_draco_mesh_compression"]["attributes"]["POSITION"] = 7; }); }, {}, "names Draco attribute 7, which the data does not hold"},
        {"NotDracoData", [&] { return BuildDracoGlb(Truncated(EncodeDraco(MakeDracoBox()), 4)); }, {}, "no Draco header"},
    };
    for (const FCheckCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FString Error;
        const bool bPassed = CheckDracoPrimitives(ToArray(Case.Build()), Case.Limits, Error);
        EXPECT_EQ(bPassed, Case.ExpectedReason == nullptr) << Error.ToUtf8();
        // The text is searched only for cases meant to fail; it shows that the intended check
        // refused the file and not an earlier one.
        if (Case.ExpectedReason) EXPECT_NE(Error.ToUtf8().find(Case.ExpectedReason), std::string::npos) << Error.ToUtf8();
    }
}

// 64 bytes that declare 80,000 faces would have the decoder size its tables for all of them.
TEST(DracoPrimitiveCheck, TheImporterRefusesASmallFileDeclaringAHugeMesh)
{
    const std::string Path = testing::TempDir() + "draco-cut.glb";
    // The counts stand near the start of the Draco data, so they survive the cut to 64 bytes.
    FGlbBuilder::WriteFile(Path, BuildDracoGlb(Truncated(EncodeDraco(MakeDracoGrid(200)), 64)));
    FString Error;
    // Calls the loader directly, with no job or pump, so the refusal is seen on the importer's own
    // loading path.
    EXPECT_EQ(FGltfImporter::LoadMeshData(FString(Path), Error), nullptr);
    EXPECT_EQ(Error.ToUtf8(), "The Draco-compressed mesh 0 cannot be read: it declares 80000 faces and 40401 points in 64 bytes, more than those bytes can hold.");
}
} // namespace
