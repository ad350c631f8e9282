// ValidateGlbFile: the quick structural test a GLB passes before it is listed or imported. It reads the 12-byte
// header, the first chunk header and the JSON chunk only, never the embedded buffer.
#pragma once

#include "Core/String.h"
#include "Core/Text.h"

namespace CorvaneGlb
{
// False with OutText set to the Korean sentence of the first failing check; OutText is untouched on success.
// FullPath is an absolute path with forward slashes. Touches no state and never throws.
bool ValidateGlbFile(const FString& FullPath, FText& OutText);
} // namespace CorvaneGlb
