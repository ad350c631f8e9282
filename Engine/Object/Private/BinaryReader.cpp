#include "Object/BinaryReader.h"

#include <cstring>

bool FBinaryReader::Take(void* Out, int32 Count)
{
    if (bError || Count < 0 || Count > Remaining())
    {
        bError = true;
        std::memset(Out, 0, static_cast<size_t>(Count > 0 ? Count : 0));
        return false;
    }
    std::memcpy(Out, Data + Position, static_cast<size_t>(Count));
    Position += Count;
    return true;
}

uint8 FBinaryReader::ReadUInt8()
{
    uint8 Value = 0;
    Take(&Value, 1);
    return Value;
}

uint32 FBinaryReader::ReadUInt32()
{
    uint8 Bytes[4];
    if (!Take(Bytes, 4)) return 0;
    return static_cast<uint32>(Bytes[0]) | (static_cast<uint32>(Bytes[1]) << 8) | (static_cast<uint32>(Bytes[2]) << 16) | (static_cast<uint32>(Bytes[3]) << 24);
}

int64 FBinaryReader::ReadInt64()
{
    const uint64 Low = ReadUInt32();
    const uint64 High = ReadUInt32();
    return bError ? 0 : static_cast<int64>(Low | (High << 32));
}

float FBinaryReader::ReadFloat()
{
    const uint32 Bits = ReadUInt32();
    float Value = 0.0f;
    std::memcpy(&Value, &Bits, sizeof(Value));
    return Value;
}

double FBinaryReader::ReadDouble()
{
    const int64 Bits = ReadInt64();
    double Value = 0.0;
    std::memcpy(&Value, &Bits, sizeof(Value));
    return Value;
}

FString FBinaryReader::ReadString()
{
    const int32 Length = ReadInt32();
    if (bError || Length < 0 || Length > Remaining())
    {
        bError = true;
        return FString();
    }
    FString Value(std::string_view(reinterpret_cast<const char*>(Data + Position), static_cast<size_t>(Length)));
    Position += Length;
    return Value;
}

TArray<uint8> FBinaryReader::ReadBytes(int32 Count)
{
    TArray<uint8> Bytes;
    if (bError || Count < 0 || Count > Remaining())
    {
        bError = true;
        return Bytes;
    }
    Bytes.SetNum(Count);
    Take(Bytes.GetData(), Count);
    return Bytes;
}

void FBinaryReader::Seek(int32 Offset)
{
    if (Offset < 0 || Offset > Size)
    {
        bError = true;
        return;
    }
    Position = Offset;
}

void FBinaryReader::Skip(int32 Count)
{
    if (Count < 0 || Count > Remaining())
    {
        bError = true;
        return;
    }
    Position += Count;
}
