#include "Image/ExrHeaderCheck.h"

#include <cstring>
#include <string_view>

namespace Vastrel::Image
{
namespace
{
constexpr int64 HeaderStart = 8; // magic and version
constexpr int64 TilesAttributeBytes = 9;
constexpr uint8 LastTileLevelMode = 2; // one level, mipmaps, ripmaps

struct FExrAttribute
{
    std::string_view Name;
    std::string_view Type;
    std::string_view Value;
};

// The zero-terminated text at Offset, with Offset moved past its terminator; false when none is inside the file.
bool ReadText(const uint8* Bytes, int64 Size, int64& Offset, std::string_view& OutText)
{
    const char* Start = reinterpret_cast<const char*>(Bytes + Offset);
    const size_t Length = strnlen(Start, size_t(Size - Offset));
    if (int64(Length) == Size - Offset) return false;
    OutText = std::string_view(Start, Length);
    Offset += int64(Length) + 1;
    return true;
}

// The attribute at Offset; an empty name is the header's end.
bool ReadAttribute(const uint8* Bytes, int64 Size, int64& Offset, FExrAttribute& Out)
{
    if (!ReadText(Bytes, Size, Offset, Out.Name)) return false;
    if (Out.Name.empty()) return true;
    if (!ReadText(Bytes, Size, Offset, Out.Type) || Size - Offset < 4) return false;
    const uint32 Length = uint32(Bytes[Offset]) | uint32(Bytes[Offset + 1]) << 8 | uint32(Bytes[Offset + 2]) << 16 | uint32(Bytes[Offset + 3]) << 24;
    Offset += 4;
    if (int64(Length) > Size - Offset) return false;
    Out.Value = std::string_view(reinterpret_cast<const char*>(Bytes + Offset), Length);
    Offset += Length;
    return true;
}

// A stored string may carry its terminator inside the value.
std::string_view WithoutTerminator(std::string_view Value)
{
    const size_t End = Value.find('\0');
    return End == std::string_view::npos ? Value : Value.substr(0, End);
}
} // namespace

bool CheckExrHeaderAttributes(const uint8* Bytes, int64 Size, bool bVersionTiled, FString& OutError)
{
    bool bTiled = false;
    std::string_view ImageType;
    for (int64 Offset = HeaderStart;;)
    {
        FExrAttribute Attribute;
        if (Offset >= Size || !ReadAttribute(Bytes, Size, Offset, Attribute)) return OutError = FString("EXR header is damaged"), false;
        if (Attribute.Name.empty()) break;
        // As tinyexr reads it: an empty type leaves the one before it in force.
        if (Attribute.Name == "type" && !WithoutTerminator(Attribute.Value).empty()) ImageType = WithoutTerminator(Attribute.Value);
        if (Attribute.Name == "tiles" && bVersionTiled)
        {
            if (int64(Attribute.Value.size()) != TilesAttributeBytes || (uint8(Attribute.Value[8]) & 0x3) > LastTileLevelMode)
                return OutError = FString("EXR tile description is damaged"), false;
            bTiled = true;
        }
    }
    if (ImageType.empty() || ImageType == (bTiled ? "tiledimage" : "scanlineimage")) return true;
    OutError = FString::Printf("EXR image type \"%s\" is not supported", FString(ImageType));
    return false;
}
} // namespace Vastrel::Image
