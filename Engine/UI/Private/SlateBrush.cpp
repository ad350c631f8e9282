/*
 * Fills in brush descriptions, with each constructor choosing a draw type and the fields that go
 * with it, and resolves a stored resource object to a texture on request.
 */
#include "UI/SlateBrush.h"

#include "World/Texture2D.h"

void FSlateBrush::SetResourceObject(UObject* Object)
{
    ResourceObject = Object;
}

const UTexture2D* FSlateBrush::GetTexture() const
{
    // Null when no object is set or it is not a texture, so callers must check.
    return Cast<UTexture2D>(ResourceObject.Get());
}

FSlateRoundedBoxBrush::FSlateRoundedBoxBrush(const FSlateColor& Fill, float Radius, const FSlateColor& Outline, float OutlineWidth, const FVector2D& Size)
    : FSlateRoundedBoxBrush(Fill, FVector4(Radius, Radius, Radius, Radius), Outline, OutlineWidth, Size)
{
}

FSlateRoundedBoxBrush::FSlateRoundedBoxBrush(const FSlateColor& Fill, const FVector4& CornerRadii, const FSlateColor& Outline, float OutlineWidth,
                                             const FVector2D& Size)
{
    DrawAs = ESlateBrushDrawType::RoundedBox;
    TintColor = Fill;
    ImageSize = Size;
    OutlineSettings = FSlateBrushOutlineSettings(CornerRadii, Outline, OutlineWidth);
}

FSlateGradientBrush::FSlateGradientBrush(const TArray<FLinearColor>& Stops, EOrientation Orientation, const FVector4& CornerRadii)
{
    DrawAs = ESlateBrushDrawType::Gradient;
    GradientStops = Stops;
    GradientOrientation = Orientation;
    // Passes only the radii; outline colour and width keep their defaults.
    OutlineSettings = FSlateBrushOutlineSettings(CornerRadii);
}
