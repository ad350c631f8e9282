/*
 * Checks that what a trace meets keeps in step with the components in the world. A trace dropped
 * through (0, 0) gives the height of the first surface, or an empty value on a miss, and the tests
 * compare that height after a component is moved, resized, switched off, unregistered or given new
 * geometry. The heights differ from step to step wherever stale shapes could otherwise pass
 * unnoticed. One test instead creates the physics scene after the component is registered and
 * expects the component to be found all the same.
 */
#include "PhysicsTestScene.h"

#include "World/ProceduralMeshComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Where a downward trace at (0, 0) meets something, or a miss.
TOptional<double> GroundAt(const FPhysicsTestScene& Scene, bool bComplex = false)
{
    FHitResult Hit;
    if (!Scene.GetWorld()->LineTraceSingleByChannel(Hit, FVector(0, 0, 1000), FVector(0, 0, -1000), ECC_Visibility,
                                                     FCollisionQueryParams(FName("Ground"), bComplex)))
        return {};
    return Hit.ImpactPoint.Z;
}
} // namespace

TEST(PhysicsMirror, FollowsEveryChangeOfTheComponent)
{
    struct FStep
    {
        const char* Name;
        std::function<void(UBoxComponent&)> Change;
        TOptional<double> ExpectedTop;
    };
    // The steps run in order on one box, so each expected top builds on the steps before it:
    // centre Z 100 with half height 80 gives 180, and a Z scale of 0.5 then gives 100 + 40 = 140.
    // An empty value stands for a miss. Steps that make the box vanish are followed by one that
    // brings it back, except for the last, which destroys the actor and so must stay last.
    const FStep Steps[] = {
        {"as spawned", [](UBoxComponent&) {}, 50.0},
        {"moved up", [](UBoxComponent& Box) { Box.SetWorldLocation(FVector(0, 0, 100)); }, 150.0},
        {"grown", [](UBoxComponent& Box) { Box.SetBoxExtent(FVector(50, 50, 80)); }, 180.0},
        {"scaled", [](UBoxComponent& Box) { Box.SetWorldScale3D(FVector(1, 1, 0.5)); }, 140.0},
        {"moved aside", [](UBoxComponent& Box) { Box.SetWorldLocation(FVector(500, 0, 100)); }, {}},
        {"moved back", [](UBoxComponent& Box) { Box.SetWorldLocation(FVector(0, 0, 100)); }, 140.0},
        {"ignores the channel", [](UBoxComponent& Box) { Box.SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore); }, {}},
        {"profile again", [](UBoxComponent& Box) { Box.SetCollisionProfileName(FName("BlockAll")); }, 140.0},
        {"physics only", [](UBoxComponent& Box) { Box.SetCollisionEnabled(ECollisionEnabled::PhysicsOnly); }, {}},
        {"query again", [](UBoxComponent& Box) { Box.SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics); }, 140.0},
        {"actor collision off", [](UBoxComponent& Box) { Box.GetOwner()->SetActorEnableCollision(false); }, {}},
        {"actor collision on", [](UBoxComponent& Box) { Box.GetOwner()->SetActorEnableCollision(true); }, 140.0},
        {"hidden still collides", [](UBoxComponent& Box) { Box.GetOwner()->SetActorHiddenInGame(true); }, 140.0},
        {"unregistered", [](UBoxComponent& Box) { Box.UnregisterComponent(); }, {}},
        {"registered", [](UBoxComponent& Box) { Box.RegisterComponent(); }, 140.0},
        {"actor destroyed", [](UBoxComponent& Box) { Box.GetOwner()->Destroy(); }, {}},
    };
    FPhysicsTestScene Scene;
    UBoxComponent* Box = Scene.SpawnBox(FVector::ZeroVector, FVector(50, 50, 50));
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.Name);
        Step.Change(*Box);
        const TOptional<double> Top = GroundAt(Scene);
        // Stops the test on a mismatch, since later steps depend on this one, and guarantees that
        // ExpectedTop holds a value whenever Top does before both are dereferenced.
        ASSERT_EQ(Top.has_value(), Step.ExpectedTop.has_value());
        if (Top) EXPECT_NEAR(*Top, *Step.ExpectedTop, 1e-6);
    }
}

