// AStaticMeshActor: a placed static mesh; its root is the mesh component "StaticMeshComponent0".
#pragma once

#include "World/Actor.h"

class UStaticMeshComponent;

class AStaticMeshActor : public AActor
{
    VASTREL_CLASS(AStaticMeshActor, AActor)

public:
    AStaticMeshActor();

    UStaticMeshComponent* GetStaticMeshComponent() const;

private:
    TObjectPtr<UStaticMeshComponent> StaticMeshComponent;
};
