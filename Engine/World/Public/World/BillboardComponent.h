// UBillboardComponent: a camera-facing sprite; data for the renderer.
#pragma once

#include "World/PrimitiveComponent.h"

class UTexture2D;

class UBillboardComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(UBillboardComponent, UPrimitiveComponent)

public:
    UBillboardComponent();

    void SetSprite(UTexture2D* NewSprite);

    // --- settings (reflected)
    TObjectPtr<UTexture2D> Sprite;
    float ScreenSize = 0.0025f;
};
