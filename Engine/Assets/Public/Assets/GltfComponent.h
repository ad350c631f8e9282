// Reading one glTF accessor component as a double, with the normalisation rules of glTF: unsigned integers divide
// by their maximum, signed ones by theirs and clamp at -1. Unknown component types read 0.
#pragma once

#include "Core/CoreTypes.h"

// Bytes per component of a glTF componentType (5120 ... 5126, 5130), 0 when unknown.
int32 GetGltfComponentSize(int32 ComponentType);

// At may be unaligned.
double ReadGltfComponent(const uint8* At, int32 ComponentType, bool bNormalized);
