// Handing a mapped GLB file's pages back while the parse still runs, in large chunks: every read the parse will
// make is counted before it starts, and a chunk goes back to the file once nothing is left to read from it. The
// number of system calls so depends on the file's size, never on how many primitives or blocks it holds, and
// threads decoding side by side do not stall each other on the mapping. Internal to Import/.
#pragma once

#include "Core/CoreTypes.h"

#include <atomic>
#include <memory>

namespace CorvaneGlb
{
class FCorvaneGlbMappedFile;

class FCorvaneGlbPageReturn
{
public:
    static constexpr int64 ChunkBytes = int64(1) << 20;

    // Counts reads of [Begin, Begin + Length) of File; without a file it counts and returns nothing.
    FCorvaneGlbPageReturn(const FCorvaneGlbMappedFile* File, const uint8* Begin, int64 Length);

    // [First, First + Length) is yet to be read. Every Hold comes before the first Done of the parse.
    void Hold(const uint8* First, int64 Length) { Count(First, Length, 1); }
    // [First, First + Length), held before, has been read; chunks with nothing left to read go back to the file.
    void Done(const uint8* First, int64 Length) { Count(First, Length, -1); }

    // How many chunks went back so far.
    int64 GetReturnedChunks() const { return Returned.load(); }

private:
    void Count(const uint8* First, int64 Length, int64 Sign);

    const FCorvaneGlbMappedFile* File;
    const uint8* Begin;
    int64 Length;
    // Bytes each chunk still has to give.
    std::unique_ptr<std::atomic<int64>[]> Pending;
    std::atomic<int64> Returned{0};
};
} // namespace CorvaneGlb
