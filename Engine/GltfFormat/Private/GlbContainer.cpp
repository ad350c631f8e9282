/*
 * Finds the JSON and BIN chunks by walking the fixed header and the chunk lengths, and returns
 * views without copying. The BIN chunk's position follows from the JSON chunk's length, so its
 * lookup builds on GetGltfJsonText.
 */
#include "GltfFormat/GlbContainer.h"

#include <algorithm>
#include <cstring>

namespace Vastrel::Gltf
{
namespace
{
constexpr int64 GlbHeaderBytes = 12;
constexpr int64 ChunkHeaderBytes = 8;
constexpr uint32 BinChunkType = 0x004E4942; // "BIN\0"

uint32 ReadU32(const uint8* Bytes)
{
    // Assembled byte by byte, so neither the machine's byte order nor the alignment matters.
    return uint32(Bytes[0]) | (uint32(Bytes[1]) << 8) | (uint32(Bytes[2]) << 16) | (uint32(Bytes[3]) << 24);
}
} // namespace

bool IsGlbContainer(const TArray<uint8>& Bytes)
{
    return Bytes.Num() >= GlbHeaderBytes && std::memcmp(Bytes.GetData(), "glTF", 4) == 0 && ReadU32(Bytes.GetData() + 4) == 2;
}

std::string_view GetGltfJsonText(const TArray<uint8>& Bytes)
{
    const char* Text = reinterpret_cast<const char*>(Bytes.GetData());
    if (!IsGlbContainer(Bytes)) return std::string_view(Text, size_t(Bytes.Num()));
    if (Bytes.Num() < GlbHeaderBytes + ChunkHeaderBytes) return {};
    // Kept in 64 bits, so a length above 2 GB stays positive and fails the comparison below.
    const int64 Length = ReadU32(Bytes.GetData() + GlbHeaderBytes);
    const int64 Start = GlbHeaderBytes + ChunkHeaderBytes;
    return Length <= Bytes.Num() - Start ? std::string_view(Text + Start, size_t(Length)) : std::string_view();
}

std::span<const uint8> GetGlbBinChunk(const TArray<uint8>& Bytes)
{
    const std::string_view Json = GetGltfJsonText(Bytes);
    if (!IsGlbContainer(Bytes) || Json.empty()) return {};
    // With 100 bytes of JSON, the next chunk header starts at 12 + 8 + 100 = 120.
    const int64 ChunkStart = GlbHeaderBytes + ChunkHeaderBytes + int64(Json.size());
    if (Bytes.Num() - ChunkStart < ChunkHeaderBytes) return {};
    const uint8* Header = Bytes.GetData() + ChunkStart;
    if (ReadU32(Header + 4) != BinChunkType) return {};
    const int64 Available = Bytes.Num() - ChunkStart - ChunkHeaderBytes;
    return std::span<const uint8>(Header + ChunkHeaderBytes, size_t(std::min<int64>(ReadU32(Header), Available)));
}
} // namespace Vastrel::Gltf
