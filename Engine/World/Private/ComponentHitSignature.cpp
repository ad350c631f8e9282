#include "World/ComponentHitSignature.h"

#include "World/HitResult.h"

bool FComponentHitSignature::IsBound() const
{
    return Bindings.ContainsByPredicate([this](const FBinding& Each) { return IsLive(Each); });
}

void FComponentHitSignature::Broadcast(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                       const FVector& NormalImpulse, const FHitResult& Hit) const
{
    // A handler may bind or unbind: call a snapshot, skipping bindings whose object died meanwhile.
    const TArray<FBinding> Snapshot = Bindings;
    for (const FBinding& Binding : Snapshot)
        if (IsLive(Binding)) Binding.Handler(HitComponent, OtherActor, OtherComp, NormalImpulse, Hit);
}
