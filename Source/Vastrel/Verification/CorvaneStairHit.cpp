/*
 * Decides from object names alone whether a trace hit struck a stair, going from actor to
 * component to mesh and stopping at the first match.
 */
#include "Verification/CorvaneStairHit.h"

#include "Verification/CorvaneVerificationHarness.h"
#include "World/Actor.h"
#include "World/HitResult.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshComponent.h"

namespace
{
// This is a substring test, so "Footstep_2" matches too; a null object reads as "None", which
// matches neither word.
bool NamesAStair(const UObject* Object)
{
    const FString Name = CorvaneVerifyNameOf(Object);
    return Name.Contains(FString("Stair"), ESearchCase::IgnoreCase) || Name.Contains(FString("Step"), ESearchCase::IgnoreCase);
}
} // namespace

bool IsStairHit(const FHitResult& Hit)
{
    if (NamesAStair(Hit.GetActor())) return true;
    const UPrimitiveComponent* Component = Hit.GetComponent();
    if (NamesAStair(Component)) return true;
    const UStaticMeshComponent* MeshComponent = Cast<UStaticMeshComponent>(Component);
    return MeshComponent && NamesAStair(MeshComponent->GetStaticMesh());
}
