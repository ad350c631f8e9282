// ASkyAtmosphere: the placed atmosphere; its root is "SkyAtmosphereComponent".
#pragma once

#include "World/Actor.h"

class USkyAtmosphereComponent;

class ASkyAtmosphere : public AActor
{
    VASTREL_CLASS(ASkyAtmosphere, AActor)

public:
    ASkyAtmosphere();

    USkyAtmosphereComponent* GetComponent() const;

private:
    TObjectPtr<USkyAtmosphereComponent> SkyAtmosphereComponent;
};
