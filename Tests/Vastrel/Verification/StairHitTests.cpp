// Which trace hits count as stairs: by the actor's name, else the component's, else its mesh's, in any case.
#include "WorldFixture.h"

#include "Object/ObjectGlobals.h"
#include "Verification/CorvaneStairHit.h"
#include "World/HitResult.h"
#include "World/StaticMesh.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

TEST(VerificationStairHit, NamesOfActorComponentAndMesh)
{
    // In the positive rows just one of the three names holds a stair word, so each source is
    // proved alone. "doorstep" shows that the word may sit inside a longer one, and the last row
    // that its letters must be adjacent.
    const struct
    {
        const char* Name;
        const char* Actor;
        const char* Component;
        const char* Mesh;
        bool bStair;
    } Cases[] = {
        {"actor name", "Garden_Stairs_Entry", "Body", "SM_Block", true},
        {"lower-case step inside a component name", "Wall", "doorstep_collision", "SM_Block", true},
        {"mesh name only", "Wall", "Body", "SM_StoneStairs", true},
        {"no word anywhere", "Wall", "Body", "SM_Block", false},
        {"no mesh", "Wall", "Body", nullptr, false},
        {"letters apart are no word", "S_t_e_p", "S-tair", "SM_St_air", false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FWorldFixture World;
        AStaticMeshActor* Actor = World.Spawn<AStaticMeshActor>(FName(Case.Actor));
        UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName(Case.Component));
        // A null name leaves the component without a mesh, so the check must get past a missing
        // mesh and answer from the other names.
        if (Case.Mesh) Component->SetStaticMesh(NewObject<UStaticMesh>(Actor, UStaticMesh::StaticClass(), FName(Case.Mesh)));
        FHitResult Hit;
        Hit.HitActor = Actor;
        Hit.Component = Component;
        EXPECT_EQ(IsStairHit(Hit), Case.bStair);
    }
}

TEST(VerificationStairHit, AHitWithNothingIsNoStair)
{
    // A default hit names no actor or component, and the answer has to be false without reading
    // through either.
    EXPECT_FALSE(IsStairHit(FHitResult()));
}
