// Where a glTF image's bytes come from: a buffer view of the embedded buffer, a base64 data URI, or a file next
// to the GLB. Internal to the material reader.
#pragma once

#include "Core/Array.h"
#include "Core/String.h"
#include "Import/CorvaneGlbJson.h"

#include <cstdio>

namespace CorvaneGlb
{
struct FGlbEmbeddedBuffer
{
    bool bPresent = false;
    int64 FileOffset = 0;
    int64 Length = 0;
};

// The image's "name"; else the file name of its (non-data) uri without folder and extension; else "Image_%d".
FString GetGlbImageName(const FJson& Image, int32 ImageIndex);

// Empty when the image cannot be read. GlbFolder is the GLB's folder, without a trailing slash.
TArray<uint8> ReadGlbImageBytes(std::FILE* GlbFile, const FJson& Root, const FJson& Image, const FGlbEmbeddedBuffer& Buffer, const FString& GlbFolder);
} // namespace CorvaneGlb
