/*
 * Owns one read-only mapping from a successful Open until destruction, and lets the reader drop
 * resident pages in between.
 */
#include "Import/CorvaneGlbMappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CorvaneGlb
{
FCorvaneGlbMappedFile::~FCorvaneGlbMappedFile()
{
    if (Data) munmap(const_cast<uint8*>(Data), size_t(Size));
}

bool FCorvaneGlbMappedFile::Open(const FString& Path, int64 MinBytes, int64 MaxBytes)
{
    checkf(!Data, "FCorvaneGlbMappedFile::Open called twice");
    const int File = open(Path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC);
    if (File < 0) return false;
    struct stat Status{};
    // Checked on the open descriptor, so the size tested belongs to the very file that is mapped.
    const bool bFits = fstat(File, &Status) == 0 && S_ISREG(Status.st_mode) && Status.st_size >= MinBytes && Status.st_size <= MaxBytes;
    void* Mapped = bFits ? mmap(nullptr, size_t(Status.st_size), PROT_READ, MAP_PRIVATE, File, 0) : MAP_FAILED;
    // The mapping keeps the file's pages reachable on its own.
    close(File);
    if (Mapped == MAP_FAILED) return false;
    Data = static_cast<const uint8*>(Mapped);
    Size = Status.st_size;
    return true;
}

void FCorvaneGlbMappedFile::Release(const uint8* Begin, int64 Length) const
{
    static const uintptr_t PageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    // Subtracting Length from Size avoids overflow; a Length above Size makes the right side
    // negative and is refused.
    if (!Data || Length <= 0 || Begin < Data || Begin - Data > Size - Length) return;
    // Rounds inward, so bytes sharing a page with a neighbour stay resident. With 4096-byte pages,
    // offset 100 and length 10000 release only 4096 to 8192.
    const uintptr_t First = (reinterpret_cast<uintptr_t>(Begin) + PageSize - 1) & ~(PageSize - 1);
    const uintptr_t End = (reinterpret_cast<uintptr_t>(Begin) + uintptr_t(Length)) & ~(PageSize - 1);
    if (End > First) madvise(reinterpret_cast<void*>(First), End - First, MADV_DONTNEED);
}
} // namespace CorvaneGlb
