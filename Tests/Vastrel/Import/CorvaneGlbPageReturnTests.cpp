#include "GlbTestFiles.h"

#include "Import/CorvaneGlbMappedFile.h"
#include "Import/CorvaneGlbPageReturn.h"

#include <gtest/gtest.h>

using CorvaneGlb::FCorvaneGlbPageReturn;

namespace
{
constexpr int64 Chunk = FCorvaneGlbPageReturn::ChunkBytes;

// A mapped file of two and a half chunks, its bytes counted from offset 100 (as a binary chunk would be).
struct FMappedBytes
{
    FGlbTestFolder Folder;
    CorvaneGlb::FCorvaneGlbMappedFile File;
    const uint8* Begin = nullptr;
    int64 Length = 0;

    FMappedBytes()
    {
        const std::vector<uint8_t> Bytes(size_t(Chunk * 5 / 2 + 100), 7);
        EXPECT_TRUE(File.Open(Folder.Write("bytes.bin", Bytes), 1, int64(Bytes.size())));
        Begin = File.GetData() + 100;
        Length = File.GetSize() - 100;
    }
};
} // namespace

// A chunk goes back once every byte held in it is done, whatever order the reads finish in, and only then.
TEST(GlbPageReturn, ReturnsAChunkWhenTheLastReadOfItIsDone)
{
    FMappedBytes Mapped;
    FCorvaneGlbPageReturn Pages(&Mapped.File, Mapped.Begin, Mapped.Length);
    const uint8* B = Mapped.Begin;
    // Two reads over the first chunk's end, one inside the last, partial chunk; the same bytes may be held twice.
    Pages.Hold(B, Chunk + 10);
    Pages.Hold(B + Chunk - 10, 20);
    Pages.Hold(B + 2 * Chunk, 50);
    Pages.Hold(B + 2 * Chunk, 50);

    Pages.Done(B + Chunk - 10, 20);
    EXPECT_EQ(Pages.GetReturnedChunks(), 0);
    Pages.Done(B, Chunk / 2);
    EXPECT_EQ(Pages.GetReturnedChunks(), 0);
    Pages.Done(B + Chunk / 2, Chunk / 2 + 10);
    EXPECT_EQ(Pages.GetReturnedChunks(), 2) << "the first chunk and the second, all of whose held bytes are read";
    Pages.Done(B + 2 * Chunk, 50);
    EXPECT_EQ(Pages.GetReturnedChunks(), 2);
    Pages.Done(B + 2 * Chunk, 50);
    EXPECT_EQ(Pages.GetReturnedChunks(), 3);
    // Released pages read again from the file.
    EXPECT_EQ(B[0], 7);
    EXPECT_EQ(B[2 * Chunk + 49], 7);
}

TEST(GlbPageReturn, IgnoresRangesOutsideItsBytesAndWorksWithoutAFile)
{
    FMappedBytes Mapped;
    FCorvaneGlbPageReturn Pages(&Mapped.File, Mapped.Begin, Mapped.Length);
    Pages.Hold(Mapped.Begin - 1, 10);
    Pages.Done(Mapped.Begin + Mapped.Length - 5, 10);
    Pages.Done(Mapped.Begin, 0);
    EXPECT_EQ(Pages.GetReturnedChunks(), 0);

    FCorvaneGlbPageReturn NoFile(nullptr, Mapped.Begin, Mapped.Length);
    NoFile.Hold(Mapped.Begin, 10);
    NoFile.Done(Mapped.Begin, 10);
    EXPECT_EQ(NoFile.GetReturnedChunks(), 0);
}
