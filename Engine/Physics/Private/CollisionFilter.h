// Which components a query or a swept move meets, and how (Ignore: passes through, Overlap: a touch, Block).
#pragma once

#include "World/CollisionTypes.h"

class UPrimitiveComponent;
struct FCollisionQueryParams;
struct FWorldCollisionQuery;

namespace CollisionFilter
{
// Ignore for ignored actors and components, and for components without query collision. By channel: the
// component's response to the channel; by object type: Block when its type is asked for. bIgnoreBlocks turns
// blocks into touches, bIgnoreTouches drops touches.
ECollisionResponse QueryResponse(const UPrimitiveComponent& Component, const FWorldCollisionQuery& Query);
bool IsIgnored(const UPrimitiveComponent& Component, const FCollisionQueryParams& Params);
// A move of Mover is blocked by Other only when each blocks the other's object type; its own actor's components
// and its move-ignored actors never block it.
bool BlocksMove(const UPrimitiveComponent& Mover, const UPrimitiveComponent& Other);
} // namespace CollisionFilter
