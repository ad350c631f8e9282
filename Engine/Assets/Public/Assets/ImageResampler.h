// FImageResampler: resizes BGRA images with a separable cubic (Catmull-Rom) filter. When shrinking, the filter is
// widened by the scale so every source pixel contributes and fine detail does not alias. Large photos are first
// shrunk by a whole factor with a box filter, which costs a fraction of the cubic's time.
#pragma once

#include "Assets/ImageReader.h"

class FImageResampler
{
public:
    // A Width x Height copy of Source; an empty image when either size is below 1 or Source is empty.
    static FDecodedImage ResizeCubic(const FDecodedImage& Source, int32 Width, int32 Height);
    // Source divided by a whole Factor, each pixel the rounded mean of a Factor x Factor block; columns and rows
    // past the last whole block are left out. A factor below 2 returns a copy.
    static FDecodedImage ShrinkByBox(const FDecodedImage& Source, int32 Factor);
};
