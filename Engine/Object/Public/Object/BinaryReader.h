// FBinaryReader: reads what FBinaryWriter wrote. Every read is bounds-checked: an overrun (or a negative or
// oversized length) sets the error flag, returns zero or empty and never reads past the end. Once the flag
// is set every further read returns zero, so a caller may check IsError() once at the end.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"
#include "Core/String.h"

class FBinaryReader
{
public:
    // Reads Bytes, which must outlive the reader.
    explicit FBinaryReader(const TArray<uint8>& Bytes) : Data(Bytes.GetData()), Size(Bytes.Num()) {}
    FBinaryReader(const uint8* Data, int32 Size) : Data(Data), Size(Size) {}

    // --- values
    bool ReadBool() { return ReadUInt8() != 0; }
    uint8 ReadUInt8();
    int32 ReadInt32() { return static_cast<int32>(ReadUInt32()); }
    uint32 ReadUInt32();
    int64 ReadInt64();
    float ReadFloat();
    double ReadDouble();
    FString ReadString();
    // Count bytes; empty (and the error flag) when fewer remain.
    TArray<uint8> ReadBytes(int32 Count);

    // --- position
    int32 Tell() const { return Position; }
    int32 TotalSize() const { return Size; }
    int32 Remaining() const { return Size - Position; }
    bool AtEnd() const { return Position >= Size; }
    // Moves to Offset in [0, TotalSize()]; anything else sets the error flag.
    void Seek(int32 Offset);
    // Count bytes forward; past the end (or negative) sets the error flag.
    void Skip(int32 Count);

    // --- errors
    bool IsError() const { return bError; }
    void SetError() { bError = true; }

private:
    // Copies Count bytes to Out when they are there; else sets the error flag and zero-fills Out.
    bool Take(void* Out, int32 Count);

    const uint8* Data = nullptr;
    int32 Size = 0;
    int32 Position = 0;
    bool bError = false;
};
