/*
 * Writes values into a byte array, reads them back, and then gives the reader data that is too
 * short or malformed. The writer fills an array owned by the caller, and the reader has to ask for
 * the same types in the same order. A request that cannot be met gives zero or an empty result and
 * sets an error flag that stays set, so a caller can read several values and check IsError once at
 * the end.
 */
#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST(BinaryArchive, ValuesRoundTripLittleEndian)
{
    TArray<uint8> Bytes;
    FBinaryWriter Writer(Bytes);
    Writer.WriteInt32(0x01020304);
    Writer.WriteInt64(std::numeric_limits<int64>::min());
    Writer.WriteFloat(-0.375f);
    Writer.WriteDouble(1.0 / 7.0);
    Writer.WriteBool(true);
    Writer.WriteString("한글 ok");
    Writer.WriteUInt32(0xFFFFFFFFu);

    // The lowest byte comes first, so 0x01020304 is stored as 4, 3, 2, 1.
    EXPECT_EQ((TArray<uint8>{Bytes[0], Bytes[1], Bytes[2], Bytes[3]}), (TArray<uint8>{4, 3, 2, 1}));
    FBinaryReader Reader(Bytes);
    EXPECT_EQ(Reader.ReadInt32(), 0x01020304);
    EXPECT_EQ(Reader.ReadInt64(), std::numeric_limits<int64>::min());
    EXPECT_EQ(Reader.ReadFloat(), -0.375f);
    // 1/7 has no exact binary form, so equality needs the double to return without any rounding.
    EXPECT_EQ(Reader.ReadDouble(), 1.0 / 7.0);
    EXPECT_TRUE(Reader.ReadBool());
    EXPECT_EQ(Reader.ReadString(), FString("한글 ok"));
    EXPECT_EQ(Reader.ReadUInt32(), 0xFFFFFFFFu);
    EXPECT_TRUE(Reader.AtEnd());
    EXPECT_FALSE(Reader.IsError());
}

TEST(BinaryArchive, PatchedLengthsOverwriteInPlace)
{
    TArray<uint8> Bytes;
    FBinaryWriter Writer(Bytes);
    // Reserves four bytes at offset 0 for a length that is known only after the rest is written.
    Writer.WriteInt32(0);
    Writer.WriteString("abc");
    // Tell gives 4 bytes for the reserved value, 4 for the string's length and 3 for "abc", 11 in
    // all. Patching changes the first four without moving the rest.
    Writer.PatchInt32(0, Writer.Tell());
    FBinaryReader Reader(Bytes);
    EXPECT_EQ(Reader.ReadInt32(), 11);
}

TEST(BinaryArchive, OverrunsSetTheErrorFlagAndReadZeros)
{
    struct FCase
    {
        const char* Name;
        TArray<uint8> Bytes;
        void (*Read)(FBinaryReader&);
    };
    // The string rows begin with a four-byte length: {9, 0, 0, 0} claims nine bytes where two
    // follow, and four 0xFF bytes read as -1.
    const FCase Cases[] = {
        {"int32 from three bytes", {1, 2, 3}, [](FBinaryReader& Reader) { EXPECT_EQ(Reader.ReadInt32(), 0); }},
        {"int64 from seven bytes", {1, 2, 3, 4, 5, 6, 7}, [](FBinaryReader& Reader) { EXPECT_EQ(Reader.ReadInt64(), 0); }},
        {"string longer than the data", {9, 0, 0, 0, 'a', 'b'}, [](FBinaryReader& Reader) { EXPECT_TRUE(Reader.ReadString().IsEmpty()); }},
        {"negative string length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [](FBinaryReader& Reader) { EXPECT_TRUE(Reader.ReadString().IsEmpty()); }},
        {"bytes past the end", {1, 2}, [](FBinaryReader& Reader) { EXPECT_TRUE(Reader.ReadBytes(3).IsEmpty()); }},
        {"skip past the end", {1, 2}, [](FBinaryReader& Reader) { Reader.Skip(3); }},
        {"seek before the start", {1, 2}, [](FBinaryReader& Reader) { Reader.Seek(-1); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FBinaryReader Reader(Case.Bytes);
        Case.Read(Reader);
        EXPECT_TRUE(Reader.IsError());
        // A refused skip or seek must not leave the position beyond the data.
        EXPECT_LE(Reader.Tell(), Reader.TotalSize());
    }
}

TEST(BinaryArchive, TheErrorFlagSticks)
{
    const TArray<uint8> Bytes = {7, 0, 0};
    FBinaryReader Reader(Bytes);
    EXPECT_EQ(Reader.ReadInt32(), 0);
    EXPECT_EQ(Reader.ReadUInt8(), 0) << "a byte is there, but reads after an error return zero";
    EXPECT_TRUE(Reader.IsError());
}
} // namespace