TEST(PhysicsMirror, ComponentsRegisteredBeforeTheSceneAreMirrored)
{
    FWorldFixture World;
    AActor* Actor = World.Spawn<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Actor, UBoxComponent::StaticClass(), FName("Box"));
    Box->SetCollisionProfileName(FName("BlockAll"));
    Actor->SetRootComponent(Box);
    Box->RegisterComponent();
    // Created after RegisterComponent on purpose: the scene has to take in components already in
    // the world, not just those registered later. Being declared after World, it is also destroyed
    // before it.
    FPhysicsScene Scene(World.Get());
    FHitResult Hit;
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 1000), FVector(0, 0, -1000), ECC_Visibility));
    EXPECT_EQ(FPhysicsScene::Find(World.Get()), &Scene);
}

TEST(PhysicsMirror, MeshChangesRebuildTheShapes)
{
    FPhysicsTestScene Scene;
    UStaticMesh* Ramp = Scene.MakeRampMesh();
    // The ramp spans X -50 to 50 around its origin, so placing it at X 50 puts its low edge, at Z
    // 0, under the trace. A miss becomes -1 and fails the check instead of passing for ground
    // level.
    UStaticMeshComponent* Mesh = Scene.SpawnMesh(Ramp, FVector(50, 0, 0));
    EXPECT_NEAR(GroundAt(Scene, true).value_or(-1), 0.0, 1e-6);
    UStaticMesh* Flat = Scene.MakeMesh({FVector(-100, -100, 30), FVector(100, -100, 30), FVector(100, 100, 30), FVector(-100, 100, 30)}, {0, 1, 2, 0, 2, 3});
    Mesh->SetStaticMesh(Flat);
    EXPECT_NEAR(GroundAt(Scene, true).value_or(-1), 30.0, 1e-6);
    // Simple collision from content replaces the bounds box.
    Flat->SimpleCollision.SphereElems.Add({FVector(-50, 0, 0), 40.0});
    Flat->MarkGeometryChanged();
    Mesh->SetCollisionProfileName(FName("BlockAll"));
    EXPECT_NEAR(GroundAt(Scene, false).value_or(-1), 40.0, 1e-3);
}

TEST(PhysicsMirror, ProceduralSectionsCollideWhenTheirSwitchIsOn)
{
    FPhysicsTestScene Scene;
    UProceduralMeshComponent* Mesh = Scene.SpawnWithRoot<UProceduralMeshComponent>(FVector::ZeroVector);
    // Both triangles share the diagonal from corner 0 to corner 2, which passes through (0, 0), so
    // the trace runs exactly down their common edge and must still hit.
    const TArray<int32> Quad = {0, 1, 2, 0, 2, 3};
    auto Square = [](double Z) { return TArray<FVector>{FVector(-50, -50, Z), FVector(50, -50, Z), FVector(50, 50, Z), FVector(-50, 50, Z)}; };
    Mesh->CreateMeshSection(0, Square(80), Quad, {}, {}, {}, {}, false);
    Mesh->CreateMeshSection(1, Square(20), Quad, {}, {}, {}, {}, true);
    // Section 0 lies higher, at 80, and would be met first; reaching 20 shows that it was left out
    // because its collision flag was false.
    EXPECT_NEAR(GroundAt(Scene, true).value_or(-1), 20.0, 1e-6);
    Mesh->SetMeshSectionCollisionEnabled(0, true);
    EXPECT_NEAR(GroundAt(Scene, true).value_or(-1), 80.0, 1e-6);
    Mesh->ClearAllMeshSections();
    EXPECT_FALSE(GroundAt(Scene, true).has_value());
}
