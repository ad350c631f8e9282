// FDrawList: what the widget layer paints, renderer-neutral. The renderer draws the elements in array order
// (later over earlier), each cut to its clip rectangle. Everything is in absolute pixels of the target (the
// viewport, or a widget component's texture), with X right and Y down; colours are linear and straight (not
// premultiplied), with the widget opacity already multiplied into alpha.
//
// Element kinds and the fields they use:
// - RoundedBox: Position/Size, Color (fill; alpha 0 draws no fill), CornerRadii (top-left, top-right,
//   bottom-right, bottom-left, already cut to half the shorter side), OutlineColor and OutlineWidth (the
//   outline lies inside the box edge). A plain rectangle is a rounded box with zero radii.
// - Image: Position/Size, Texture (null draws a solid rectangle of Color), Color (tint), UVMin/UVMax.
// - Gradient: Position/Size, the colour stops [FirstStop, FirstStop + NumStops) spread evenly along X
//   (bHorizontal) or Y, CornerRadii cut the corners as for a box.
// - Text: a run of shaped glyphs [FirstGlyph, FirstGlyph + NumGlyphs) of one font face at FontPixelSize,
//   each glyph placed by its pen position on the baseline; Color; OutlineWidth > 0 means the run is the
//   outline pass, to be drawn with glyphs stroked by that many pixels. FGlyphRasterizer gives the bitmaps.
// - Blur: blur what is already drawn under Position/Size with a Gaussian of BlurStrength (standard deviation
//   in pixels) and kernel radius BlurRadius, cut by CornerRadii; Color.A is how much of the blur shows.
// - Line: a polyline through the points [FirstPoint, FirstPoint + NumPoints), Color, Thickness in pixels.
#pragma once

#include "Core/Array.h"
#include "Core/Math/LinearColor.h"
#include "Core/Math/Vector4.h"
#include "UI/SlateRect.h"

class UTexture2D;

enum class EDrawElementKind : uint8
{
    RoundedBox,
    Image,
    Gradient,
    Text,
    Blur,
    Line
};

struct FDrawGlyph
{
    // Glyph index in the element's font face (not a character code).
    uint32 GlyphIndex = 0;
    // Pen position on the baseline, absolute pixels.
    FVector2D Position = FVector2D::ZeroVector;
};

struct FDrawElement
{
    EDrawElementKind Kind = EDrawElementKind::RoundedBox;
    // Index into GetClipRects(); INDEX_NONE when the element is not clipped.
    int32 ClipIndex = INDEX_NONE;
    FVector2D Position = FVector2D::ZeroVector;
    FVector2D Size = FVector2D::ZeroVector;
    FLinearColor Color = FLinearColor::White;

    // RoundedBox, Gradient and Blur
    FVector4 CornerRadii;
    // RoundedBox and Text
    FLinearColor OutlineColor = FLinearColor::Transparent;
    float OutlineWidth = 0.0f;
    // Image
    const UTexture2D* Texture = nullptr;
    FVector2D UVMin = FVector2D(0.0, 0.0);
    FVector2D UVMax = FVector2D(1.0, 1.0);
    // Gradient
    int32 FirstStop = 0;
    int32 NumStops = 0;
    bool bHorizontal = true;
    // Text
    int32 FontFaceId = INDEX_NONE;
    float FontPixelSize = 0.0f;
    int32 FirstGlyph = 0;
    int32 NumGlyphs = 0;
    // Blur
    float BlurStrength = 0.0f;
    float BlurRadius = 0.0f;
    // Line
    int32 FirstPoint = 0;
    int32 NumPoints = 0;
    float Thickness = 1.0f;
};

class FDrawList
{
public:
    // --- frame
    // Empties the list but keeps its memory, so a steady frame allocates nothing.
    void Reset();

    // --- clipping: elements added until the matching PopClip are cut to the rectangle (intersected with the
    // clip already in force)
    void PushClip(const FSlateRect& AbsoluteRect);
    void PopClip();
    // The clip in force, or null when none.
    const FSlateRect* GetCurrentClip() const;

    // --- adding (each returns the new element for the caller to fill further)
    FDrawElement& AddRoundedBox(const FVector2D& Position, const FVector2D& Size, const FLinearColor& Fill, const FVector4& CornerRadii = FVector4(),
                                const FLinearColor& OutlineColor = FLinearColor::Transparent, float OutlineWidth = 0.0f);
    FDrawElement& AddImage(const FVector2D& Position, const FVector2D& Size, const UTexture2D* Texture, const FLinearColor& Tint);
    FDrawElement& AddGradient(const FVector2D& Position, const FVector2D& Size, const TArray<FLinearColor>& Stops, bool bHorizontal);
    // Glyph positions are absolute pen positions.
    FDrawElement& AddText(int32 FontFaceId, float FontPixelSize, const FDrawGlyph* Glyphs, int32 NumGlyphs, const FLinearColor& Color);
    FDrawElement& AddBlur(const FVector2D& Position, const FVector2D& Size, float Strength, float Radius, const FVector4& CornerRadii);
    FDrawElement& AddLine(const FVector2D* Points, int32 NumPoints, const FLinearColor& Color, float Thickness);

    // --- reading
    const TArray<FDrawElement>& GetElements() const { return Elements; }
    const TArray<FSlateRect>& GetClipRects() const { return ClipRects; }
    const TArray<FDrawGlyph>& GetGlyphs() const { return Glyphs; }
    const TArray<FLinearColor>& GetGradientStops() const { return GradientStops; }
    const TArray<FVector2D>& GetLinePoints() const { return LinePoints; }
    // The absolute rectangle an element is cut to (the whole plane when it is not clipped).
    FSlateRect GetClipRect(const FDrawElement& Element) const;

private:
    FDrawElement& AddElement(EDrawElementKind Kind);

    TArray<FDrawElement> Elements;
    TArray<FSlateRect> ClipRects;
    TArray<FDrawGlyph> Glyphs;
    TArray<FLinearColor> GradientStops;
    TArray<FVector2D> LinePoints;
    // Indices into ClipRects of the pushed clips, innermost last.
    TArray<int32> ClipStack;
};
