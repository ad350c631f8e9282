// FOverlapResult: one component an overlap query found.
#pragma once

#include "Object/ObjectPtr.h"

class AActor;
class UPrimitiveComponent;

struct FOverlapResult
{
    TWeakObjectPtr<AActor> OverlapActor;
    TWeakObjectPtr<UPrimitiveComponent> Component;
    // The component blocks the query's channel (or the query is by object type).
    bool bBlockingHit = false;

    AActor* GetActor() const { return OverlapActor.Get(); }
    UPrimitiveComponent* GetComponent() const { return Component.Get(); }
};
