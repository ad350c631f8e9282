// Whole-file reads and writes. Text files are UTF-8; failures return false and log a warning naming the path.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"
#include "Core/Templates.h"

class FFileHelper
{
public:
    enum class EWriteMode : uint8
    {
        // Writes into the file in place; a crash part-way leaves it part-written.
        Direct,
        // Writes a temporary file in the same folder, flushes it to disk and renames it over the target, so the
        // target holds either its old or its new bytes, never a mix; on failure the old file is untouched.
        Atomic,
    };

    // --- reading
    // MaxSize refuses (with a warning) files larger than it; negative means no limit. Only regular files are
    // read: a FIFO, device or folder is refused at once, without waiting on it.
    static bool LoadFileToArray(TArray<uint8>& OutBytes, const FString& Path, int64 MaxSize = -1);
    // UTF-8 with or without a byte-order mark; UTF-16 files with a byte-order mark are read too.
    static bool LoadFileToString(FString& OutText, const FString& Path, int64 MaxSize = -1);

    // --- writing (missing parent folders are created)
    static bool SaveArrayToFile(const TArray<uint8>& Bytes, const FString& Path, EWriteMode Mode = EWriteMode::Direct);
    // UTF-8 without a byte-order mark.
    static bool SaveStringToFile(const FString& Text, const FString& Path, EWriteMode Mode = EWriteMode::Direct);

    // Removes the temporary files that atomic writes of Path left behind when their process died before the
    // rename (a crash or a kill); those of live processes, this one among them, are kept. Returns how many went.
    static int32 RemoveStaleTemporaries(const FString& Path);

    // --- test seam
    // Runs in every atomic write after the temporary file is synced and before the rename; returning false makes
    // the write fail there, as a crash at that moment would. An empty function removes it.
    static void SetBeforeAtomicRename(TFunction<bool(const FString& TempPath)> Hook);
};
