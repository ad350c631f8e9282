// Writes a few valid GLB files as the fuzzer's starting corpus.
#include "GlbBuilder.h"

#include <string>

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
    return 0;
}
