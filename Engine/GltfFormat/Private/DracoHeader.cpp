/*
 * Walks the front of a Draco stream just far enough to learn its face and point counts.
 * ReadDracoCounts reads the fixed header, steps over optional metadata, then picks the count
 * layout by geometry kind, method and bitstream version. All reads go through one FDracoReader,
 * whose offset only moves forward, so each field must be read or skipped in stream order. A read
 * that fails ends the whole walk with an error text.
 */
#include "GltfFormat/DracoHeader.h"

#include <cstring>

namespace Vastrel::Gltf
{
namespace
{
enum class EDracoGeometry : uint8 { PointCloud = 0, Mesh = 1 };
enum class EDracoMeshMethod : uint8 { Sequential = 0, Edgebreaker = 1 };
constexpr uint16 MetadataFlag = 0x8000;
constexpr int32 MaxMetadataDepth = 32;

// A forward-only reader that fails, rather than reads past the end.
class FDracoReader
{
public:
    explicit FDracoReader(std::span<const uint8> InBytes) : Bytes(InBytes) {}

    bool Skip(uint64 Count)
    {
        // Offset never passes Bytes.size(), so the subtraction cannot wrap. Adding Count to Offset
        // instead could overflow for a huge Count and let it through.
        if (Count > Bytes.size() - Offset) return false;
        Offset += size_t(Count);
        return true;
    }
    template <typename T> bool ReadRaw(T& Out)
    {
        if (sizeof(T) > Bytes.size() - Offset) return false;
        // Fields follow one another without padding, so a value may start at an unaligned address;
        // memcpy allows that where a pointer cast would not.
        std::memcpy(&Out, Bytes.data() + Offset, sizeof(T));
        Offset += sizeof(T);
        return true;
    }
    // Draco's unsigned varint: seven bits a byte, lowest first, at most five bytes for 32 bits.
    bool ReadVarint(uint32& Out)
    {
        // Held in 64 bits because the fifth byte is shifted by 28 and can set bits up to 34. For
        // example, the bytes AC 02 give 0x2C + (2 << 7) = 300.
        uint64 Value = 0;
        for (int32 Shift = 0; Shift < 35; Shift += 7)
        {
            uint8 Byte;
            if (!ReadRaw(Byte)) return false;
            Value |= uint64(Byte & 0x7F) << Shift;
            // A clear top bit marks the last byte. A value over 32 bits is refused rather than
            // cut, and Out is written only on success.
            if (!(Byte & 0x80)) return Value <= 0xFFFFFFFFu ? (Out = uint32(Value), true) : false;
        }
        return false;
    }
    bool ReadCount(bool bVarint, uint32& Out) { return bVarint ? ReadVarint(Out) : ReadRaw(Out); }

private:
    std::span<const uint8> Bytes;
    size_t Offset = 0;
};

bool SkipMetadataEntries(FDracoReader& Reader)
{
    uint32 NumEntries;
    if (!Reader.ReadVarint(NumEntries)) return false;
    // NumEntries comes from the data and is not capped, but nothing is allocated for it and each
    // entry uses up at least two bytes, so the loop ends at the latest when the bytes run out.
    for (uint32 Entry = 0; Entry < NumEntries; ++Entry)
    {
        uint8 NameLength;
        uint32 ValueLength;
        if (!Reader.ReadRaw(NameLength) || !Reader.Skip(NameLength) || !Reader.ReadVarint(ValueLength) || !Reader.Skip(ValueLength)) return false;
    }
    return true;
}

// One metadata block: its entries, then named sub-blocks of the same form.
bool SkipMetadata(FDracoReader& Reader, int32 Depth)
{
    // The limit bounds the recursion, whose depth the data decides. The outermost block has depth
    // 0, so 33 nested levels pass and the next one fails.
    if (Depth > MaxMetadataDepth || !SkipMetadataEntries(Reader)) return false;
    uint32 NumChildren;
    if (!Reader.ReadVarint(NumChildren)) return false;
    for (uint32 Child = 0; Child < NumChildren; ++Child)
    {
        uint8 NameLength;
        if (!Reader.ReadRaw(NameLength) || !Reader.Skip(NameLength) || !SkipMetadata(Reader, Depth + 1)) return false;
    }
    return true;
}

// The geometry's metadata: blocks for single attributes, then the one for the whole geometry.
bool SkipGeometryMetadata(FDracoReader& Reader)
{
    uint32 NumAttributeBlocks;
    if (!Reader.ReadVarint(NumAttributeBlocks)) return false;
    for (uint32 Block = 0; Block < NumAttributeBlocks; ++Block)
    {
        uint32 AttributeId;
        if (!Reader.ReadVarint(AttributeId) || !SkipMetadata(Reader, 0)) return false;
    }
    return SkipMetadata(Reader, 0);
}

// Bitstream versions as Draco compares them: major in the high byte.
constexpr uint16 Version(uint8 Major, uint8 Minor) { return uint16(Major << 8 | Minor); }

// The two methods store the counts in opposite order: sequential has faces first, edgebreaker has
// vertices first.
bool ReadMeshCounts(FDracoReader& Reader, EDracoMeshMethod Method, uint16 Stream, FDracoCounts& OutCounts)
{
    uint32 Faces = 0, Points = 0;
    if (Method == EDracoMeshMethod::Sequential)
    {
        // Fixed 32-bit counts before 2.2, varints from then on.
        const bool bVarints = Stream >= Version(2, 2);
        if (!Reader.ReadCount(bVarints, Faces) || !Reader.ReadCount(bVarints, Points)) return false;
    }
    else
    {
        // The traversal kind; before 2.2 a count of new vertices; then the vertices and faces, fixed 32-bit
        // fields before 2.0 and varints from then on.
        const bool bVarints = Stream >= Version(2, 0);
        uint8 Traversal;
        uint32 NewVertices;
        // Both values are read only to move past them; skipping the NewVertices step would shift
        // the counts that follow.
        if (!Reader.ReadRaw(Traversal) || (Stream < Version(2, 2) && !Reader.ReadCount(bVarints, NewVertices))) return false;
        if (!Reader.ReadCount(bVarints, Points) || !Reader.ReadCount(bVarints, Faces)) return false;
    }
    OutCounts = FDracoCounts{Faces, Points};
    return true;
}
} // namespace

bool ReadDracoCounts(std::span<const uint8> Bytes, FDracoCounts& OutCounts, FString& OutError)
{
    FDracoReader Reader(Bytes);
    char Magic[5];
    uint8 Major, Minor, Geometry, Method;
    uint16 Flags;
    if (!Reader.ReadRaw(Magic) || std::memcmp(Magic, "DRACO", 5) != 0 || !Reader.ReadRaw(Major) || !Reader.ReadRaw(Minor)
        || !Reader.ReadRaw(Geometry) || !Reader.ReadRaw(Method) || !Reader.ReadRaw(Flags))
        return OutError = FString("no Draco header"), false;
    const uint16 Stream = Version(Major, Minor);
    // Comparing the packed number orders versions correctly: 2.2 is 0x0202 and lies below the
    // limit 0x0203, while 2.4 is 0x0204 and is refused.
    if (Major < 1 || Stream > Version(2, 3)) return OutError = FString::Printf("Draco bitstream %d.%d", int32(Major), int32(Minor)), false;
    // The metadata lies between header and counts, so it must be stepped over first, or its bytes
    // would be taken for counts.
    if (Stream >= Version(1, 3) && (Flags & MetadataFlag) && !SkipGeometryMetadata(Reader)) return OutError = FString("damaged Draco metadata"), false;

    if (Geometry == uint8(EDracoGeometry::PointCloud))
    {
        int32 Points;
        // A negative count is refused before the conversion to uint64, which would turn -1 into an
        // enormous number.
        if (!Reader.ReadRaw(Points) || Points < 0) return OutError = FString("damaged Draco point count"), false;
        OutCounts = FDracoCounts{0, uint64(Points)};
        return true;
    }
    // Both bytes are checked before Method is cast to its enum, since ReadMeshCounts treats
    // whatever is not sequential as edgebreaker.
    if (Geometry != uint8(EDracoGeometry::Mesh) || Method > uint8(EDracoMeshMethod::Edgebreaker))
        return OutError = FString("unknown Draco geometry kind"), false;
    if (!ReadMeshCounts(Reader, EDracoMeshMethod(Method), Stream, OutCounts)) return OutError = FString("damaged Draco mesh counts"), false;
    return true;
}
} // namespace Vastrel::Gltf
