/*
 * Builds small binary glTF files in memory. The Add methods put raw bytes in Bin and their
 * description in Json, and the index they return is passed to the next step: views feed accessors,
 * and accessors feed meshes. Build then wraps both parts into one container with a header and
 * chunks.
 */
#include "GlbBuilder.h"

#include <cstring>
#include <fstream>

namespace
{
// Writes the lowest byte first whatever the host's byte order, so 2 becomes 02 00 00 00.
void AppendU32(std::vector<uint8_t>& Out, uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8) Out.push_back(uint8_t(Value >> Shift));
}

// The length written is the size of Data as given, so the caller has to pad it to a multiple of
// four beforehand.
void AppendChunk(std::vector<uint8_t>& Out, uint32_t Type, const std::vector<uint8_t>& Data)
{
    AppendU32(Out, uint32_t(Data.size()));
    AppendU32(Out, Type);
    Out.insert(Out.end(), Data.begin(), Data.end());
}
} // namespace

FGlbBuilder::FGlbBuilder()
{
    Json = {{"asset", {{"version", "2.0"}}}};
}

// Padding goes in before the offset is taken, so each view starts on a multiple of four and its
// byteLength leaves the padding out. After 42 bytes, two zeros are added and the next view starts
// at 44.
int FGlbBuilder::AddView(const void* Bytes, size_t Size, int Stride)
{
    while (Bin.size() % 4 != 0) Bin.push_back(0);
    nlohmann::json View = {{"buffer", 0}, {"byteOffset", Bin.size()}, {"byteLength", Size}};
    if (Stride > 0) View["byteStride"] = Stride;
    const auto* First = static_cast<const uint8_t*>(Bytes);
    Bin.insert(Bin.end(), First, First + Size);
    // The single buffer is made with the first view, so a file without views has no buffers entry.
    // Build fills in its byteLength.
    if (!Json.contains("buffers")) Json["buffers"] = nlohmann::json::array({nlohmann::json::object()});
    Json["bufferViews"].push_back(View);
    return int(Json["bufferViews"].size()) - 1;
}

int FGlbBuilder::AddFloatAccessor(const std::vector<float>& Values, const char* Type)
{
    const std::string TypeName = Type;
    // A type other than the three named here counts as four components. Nine floats as VEC3 give a
    // count of 3.
    const size_t Components = TypeName == "SCALAR" ? 1 : TypeName == "VEC2" ? 2 : TypeName == "VEC3" ? 3 : 4;
    const int View = AddView(Values.data(), Values.size() * sizeof(float));
    Json["accessors"].push_back({{"bufferView", View}, {"componentType", 5126}, {"count", Values.size() / Components}, {"type", Type}});
    return int(Json["accessors"].size()) - 1;
}

int FGlbBuilder::AddIndexAccessor(const std::vector<uint32_t>& Indices, int ComponentType)
{
    std::vector<uint8_t> Bytes;
    for (const uint32_t Index : Indices)
    {
        // Type 5121 stores one byte, 5123 two, and other values four. Higher bits are cut off, so
        // index 300 stored in one byte becomes 44.
        if (ComponentType == 5121) Bytes.push_back(uint8_t(Index));
        else if (ComponentType == 5123) { Bytes.push_back(uint8_t(Index)); Bytes.push_back(uint8_t(Index >> 8)); }
        else AppendU32(Bytes, Index);
    }
    const int View = AddView(Bytes.data(), Bytes.size());
    Json["accessors"].push_back({{"bufferView", View}, {"componentType", ComponentType}, {"count", Indices.size()}, {"type", "SCALAR"}});
    return int(Json["accessors"].size()) - 1;
}

std::array<int, 3> FGlbBuilder::AddInterleavedVertices(const std::vector<std::array<float, 8>>& Vertices)
{
    // Eight floats of four bytes make the stride of 32. Position, normal and UV start at bytes 0,
    // 12 and 24 of each vertex and share this one view.
    const int View = AddView(Vertices.data(), Vertices.size() * sizeof(Vertices[0]), 32);
    std::array<int, 3> Accessors{};
    const std::pair<int, const char*> Parts[] = {{0, "VEC3"}, {12, "VEC3"}, {24, "VEC2"}};
    for (int Part = 0; Part < 3; ++Part)
    {
        Json["accessors"].push_back({{"bufferView", View}, {"byteOffset", Parts[Part].first}, {"componentType", 5126}, {"count", Vertices.size()}, {"type", Parts[Part].second}});
        Accessors[size_t(Part)] = int(Json["accessors"].size()) - 1;
    }
    return Accessors;
}

