// FSlateBrush: how a widget fills a rectangle. Kinds (DrawAs):
//   NoDrawType   nothing
//   Image        the texture stretched over the rectangle, tinted; without a texture a solid tint
//   Box          the same (nine-slice margins are not drawn differently here)
//   RoundedBox   a filled rounded box with per-corner radii and an optional outline
//   Gradient     colour stops spread along X or Y
// The helpers below build the common brushes; the colours are linear.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Vector4.h"
#include "Object/Object.h"
#include "UI/Margin.h"
#include "UI/SlateColor.h"
#include "UI/SlateEnums.h"

class UTexture2D;

namespace ESlateBrushDrawType
{
enum Type : uint8 { NoDrawType, Box, Border, Image, RoundedBox, Gradient };
}

// Whether the radii are used as given or made half the height (a pill).
namespace ESlateBrushRoundingType
{
enum Type : uint8 { FixedRadius, HalfHeightRadius };
}

struct FSlateBrushOutlineSettings
{
    // Top-left, top-right, bottom-right, bottom-left, in slate units.
    FVector4 CornerRadii;
    FSlateColor Color = FSlateColor(FLinearColor::Transparent);
    float Width = 0.0f;
    ESlateBrushRoundingType::Type RoundingType = ESlateBrushRoundingType::FixedRadius;

    FSlateBrushOutlineSettings() = default;
    FSlateBrushOutlineSettings(float Radius) : CornerRadii(Radius, Radius, Radius, Radius) {}
    FSlateBrushOutlineSettings(const FVector4& InRadii) : CornerRadii(InRadii) {}
    FSlateBrushOutlineSettings(float Radius, const FSlateColor& InColor, float InWidth)
        : CornerRadii(Radius, Radius, Radius, Radius), Color(InColor), Width(InWidth) {}
    FSlateBrushOutlineSettings(const FVector4& InRadii, const FSlateColor& InColor, float InWidth) : CornerRadii(InRadii), Color(InColor), Width(InWidth) {}
    bool operator==(const FSlateBrushOutlineSettings&) const = default;
};

struct FSlateBrush
{
    ESlateBrushDrawType::Type DrawAs = ESlateBrushDrawType::Image;
    FSlateColor TintColor = FSlateColor(FLinearColor::White);
    // The size the brush asks for where a widget sizes itself by its image (SImage).
    FVector2D ImageSize = FVector2D(32.0, 32.0);
    FMargin Margin;
    FSlateBrushOutlineSettings OutlineSettings;
    // Gradient brushes: the stops, in order, and the direction.
    TArray<FLinearColor> GradientStops;
    EOrientation GradientOrientation = Orient_Horizontal;

    // --- resource
    // Only a UTexture2D draws; other objects are kept but draw as the tint.
    void SetResourceObject(UObject* Object);
    UObject* GetResourceObject() const { return ResourceObject.Get(); }
    // The texture, or null when there is none (or it was destroyed).
    const UTexture2D* GetTexture() const;
    void SetImageSize(const FVector2D& Size) { ImageSize = Size; }
    bool operator==(const FSlateBrush&) const = default;

private:
    TWeakObjectPtr<UObject> ResourceObject;
};

// A brush that draws nothing.
struct FSlateNoResource : FSlateBrush
{
    FSlateNoResource() { DrawAs = ESlateBrushDrawType::NoDrawType; ImageSize = FVector2D::ZeroVector; }
};

// A solid colour (an image brush without a texture).
struct FSlateColorBrush : FSlateBrush
{
    explicit FSlateColorBrush(const FLinearColor& Color) { TintColor = Color; ImageSize = FVector2D(1.0, 1.0); }
};

// A texture, drawn at ImageSize where the widget sizes itself by its brush.
struct FSlateImageBrush : FSlateBrush
{
    FSlateImageBrush(UObject* Texture, const FVector2D& Size, const FLinearColor& Tint = FLinearColor::White)
    {
        SetResourceObject(Texture);
        ImageSize = Size;
        TintColor = Tint;
    }
};

// A rounded box: fill, one radius for every corner or four radii, optional outline inside the edge.
struct FSlateRoundedBoxBrush : FSlateBrush
{
    FSlateRoundedBoxBrush(const FSlateColor& Fill, float Radius, const FSlateColor& Outline = FLinearColor::Transparent, float OutlineWidth = 0.0f,
                          const FVector2D& Size = FVector2D::ZeroVector);
    FSlateRoundedBoxBrush(const FSlateColor& Fill, const FVector4& CornerRadii, const FSlateColor& Outline = FLinearColor::Transparent,
                          float OutlineWidth = 0.0f, const FVector2D& Size = FVector2D::ZeroVector);
};

// Colour stops spread evenly from the left (horizontal) or the top (vertical).
struct FSlateGradientBrush : FSlateBrush
{
    FSlateGradientBrush(const TArray<FLinearColor>& Stops, EOrientation Orientation, const FVector4& CornerRadii = FVector4());
};
