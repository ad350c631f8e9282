#include "SaveGameContainer.h"

#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"

#include <array>

namespace Vastrel::SaveGame
{
namespace
{
// CRC-32 (IEEE, reflected): tells a damaged file from a good one before any property is read. Eight bytes a step
// through eight tables ("slicing"), several times faster than a byte a step, with the same result.
uint32 Crc32(const uint8* Data, int32 Size)
{
    static const std::array<std::array<uint32, 256>, 8> Tables = [] {
        std::array<std::array<uint32, 256>, 8> Result{};
        for (uint32 Index = 0; Index < 256; ++Index)
        {
            uint32 Value = Index;
            for (int Bit = 0; Bit < 8; ++Bit) Value = (Value & 1) ? 0xEDB88320u ^ (Value >> 1) : Value >> 1;
            Result[0][Index] = Value;
        }
        for (uint32 Index = 0; Index < 256; ++Index)
            for (size_t Table = 1; Table < 8; ++Table) Result[Table][Index] = (Result[Table - 1][Index] >> 8) ^ Result[0][Result[Table - 1][Index] & 0xFF];
        return Result;
    }();
    uint32 Crc = 0xFFFFFFFFu;
    int32 Index = 0;
    for (; Index + 8 <= Size; Index += 8)
    {
        const uint32 Low = Crc ^ (uint32(Data[Index]) | uint32(Data[Index + 1]) << 8 | uint32(Data[Index + 2]) << 16 | uint32(Data[Index + 3]) << 24);
        const uint32 High = uint32(Data[Index + 4]) | uint32(Data[Index + 5]) << 8 | uint32(Data[Index + 6]) << 16 | uint32(Data[Index + 7]) << 24;
        Crc = Tables[7][Low & 0xFF] ^ Tables[6][(Low >> 8) & 0xFF] ^ Tables[5][(Low >> 16) & 0xFF] ^ Tables[4][Low >> 24]
            ^ Tables[3][High & 0xFF] ^ Tables[2][(High >> 8) & 0xFF] ^ Tables[1][(High >> 16) & 0xFF] ^ Tables[0][High >> 24];
    }
    for (; Index < Size; ++Index) Crc = Tables[0][(Crc ^ Data[Index]) & 0xFF] ^ (Crc >> 8);
    return Crc ^ 0xFFFFFFFFu;
}

// The header before the properties: magic, version, class path, then their byte count and checksum.
constexpr int32 SizeAndChecksumBytes = 8;
} // namespace

int32 BeginSaveGameContainer(const FString& ClassPath, TArray<uint8>& OutFile)
{
    OutFile.Reset();
    FBinaryWriter Writer(OutFile);
    Writer.WriteUInt32(SaveGameMagic);
    Writer.WriteUInt32(SaveGameContainerVersion);
    Writer.WriteString(ClassPath);
    Writer.WriteInt32(0);
    Writer.WriteUInt32(0);
    return Writer.Tell();
}

void FinishSaveGameContainer(int32 PropertiesAt, TArray<uint8>& File)
{
    const int32 Size = File.Num() - PropertiesAt;
    FBinaryWriter Writer(File);
    Writer.PatchInt32(PropertiesAt - SizeAndChecksumBytes, Size);
    Writer.PatchInt32(PropertiesAt - SizeAndChecksumBytes / 2, static_cast<int32>(Crc32(File.GetData() + PropertiesAt, Size)));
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
