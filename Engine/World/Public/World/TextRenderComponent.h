// UTextRenderComponent: text drawn in the world, facing +X of the component; data for the renderer.
#pragma once

#include "Core/Text.h"
#include "World/PrimitiveComponent.h"

enum EHorizTextAlignment : uint8
{
    EHTA_Left,
    EHTA_Center,
    EHTA_Right
};
VASTREL_ENUM(EHorizTextAlignment, EHTA_Left, EHTA_Center, EHTA_Right)

enum EVerticalTextAlignment : uint8
{
    EVRTA_TextTop,
    EVRTA_TextCenter,
    EVRTA_TextBottom,
    EVRTA_QuadTop
};
VASTREL_ENUM(EVerticalTextAlignment, EVRTA_TextTop, EVRTA_TextCenter, EVRTA_TextBottom, EVRTA_QuadTop)

class UTextRenderComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(UTextRenderComponent, UPrimitiveComponent)

public:
    UTextRenderComponent();

    // --- text
    void SetText(const FText& Value);
    void SetTextRenderColor(FColor Value);
    void SetWorldSize(float Value);
    void SetHorizontalAlignment(EHorizTextAlignment Value);
    void SetVerticalAlignment(EVerticalTextAlignment Value);

    // --- settings (reflected)
    FText Text;
    FColor TextRenderColor = FColor(255, 255, 255, 255);
    // Height of a line in centimetres.
    float WorldSize = 26.0f;
    EHorizTextAlignment HorizontalAlignment = EHTA_Left;
    EVerticalTextAlignment VerticalAlignment = EVRTA_TextBottom;
};
