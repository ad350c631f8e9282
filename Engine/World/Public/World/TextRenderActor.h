// ATextRenderActor: placed world text; its root is "NewTextRenderComponent".
#pragma once

#include "World/Actor.h"

class UTextRenderComponent;

class ATextRenderActor : public AActor
{
    VASTREL_CLASS(ATextRenderActor, AActor)

public:
    ATextRenderActor();

    UTextRenderComponent* GetTextRender() const;

private:
    TObjectPtr<UTextRenderComponent> TextRender;
};
