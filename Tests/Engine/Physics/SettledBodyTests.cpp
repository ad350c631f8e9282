// Bodies that keep still move, after enough queries, from Bullet's broadphase into a tree built in one piece:
// queries must find the same hits before and after, and a settled body that moves or leaves must be found where
// it is now, or not at all.
#include "PhysicsTestScene.h"

#include "Core/Math/RandomStream.h"

#include <gtest/gtest.h>

namespace
{
// More queries than the scene makes between two looks for still bodies.
constexpr int32 QueriesToSettle = 2100;

struct FHitRecord
{
    UPrimitiveComponent* Component = nullptr;
    float Time = 1.0f;
    bool operator==(const FHitRecord&) const = default;
};

// A floor mesh 40 m wide (its bounds box is the floor) and a grid of boxes of different sizes on it.
struct FSettleScene
{
    FPhysicsTestScene Scene;
    TArray<UBoxComponent*> Boxes;
    TArray<TTuple<FVector, FVector>> Rays;

    FSettleScene()
    {
        Scene.SpawnMesh(Scene.MakeMesh({FVector(-2000, -2000, -10), FVector(2000, -2000, 0), FVector(2000, 2000, 0), FVector(-2000, 2000, -10)},
                                       {0, 1, 2, 0, 2, 3}),
                        FVector::ZeroVector);
        for (int32 X = 0; X < 8; ++X)
            for (int32 Y = 0; Y < 8; ++Y)
                Boxes.Add(Scene.SpawnBox(FVector(-1750 + 500 * X, -1750 + 500 * Y, 60), FVector(20 + 10 * X, 20 + 10 * Y, 60)));
        FRandomStream Random(7);
        for (int32 Index = 0; Index < 300; ++Index)
        {
            const FVector Start(Random.FRandRange(-2000, 2000), Random.FRandRange(-2000, 2000), Random.FRandRange(10, 200));
            Rays.Add({Start, Index % 2 ? Start - FVector(0, 0, 500) : FVector(Random.FRandRange(-2000, 2000), Random.FRandRange(-2000, 2000), 50)});
        }
    }

    FHitRecord Trace(const FVector& Start, const FVector& End) const
    {
        FHitResult Hit;
        if (!Scene.GetWorld()->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(15))) return {};
        return {Hit.GetComponent(), Hit.Time};
    }

    TArray<FHitRecord> TraceAll() const
    {
        TArray<FHitRecord> Hits;
        for (const auto& [Start, End] : Rays) Hits.Add(Trace(Start, End));
        return Hits;
    }

    void QueryUntilSettled() const
    {
        for (int32 Query = 0; Query < QueriesToSettle; ++Query) Trace(FVector(0, 0, 500), FVector(0, 0, 400));
    }
};
} // namespace

TEST(PhysicsSettledBodies, QueriesFindTheSameHitsOnceBodiesSettle)
{
    const FSettleScene Scene;
    const TArray<FHitRecord> Before = Scene.TraceAll();
    int32 BoxHits = 0;
    for (const FHitRecord& Hit : Before) BoxHits += Hit.Component && Hit.Component->IsA(UBoxComponent::StaticClass());
    ASSERT_GT(BoxHits, 20) << "the rays must reach the boxes";
    Scene.QueryUntilSettled();
    const TArray<FHitRecord> After = Scene.TraceAll();
    ASSERT_EQ(After.Num(), Before.Num());
    for (int32 Ray = 0; Ray < Before.Num(); ++Ray)
    {
        SCOPED_TRACE(Ray);
        EXPECT_EQ(After[Ray].Component, Before[Ray].Component);
        EXPECT_EQ(After[Ray].Time, Before[Ray].Time);
    }
}

TEST(PhysicsSettledBodies, ASettledBodyIsFoundWhereItMovedAndNotOnceItLeft)
{
    FSettleScene Scene;
    Scene.QueryUntilSettled();
    UBoxComponent* Moved = Scene.Boxes[0];
    const FVector Old = Moved->GetComponentLocation();
    const FVector New(0, 0, 500);
    Moved->SetWorldLocation(New);
    EXPECT_NE(Scene.Trace(Old + FVector(0, 0, 300), Old).Component, Moved) << "nothing is left where it stood";
    EXPECT_EQ(Scene.Trace(New + FVector(0, 0, 300), New).Component, Moved);

    // Leaving empties its place; once many have left, the tree is rebuilt without them.
    for (int32 Index = 1; Index < 40; ++Index)
    {
        UBoxComponent* Leaving = Scene.Boxes[Index];
        const FVector Where = Leaving->GetComponentLocation();
        Leaving->GetOwner()->Destroy();
        EXPECT_EQ(Scene.Trace(Where + FVector(0, 0, 300), Where).Component, nullptr) << Index;
    }
    Scene.QueryUntilSettled();
    for (int32 Index = 40; Index < Scene.Boxes.Num(); ++Index)
    {
        const FVector Where = Scene.Boxes[Index]->GetComponentLocation();
        EXPECT_EQ(Scene.Trace(Where + FVector(0, 0, 300), Where).Component, Scene.Boxes[Index]) << Index;
    }
    EXPECT_EQ(Scene.Trace(New + FVector(0, 0, 300), New).Component, Moved) << "the moved box settles again where it is";
}
