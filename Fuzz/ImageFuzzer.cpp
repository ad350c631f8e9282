// libFuzzer target: the image reader over arbitrary bytes, with the default size limits, decoding whole and
// shrunk to a quarter (a PNG then goes through the row decoder).
#include "Assets/ImageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FDecodedImage Image;
    FString Error;
    if (FImageReader::ReadMemory(Data, int64(Size), Image, Error) && Image.Pixels.Num() != Image.Width * Image.Height * 4) __builtin_trap();
    FIntPoint SourceSize;
    const auto Quarter = [](const FIntPoint& Size) { return FIntPoint(Size.X / 4, Size.Y / 4); };
    if (FImageReader::ReadMemoryShrunk(Data, int64(Size), Quarter, Image, SourceSize, Error)
        && (Image.Pixels.Num() != Image.Width * Image.Height * 4 || Image.Width > SourceSize.X || Image.Height > SourceSize.Y))
        __builtin_trap();
    return 0;
}
