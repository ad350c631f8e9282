#include "Object/BinaryWriter.h"

#include <cstring>

void FBinaryWriter::WriteUInt32(uint32 Value)
{
    for (int32 Shift = 0; Shift < 32; Shift += 8) Bytes.Add(static_cast<uint8>(Value >> Shift));
}

void FBinaryWriter::WriteInt64(int64 Value)
{
    const uint64 Bits = static_cast<uint64>(Value);
    for (int32 Shift = 0; Shift < 64; Shift += 8) Bytes.Add(static_cast<uint8>(Bits >> Shift));
}

void FBinaryWriter::WriteFloat(float Value)
{
    uint32 Bits = 0;
    std::memcpy(&Bits, &Value, sizeof(Bits));
    WriteUInt32(Bits);
}

void FBinaryWriter::WriteDouble(double Value)
{
    int64 Bits = 0;
    std::memcpy(&Bits, &Value, sizeof(Bits));
    WriteInt64(Bits);
}

void FBinaryWriter::WriteString(const FString& Value)
{
    const std::string Utf8 = Value.ToUtf8();
    WriteInt32(static_cast<int32>(Utf8.size()));
    WriteBytes(Utf8.data(), static_cast<int32>(Utf8.size()));
}

void FBinaryWriter::WriteBytes(const void* Data, int32 Count)
{
    checkf(Count >= 0, "FBinaryWriter::WriteBytes: negative count");
    const uint8* First = static_cast<const uint8*>(Data);
    Bytes.GetStdVector().insert(Bytes.GetStdVector().end(), First, First + Count);
}

void FBinaryWriter::PatchInt32(int32 Offset, int32 Value)
{
    checkf(Offset >= 0 && Offset + 4 <= Bytes.Num(), "FBinaryWriter::PatchInt32: offset outside the written bytes");
    const uint32 Bits = static_cast<uint32>(Value);
    for (int32 Index = 0; Index < 4; ++Index) Bytes[Offset + Index] = static_cast<uint8>(Bits >> (8 * Index));
}
