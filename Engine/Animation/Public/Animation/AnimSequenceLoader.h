// FAnimSequenceLoader: a UAnimSequence from a GLB file's animation: the one named like the asset when there is
// one, else the first. Each channel's target node becomes the bone of a track (named as the skeletal mesh loader
// names bones); keys are converted to engine axes and units. Cubic-spline channels keep their key values and
// play linearly. The length is the last key time; the frame rate comes from the densest channel (30 without).
//
// Bad input (not a GLB, no animation, bad accessors) gives null and one warning naming the source.
#pragma once

#include "Core/Array.h"
#include "Core/Name.h"
#include "Core/String.h"

class UAnimSequence;
class UObject;

class FAnimSequenceLoader
{
public:
    static UAnimSequence* LoadFromFile(const FString& FilePath, UObject* Outer, FName Name);
    // SourceName only labels warnings.
    static UAnimSequence* LoadFromMemory(const TArray<uint8>& Bytes, const FString& SourceName, UObject* Outer, FName Name);
};
