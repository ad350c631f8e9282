#include "SaveGameContainer.h"

#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"

#include <array>

namespace Vastrel::SaveGame
{
namespace
{
// CRC-32 (IEEE, reflected): tells a damaged file from a good one before any property is read.
uint32 Crc32(const uint8* Data, int32 Size)
{
    static const std::array<uint32, 256> Table = [] {
        std::array<uint32, 256> Result{};
        for (uint32 Index = 0; Index < 256; ++Index)
        {
            uint32 Value = Index;
            for (int Bit = 0; Bit < 8; ++Bit) Value = (Value & 1) ? 0xEDB88320u ^ (Value >> 1) : Value >> 1;
            Result[Index] = Value;
        }
        return Result;
    }();
    uint32 Crc = 0xFFFFFFFFu;
    for (int32 Index = 0; Index < Size; ++Index) Crc = Table[(Crc ^ Data[Index]) & 0xFF] ^ (Crc >> 8);
    return Crc ^ 0xFFFFFFFFu;
}
} // namespace

void WriteSaveGameContainer(const FString& ClassPath, const TArray<uint8>& Properties, TArray<uint8>& OutFile)
{
    OutFile.Reset();
    OutFile.Reserve(Properties.Num() + 64);
    FBinaryWriter Writer(OutFile);
    Writer.WriteUInt32(SaveGameMagic);
    Writer.WriteUInt32(SaveGameContainerVersion);
    Writer.WriteString(ClassPath);
    Writer.WriteInt32(Properties.Num());
    Writer.WriteUInt32(Crc32(Properties.GetData(), Properties.Num()));
    Writer.WriteBytes(Properties.GetData(), Properties.Num());
}

bool ReadSaveGameContainer(const TArray<uint8>& File, FSaveGameContainerView& OutView, FString& OutError)
{
    FBinaryReader Reader(File);
    if (Reader.ReadUInt32() != SaveGameMagic)
    {
        OutError = "not a save game file (bad magic)";
        return false;
    }
    const uint32 Version = Reader.ReadUInt32();
    OutView.ClassPath = Reader.ReadString();
    const int32 Size = Reader.ReadInt32();
    const uint32 ExpectedCrc = Reader.ReadUInt32();
    if (Reader.IsError())
    {
        OutError = "truncated header";
        return false;
    }
    if (Version == 0 || Version > SaveGameContainerVersion)
    {
        OutError = FString::Printf("container version %u is not readable (this build reads 1 to %u)", Version, SaveGameContainerVersion);
        return false;
    }
    if (Size < 0 || Size > Reader.Remaining())
    {
        OutError = FString::Printf("truncated: %d property bytes expected, %d present", Size, Reader.Remaining());
        return false;
    }
    if (Size < Reader.Remaining())
    {
        OutError = FString::Printf("corrupted: %d stray bytes after the properties", Reader.Remaining() - Size);
        return false;
    }
    const uint8* Properties = File.GetData() + Reader.Tell();
    if (Crc32(Properties, Size) != ExpectedCrc)
    {
        OutError = "corrupted: property checksum mismatch";
        return false;
    }
    OutView.Properties = Properties;
    OutView.PropertiesSize = Size;
    return true;
}
} // namespace Vastrel::SaveGame
