// Primitives large enough for the fallback parser to split them: triangles assembled in runs, vertices read in
// ranges, normals and tangents summed in blocks, on several threads. Each case is checked against the plain rules
// computed here, and against the same file decoded on one thread.
#include "GlbMeshDataChecks.h"

#include "GlbBuilder.h"
#include "Import/CorvaneGlbMeshParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>

namespace
{
using nlohmann::json;

// 301 x 301 vertices: several vertex ranges, dozens of triangle runs.
constexpr int Side = 300;
constexpr uint32_t VertexCount = (Side + 1) * (Side + 1);
// Larger than any index of the grid, so a triangle that uses it has to be dropped.
constexpr uint32_t NotAVertex = 0xFFFFFFFFu;

// One parameter set of the suite. The defaults give a plain triangle list with texture coordinates
// and nothing else, so each case names only what it changes. Mode is the glTF primitive mode: 4 is
// a list, 5 a strip and 6 a fan.
struct FLargeCase
{
    const char* Label;
    int Mode = 4;
    bool bNormals = false;
    bool bTexCoords = true;
    bool bTangents = false;
    bool bMirrored = false;
    // Triangles of the list in a scrambled order, so that every run reaches across the whole grid.
    bool bShuffled = false;
    // Every so many indices one is not a vertex and one repeats its neighbour, so triangles drop inside runs.
    int DropEvery = 0;
    // Adds three cubes after the large mesh, so that it is parsed next to meshes too small to
    // split.
    bool bWithSmallMeshes = false;
    // FingerprintMeshData of the output, pinned so that a faster decode cannot change a single bit.
    uint64_t Output = 0;
};

void PrintTo(const FLargeCase& Case, std::ostream* Out)
{
    *Out << Case.Label;
}

// Keeps the positions and indices exactly as they went into the builder, in glTF axes and before
// any drop or mirroring, so the test can work out the expected result without the parser.
struct FLargeModel
{
    FGlbBuilder Builder;
    std::vector<float> Positions;
    std::vector<uint32_t> Indices;
};

// Lists two triangles per grid cell, lays one strip over all rows, or takes every vertex once for
// a fan. The strip has no restart between rows, so triangles that join the end of one row to the
// start of the next belong to the expected output as well.
std::vector<uint32_t> GridIndices(const FLargeCase& Case)
{
    std::vector<uint32_t> Indices;
    // Vertices are numbered row by row, 301 to a row: At(2, 1) is 303. MakeLargeModel must write
    // them in the same order.
    const auto At = [](int X, int Y) { return uint32_t(Y * (Side + 1) + X); };
    if (Case.Mode == 4)
        for (int Y = 0; Y < Side; ++Y)
            for (int X = 0; X < Side; ++X) Indices.insert(Indices.end(), {At(X, Y), At(X, Y + 1), At(X + 1, Y), At(X + 1, Y), At(X, Y + 1), At(X + 1, Y + 1)});
    else if (Case.Mode == 5)
        for (int Y = 0; Y < Side; ++Y)
            for (int X = 0; X <= Side; ++X) Indices.insert(Indices.end(), {At(X, Y), At(X, Y + 1)});
    else
        for (uint32_t Vertex = 0; Vertex < VertexCount; ++Vertex) Indices.push_back(Vertex);
    // Whole triples are moved, so each triangle keeps its winding; this makes sense only for a
    // list. The seed is fixed because the pinned Output needs the same order on every run.
    if (Case.bShuffled)
    {
        std::vector<std::array<uint32_t, 3>> Triangles(Indices.size() / 3);
        std::memcpy(Triangles.data(), Indices.data(), Triangles.size() * sizeof(Triangles[0]));
        std::shuffle(Triangles.begin(), Triangles.end(), std::mt19937(7));
        std::memcpy(Indices.data(), Triangles.data(), Triangles.size() * sizeof(Triangles[0]));
    }
    // With DropEvery 1001 the bad index lands at 1, 1002, 2003 and so on. 1001 is not a multiple
    // of 3, so in a list it hits the second, first and third corner of a triangle in turn. The
    // loop stops early enough for Index + 1 to stay inside the list.
    for (size_t Index = 1; Case.DropEvery > 0 && Index + 1 < Indices.size(); Index += size_t(Case.DropEvery))
    {
        Indices[Index] = NotAVertex;
        Indices[Index + 1] = Indices[Index - 1];
    }
    return Indices;
}

// Lays the grid over the unit square in glTF's X and Z, with a wave in Y so that neighbouring
// faces have different normals. Every attribute array is filled, but only those the case asks for
// reach the GLB.
FLargeModel MakeLargeModel(const FLargeCase& Case)
{
    FLargeModel Model;
    std::vector<float> Normals, TexCoords, Tangents;
    for (int Y = 0; Y <= Side; ++Y)
        for (int X = 0; X <= Side; ++X)
        {
            const float U = float(X) / Side, V = float(Y) / Side;
            Model.Positions.insert(Model.Positions.end(), {U, 0.1f * std::sin(float(X + 2 * Y) * 0.05f), V});
            Normals.insert(Normals.end(), {0.0f, 1.0f, 0.0f});
            // Squaring U makes the texture stretch unevenly along X, so tangent sums differ from
            // column to column.
            TexCoords.insert(TexCoords.end(), {U * U, V});
            // The sign of w alternates like a chessboard, so a flag taken from a neighbouring
            // vertex is noticed.
            Tangents.insert(Tangents.end(), {1.0f, 0.5f, 0.0f, (X + Y) % 2 == 0 ? 1.0f : -1.0f});
        }
    FGlbBuilder& Builder = Model.Builder;
    json Attributes = {{"POSITION", Builder.AddFloatAccessor(Model.Positions, "VEC3")}};
    if (Case.bNormals) Attributes["NORMAL"] = Builder.AddFloatAccessor(Normals, "VEC3");
    if (Case.bTexCoords) Attributes["TEXCOORD_0"] = Builder.AddFloatAccessor(TexCoords, "VEC2");
    if (Case.bTangents) Attributes["TANGENT"] = Builder.AddFloatAccessor(Tangents, "VEC4");
    Model.Indices = GridIndices(Case);
    json Node = {{"mesh", Builder.AddMesh(Attributes, Builder.AddIndexAccessor(Model.Indices, 5125), Case.Mode)}};
    // A negative scale on one axis turns the node's mesh inside out, which the parser has to make
    // up for in winding and tangent flags.
    if (Case.bMirrored) Node["scale"] = {-1, 1, 1};
    Builder.AddNode(Node);
    // The cubes are added after the grid, and the test relies on that when it takes Sections[0]
    // for the large mesh. They start at X = 2, beyond the grid's edge at 1.
    if (Case.bWithSmallMeshes)
        for (int Cube = 0; Cube < 3; ++Cube) Builder.AddNode({{"mesh", Builder.AddCubeMesh(Cube)}, {"translation", {2 + Cube, 0, 0}}});
    return Model;
}

// The mode's triangles over the indices, one after the other, by the plain rule.
std::vector<int32> ExpectedTriangles(const FLargeCase& Case, const std::vector<uint32_t>& I)
{
    std::vector<int32> Triangles;
    // Drops a triangle with a corner outside the grid or with two equal corners. Mirroring turns
    // the winding round, so the last two corners are swapped to keep the front side in front.
    const auto Add = [&](uint32_t A, uint32_t B, uint32_t C) {
        if (A >= VertexCount || B >= VertexCount || C >= VertexCount || A == B || B == C || A == C) return;
        Triangles.insert(Triangles.end(), {int32(A), int32(Case.bMirrored ? C : B), int32(Case.bMirrored ? B : C)});
    };
    // A list moves on by three indices, a strip or fan by one. In a strip every odd triangle swaps
    // its first two corners to keep the winding: K = 1 gives I[2], I[1], I[3]. A fan keeps I[0] in
    // every triangle. A dropped triangle still counts for K, so the odd and even places do not
    // shift.
    for (size_t K = 0; K + 2 < I.size(); K += Case.Mode == 4 ? 3 : 1)
    {
        if (Case.Mode == 4) Add(I[K], I[K + 1], I[K + 2]);
        else if (Case.Mode == 6) Add(I[0], I[K + 1], I[K + 2]);
        else if (K % 2 == 0) Add(I[K], I[K + 1], I[K + 2]);
        else Add(I[K + 1], I[K], I[K + 2]);
    }
    return Triangles;
}

// The limit applies to the squared length, so a vector of length 1e-4 or less becomes zero instead
// of being divided by almost nothing.
FVector UnitOrZero(const FVector& V)
{
    return V.SizeSquared() > 1e-8 ? V / V.Size() : FVector(0, 0, 0);
}

bool IsNearlyZero(const FVector& V)
{
    return std::fabs(V.X) <= 1e-4 && std::fabs(V.Y) <= 1e-4 && std::fabs(V.Z) <= 1e-4;
}

// Normals (summed from unit face normals unless given) and tangents with their flags, by the plain rule over the
// section's own positions, texture coordinates and triangles.
void ExpectFrameFromFaces(const FCorvaneGlbMeshSection& Section, bool bNormalsGiven)
{
    const int32 Count = Section.Vertices.Num();
    std::vector<FVector> Normals(static_cast<size_t>(Count)), TangentSums(Normals.size()), BitangentSums(Normals.size());
    for (int32 Corner = 0; Corner < Section.Triangles.Num(); Corner += 3)
    {
        const int32 I0 = Section.Triangles[Corner], I1 = Section.Triangles[Corner + 1], I2 = Section.Triangles[Corner + 2];
        // For FVector, ^ is the cross product and | the dot product.
        const FVector E1 = Section.Vertices[I1] - Section.Vertices[I0], E2 = Section.Vertices[I2] - Section.Vertices[I0];
        const FVector2D D1 = Section.UV0[I1] - Section.UV0[I0], D2 = Section.UV0[I2] - Section.UV0[I0];
        // Det is twice the triangle's signed area in texture space. When it is almost zero, as
        // with equal texture coordinates at all corners, the triangle still adds to the normals
        // but not to the tangents.
        const double Det = D1.X * D2.Y - D2.X * D1.Y;
        for (const int32 Vertex : {I0, I1, I2})
        {
            // Each face adds a unit normal, so large and small triangles weigh the same.
            Normals[size_t(Vertex)] += UnitOrZero(E1 ^ E2);
            if (std::fabs(Det) <= 1e-8) continue;
            TangentSums[size_t(Vertex)] += (E1 * D2.Y - E2 * D1.Y) / Det;
            BitangentSums[size_t(Vertex)] += (E2 * D1.X - E1 * D2.X) / Det;
        }
    }
    // Stops after five wrong vertices; otherwise one mistake could print some 90,000 failures.
    int32 Mismatches = 0;
    for (int32 Index = 0; Index < Count && Mismatches < 5; ++Index)
    {
        FVector N = UnitOrZero(bNormalsGiven ? Section.Normals[Index] : Normals[size_t(Index)]);
        if (IsNearlyZero(N)) N = FVector(0, 0, 1);
        const FVector& Sum = TangentSums[size_t(Index)];
        // Takes away the part of the sum that lies along the normal, which leaves a tangent at
        // right angles to it.
        FVector T = UnitOrZero(Sum - N * (N | Sum));
        // Without a usable tangent one is made from the normal and a fixed axis. Z serves unless
        // the normal is nearly parallel to it, when Y takes over: N = (0, 0, 1) gives Y ^ N = (1,
        // 0, 0).
        if (IsNearlyZero(T)) T = UnitOrZero((std::fabs(N.Z) >= 0.99 ? FVector(0, 1, 0) : FVector(0, 0, 1)) ^ N);
        // A dot product of exactly zero means no flip, so vertices without any bitangent sum stay
        // unflipped.
        const bool bFlip = !(((N ^ T) | BitangentSums[size_t(Index)]) >= 0.0);
        const bool bSame = (Section.Normals[Index] - N).Size() < 1e-9 && (Section.Tangents[Index].TangentX - T).Size() < 1e-9 && Section.Tangents[Index].bFlipTangentY == bFlip;
        if (!bSame) ++Mismatches;
        EXPECT_TRUE(bSame) << "vertex " << Index;
    }
}

// Given tangents: the glTF tangent (1, 0.5, 0) squared up with the normal (0, 1, 0) points along X (against it
// when mirrored), its flag from the sign of w, turned by mirroring.
void ExpectGivenFrame(const FCorvaneGlbMeshSection& Section, bool bMirrored)
{
    int32 Mismatches = 0;
    // Index runs along with X and Y in the order MakeLargeModel wrote the vertices. The limit is
    // tested once per row, so the current row is always finished.
    for (int32 Y = 0, Index = 0; Y <= Side && Mismatches < 5; ++Y)
        for (int32 X = 0; X <= Side; ++X, ++Index)
        {
            // Vertex (1, 0) has w = -1 and is flipped, but not when mirrored; vertex (0, 0) is the
            // other way round.
            const bool bSame = (Section.Normals[Index] - FVector(0, 0, 1)).Size() < 1e-9 && (Section.Tangents[Index].TangentX - FVector(bMirrored ? -1 : 1, 0, 0)).Size() < 1e-9
                && Section.Tangents[Index].bFlipTangentY == (((X + Y) % 2 != 0) != bMirrored);
            if (!bSame) ++Mismatches;
            EXPECT_TRUE(bSame) << "vertex " << Index;
        }
}

// May return null after a failed parse, so the caller has to check before it reads the data.
TSharedPtr<FCorvaneGlbMeshData> ParseWithThreads(const std::vector<uint8_t>& Bytes, int32 Threads)
{
    TSharedPtr<FCorvaneGlbMeshData> Data;
    FString Error;
    EXPECT_TRUE(CorvaneGlb::ParseGlbBytes(Bytes.data(), int64(Bytes.size()), Data, Error, {.MaxThreads = Threads})) << Error.ToUtf8();
    return Data;
}

class GlbParserLargePrimitive : public testing::TestWithParam<FLargeCase> {};

// Parses the same bytes with eight threads and with one and compares the two, then checks the
// eight-thread result against the fingerprint, the triangles, the positions, the bounds and the
// tangent frames. The comparison shows that threads do not matter, the plain rules that the result
// is right.
TEST_P(GlbParserLargePrimitive, FollowsThePlainRulesOnAnyNumberOfThreads)
{
    const FLargeCase& Case = GetParam();
    const FLargeModel Model = MakeLargeModel(Case);
    const std::vector<uint8_t> Bytes = Model.Builder.Build();
    const auto Data = ParseWithThreads(Bytes, 8);
    const auto OnOneThread = ParseWithThreads(Bytes, 1);
    ASSERT_TRUE(Data && OnOneThread);
    ExpectSameMeshData(*Data, *OnOneThread);
    // A mismatch prints the new fingerprint in hexadecimal, the form used in the table of cases.
    EXPECT_EQ(FingerprintMeshData(*Data), Case.Output) << std::hex << FingerprintMeshData(*Data);

    const FCorvaneGlbMeshSection& Section = Data->Sections[0];
    ASSERT_EQ(Section.Vertices.Num(), int32(VertexCount));
    const std::vector<int32> Expected = ExpectedTriangles(Case, Model.Indices);
    // Compares inside EXPECT_TRUE so that a failure prints two counts and not up to 540,000
    // corners.
    EXPECT_TRUE(std::vector<int32>(Section.Triangles.begin(), Section.Triangles.end()) == Expected) << Section.Triangles.Num() << " corners, expected " << Expected.size();

    FVector Min = Section.Vertices[0], Max = Section.Vertices[0];
    int32 Misplaced = 0;
    for (int32 Index = 0; Index < Section.Vertices.Num(); ++Index)
    {
        const float* P = &Model.Positions[size_t(Index) * 3];
        // From glTF's Y-up metres to Z-up centimetres: Y and Z change places and all is multiplied
        // by 100, so (0.5, 0.1, 0.25) becomes (50, 25, 10). Mirroring negates X first.
        const FVector Point = FVector(Case.bMirrored ? -P[0] : P[0], P[2], P[1]) * 100.0;
        Misplaced += (Section.Vertices[Index] - Point).Size() > 1e-9;
        Min = FVector(std::min(Min.X, Point.X), std::min(Min.Y, Point.Y), std::min(Min.Z, Point.Z));
        Max = FVector(std::max(Max.X, Point.X), std::max(Max.Y, Point.Y), std::max(Max.Z, Point.Z));
    }
    EXPECT_EQ(Misplaced, 0);
    // The cubes widen the bounds of the whole model, so the grid's own bounds are the expected
    // ones only when it stands alone. They are compared exactly, without a tolerance.
    if (!Case.bWithSmallMeshes)
    {
        EXPECT_EQ(Data->BoundsMin, Min);
        EXPECT_EQ(Data->BoundsMax, Max);
    }
    // Tangents without normals are dropped and both computed.
    if (Case.bTangents && Case.bNormals) ExpectGivenFrame(Section, Case.bMirrored);
    else ExpectFrameFromFaces(Section, Case.bNormals);
}

// TangentsWithoutNormals has the same Output as ListWithoutNormals, because tangents given without
// normals must leave no trace. Labels become part of the test names, so they have to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, GlbParserLargePrimitive, testing::Values(
    FLargeCase{.Label = "ListWithNormals", .bNormals = true, .Output = 0x800c0fcdb2712318ull},
    FLargeCase{.Label = "ListWithoutNormals", .Output = 0x671d4a8464fe0a9full},
    FLargeCase{.Label = "ListWithoutTexCoords", .bTexCoords = false, .Output = 0x41a6bb1df14e9f54ull},
    FLargeCase{.Label = "ShuffledList", .bShuffled = true, .Output = 0x6230e0b10f6c6787ull},
    FLargeCase{.Label = "GivenTangentsMirrored", .bNormals = true, .bTangents = true, .bMirrored = true, .Output = 0xf332860fe5e6e026ull},
    FLargeCase{.Label = "TangentsWithoutNormals", .bTangents = true, .Output = 0x671d4a8464fe0a9full},
    FLargeCase{.Label = "ListWithDrops", .DropEvery = 1001, .Output = 0xabdb404916b028e0ull},
    FLargeCase{.Label = "StripWithDropsMirrored", .Mode = 5, .bMirrored = true, .DropEvery = 997, .Output = 0x6d818f1edf501a40ull},
    FLargeCase{.Label = "Fan", .Mode = 6, .Output = 0x01fb478a46067cd6ull},
    FLargeCase{.Label = "AmongSmallMeshes", .bNormals = true, .bWithSmallMeshes = true, .Output = 0x8db6b9e2e5a4b99bull}),
    [](const auto& Info) { return std::string(Info.param.Label); });
} // namespace
