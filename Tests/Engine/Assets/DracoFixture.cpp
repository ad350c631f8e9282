/*
 * Makes Draco test data in stages: a plain mesh of corners and triangle indices, its encoded
 * bytes, and a GLB whose JSON points at those bytes. The encoding step also records the position
 * attribute's id and the point and face counts, and the GLB step copies them into its accessors
 * and extension. Container and payload therefore agree until a caller cuts the bytes or edits the
 * JSON.
 */
#include "DracoFixture.h"

#include "GlbBuilder.h"

#include <draco/compression/encode.h>
#include <draco/mesh/triangle_soup_mesh_builder.h>
#include <draco/metadata/geometry_metadata.h>

#include <gtest/gtest.h>

FDracoMeshSource MakeDracoBox()
{
    // Corners 0 to 3 lie at z = 0 and corners 4 to 7 above them at z = 3, in the same order.
    // Triangles are wound outwards: 0, 2, 1 has its normal towards -z.
    return {{0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 2, 0, 0, 0, 3, 1, 0, 3, 1, 2, 3, 0, 2, 3},
            {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7}};
}

FDracoMeshSource MakeDracoGrid(int Cells)
{
    FDracoMeshSource Grid;
    const uint32_t Row = uint32_t(Cells + 1);
    for (int Y = 0; Y <= Cells; ++Y)
        for (int X = 0; X <= Cells; ++X) Grid.Corners.insert(Grid.Corners.end(), {float(X), float(Y), 0.0f});
    for (uint32_t Y = 0; Y < uint32_t(Cells); ++Y)
        for (uint32_t X = 0; X < uint32_t(Cells); ++X)
        {
            // With Cells = 4, Row is 5, so the cell at X = 1, Y = 2 starts at corner 11 and yields
            // 11, 12, 17 and 11, 17, 16.
            const uint32_t Corner = Y * Row + X;
            Grid.Triangles.insert(Grid.Triangles.end(), {Corner, Corner + 1, Corner + Row + 1, Corner, Corner + Row + 1, Corner + Row});
        }
    return Grid;
}

FDracoPrimitive EncodeDraco(const FDracoMeshSource& Source, const FDracoEncoding& Encoding)
{
    draco::TriangleSoupMeshBuilder Soup;
    const int NumFaces = int(Source.Triangles.size() / 3);
    Soup.Start(NumFaces);
    const int Position = Soup.AddAttribute(draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32);
    for (int Face = 0; Face < NumFaces; ++Face)
    {
        // The index times 3 is the offset of the corner's x; the pointer looks straight into
        // Source, which must not change meanwhile.
        const auto Corner = [&Source, Face](int Index) { return &Source.Corners[Source.Triangles[size_t(Face * 3 + Index)] * 3]; };
        Soup.SetAttributeValuesForFace(Position, draco::FaceIndex(Face), Corner(0), Corner(1), Corner(2));
    }
    // Finalize merges equal corners, so a grid of 200 x 200 cells ends with 201 x 201 = 40401
    // points, not three for each of its 80000 faces.
    const std::unique_ptr<draco::Mesh> Mesh = Soup.Finalize();
    if (Encoding.bWithMetadata)
    {
        auto Metadata = std::make_unique<draco::GeometryMetadata>();
        Metadata->AddEntryString("name", "fixture");
        auto Child = std::make_unique<draco::Metadata>();
        Child->AddEntryInt("level", 2);
        Metadata->AddSubMetadata("child", std::move(Child));
        Mesh->AddMetadata(std::move(Metadata));
    }
    draco::Encoder Encoder;
    // Quantisation loses precision, so decoded positions can only be compared within a tolerance.
    Encoder.SetAttributeQuantization(draco::GeometryAttribute::POSITION, 16);
    Encoder.SetEncodingMethod(Encoding.bEdgebreaker ? draco::MESH_EDGEBREAKER_ENCODING : draco::MESH_SEQUENTIAL_ENCODING);
    draco::EncoderBuffer Buffer;
    EXPECT_TRUE(Encoder.EncodeMeshToBuffer(*Mesh, &Buffer).ok());
    FDracoPrimitive Primitive;
    Primitive.Bytes.assign(Buffer.data(), Buffer.data() + Buffer.size());
    Primitive.PositionAttributeId = int(Mesh->attribute(Position)->unique_id());
    Primitive.NumPoints = int(Mesh->num_points());
    Primitive.NumFaces = int(Mesh->num_faces());
    return Primitive;
}

std::vector<uint8_t> BuildDracoGlb(const FDracoPrimitive& Primitive, const std::function<void(nlohmann::json&)>& Edit)
{
    FGlbBuilder Builder;
    const int View = Builder.AddView(Primitive.Bytes.data(), Primitive.Bytes.size());
    // Neither accessor names a bufferView, since the values exist only after decoding. Positions
    // must stay accessor 0 and indices accessor 1: AddMesh below and the tests' edits use those
    // numbers.
    Builder.Json["accessors"].push_back({{"componentType", 5126}, {"count", Primitive.NumPoints}, {"type", "VEC3"}, {"min", {0, 0, 0}}, {"max", {1, 2, 3}}});
    Builder.Json["accessors"].push_back({{"componentType", 5125}, {"count", Primitive.NumFaces * 3}, {"type", "SCALAR"}});
    const int Mesh = Builder.AddMesh({{"POSITION", 0}}, 1);
    Builder.Json["meshes"][Mesh]["primitives"][0]["extensions"] = {
        {"KHR_draco_mesh_compression", {{"bufferView", View}, {"attributes", {{"POSITION", Primitive.PositionAttributeId}}}}}};
    Builder.Json["extensionsUsed"] = {"KHR_draco_mesh_compression"};
    Builder.Json["extensionsRequired"] = {"KHR_draco_mesh_compression"};
    // Calling an empty std::function throws, so the default is skipped.
    if (Edit) Edit(Builder.Json);
    return Builder.Build();
}
