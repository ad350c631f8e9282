// The photo rectangle of a frame mesh and the canvas image built around a photo: the photo fills the rectangle
// at its own resolution (stretched, never cropped), the canvas grows around it up to 4096 pixels on its longer
// side, and the canvas outside the rectangle repeats the photo's edge pixels, so filtering at the frame's inner
// edge never shows a seam.
#pragma once

#include "Assets/ImageReader.h"
#include "Core/Math/IntPoint.h"
#include "Core/String.h"

// The part of the canvas texture space (0..1 in U and V) the photo fills on one frame mesh.
struct FCorvaneFrameCanvasLayout
{
    float MinU = 0.0f;
    float MinV = 0.0f;
    float MaxU = 1.0f;
    float MaxV = 1.0f;
    const char* LayoutName = "FullCanvas";

    // The known frame meshes by whole name (ASCII case ignored); the full canvas for any other name.
    static FCorvaneFrameCanvasLayout ForMeshName(const FString& MeshName);
};

struct FCorvaneFrameCanvas
{
    static constexpr int32 MaxTextureSide = 4096;

    // The canvas texture size that shows a SourceSize photo at its own resolution inside the layout's rectangle.
    static FIntPoint ComputeTextureSize(const FIntPoint& SourceSize, const FCorvaneFrameCanvasLayout& Layout);
    // The pixel rectangle of the photo on a canvas of TextureSize: at least one pixel each way, inside the canvas.
    static void ComputePhotoRect(const FIntPoint& TextureSize, const FCorvaneFrameCanvasLayout& Layout, FIntPoint& OutOrigin, FIntPoint& OutSize);
    // The size the photo is resized to on the canvas for a SourceSize photo: decoding it shrunk to no less
    // than this loses nothing the canvas shows.
    static FIntPoint ComputePhotoRectSize(const FIntPoint& SourceSize, const FCorvaneFrameCanvasLayout& Layout);
    // The whole canvas image for Photo (BGRA); empty when Photo is empty. Photo is taken and freed once resized.
    // SourceSize is the photo's size in its file when it was decoded shrunk; zero means Photo's own size.
    static FDecodedImage Compose(FDecodedImage Photo, const FCorvaneFrameCanvasLayout& Layout, FIntPoint SourceSize = FIntPoint(0, 0));
    // The canvas for the photo file at Path: a photo far larger than its place is decoded shrunk, so its full
    // size is never held. OutSourceSize is the photo's size in the file; false with OutError when it does not
    // decode.
    static bool ReadPhotoCanvas(const FString& Path, const FCorvaneFrameCanvasLayout& Layout, FDecodedImage& OutCanvas, FIntPoint& OutSourceSize, FString& OutError);
};
