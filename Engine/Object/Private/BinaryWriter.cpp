/*
 * Appends strings and raw bytes to a growing byte array and can overwrite an integer already
 * written. Strings are stored as a byte count followed by UTF-8 without a terminator.
 */
#include "Object/BinaryWriter.h"

#include <algorithm>
#include <cstring>

void FBinaryWriter::WriteString(const FString& Value)
{
    // ASCII text, most names and paths, is its own UTF-8 and goes straight in.
    const std::u16string& Units = Value.GetStd();
    if (std::all_of(Units.begin(), Units.end(), [](char16_t Unit) { return Unit < 0x80; }))
    {
        WriteInt32(static_cast<int32>(Units.size()));
        std::vector<uint8>& Data = Bytes.GetStdVector();
        Data.insert(Data.end(), Units.begin(), Units.end());
        return;
    }
    // The UTF-8 length is known only after the conversion, so a zero holds its place and is
    // patched. For "é" at offset 0 the end is then 6, and 6 - 0 - 4 gives 2 bytes.
    const int32 LengthAt = Tell();
    WriteInt32(0);
    Utf::AppendUtf8(Units, Bytes.GetStdVector());
    PatchInt32(LengthAt, Tell() - LengthAt - 4);
}

void FBinaryWriter::WriteBytes(const void* Data, int32 Count)
{
    checkf(Count >= 0, "FBinaryWriter::WriteBytes: negative count");
    const uint8* First = static_cast<const uint8*>(Data);
    Bytes.GetStdVector().insert(Bytes.GetStdVector().end(), First, First + Count);
}

void FBinaryWriter::PatchInt32(int32 Offset, int32 Value)
{
    // All four bytes must exist already; patching never extends the array. They are stored lowest
    // byte first on every host: 0x01020304 becomes 04 03 02 01.
    checkf(Offset >= 0 && Offset + 4 <= Bytes.Num(), "FBinaryWriter::PatchInt32: offset outside the written bytes");
    const uint32 Bits = static_cast<uint32>(Value);
    if constexpr (std::endian::native == std::endian::little) std::memcpy(Bytes.GetData() + Offset, &Bits, sizeof(Bits));
    else
        for (int32 Index = 0; Index < 4; ++Index) Bytes[Offset + Index] = static_cast<uint8>(Bits >> (8 * Index));
}
