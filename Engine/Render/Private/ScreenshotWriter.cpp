/*
 * Flips a bottom-up RGBA8 image, encodes it as PNG in memory and saves it, reporting a failed
 * encode or save in the result.
 */
#include "ScreenshotWriter.h"

#include "Core/FileHelper.h"

#include <stb/stb_image_write.h>

#include <cstring>

namespace
{
// Called by the encoder with a chunk of output; Context is the array WritePng passed in, and
// chunks must be appended in the order they arrive.
void AppendBytes(void* Context, void* Data, int Size)
{
    TArray<uint8>& Out = *static_cast<TArray<uint8>*>(Context);
    const uint8* Bytes = static_cast<const uint8*>(Data);
    for (int Index = 0; Index < Size; ++Index) Out.Add(Bytes[Index]);
}
} // namespace

FScreenshotResult FScreenshotWriter::WritePng(const FString& Path, int32 Width, int32 Height, const TArray<uint8>& BottomUpRgba)
{
    checkf(Width > 0 && Height > 0 && BottomUpRgba.Num() == Width * Height * 4, "screenshot pixels must be Width * Height RGBA8");
    FScreenshotResult Result;
    Result.Path = Path;
    Result.Size = FIntPoint(Width, Height);

    const int32 Stride = Width * 4;
    TArray<uint8> TopDown;
    TopDown.SetNum(BottomUpRgba.Num());
    // PNG rows run top to bottom, so with a height of 3 row 0 is copied from source row 2. Offsets
    // are widened to 64 bits before multiplying.
    for (int32 Row = 0; Row < Height; ++Row)
        std::memcpy(TopDown.GetData() + static_cast<int64>(Row) * Stride, BottomUpRgba.GetData() + static_cast<int64>(Height - 1 - Row) * Stride, Stride);

    TArray<uint8> Png;
    // One byte per pixel is only a starting size; the array grows if the PNG needs more.
    Png.Reserve(Width * Height);
    if (!stbi_write_png_to_func(&AppendBytes, &Png, Width, Height, 4, TopDown.GetData(), Stride))
    {
        Result.Error = FString("the PNG encoder failed");
        return Result;
    }
    if (!FFileHelper::SaveArrayToFile(Png, Path))
    {
        Result.Error = FString("the file cannot be written");
        return Result;
    }
    Result.bSuccess = true;
    return Result;
}
