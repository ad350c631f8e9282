// FBinaryReader: reads what FBinaryWriter wrote. Every read is bounds-checked: an overrun (or a negative or
// oversized length) sets the error flag, returns zero or empty and never reads past the end. Once the flag
// is set every further read returns zero, so a caller may check IsError() once at the end.
#pragma once

#include "Core/Array.h"
#include "Core/CoreTypes.h"
#include "Core/String.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

class FBinaryReader
{
public:
    // Reads Bytes, which must outlive the reader.
    explicit FBinaryReader(const TArray<uint8>& Bytes) : Data(Bytes.GetData()), Size(Bytes.Num()) {}
    FBinaryReader(const uint8* Data, int32 Size) : Data(Data), Size(Size) {}

    // --- values
    bool ReadBool() { return ReadUInt8() != 0; }
    uint8 ReadUInt8() { return ReadLittleEndian<uint8>(); }
    int32 ReadInt32() { return static_cast<int32>(ReadUInt32()); }
    uint32 ReadUInt32() { return ReadLittleEndian<uint32>(); }
    int64 ReadInt64() { return static_cast<int64>(ReadLittleEndian<uint64>()); }
    float ReadFloat() { return std::bit_cast<float>(ReadLittleEndian<uint32>()); }
    double ReadDouble() { return std::bit_cast<double>(ReadLittleEndian<uint64>()); }
    FString ReadString();
    // The same into Out, reusing its storage; false (the error flag set, Out untouched) when it is not there.
    bool ReadString(FString& Out);
    // Count bytes; empty (and the error flag) when fewer remain.
    TArray<uint8> ReadBytes(int32 Count);
    // Count numbers of TNumber, as WriteNumbers put them, to Out; false (the error flag set, Out untouched) when
    // fewer bytes remain or Count is negative.
    template <typename TNumber> bool ReadNumbers(void* Out, int32 Count)
    {
        static_assert(std::is_arithmetic_v<TNumber> && !std::is_same_v<TNumber, bool>, "plain numbers only");
        if (bError || Count < 0 || Count > Remaining() / static_cast<int32>(sizeof(TNumber)))
        {
            bError = true;
            return false;
        }
        uint8* First = static_cast<uint8*>(Out);
        Take(First, Count * static_cast<int32>(sizeof(TNumber)));
        if constexpr (std::endian::native != std::endian::little)
            for (int32 Index = 0; Index < Count; ++Index) std::reverse(First + Index * sizeof(TNumber), First + (Index + 1) * sizeof(TNumber));
        return true;
    }

    // When the next Count bytes are those of Expected, moves past them and returns true; else reads nothing.
    bool SkipIfNextBytesAre(const uint8* Expected, int32 Count)
    {
        if (bError || Count < 0 || Count > Remaining() || !SameBytes(Data + Position, Expected, static_cast<size_t>(Count))) return false;
        Position += Count;
        return true;
    }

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
    // Zero, with the error flag, when too few bytes remain.
    template <typename TUnsigned> TUnsigned ReadLittleEndian()
    {
        TUnsigned Value = 0;
        if (bError || Remaining() < static_cast<int32>(sizeof(Value)))
        {
            bError = true;
            return 0;
        }
        if constexpr (std::endian::native == std::endian::little) std::memcpy(&Value, Data + Position, sizeof(Value));
        else
            for (size_t Index = 0; Index < sizeof(Value); ++Index) Value |= static_cast<TUnsigned>(static_cast<TUnsigned>(Data[Position + Index]) << (8 * Index));
        Position += static_cast<int32>(sizeof(Value));
        return Value;
    }

    // Copies Count bytes to Out when they are there; else sets the error flag and zero-fills Out.
    bool Take(void* Out, int32 Count);

    // Equality of two short runs (property tags), eight bytes a step: cheaper there than a call to memcmp.
    static bool SameBytes(const uint8* A, const uint8* B, size_t Count)
    {
        if (Count < sizeof(uint64)) return std::memcmp(A, B, Count) == 0;
        uint64 Difference = 0;
        for (size_t At = 0; At + sizeof(uint64) <= Count; At += sizeof(uint64)) Difference |= LoadWord(A + At) ^ LoadWord(B + At);
        // The last word overlaps the one before unless Count is a multiple of eight.
        return (Difference | (LoadWord(A + Count - sizeof(uint64)) ^ LoadWord(B + Count - sizeof(uint64)))) == 0;
    }
    static uint64 LoadWord(const uint8* Bytes)
    {
        uint64 Word;
        std::memcpy(&Word, Bytes, sizeof(Word));
        return Word;
    }

    const uint8* Data = nullptr;
    int32 Size = 0;
    int32 Position = 0;
    bool bError = false;
};
