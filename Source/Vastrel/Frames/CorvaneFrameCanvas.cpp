/*
 * Builds the image a frame mesh shows: a photo resized into the layout's rectangle, with its
 * border pixels repeated out to the canvas edge. ReadPhotoCanvas has the file decoded and hands
 * the pixels to Compose, which sizes the canvas, finds the rectangle, resamples and copies. The
 * reader learns from ComputePhotoRectSize how large the photo is needed, and Compose repeats that
 * calculation from the same file size, so the two must keep sharing ComputeTextureSize and
 * ComputePhotoRect.
 */
#include "Frames/CorvaneFrameCanvas.h"

#include "Assets/ImageResampler.h"
#include "Core/Math/MathUtility.h"

#include <cstring>
#include <utility>

namespace
{
// Rows of SM_Frame01's canvas; single-precision constants as the mesh's UVs were authored.
constexpr float WideFrameMinV = 0.291016f;
constexpr float WideFrameMaxV = 0.708984f;
// A rectangle narrower than this share of the canvas counts as this wide, so the canvas size stays bounded.
constexpr float MinRectShare = 0.01f;

int32 NearestHalfUp(float Value)
{
    return FMath::FloorToInt(Value + 0.5f);
}

// Start and length of the photo along one axis of a canvas of Side pixels.
void PhotoSpan(int32 Side, float Min, float Max, int32& OutStart, int32& OutLength)
{
    // Start stops at Side - 1 so that the one-pixel minimum below still fits on the canvas; Side
    // must be at least 1.
    const int32 Start = FMath::Clamp(NearestHalfUp(static_cast<float>(Side) * Min), 0, Side - 1);
    const int32 End = FMath::Min(NearestHalfUp(static_cast<float>(Side) * Max), Side);
    OutStart = Start;
    OutLength = FMath::Max(Start + 1, End) - Start;
}
} // namespace

FCorvaneFrameCanvasLayout FCorvaneFrameCanvasLayout::ForMeshName(const FString& MeshName)
{
    if (MeshName.Equals(FString("SM_Frame01"), ESearchCase::IgnoreCase)) return {0.0f, WideFrameMinV, 1.0f, WideFrameMaxV, "SM_Frame01"};
    if (MeshName.Equals(FString("SM_Frame02"), ESearchCase::IgnoreCase)) return {0.125f, 0.0f, 0.875f, 1.0f, "SM_Frame02"};
    if (MeshName.Equals(FString("SM_Frame04"), ESearchCase::IgnoreCase)) return {0.0f, 0.0f, 1.0f, 1.0f, "SM_Frame04"};
    // SM_Frame04 has this same full rectangle; only LayoutName tells the two apart.
    return {};
}

FIntPoint FCorvaneFrameCanvas::ComputeTextureSize(const FIntPoint& SourceSize, const FCorvaneFrameCanvasLayout& Layout)
{
    const float ShareU = FMath::Min(Layout.MaxU - Layout.MinU, 1.0f);
    const float ShareV = FMath::Min(Layout.MaxV - Layout.MinV, 1.0f);
    // A 1000 x 500 photo on SM_Frame01 fills 0.417968 of the height, so the canvas is 1000 x 1196;
    // ComputePhotoRect then gives rows 348 to 847, which is 500 again.
    const float CanvasW = static_cast<float>(SourceSize.X) / FMath::Max(ShareU, MinRectShare);
    const float CanvasH = static_cast<float>(SourceSize.Y) / FMath::Max(ShareV, MinRectShare);
    // One factor for both sides, never above 1: a small canvas is not enlarged, and 8192 x 4096 on
    // the full layout becomes 4096 x 2048.
    const float Scale = FMath::Min(static_cast<float>(MaxTextureSide) / FMath::Max(CanvasW, CanvasH), 1.0f);
    return FIntPoint(FMath::Clamp(NearestHalfUp(CanvasW * Scale), 1, MaxTextureSide), FMath::Clamp(NearestHalfUp(CanvasH * Scale), 1, MaxTextureSide));
}

void FCorvaneFrameCanvas::ComputePhotoRect(const FIntPoint& TextureSize, const FCorvaneFrameCanvasLayout& Layout, FIntPoint& OutOrigin, FIntPoint& OutSize)
{
    PhotoSpan(TextureSize.X, Layout.MinU, Layout.MaxU, OutOrigin.X, OutSize.X);
    PhotoSpan(TextureSize.Y, Layout.MinV, Layout.MaxV, OutOrigin.Y, OutSize.Y);
}

