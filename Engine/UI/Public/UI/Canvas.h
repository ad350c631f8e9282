// FCanvas: immediate drawing in viewport pixels for the HUD (rectangles, lines, text), appended to a draw
// list below the widgets. Text uses the default font at its point size, Scale times larger.
#pragma once

#include "Core/Math/LinearColor.h"
#include "Core/Math/Vector2D.h"
#include "Core/String.h"
#include "UI/FontInfo.h"

class FDrawList;

class FCanvas
{
public:
    FCanvas(FDrawList& InDrawList, const FVector2D& InSizePixels) : DrawList(InDrawList), Size(InSizePixels) {}

    // --- size
    const FVector2D& GetSize() const { return Size; }

    // --- drawing
    void DrawRect(const FLinearColor& Color, float X, float Y, float Width, float Height);
    void DrawLine(float StartX, float StartY, float EndX, float EndY, const FLinearColor& Color, float Thickness = 1.0f);
    // X, Y: the top-left of the text.
    void DrawText(const FString& Text, const FLinearColor& Color, float X, float Y, const FSlateFontInfo& Font = DefaultFont(), float Scale = 1.0f);
    void GetTextSize(const FString& Text, float& OutWidth, float& OutHeight, const FSlateFontInfo& Font = DefaultFont(), float Scale = 1.0f) const;
    static FSlateFontInfo DefaultFont() { return FSlateFontInfo(FName("Regular"), 12.0f); }

private:
    FDrawList& DrawList;
    FVector2D Size;
};
