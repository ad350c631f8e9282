/*
 * Recognises a binary glTF 2 file by its 12-byte header and returns a view of the JSON text inside
 * it; any other bytes are returned whole as text.
 */
#include "Gltf/GlbContainer.h"

#include <cstring>

namespace Vastrel::Gltf
{
namespace
{
uint32 ReadU32(const uint8* Bytes)
{
    // Built byte by byte, lowest first, so neither alignment nor the host's byte order matters.
    return uint32(Bytes[0]) | (uint32(Bytes[1]) << 8) | (uint32(Bytes[2]) << 16) | (uint32(Bytes[3]) << 24);
}
} // namespace

bool IsGlbContainer(const TArray<uint8>& Bytes)
{
    return Bytes.Num() >= 12 && std::memcmp(Bytes.GetData(), "glTF", 4) == 0 && ReadU32(Bytes.GetData() + 4) == 2;
}

std::string_view GetGltfJsonText(const TArray<uint8>& Bytes)
{
    const char* Text = reinterpret_cast<const char*>(Bytes.GetData());
    if (!IsGlbContainer(Bytes)) return std::string_view(Text, size_t(Bytes.Num()));
    if (Bytes.Num() < 20) return {};
    // The text starts at byte 20, so a length of 100 needs 120 bytes; a longer claim gives an
    // empty view. The view points into Bytes and must not outlive it.
    const int64 Length = ReadU32(Bytes.GetData() + 12);
    return Length <= Bytes.Num() - 20 ? std::string_view(Text + 20, size_t(Length)) : std::string_view();
}
} // namespace Vastrel::Gltf
