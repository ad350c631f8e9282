// The numbers of placing a model, the surface rules and the glTF parent materials, without a running import.
#include "Frame/CorvanePlayerController.h"
#include "Import/CorvaneGlbPlacementRules.h"
#include "World/BoxComponent.h"
#include "World/HitResult.h"

#include "WorldFixture.h"

#include <gtest/gtest.h>

namespace
{
// Checks the placement rules with hand-computed numbers, calling the CorvaneGlb functions and the
// controller's static helpers directly. Scale, yaw, light and material cases pass plain values in;
// only the surface test builds a world, because its hits need a named actor with a root component.
// BoundsOfSize makes X the longest side: the extents are half sizes, so 1200 gives a box of 1200 x
// 600 x 300 cm.
FBoxSphereBounds BoundsOfSize(double SizeCm)
{
    const FVector Extent(SizeCm / 2.0, SizeCm / 4.0, SizeCm / 8.0);
    return FBoxSphereBounds(FVector::ZeroVector, Extent, Extent.Size());
}

struct FScaleCase
{
    double SizeCm;
    float Expected;
};

TEST(GlbPlacementRules, StartingScaleBringsHugeAndTinyModelsToAUsableSize)
{
    // Sizes from 5 to 5000 cm inclusive keep scale 1. Larger models shrink to 300 cm (300 / 12000
    // = 0.025) and smaller ones grow to 50 cm (50 / 4 = 12.5). The result stays within 0.02 to 50,
    // so 0.5 cm gives 50 rather than 100, and a zero size gives 1 instead of a division by zero.
    const FScaleCase Cases[] = {{1200.0, 1.0f}, {12000.0, 0.025f}, {3.0, 50.0f / 3.0f}, {4.0, 12.5f}, {5000.0, 1.0f}, {5.0, 1.0f}, {5000.5, 300.0f / 5000.5f},
                                {0.5, 50.0f}, {20000000.0, 0.02f}, {0.0, 1.0f}};
    for (const FScaleCase& Case : Cases)
        EXPECT_NEAR(CorvaneGlb::DefaultScaleFromBounds(BoundsOfSize(Case.SizeCm)), Case.Expected, 1e-4) << Case.SizeCm << " cm";
}

TEST(GlbPlacementRules, WheelNotchesScaleByFifteenPercentWithinTheLimits)
{
    // Notches compound: 1.15^10 = 4.0456, and half a notch is 1.15^0.5 = 1.0724.
    EXPECT_NEAR(CorvaneGlb::ScaleByNotches(1.0f, 10.0f), 4.0456f, 1e-3);
    EXPECT_NEAR(CorvaneGlb::ScaleByNotches(1.0f, 0.5f), 1.0724f, 1e-3);
    // 45 * 1.15^3 is about 68.4, so the upper limit of 50 applies.
    EXPECT_FLOAT_EQ(CorvaneGlb::ScaleByNotches(45.0f, 3.0f), 50.0f);
    EXPECT_FLOAT_EQ(CorvaneGlb::ScaleByNotches(0.03f, -5.0f), 0.02f);
}

TEST(GlbPlacementRules, DragTurnsByThirtyFiveDegreesPerHundredPixelsAndWraps)
{
    // Only the horizontal distance counts: 100 pixels * 0.35 = 35 degrees, and the 40 pixels down
    // add nothing.
    EXPECT_NEAR(CorvaneGlb::YawAfterDrag(0.0f, FVector2D(500, 300), FVector2D(600, 340)), 35.0f, 1e-4);
    // 170 + 14 = 184 wraps to -176. The range excludes -180 and includes 180, as the last case
    // here shows.
    EXPECT_NEAR(CorvaneGlb::YawAfterDrag(170.0f, FVector2D(0, 0), FVector2D(40, 0)), -176.0f, 1e-4);
    EXPECT_NEAR(CorvaneGlb::YawAfterDrag(-70.0f, FVector2D(0, 0), FVector2D(200, 0)), 0.0f, 1e-4);
    EXPECT_NEAR(CorvaneGlb::YawAfterDrag(150.0f, FVector2D(0, 0), FVector2D(200, 0)), -140.0f, 1e-4);
    EXPECT_NEAR(CorvaneGlb::WrapYawDegrees(-180.0f), 180.0f, 1e-4);
}

TEST(GlbPlacementRules, FillLightGrowsWithTheModelWithinItsLimits)
{
    // 16 % of the radius 43 would be only 6.88, so the source radius is held at 60. The light
    // hangs 150 cm over the top of the bounds: 30 + 30 + 150 = 210.
    const CorvaneGlb::FGlbFillLight Small = CorvaneGlb::MakeFillLight(FBoxSphereBounds(FVector(10, 20, 30), FVector(20, 20, 30), 43.0));
    EXPECT_FLOAT_EQ(Small.AttenuationRadius, 900.0f);
    EXPECT_FLOAT_EQ(Small.SourceRadius, 60.0f);
    EXPECT_EQ(Small.Location, FVector(10, 20, 210));
    const CorvaneGlb::FGlbFillLight Large = CorvaneGlb::MakeFillLight(FBoxSphereBounds(FVector(0, 0, 500), FVector(500, 500, 500), 866.0));
    EXPECT_FLOAT_EQ(Large.AttenuationRadius, 3000.0f);
    // Here the proportion holds: 866 * 0.16 = 138.56.
    EXPECT_NEAR(Large.SourceRadius, 138.56f, 0.01f);
    EXPECT_EQ(Large.Location, FVector(0, 0, 1375));
}

struct FParentCase
{
    const char* AlphaMode;
    bool bDoubleSided, bUnlit, bClearCoat, bSheen, bTransmission;
    const char* Name;
};

TEST(GlbPlacementRules, ParentMaterialFollowsShadingAlphaAndSides)
{
    // The rows fix the precedence: unlit beats clear coat, and transmission beats unlit and leaves
    // the alpha mode out of the name. Alpha modes match in any case, and an unknown one counts as
    // opaque.
    const FParentCase Cases[] = {
        {"OPAQUE", false, false, false, false, false, "MI_Default_Opaque"}, {"mask", true, false, true, false, false, "MI_ClearCoat_Mask_DS"},
        {"BLEND", false, true, true, false, false, "MI_Unlit_Blend"},       {"OPAQUE", false, false, false, true, false, "MI_Sheen_Opaque"},
        {"BLEND", true, true, false, false, true, "MI_Transmission_DS"},    {"weird", false, false, false, false, false, "MI_Default_Opaque"},
    };
    for (const FParentCase& Case : Cases)
    {
        FCorvaneGlbMaterialInfo Info;
        Info.AlphaMode = FString(Case.AlphaMode);
        Info.bDoubleSided = Case.bDoubleSided;
        Info.bUnlit = Case.bUnlit;
        Info.bHasClearCoat = Case.bClearCoat;
        Info.bHasSheen = Case.bSheen;
        Info.bHasTransmission = Case.bTransmission;
        const FString Name(Case.Name);
        // An object path repeats the asset name after the dot, hence Name twice.
        EXPECT_EQ(ACorvanePlayerController::GetGlbParentMaterialPath(Info), FString::Printf("/InterchangeAssets/gltf/MaterialInstances/%s.%s", Name, Name))
            << Case.Name;
    }
}

struct FHitCase
{
    const char* ActorName;
    double NormalZ;
    bool bStartPenetrating;
    bool bAccepted;
};

TEST(GlbPlacementRules, SurfacesNeedAnUpwardNormalExceptNamedFloors)
{
    FWorldFixture World;
    // An ordinary surface passes at a normal Z of 0.35 but not at 0.3. A name containing "ground"
    // or "floor" in any case lowers that bar, yet a vertical face (Z = 0) still fails. A hit that
    // starts inside a shape fails even when it is level.
    const FHitCase Cases[] = {{"Rock", 0.3, false, false}, {"Ground_Ramp", 0.3, false, true}, {"GroundWall", 0.0, false, false},
                              {"Rock", 0.35, false, true}, {"Rock", 1.0, true, false},       {"StageFLOOR", 0.05, false, true}};
    for (const FHitCase& Case : Cases)
    {
        AActor* Actor = World.Spawn<AActor>(FName(Case.ActorName));
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor, UBoxComponent::StaticClass(), FName("Shape"));
        Actor->SetRootComponent(Box);
        FHitResult Hit;
        Hit.bBlockingHit = true;
        Hit.bStartPenetrating = Case.bStartPenetrating;
        Hit.HitActor = Actor;
        Hit.Component = Box;
        // X is derived from Z to keep the normal at unit length: Z = 0.3 gives X of about 0.954.
        Hit.ImpactNormal = FVector(FMath::Sqrt(1.0 - Case.NormalZ * Case.NormalZ), 0.0, Case.NormalZ);
        EXPECT_EQ(ACorvanePlayerController::IsAcceptablePlacementHit(Hit), Case.bAccepted) << Case.ActorName << " " << Case.NormalZ;
    }
}
} // namespace
