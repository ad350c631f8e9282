// Parameters of collision queries: what a query ignores and which geometry it reads, and, for queries by object
// type, which object types it finds. Ignored actors and components are held weakly.
#pragma once

#include "Core/Array.h"
#include "Core/Name.h"
#include "Object/ObjectPtr.h"
#include "World/CollisionTypes.h"

class AActor;
class UPrimitiveComponent;

struct FCollisionQueryParams
{
    // Names the query in logs; it changes no result.
    FName TraceTag;
    // Complex: a mesh's triangles. Simple: its collision primitives, or its bounds when it has none.
    bool bTraceComplex = false;
    // Multi queries report only blocking hits.
    bool bIgnoreTouches = false;
    // Blocking hits count as overlaps: multi queries report every touched component and stop at none.
    bool bIgnoreBlocks = false;
    TArray<TWeakObjectPtr<AActor>> IgnoredActors;
    TArray<TWeakObjectPtr<UPrimitiveComponent>> IgnoredComponents;

    FCollisionQueryParams() = default;
    explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

    // A null actor or component is ignored.
    void AddIgnoredActor(const AActor* Actor);
    void AddIgnoredActors(const TArray<AActor*>& Actors);
    void AddIgnoredComponent(const UPrimitiveComponent* Component);
    void ClearIgnoredActors() { IgnoredActors.Reset(); }
    bool IsIgnored(const AActor* Actor) const;
    bool IsIgnored(const UPrimitiveComponent* Component) const;
};

// The object types a query by object type finds; every hit of such a query is blocking.
struct FCollisionObjectQueryParams
{
    uint32 ObjectTypesToQuery = 0;

    FCollisionObjectQueryParams() = default;
    explicit FCollisionObjectQueryParams(ECollisionChannel Channel) { AddObjectTypesToQuery(Channel); }

    void AddObjectTypesToQuery(ECollisionChannel Channel) { ObjectTypesToQuery |= 1u << static_cast<uint32>(Channel); }
    void RemoveObjectTypesToQuery(ECollisionChannel Channel) { ObjectTypesToQuery &= ~(1u << static_cast<uint32>(Channel)); }
    bool Contains(ECollisionChannel Channel) const { return (ObjectTypesToQuery & (1u << static_cast<uint32>(Channel))) != 0; }
    bool IsValid() const { return ObjectTypesToQuery != 0; }
};
