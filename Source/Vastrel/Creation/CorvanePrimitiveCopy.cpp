/*
 * Carries collision settings and materials from one primitive to another through the target's
 * setters; the two functions share no state and do not depend on each other's order.
 */
#include "Creation/CorvanePrimitiveCopy.h"

#include "World/PrimitiveComponent.h"

namespace CorvanePrimitiveCopy
{
void CopyCollision(const UPrimitiveComponent& From, UPrimitiveComponent& To)
{
    // Must stay first, since setting a profile later would overwrite the three settings below.
    if (From.GetCollisionProfileName() != FName()) To.SetCollisionProfileName(From.GetCollisionProfileName());
    if (To.GetBodyCollisionEnabled() != From.GetBodyCollisionEnabled()) To.SetCollisionEnabled(From.GetBodyCollisionEnabled());
    if (To.GetCollisionObjectType() != From.GetCollisionObjectType()) To.SetCollisionObjectType(From.GetCollisionObjectType());
    if (!(To.GetCollisionResponseToChannels() == From.GetCollisionResponseToChannels())) To.SetCollisionResponseToChannels(From.GetCollisionResponseToChannels());
}

void CopyMaterials(const UPrimitiveComponent& From, UPrimitiveComponent& To)
{
    for (int32 Slot = 0; Slot < From.GetNumMaterials(); ++Slot) To.SetMaterial(Slot, From.GetMaterial(Slot));
}
} // namespace CorvanePrimitiveCopy
