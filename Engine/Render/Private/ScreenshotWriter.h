// FScreenshotWriter: RGBA8 pixels to a PNG file. Outside failures (a folder that cannot be made or written)
// come back as a result with the reason, never as a crash.
#pragma once

#include "Core/Array.h"
#include "Render/Renderer.h"

class FScreenshotWriter
{
public:
    // Pixels are RGBA8, Width * Height * 4 bytes, rows bottom to top (as GL reads them back).
    static FScreenshotResult WritePng(const FString& Path, int32 Width, int32 Height, const TArray<uint8>& BottomUpRgba);
};
