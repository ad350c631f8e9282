/*
 * Keeps an atomic count of unread bytes for each chunk, so the thread that finishes a chunk's last
 * held bytes returns its pages.
 */
#include "Import/CorvaneGlbPageReturn.h"

#include "Import/CorvaneGlbMappedFile.h"

#include <algorithm>

namespace CorvaneGlb
{
FCorvaneGlbPageReturn::FCorvaneGlbPageReturn(const FCorvaneGlbMappedFile* InFile, const uint8* InBegin, int64 InLength)
    : File(InFile && InBegin && InLength > 0 ? InFile : nullptr), Begin(InBegin), Length(std::max<int64>(InLength, 0))
{
    if (File) Pending = std::make_unique<std::atomic<int64>[]>(size_t((Length + ChunkBytes - 1) / ChunkBytes));
}

void FCorvaneGlbPageReturn::Count(const uint8* First, int64 Bytes, int64 Sign)
{
    if (!File || Bytes <= 0 || First < Begin || First - Begin > Length - Bytes) return;
    const int64 Start = First - Begin, End = Start + Bytes;
    for (int64 Chunk = Start / ChunkBytes; Chunk * ChunkBytes < End; ++Chunk)
    {
        const int64 ChunkStart = Chunk * ChunkBytes, ChunkEnd = std::min(ChunkStart + ChunkBytes, Length);
        const int64 Overlap = std::min(End, ChunkEnd) - std::max(Start, ChunkStart);
        // fetch_add yields the old value, so the change is added again to get the new one. With
        // 300 and 200 bytes held, the first Done leaves a remainder and only the second releases.
        if (Pending[size_t(Chunk)].fetch_add(Sign * Overlap) + Sign * Overlap != 0 || Sign > 0) continue;
        File->Release(Begin + ChunkStart, ChunkEnd - ChunkStart);
        ++Returned;
    }
}
} // namespace CorvaneGlb
