// ASkyLight: the placed sky light; its root is "SkyLightComponent0".
#pragma once

#include "World/Actor.h"

class USkyLightComponent;

class ASkyLight : public AActor
{
    VASTREL_CLASS(ASkyLight, AActor)

public:
    ASkyLight();

    USkyLightComponent* GetLightComponent() const;

private:
    TObjectPtr<USkyLightComponent> LightComponent;
};