int FGlbBuilder::AddMesh(const nlohmann::json& Attributes, int IndicesAccessor, int Mode, int Material)
{
    nlohmann::json Primitive = {{"attributes", Attributes}};
    // A negative index leaves the key out. Mode 4 is left out too, because glTF assumes it when
    // the key is missing.
    if (IndicesAccessor >= 0) Primitive["indices"] = IndicesAccessor;
    if (Mode != 4) Primitive["mode"] = Mode;
    if (Material >= 0) Primitive["material"] = Material;
    Json["meshes"].push_back({{"primitives", nlohmann::json::array({Primitive})}});
    return int(Json["meshes"].size()) - 1;
}

int FGlbBuilder::AddNode(const nlohmann::json& Node)
{
    Json["nodes"].push_back(Node);
    return int(Json["nodes"].size()) - 1;
}

int FGlbBuilder::AddTriangleMesh()
{
    const int Positions = AddFloatAccessor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    const int Indices = AddIndexAccessor({0, 1, 2}, 5123);
    return AddMesh({{"POSITION", Positions}}, Indices);
}

int FGlbBuilder::AddCubeMesh(int Material)
{
    std::vector<std::array<float, 8>> Vertices;
    std::vector<uint32_t> Indices;
    for (int Axis = 0; Axis < 3; ++Axis)
        for (const float Sign : {-1.0f, 1.0f})
        {
            // Each face needs four vertices of its own because the normals differ, which makes 24
            // vertices and 36 indices for the cube.
            const uint32_t First = uint32_t(Vertices.size());
            const int U = (Axis + 1) % 3, V = (Axis + 2) % 3;
            for (const auto& [A, B] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            {
                std::array<float, 8> Vertex{};
                Vertex[size_t(Axis)] = 0.5f * Sign;
                // Sign mirrors this axis on the negative faces. Without it their corners would run
                // clockwise seen from outside, because Axis, U and V are in cyclic order.
                Vertex[size_t(U)] = 0.5f * A * Sign;
                Vertex[size_t(V)] = 0.5f * B;
                Vertex[size_t(3 + Axis)] = Sign;
                Vertex[6] = (A + 1.0f) * 0.5f;
                Vertex[7] = (B + 1.0f) * 0.5f;
                Vertices.push_back(Vertex);
            }
            // Counter-clockwise seen from outside, as glTF front faces are.
            for (const uint32_t Corner : {0u, 1u, 2u, 0u, 2u, 3u}) Indices.push_back(First + Corner);
        }
    const auto [Positions, Normals, UVs] = AddInterleavedVertices(Vertices);
    const int IndexAccessor = AddIndexAccessor(Indices, 5125);
    return AddMesh({{"POSITION", Positions}, {"NORMAL", Normals}, {"TEXCOORD_0", UVs}}, IndexAccessor, 4, Material);
}

std::vector<uint8_t> FGlbBuilder::Build(const FLayout& Layout) const
{
    // Works on a copy, so the builder can go on growing and be built again. The byteLength set
    // here is that of Bin before BuildContainer pads it.
    nlohmann::json Output = Json;
    if (Output.contains("buffers")) Output["buffers"][0]["byteLength"] = Bin.size();
    return BuildContainer(Output.dump(), Bin, Layout);
}

// The JSON is taken as text and not parsed. With 12 bytes of padded JSON and 8 of padded binary
// data the result is 12 + (8 + 12) + (8 + 8) = 48 bytes.
std::vector<uint8_t> FGlbBuilder::BuildContainer(const std::string& JsonText, const std::vector<uint8_t>& Bin, const FLayout& Layout)
{
    std::vector<uint8_t> JsonBytes(JsonText.begin(), JsonText.end());
    while (JsonBytes.size() % 4 != 0) JsonBytes.push_back(uint8_t(Layout.JsonPadding));
    std::vector<uint8_t> BinBytes = Bin;
    while (BinBytes.size() % 4 != 0) BinBytes.push_back(0);

    std::vector<uint8_t> Out;
    AppendU32(Out, 0x46546C67);
    AppendU32(Out, 2);
    // Placeholder for the total length, which is known once the chunks are written and is then
    // copied in at byte 8.
    AppendU32(Out, 0);
    if (Layout.bWithBin && Layout.bBinFirst) AppendChunk(Out, 0x004E4942, BinBytes);
    AppendChunk(Out, 0x4E4F534A, JsonBytes);
    if (Layout.bWithBin && !Layout.bBinFirst) AppendChunk(Out, 0x004E4942, BinBytes);
    const uint32_t Length = uint32_t(Out.size());
    std::memcpy(Out.data() + 8, &Length, 4);
    return Out;
}

void FGlbBuilder::WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes)
{
    // Binary mode keeps newline bytes from being translated on Windows, and an existing file is
    // replaced.
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}
