// FBinaryWriter: appends little-endian values to a byte array. Strings are UTF-8 after an Int32 byte count.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"
#include "Core/String.h"

class FBinaryWriter
{
public:
    // Appends to Bytes, which must outlive the writer.
    explicit FBinaryWriter(TArray<uint8>& Bytes) : Bytes(Bytes) {}

    // --- values
    void WriteBool(bool bValue) { WriteUInt8(bValue ? 1 : 0); }
    void WriteUInt8(uint8 Value) { Bytes.Add(Value); }
    void WriteInt32(int32 Value) { WriteUInt32(static_cast<uint32>(Value)); }
    void WriteUInt32(uint32 Value);
    void WriteInt64(int64 Value);
    void WriteFloat(float Value);
    void WriteDouble(double Value);
    void WriteString(const FString& Value);
    void WriteBytes(const void* Data, int32 Count);

    // --- position
    int32 Tell() const { return Bytes.Num(); }
    // Overwrites four bytes written earlier (a length known only after its payload).
    void PatchInt32(int32 Offset, int32 Value);

private:
    TArray<uint8>& Bytes;
};
