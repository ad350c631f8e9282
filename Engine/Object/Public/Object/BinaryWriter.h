// FBinaryWriter: appends little-endian values to a byte array. Strings are UTF-8 after an Int32 byte count.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"
#include "Core/String.h"

#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

class FBinaryWriter
{
public:
    // Appends to Bytes, which must outlive the writer.
    explicit FBinaryWriter(TArray<uint8>& Bytes) : Bytes(Bytes) {}

    // --- values
    void WriteBool(bool bValue) { WriteUInt8(bValue ? 1 : 0); }
    void WriteUInt8(uint8 Value) { Bytes.Add(Value); }
    void WriteInt32(int32 Value) { WriteUInt32(static_cast<uint32>(Value)); }
    void WriteUInt32(uint32 Value) { WriteLittleEndian(Value); }
    void WriteInt64(int64 Value) { WriteLittleEndian(static_cast<uint64>(Value)); }
    void WriteFloat(float Value) { WriteLittleEndian(std::bit_cast<uint32>(Value)); }
    void WriteDouble(double Value) { WriteLittleEndian(std::bit_cast<uint64>(Value)); }
    void WriteString(const FString& Value);
    void WriteBytes(const void* Data, int32 Count);
    // Count numbers of TNumber laid out one after another at Values, each as its own Write would put it: on a
    // little-endian machine a single copy.
    template <typename TNumber> void WriteNumbers(const void* Values, int32 Count)
    {
        static_assert(std::is_arithmetic_v<TNumber> && !std::is_same_v<TNumber, bool>, "plain numbers only");
        const uint8* First = static_cast<const uint8*>(Values);
        if constexpr (std::endian::native == std::endian::little) WriteBytes(First, Count * static_cast<int32>(sizeof(TNumber)));
        else
            for (int32 Index = 0; Index < Count; ++Index)
                for (size_t Byte = sizeof(TNumber); Byte-- > 0;) WriteUInt8(First[Index * sizeof(TNumber) + Byte]);
    }

    // --- position
    int32 Tell() const { return Bytes.Num(); }
    // Overwrites four bytes written earlier (a length known only after its payload).
    void PatchInt32(int32 Offset, int32 Value);

private:
    // Values are stored little-endian whatever the machine; on a little-endian one that is a plain copy.
    template <typename TUnsigned> void WriteLittleEndian(TUnsigned Value)
    {
        uint8 Raw[sizeof(Value)];
        if constexpr (std::endian::native == std::endian::little) std::memcpy(Raw, &Value, sizeof(Value));
        else
            for (size_t Index = 0; Index < sizeof(Value); ++Index) Raw[Index] = static_cast<uint8>(Value >> (8 * Index));
        std::vector<uint8>& Data = Bytes.GetStdVector();
        Data.insert(Data.end(), Raw, Raw + sizeof(Value));
    }

    TArray<uint8>& Bytes;
};
