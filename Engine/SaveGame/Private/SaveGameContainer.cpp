/*
 * Frames a save file's property bytes in memory and checks that frame when it is read back.
 * Writing takes two calls around the caller's own work: the header goes out with an empty size and
 * checksum, the caller appends the properties, and the second call patches both fields. Reading
 * goes from magic to header, version, length and checksum, so the error names the first test that
 * failed.
 */
#include "SaveGameContainer.h"

#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"
#include "SaveGame/SaveGameChecksum.h"

namespace Vastrel::SaveGame
{
namespace
{
// The header before the properties: magic, version, class path, then their byte count and checksum.
constexpr int32 SizeAndChecksumBytes = 8;
} // namespace

// The class path makes the header's length vary, so the caller must keep the returned offset for
// FinishSaveGameContainer.
int32 BeginSaveGameContainer(const FString& ClassPath, TArray<uint8>& OutFile)
{
    OutFile.Reset();
    FBinaryWriter Writer(OutFile);
    Writer.WriteUInt32(SaveGameMagic);
    Writer.WriteUInt32(SaveGameContainerVersion);
    Writer.WriteString(ClassPath);
    // These two zeros reserve the eight bytes that are patched later.
    Writer.WriteInt32(0);
    Writer.WriteUInt32(0);
    return Writer.Tell();
}

void FinishSaveGameContainer(int32 PropertiesAt, TArray<uint8>& File)
{
    const int32 Size = File.Num() - PropertiesAt;
    FBinaryWriter Writer(File);
    // Both fields sit directly before the properties: with PropertiesAt 40 and a 100-byte file,
    // the size 60 goes to offset 32 and the checksum to 36.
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
    // Past this test Size equals the bytes remaining, so the checksum covers everything up to the
    // end of the file.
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
