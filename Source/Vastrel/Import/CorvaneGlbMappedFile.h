// A GLB file mapped read-only into memory: the parser reads accessors in place from the page cache instead of
// copying the file into fresh memory, and hands back pages it is done with so that a large model does not keep
// its whole file resident next to the decoded result. Pages given back are read again from the file on the next
// touch, so releasing never changes what the bytes read as.
//
// The mapping sees the file as it was opened; a file truncated by another program while it is mapped makes the
// pages past the new end unreadable (the kernel raises SIGBUS), a risk accepted for the parse's short window.
#pragma once

#include "Core/CoreTypes.h"
#include "Core/String.h"

namespace CorvaneGlb
{
class FCorvaneGlbMappedFile
{
public:
    FCorvaneGlbMappedFile() = default;
    ~FCorvaneGlbMappedFile();
    FCorvaneGlbMappedFile(const FCorvaneGlbMappedFile&) = delete;
    FCorvaneGlbMappedFile& operator=(const FCorvaneGlbMappedFile&) = delete;

    // --- opening
    // False, with nothing mapped, when the file is missing, not regular, outside MinBytes..MaxBytes or cannot
    // be mapped.
    bool Open(const FString& Path, int64 MinBytes, int64 MaxBytes);

    // --- access
    const uint8* GetData() const { return Data; }
    int64 GetSize() const { return Size; }
    // Drops the whole pages inside [Begin, Begin + Length) from this process's memory; ranges outside the
    // mapping are ignored.
    void Release(const uint8* Begin, int64 Length) const;

private:
    const uint8* Data = nullptr;
    int64 Size = 0;
};
} // namespace CorvaneGlb
