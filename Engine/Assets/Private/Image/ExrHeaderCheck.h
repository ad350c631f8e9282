// A walk over a single-part EXR header's attributes before tinyexr parses it: tinyexr stops the whole process
// (a failed assertion) on an image type it does not know, on a type that contradicts the file's tile flag and on
// a tile description of the wrong length or level mode, so such files are refused here first.
#pragma once

#include "Core/String.h"
#include "Core/CoreTypes.h"

namespace Vastrel::Image
{
// Bytes is the whole file, magic and version included; bVersionTiled is the version field's tile bit.
bool CheckExrHeaderAttributes(const uint8* Bytes, int64 Size, bool bVersionTiled, FString& OutError);
} // namespace Vastrel::Image
