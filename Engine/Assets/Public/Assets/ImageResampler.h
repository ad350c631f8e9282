// FImageResampler: resizes BGRA images with a separable cubic (Catmull-Rom) filter. When shrinking, the filter is
// widened by the scale so every source pixel contributes and fine detail does not alias.
#pragma once

#include "Assets/ImageReader.h"

class FImageResampler
{
public:
    // A Width x Height copy of Source; an empty image when either size is below 1 or Source is empty.
    static FDecodedImage ResizeCubic(const FDecodedImage& Source, int32 Width, int32 Height);
};
