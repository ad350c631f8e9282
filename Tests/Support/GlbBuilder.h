// In-memory GLB files for tests, fuzz seeds and benchmarks: geometry goes into the embedded buffer through typed
// accessors, the JSON is open for any edit a test needs, and Build() lays out the container.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FGlbBuilder
{
public:
    // --- construction
    FGlbBuilder();

    // --- buffer and accessors
    // Appends Bytes to the embedded buffer (4-byte aligned) and adds a view of them; returns the view index.
    int AddView(const void* Bytes, size_t Size, int Stride = 0);
    // A tightly packed accessor over its own view; Type is "SCALAR", "VEC2", ...
    int AddFloatAccessor(const std::vector<float>& Values, const char* Type);
    int AddIndexAccessor(const std::vector<uint32_t>& Indices, int ComponentType);
    // Positions, normals and UVs interleaved in one strided view (stride 32 bytes); returns their accessors.
    std::array<int, 3> AddInterleavedVertices(const std::vector<std::array<float, 8>>& Vertices);

    // --- scene
    // A mesh of one triangle primitive; Attributes maps "POSITION", ... to accessor indices.
    int AddMesh(const nlohmann::json& Attributes, int IndicesAccessor = -1, int Mode = 4, int Material = -1);
    int AddNode(const nlohmann::json& Node);
    // One unit triangle ready to parse: positions (0,0,0), (1,0,0), (0,1,0) with uint16 indices.
    int AddTriangleMesh();
    // A closed unit cube centred on the origin, 24 vertices and 12 triangles with normals and UVs.
    int AddCubeMesh(int Material = -1);

    // --- output
    struct FLayout
    {
        bool bBinFirst = false;
        bool bWithBin = true;
        char JsonPadding = ' ';
    };
    std::vector<uint8_t> Build() const { return Build(FLayout()); }
    std::vector<uint8_t> Build(const FLayout& Layout) const;
    // A container of raw chunks, for tests of the header and chunk checks.
    static std::vector<uint8_t> BuildContainer(const std::string& JsonText, const std::vector<uint8_t>& Bin, const FLayout& Layout);
    static void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes);

    nlohmann::json Json;
    std::vector<uint8_t> Bin;
};
