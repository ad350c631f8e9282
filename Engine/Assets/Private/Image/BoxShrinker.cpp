#include "Image/BoxShrinker.h"

#include <algorithm>

namespace Vastrel::Image
{
FBoxShrinker::FBoxShrinker(int32 SourceWidth, int32 SourceHeight, int32 InFactor, bool bInSwapRedBlue)
    : Factor(std::max(InFactor, 1)), bSwapRedBlue(bInSwapRedBlue)
{
    Result.Width = SourceWidth / Factor;
    Result.Height = SourceHeight / Factor;
    Result.Pixels.SetNum(Result.Width * Result.Height * 4);
    ColumnSums.assign(size_t(Result.Width) * Factor * 4, 0);
}

void FBoxShrinker::AddRow(const uint8* Row)
{
    if (IsDone()) return;
    // Down the columns first: one pass over the row that the compiler can vectorise once the bounds are locals
    // (a byte pointer could otherwise alias the vector's own fields).
    uint32* const Sums = ColumnSums.data();
    const size_t Count = ColumnSums.size();
    for (size_t Index = 0; Index < Count; ++Index) Sums[Index] += Row[Index];
    if (++RowsInBlock == Factor) EmitRow();
}

namespace
{
// Rounded means of block sums by one multiplication each instead of a division: with Reciprocal just above
// 2^48 / Count, the product's top bits are the exact quotient while Sum * Count stays below 2^48, which holds for
// sums of 8-bit samples of blocks below 1024 pixels a side.
struct FBlockMean
{
    explicit FBlockMean(uint32 InCount) : Count(InCount), Reciprocal((uint64(1) << 48) / InCount + 1) {}
    uint8 operator()(uint32 Sum) const
    {
        const uint32 Rounded = Sum + Count / 2;
        return uint8(Count < (1u << 20) ? (uint64(Rounded) * Reciprocal) >> 48 : Rounded / Count);
    }
    uint32 Count;
    uint64 Reciprocal;
};
} // namespace

void FBoxShrinker::EmitRow()
{
    const FBlockMean Mean(uint32(Factor) * uint32(Factor));
    const int32 Red = bSwapRedBlue ? 2 : 0;
    uint8* const Out = Result.Pixels.GetData() + size_t(OutputRow) * Result.Width * 4;
    const uint32* const Sums = ColumnSums.data();
    const int32 Width = Result.Width;
    const int32 BlockSide = Factor;
    for (int32 Column = 0; Column < Width; ++Column)
    {
        uint32 Sum[4] = {0, 0, 0, 0};
        const uint32* Block = Sums + size_t(Column) * BlockSide * 4;
        for (int32 Pixel = 0; Pixel < BlockSide; ++Pixel)
            for (int32 Channel = 0; Channel < 4; ++Channel) Sum[Channel] += Block[Pixel * 4 + Channel];
        uint8* Pixel = Out + size_t(Column) * 4;
        Pixel[Red] = Mean(Sum[0]);
        Pixel[1] = Mean(Sum[1]);
        Pixel[2 - Red] = Mean(Sum[2]);
        Pixel[3] = Mean(Sum[3]);
    }
    std::fill(ColumnSums.begin(), ColumnSums.end(), 0u);
    RowsInBlock = 0;
    ++OutputRow;
}
} // namespace Vastrel::Image