FIntPoint FCorvaneFrameCanvas::ComputePhotoRectSize(const FIntPoint& SourceSize, const FCorvaneFrameCanvasLayout& Layout)
{
    FIntPoint Origin;
    FIntPoint RectSize;
    ComputePhotoRect(ComputeTextureSize(SourceSize, Layout), Layout, Origin, RectSize);
    return RectSize;
}

FDecodedImage FCorvaneFrameCanvas::Compose(FDecodedImage Photo, const FCorvaneFrameCanvasLayout& Layout, FIntPoint SourceSize)
{
    if (Photo.Width < 1 || Photo.Height < 1 || Photo.Pixels.Num() != Photo.Width * Photo.Height * 4) return {};
    if (SourceSize.X < 1 || SourceSize.Y < 1) SourceSize = FIntPoint(Photo.Width, Photo.Height);
    // Sized from the file's dimensions, so a photo decoded shrunk gets the same rectangle that was
    // announced to the reader.
    const FIntPoint Size = ComputeTextureSize(SourceSize, Layout);
    FIntPoint Origin;
    FIntPoint RectSize;
    ComputePhotoRect(Size, Layout, Origin, RectSize);

    // Rounding can put the rectangle a pixel off the photo: 800 pixels across on SM_Frame02 give a
    // canvas 1067 wide and columns 133 to 933, which is 801, so the photo is resampled.
    const bool bSameSize = RectSize.X == Photo.Width && RectSize.Y == Photo.Height;
    FDecodedImage Rect = bSameSize ? std::move(Photo) : FImageResampler::ResizeCubic(Photo, RectSize.X, RectSize.Y);
    // A large photo's decoded pixels (256 MiB at 8192 square) go before the canvas is allocated.
    Photo = FDecodedImage();
    // The row copies below read RectSize pixels from Rect without further checks, so a resize that
    // gave another size ends here.
    if (Rect.Width != RectSize.X || Rect.Height != RectSize.Y) return {};

    FDecodedImage Canvas;
    Canvas.Width = Size.X;
    Canvas.Height = Size.Y;
    // At most 4096 x 4096 x 4 = 67,108,864 bytes, so the count fits int32.
    Canvas.Pixels.SetNum(Size.X * Size.Y * 4);
    // Rows above and below the rectangle repeat its first and last row; columns beside it its edge pixels.
    for (int32 Y = 0; Y < Size.Y; ++Y)
    {
        const int32 SourceRow = FMath::Clamp(Y - Origin.Y, 0, RectSize.Y - 1);
        const uint8* Source = Rect.Pixels.GetData() + static_cast<int64>(SourceRow) * RectSize.X * 4;
        uint8* Row = Canvas.Pixels.GetData() + static_cast<int64>(Y) * Size.X * 4;
        for (int32 X = 0; X < Origin.X; ++X) std::memcpy(Row + X * 4, Source, 4);
        std::memcpy(Row + Origin.X * 4, Source, static_cast<size_t>(RectSize.X) * 4);
        const uint8* LastPixel = Source + (RectSize.X - 1) * 4;
        for (int32 X = Origin.X + RectSize.X; X < Size.X; ++X) std::memcpy(Row + X * 4, LastPixel, 4);
    }
    return Canvas;
}

bool FCorvaneFrameCanvas::ReadPhotoCanvas(const FString& Path, const FCorvaneFrameCanvasLayout& Layout, FDecodedImage& OutCanvas, FIntPoint& OutSourceSize, FString& OutError)
{
    OutCanvas = FDecodedImage();
    FDecodedImage Photo;
    const auto RectSizeFor = [&Layout](const FIntPoint& Size) { return ComputePhotoRectSize(Size, Layout); };
    if (!FImageReader::ReadFileShrunk(Path, RectSizeFor, Photo, OutSourceSize, OutError)) return false;
    OutCanvas = Compose(std::move(Photo), Layout, OutSourceSize);
    // Compose reports failure only through an empty image, so this message also covers a failed
    // resize.
    if (OutCanvas.Width < 1) return OutError = FString("the photo has no pixels"), false;
    return true;
}
