// ALight and the placed lights. Each light actor's root is its light component ("LightComponent0").
#pragma once

#include "World/Actor.h"

class ULightComponent;
class UDirectionalLightComponent;
class UPointLightComponent;
class USpotLightComponent;

class ALight : public AActor
{
    VASTREL_CLASS(ALight, AActor)

public:
    ALight() = default;

    ULightComponent* GetLightComponent() const;

protected:
    // For the constructors of the concrete lights.
    void SetLightComponent(ULightComponent* Component);

private:
    TObjectPtr<ULightComponent> LightComponent;
};

class ADirectionalLight : public ALight
{
    VASTREL_CLASS(ADirectionalLight, ALight)

public:
    ADirectionalLight();
    UDirectionalLightComponent* GetComponent() const;
};

class APointLight : public ALight
{
    VASTREL_CLASS(APointLight, ALight)

public:
    APointLight();
    UPointLightComponent* GetPointLightComponent() const;
};

class ASpotLight : public ALight
{
    VASTREL_CLASS(ASpotLight, ALight)

public:
    ASpotLight();
    USpotLightComponent* GetSpotLightComponent() const;
};
