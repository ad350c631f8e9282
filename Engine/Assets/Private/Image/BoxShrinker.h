// Shrinks a four-channel 8-bit image by a whole factor as its rows arrive: each output pixel is the rounded mean of
// a Factor x Factor block; source columns and rows past the last whole block are left out. Only one source row of
// column sums is held besides the result.
#pragma once

#include "Assets/ImageReader.h"

#include <vector>

namespace Vastrel::Image
{
class FBoxShrinker
{
public:
    // With bInSwapRedBlue the first and third channels trade places in the result (RGBA rows give BGRA).
    FBoxShrinker(int32 SourceWidth, int32 SourceHeight, int32 InFactor, bool bInSwapRedBlue = false);

    // The next source row of SourceWidth pixels.
    void AddRow(const uint8* Row);
    bool IsDone() const { return OutputRow == Result.Height; }
    FDecodedImage TakeImage() { return std::move(Result); }

private:
    void EmitRow();

    int32 Factor;
    bool bSwapRedBlue;
    int32 RowsInBlock = 0;
    int32 OutputRow = 0;
    std::vector<uint32> ColumnSums; // per source sample, over the rows of the current block
    FDecodedImage Result;
};
} // namespace Vastrel::Image
