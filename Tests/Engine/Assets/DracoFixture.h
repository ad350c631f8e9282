// Draco-compressed primitives made with Debian's Draco encoder, and GLBs that carry them.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <vector>

struct FDracoMeshSource
{
    std::vector<float> Corners;      // x, y, z per corner
    std::vector<uint32_t> Triangles; // three corner indices per face
};

struct FDracoEncoding
{
    bool bEdgebreaker = true;
    bool bWithMetadata = false;
};

struct FDracoPrimitive
{
    std::vector<uint8_t> Bytes;
    int PositionAttributeId = -1;
    int NumPoints = 0;
    int NumFaces = 0;
};

// A box from (0, 0, 0) to (1, 2, 3): eight corners, twelve triangles, every corner shared.
FDracoMeshSource MakeDracoBox();
// A flat grid of Cells x Cells squares, two triangles each.
FDracoMeshSource MakeDracoGrid(int Cells);
FDracoPrimitive EncodeDraco(const FDracoMeshSource& Source, const FDracoEncoding& Encoding = {});
// A GLB whose one mesh is the primitive, its data in the BIN chunk; Edit may change the JSON before it is laid out.
std::vector<uint8_t> BuildDracoGlb(const FDracoPrimitive& Primitive, const std::function<void(nlohmann::json&)>& Edit = {});
