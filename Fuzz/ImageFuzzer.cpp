// libFuzzer target: the image reader over arbitrary bytes, with the default size limits.
#include "Assets/ImageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FDecodedImage Image;
    FString Error;
    if (FImageReader::ReadMemory(Data, int64(Size), Image, Error) && Image.Pixels.Num() != Image.Width * Image.Height * 4) __builtin_trap();
    return 0;
}
