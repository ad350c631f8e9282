/*
 * Collects one frame's drawing as a flat list of elements in paint order. Variable-length data
 * (glyphs, gradient stops, line points) lives in shared arrays, and an element holds a first index
 * and a count into them. Clips work the same way: a stack of indices names the current rectangle,
 * and AddElement stamps that index on each new element. Reset empties all arrays together, since
 * indices kept from before would point at the wrong data.
 */
#include "UI/DrawList.h"

#include <limits>

void FDrawList::Reset()
{
    Elements.Reset();
    ClipRects.Reset();
    Glyphs.Reset();
    GradientStops.Reset();
    LinePoints.Reset();
    ClipStack.Reset();
}

void FDrawList::PushClip(const FSlateRect& AbsoluteRect)
{
    const FSlateRect* Current = GetCurrentClip();
    // The stored rectangle is already cut to the enclosing clip, so an element needs one index and
    // not the whole stack. A clip of 50 to 150 pushed inside 0 to 100 is stored as 50 to 100.
    ClipRects.Add(Current ? Current->IntersectionWith(AbsoluteRect) : AbsoluteRect);
    ClipStack.Add(ClipRects.Num() - 1);
}

void FDrawList::PopClip()
{
    checkf(!ClipStack.IsEmpty(), "FDrawList::PopClip without a matching PushClip");
    // Only the index is popped. The rectangle stays in ClipRects because elements already added
    // still refer to it.
    ClipStack.Pop();
}

const FSlateRect* FDrawList::GetCurrentClip() const
{
    // Points into ClipRects, so it must not be kept across a later PushClip, which may move the
    // array.
    return ClipStack.IsEmpty() ? nullptr : &ClipRects[ClipStack.Last()];
}

FSlateRect FDrawList::GetClipRect(const FDrawElement& Element) const
{
    if (Element.ClipIndex == INDEX_NONE)
    {
        // An unclipped element gets the whole range of double, so callers can intersect without a
        // special case.
        constexpr double Far = std::numeric_limits<double>::max();
        return {-Far, -Far, Far, Far};
    }
    return ClipRects[Element.ClipIndex];
}

FDrawElement& FDrawList::AddElement(EDrawElementKind Kind)
{
    // The reference returned here and by the Add functions is for finishing the element at once;
    // the next added element may move the array.
    FDrawElement& Element = Elements.AddDefaulted_GetRef();
    Element.Kind = Kind;
    Element.ClipIndex = ClipStack.IsEmpty() ? INDEX_NONE : ClipStack.Last();
    return Element;
}

FDrawElement& FDrawList::AddRoundedBox(const FVector2D& Position, const FVector2D& Size, const FLinearColor& Fill, const FVector4& CornerRadii,
                                       const FLinearColor& OutlineColor, float OutlineWidth)
{
    FDrawElement& Element = AddElement(EDrawElementKind::RoundedBox);
    Element.Position = Position;
    Element.Size = Size;
    Element.Color = Fill;
    // A radius may not exceed half the shorter side: a 100 by 20 box limits a radius of 16 to 10.
    // The inner Max keeps the upper bound at zero for a negative size, so Clamp never gets a
    // reversed range.
    const double Limit = Size.GetMin() * 0.5;
    for (int32 Corner = 0; Corner < 4; ++Corner) Element.CornerRadii[Corner] = FMath::Clamp(CornerRadii[Corner], 0.0, FMath::Max(Limit, 0.0));
    Element.OutlineColor = OutlineColor;
    Element.OutlineWidth = OutlineWidth;
    return Element;
}

FDrawElement& FDrawList::AddImage(const FVector2D& Position, const FVector2D& Size, const UTexture2D* Texture, const FLinearColor& Tint)
{
    FDrawElement& Element = AddElement(EDrawElementKind::Image);
    Element.Position = Position;
    Element.Size = Size;
    Element.Texture = Texture;
    Element.Color = Tint;
    return Element;
}

FDrawElement& FDrawList::AddGradient(const FVector2D& Position, const FVector2D& Size, const TArray<FLinearColor>& Stops, bool bHorizontal)
{
    FDrawElement& Element = AddElement(EDrawElementKind::Gradient);
    Element.Position = Position;
    Element.Size = Size;
    // Taken before the stops are appended: with 3 stops stored, a gradient of 2 gets FirstStop 3
    // and NumStops 2.
    Element.FirstStop = GradientStops.Num();
    Element.NumStops = Stops.Num();
    Element.bHorizontal = bHorizontal;
    GradientStops.Append(Stops);
    return Element;
}

FDrawElement& FDrawList::AddText(int32 FontFaceId, float FontPixelSize, const FDrawGlyph* InGlyphs, int32 NumGlyphs, const FLinearColor& Color)
{
    FDrawElement& Element = AddElement(EDrawElementKind::Text);
    Element.FontFaceId = FontFaceId;
    Element.FontPixelSize = FontPixelSize;
    Element.FirstGlyph = Glyphs.Num();
    Element.NumGlyphs = NumGlyphs;
    Element.Color = Color;
    // Glyphs are copied, so the caller's buffer may go away after the call.
    for (int32 Index = 0; Index < NumGlyphs; ++Index) Glyphs.Add(InGlyphs[Index]);
    return Element;
}

FDrawElement& FDrawList::AddBlur(const FVector2D& Position, const FVector2D& Size, float Strength, float Radius, const FVector4& CornerRadii)
{
    FDrawElement& Element = AddElement(EDrawElementKind::Blur);
    Element.Position = Position;
    Element.Size = Size;
    Element.BlurStrength = Strength;
    Element.BlurRadius = Radius;
    // Unlike AddRoundedBox, this stores the radii as given, without limiting them to the size.
    Element.CornerRadii = CornerRadii;
    return Element;
}

FDrawElement& FDrawList::AddLine(const FVector2D* Points, int32 NumPoints, const FLinearColor& Color, float Thickness)
{
    FDrawElement& Element = AddElement(EDrawElementKind::Line);
    // The start index must be read before the loop adds this line's points.
    Element.FirstPoint = LinePoints.Num();
    Element.NumPoints = NumPoints;
    Element.Color = Color;
    Element.Thickness = Thickness;
    for (int32 Index = 0; Index < NumPoints; ++Index) LinePoints.Add(Points[Index]);
    return Element;
}
