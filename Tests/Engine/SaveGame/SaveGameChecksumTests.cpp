/*
 * Checks Crc32 against its standard check value and against Crc32ByTables, whose results it must
 * match.
 */
#include "SaveGame/SaveGameChecksum.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vastrel::SaveGame;

TEST(SaveGameChecksum, KnownValues)
{
    const char* Check = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8*>(Check), 9), 0xCBF43926u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
    const std::vector<uint8> Zeros(4096, 0);
    EXPECT_EQ(Crc32(Zeros.data(), 4096), Crc32ByTables(Zeros.data(), 4096));
}

// Every length around the folded form's steps (16 and 64 bytes) and at every alignment gives the table value.
TEST(SaveGameChecksum, FoldedFormMatchesTheTablesAtEveryLengthAndAlignment)
{
    // The largest size the loop reaches is 1077, so with offset 15 the reads end at byte 1092,
    // inside the buffer.
    std::vector<uint8> Bytes(1200);
    uint32 Seed = 12345;
    // The fixed seed gives the same bytes on every run.
    for (uint8& Byte : Bytes) Byte = static_cast<uint8>((Seed = Seed * 1103515245u + 12345u) >> 24);
    for (int32 Offset = 0; Offset < 16; ++Offset)
        for (int32 Size = 0; Size <= 1100; Size += (Size < 300 ? 1 : 37))
            ASSERT_EQ(Crc32(Bytes.data() + Offset, Size), Crc32ByTables(Bytes.data() + Offset, Size)) << "size " << Size << " offset " << Offset;
}
