// Writes a few valid GLB files as the fuzzer's starting corpus.
#include "DracoFixture.h"
#include "GlbBuilder.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::string Folder = argc > 1 ? argv[1] : ".";
    FGlbBuilder Cube;
    Cube.AddNode({{"mesh", Cube.AddCubeMesh(0)}, {"translation", {1, 2, 3}}, {"children", {1}}});
    Cube.AddNode({{"mesh", Cube.AddTriangleMesh()}, {"scale", {-1, 1, 1}}});
    Cube.Json["materials"] = {{{"name", "Wood"}}};
    Cube.Json["scenes"] = {{{"nodes", {0}}}};
    FGlbBuilder::WriteFile(Folder + "/cube.glb", Cube.Build());
    FGlbBuilder Strip;
    Strip.AddMesh({{"POSITION", Strip.AddFloatAccessor({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, "VEC3")}}, Strip.AddIndexAccessor({0, 1, 2, 3}, 5121), 5);
    FGlbBuilder::WriteFile(Folder + "/strip.glb", Strip.Build({.bBinFirst = true}));
    // A strip long enough for the parser to assemble it in several runs, with repeated indices that drop triangles.
    FGlbBuilder LongStrip;
    std::vector<float> Positions, TexCoords;
    for (int Vertex = 0; Vertex < 32; ++Vertex)
    {
        Positions.insert(Positions.end(), {float(Vertex / 2), float(Vertex % 2), float(Vertex % 3) * 0.1f});
        TexCoords.insert(TexCoords.end(), {float(Vertex / 2) / 16.0f, float(Vertex % 2)});
    }
    std::vector<uint32_t> Indices;
    for (uint32_t Index = 0; Index < 9000; ++Index) Indices.push_back(Index % 97 == 0 ? Index % 31 : (Index * 7) % 32);
    LongStrip.AddMesh({{"POSITION", LongStrip.AddFloatAccessor(Positions, "VEC3")}, {"TEXCOORD_0", LongStrip.AddFloatAccessor(TexCoords, "VEC2")}},
                      LongStrip.AddIndexAccessor(Indices, 5121), 5);
    FGlbBuilder::WriteFile(Folder + "/long-strip.glb", LongStrip.Build());
    // Draco-compressed boxes: edgebreaker, and sequential with metadata before the counts.
    FGlbBuilder::WriteFile(Folder + "/draco-box.glb", BuildDracoGlb(EncodeDraco(MakeDracoBox())));
    FGlbBuilder::WriteFile(Folder + "/draco-sequential-metadata.glb", BuildDracoGlb(EncodeDraco(MakeDracoBox(), {false, true})));
    return 0;
}
