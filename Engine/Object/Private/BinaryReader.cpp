/*
 * Reads raw bytes, length-prefixed UTF-8 strings and byte arrays from a buffer, moving Position
 * forward only for requests that fit in what remains. A request that does not fit sets bError, and
 * later reads then fail as well, so a caller can read a whole record and test for an error once at
 * the end.
 */
#include "Object/BinaryReader.h"

#include <cstring>

bool FBinaryReader::Take(void* Out, int32 Count)
{
    if (bError || Count < 0 || Count > Remaining())
    {
        bError = true;
        // The output is zeroed on failure, so a caller that ignores the result still sees defined
        // bytes.
        std::memset(Out, 0, static_cast<size_t>(Count > 0 ? Count : 0));
        return false;
    }
    std::memcpy(Out, Data + Position, static_cast<size_t>(Count));
    Position += Count;
    return true;
}

FString FBinaryReader::ReadString()
{
    FString Value;
    ReadString(Value);
    return Value;
}

bool FBinaryReader::ReadString(FString& Out)
{
    const int32 Length = ReadInt32();
    // Length counts bytes, not characters. On failure Out is left as it was.
    if (bError || Length < 0 || Length > Remaining())
    {
        bError = true;
        return false;
    }
    Out.AssignUtf8(std::string_view(reinterpret_cast<const char*>(Data + Position), static_cast<size_t>(Length)));
    Position += Length;
    return true;
}

TArray<uint8> FBinaryReader::ReadBytes(int32 Count)
{
    TArray<uint8> Bytes;
    // Tested before SetNum, so a corrupt count cannot cause a huge allocation.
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
    // Offset == Size is valid and means the end. A good seek does not clear an earlier bError.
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
