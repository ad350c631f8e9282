// Byte-level pieces of the GLB container shared by the validation, the material reader and the fallback parser.
#pragma once

#include "Core/CoreTypes.h"
#include "Core/String.h"

#include <cstdio>
#include <memory>
#include <string>

namespace CorvaneGlb
{
inline constexpr uint32 GlbMagic = 0x46546C67;     // "glTF"
inline constexpr uint32 GlbVersion = 2;
inline constexpr uint32 ChunkTypeJson = 0x4E4F534A; // "JSON"
inline constexpr uint32 ChunkTypeBin = 0x004E4942;  // "BIN\0"
inline constexpr int64 MaxGlbFileBytes = 0x20000000;
inline constexpr uint32 MaxJsonChunkBytes = 0x2000000;
inline constexpr int64 MaxImageViewBytes = 0x20000000;

inline uint32 ReadU32(const uint8* Bytes)
{
    return uint32(Bytes[0]) | (uint32(Bytes[1]) << 8) | (uint32(Bytes[2]) << 16) | (uint32(Bytes[3]) << 24);
}

// Size of a regular file in bytes, -1 when it is missing or not a regular file.
int64 GetFileSize(const FString& Path);

struct FFileCloser
{
    void operator()(std::FILE* File) const { if (File) std::fclose(File); }
};
using FFileHandle = std::unique_ptr<std::FILE, FFileCloser>;

// Read-only handle, closed on every path out of the caller; null when the file cannot be opened.
FFileHandle OpenForRead(const FString& Path);
bool ReadExactly(std::FILE* File, void* Out, size_t Count);
bool SeekTo(std::FILE* File, int64 Offset);
} // namespace CorvaneGlb
