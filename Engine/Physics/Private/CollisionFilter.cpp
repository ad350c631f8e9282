/*
 * Decides how a component answers a query, and whether it stops another component's move. Queries
 * look at one component's response, while moves need both sides to agree.
 */
#include "CollisionFilter.h"

#include "World/Actor.h"
#include "World/PrimitiveComponent.h"
#include "World/WorldCollision.h"

namespace CollisionFilter
{
bool IsIgnored(const UPrimitiveComponent& Component, const FCollisionQueryParams& Params)
{
    return !Component.IsQueryCollisionEnabled() || Params.IsIgnored(&Component) || Params.IsIgnored(Component.GetOwner());
}

ECollisionResponse QueryResponse(const UPrimitiveComponent& Component, const FWorldCollisionQuery& Query)
{
    if (IsIgnored(Component, Query.Params)) return ECR_Ignore;
    ECollisionResponse Response = Query.bByObjectType ? (Query.ObjectParams.Contains(Component.GetCollisionObjectType()) ? ECR_Block : ECR_Ignore)
                                                      : Component.GetCollisionResponseToChannel(Query.Channel);
    // The order of these two steps matters: with both flags set, a block first becomes a touch and
    // is then dropped like any other touch.
    if (Response == ECR_Block && Query.Params.bIgnoreBlocks) Response = ECR_Overlap;
    if (Response == ECR_Overlap && Query.Params.bIgnoreTouches) Response = ECR_Ignore;
    return Response;
}

bool BlocksMove(const UPrimitiveComponent& Mover, const UPrimitiveComponent& Other)
{
    if (&Mover == &Other || !Other.IsQueryCollisionEnabled()) return false;
    const AActor* OtherActor = Other.GetOwner();
    // The null check keeps two components without an owner from counting as parts of one actor.
    if (OtherActor && OtherActor == Mover.GetOwner()) return false;
    if (OtherActor && Mover.GetMoveIgnoreActors().Contains(const_cast<AActor*>(OtherActor))) return false;
    // One side answering Overlap or Ignore is enough to let the move through.
    return Mover.GetCollisionResponseToChannel(Other.GetCollisionObjectType()) == ECR_Block &&
           Other.GetCollisionResponseToChannel(Mover.GetCollisionObjectType()) == ECR_Block;
}
} // namespace CollisionFilter
