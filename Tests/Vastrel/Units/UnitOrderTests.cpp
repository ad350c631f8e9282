// Orders to selected units: the move grid at the right-click point, its destination marker, and the love shot
// that throws one heart per unit toward the cursor.
#include "SelectionTestWorld.h"

#include "Frame/CorvaneGameMode.h"
#include "Render/ParticleSystem.h"
#include "Render/ParticleSystemComponent.h"
#include "Skills/CorvaneFireballProjectile.h"
#include "World/PointLightComponent.h"
#include "World/SphereComponent.h"
#include "Units/CorvaneMoveDestinationMarker.h"
#include "World/CameraComponent.h"
#include "World/CapsuleComponent.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
// The right button through the bindings, without moving the camera.
void RightClick(FSelectionWorld& World, const FVector2D& At)
{
    World.Input->SetMousePosition(At);
    World.Input->Press(EKeys::RightMouseButton);
    World.Input->Release(EKeys::RightMouseButton);
}

TArray<ACorvaneWanderingAvatar*> SelectUnits(FSelectionWorld& World, const TArray<FVector2D>& Spots)
{
    TArray<ACorvaneWanderingAvatar*> Units;
    for (const FVector2D& Spot : Spots) Units.Add(World.AddUnit(Spot.X, Spot.Y));
    for (ACorvaneWanderingAvatar* Unit : Units) World.Controller->AddUnitToSelection(Unit, false);
    return Units;
}

// Points the fixture's camera above the horizon, so the cursor ray meets nothing.
void LookAtTheSky(FSelectionWorld& World)
{
    for (AActor* Actor : World.Units.GetWorld()->GetAllActorsOfClass<AActor>())
    {
        if (Actor->GetName() == FString("Eye")) Actor->SetActorRotation(FRotator(20.0, 0.0, 0.0));
    }
    World.Units.Tick();
}
} // namespace

TEST(UnitOrders, RightClickSendsTheSelectionIntoANameSortedGridAtTheGroundPoint)
{
    FSelectionWorld World;
    // Spawned out of name order, so the grid has to sort them.
    TArray<ACorvaneWanderingAvatar*> Units = SelectUnits(World, {{-2000.0, 0.0}, {-2000.0, 300.0}, {-2000.0, 600.0}, {-2000.0, 900.0}, {-2000.0, 1200.0}});
    TArray<ACorvaneWanderingAvatar*> ByName = Units;
    ACorvaneGameMode::SortActorsByName(ByName);
    std::swap(World.Controller->SelectedNpcs[0], World.Controller->SelectedNpcs[4]);

    RightClick(World, World.ScreenPointOfFloor(500.0, 200.0));
    // Five units: 3 columns, 2 rows; +X is forward (away from the viewer), +Y right; the short row is not centred.
    const FVector2D Cells[] = {{180.0, -180.0}, {180.0, 0.0}, {180.0, 180.0}, {0.0, -180.0}, {0.0, 0.0}};
    const FVector Target(500.0, 200.0, 0.0);
    for (int32 Index = 0; Index < 5; ++Index)
    {
        SCOPED_TRACE(Index);
        ASSERT_TRUE(ByName[Index]->HasActiveMoveCommand());
        EXPECT_FALSE(ByName[Index]->bWanderingEnabled);
        const FVector Destination = ByName[Index]->GetCommandDestination();
        EXPECT_NEAR(Destination.X, Target.X + Cells[Index].X - 90.0, 1e-3);
        EXPECT_NEAR(Destination.Y, Target.Y + Cells[Index].Y, 1e-3);
        EXPECT_NEAR(Destination.Z, Target.Z, 1e-3);
    }
    // The same selection ordered again takes the same cells, whatever the array order.
    std::swap(World.Controller->SelectedNpcs[1], World.Controller->SelectedNpcs[3]);
    World.Controller->IssueGroupMoveCommand(Target);
    EXPECT_NEAR(ByName[2]->GetCommandDestination().Y, Target.Y + 180.0, 1e-3);
}

TEST(UnitOrders, EachOrderReplacesTheMarkerWhichPulsesFadesAndEnds)
{
    FSelectionWorld World;
    SelectUnits(World, {{-2000.0, 0.0}});
    World.Controller->IssueGroupMoveCommand(FVector(300.0, 0.0, 0.0));
    // Weak references: the world frees a finished marker, so a raw pointer would read freed memory.
    const TWeakObjectPtr<ACorvaneMoveDestinationMarker> First = World.Controller->ActiveMoveDestinationMarker.Get();
    ASSERT_TRUE(First.IsValid());
    EXPECT_EQ(First->GetActorLocation(), FVector(300.0, 0.0, 3.0));
    EXPECT_TRUE(First->HasAnyFlags(RF_Transient));

    World.Controller->IssueGroupMoveCommand(FVector(600.0, 0.0, 0.0));
    const TWeakObjectPtr<ACorvaneMoveDestinationMarker> Second = World.Controller->ActiveMoveDestinationMarker.Get();
    ASSERT_TRUE(Second.IsValid());
    ASSERT_NE(Second.Get(), First.Get());
    EXPECT_FALSE(First.IsValid() && !First->IsActorBeingDestroyed());

    // Scale 1.03 + 0.15 sin(16.9646 t); the fade 1 - (0.625 t)^2.
    World.Units.Tick(6, 0.05f);
    const double Age = Second->GetMarkerAge();
    ASSERT_NEAR(Age, 0.3, 1e-4);
    const double Scale = 1.03 + 0.15 * std::sin(16.964602 * Age);
    EXPECT_NEAR(Second->MarkerDisc->GetRelativeScale3D().X, Scale, 1e-4);
    EXPECT_NEAR(Second->MarkerDisc->GetRelativeScale3D().Z, 0.025, 1e-6);
    ASSERT_NE(Second->MarkerMaterial.Get(), nullptr);
    FLinearColor Color;
    ASSERT_TRUE(Second->MarkerMaterial->GetVectorParameterValue(FName("Color"), Color));
    EXPECT_NEAR(Color.A, 1.0 - (0.625 * Age) * (0.625 * Age), 1e-4);

    World.Units.TickSeconds(1.25, 0.05f);
    EXPECT_TRUE(Second.IsValid() && !Second->IsActorBeingDestroyed()) << "alive at 1.55 s";
    World.Units.Tick(2, 0.05f);
    EXPECT_FALSE(Second.IsValid() && !Second->IsActorBeingDestroyed()) << "gone at 1.6 s";
}

TEST(UnitOrders, NoOrderIntoTheSkyNorWithoutSelectionOrInOtherModes)
{
    FSelectionWorld World;
    ACorvaneWanderingAvatar* Unit = SelectUnits(World, {{-2000.0, 0.0}})[0];
    World.Controller->bUnitCatalogDragActive = true;
    RightClick(World, FPlacementWorld::ScreenCentre);
    EXPECT_FALSE(Unit->HasActiveMoveCommand()) << "a card drag takes the pointer";
    World.Controller->bUnitCatalogDragActive = false;

    LookAtTheSky(World);
    RightClick(World, FPlacementWorld::ScreenCentre);
    EXPECT_FALSE(Unit->HasActiveMoveCommand());
    EXPECT_EQ(World.Controller->ActiveMoveDestinationMarker.Get(), nullptr);
}

TEST(UnitOrders, LoveShotThrowsOneHeartPerUnitAlongOneDirection)
{
    FSelectionWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    Controller->FireballLandingDistanceMeters = 5.0f;
    Controller->FireballArcHeightMeters = 2.0f;
    Controller->FireballMovementSpeedMetersPerSecond = 10.0f;
    Controller->FireballImpactHeartCount = 30;
    Controller->FireballImpactSpreadPercent = 80.0f;
    // Spread along Y; the centroid is (-1000, 0) and the cursor sees the floor at (1000, 0): the common
    // direction is +X for both, each landing 5 m ahead of itself.
    const TArray<ACorvaneWanderingAvatar*> Units = SelectUnits(World, {{-1000.0, -600.0}, {-1000.0, 600.0}});
    World.Input->SetMousePosition(World.ScreenPointOfFloor(1000.0, 0.0));
    World.Input->Press(EKeys::Q);

    const TArray<ACorvaneFireballProjectile*> Hearts = World.Units.GetWorld()->GetAllActorsOfClass<ACorvaneFireballProjectile>();
    ASSERT_EQ(Hearts.Num(), 2);
    for (const ACorvaneFireballProjectile* Heart : Hearts)
    {
        const ACorvaneWanderingAvatar* Thrower = Cast<ACorvaneWanderingAvatar>(Heart->GetOwner());
        ASSERT_TRUE(Thrower == Units[0] || Thrower == Units[1]);
        const FVector From = Thrower->GetActorLocation();
        EXPECT_NEAR(Heart->GetLaunchStart().X, From.X + 62.0, 1e-3);
        EXPECT_NEAR(Heart->GetLaunchStart().Y, From.Y, 1e-3);
        EXPECT_NEAR(Heart->GetLaunchStart().Z, From.Z + 126.0, 1e-3);
        EXPECT_NEAR(Heart->GetLaunchTarget().X, From.X + 500.0, 1e-3);
        EXPECT_NEAR(Heart->GetLaunchTarget().Y, From.Y, 1e-3);
        EXPECT_NEAR(Heart->GetLaunchTarget().Z, 18.0, 1e-3) << "the floor under the landing point, 18 cm up";
        EXPECT_NEAR(Heart->GetArcHeight(), 200.0f, 1e-3f);
        EXPECT_EQ(Heart->GetImpactHeartCount(), 30);
        EXPECT_NEAR(Heart->GetImpactBurstScale(), 0.8f, 1e-6f);
    }
}

TEST(UnitOrders, LoveShotIntoTheSkyAimsThirtyMetresAlongTheRay)
{
    FSelectionWorld World;
    ACorvanePlayerController* Controller = World.Controller;
    Controller->FireballLandingDistanceMeters = 4.0f;
    ACorvaneWanderingAvatar* Unit = SelectUnits(World, {{0.0, 2000.0}})[0];
    LookAtTheSky(World);
    // Left of the screen's middle: the ray turns toward -Y, so the aim 30 m out lies off the unit's line.
    const FVector2D Cursor(200.0, 360.0);
    World.Input->SetMousePosition(Cursor);
    FVector RayStart;
    FVector RayDirection;
    ASSERT_TRUE(Controller->DeprojectScreenPositionToWorld(200.0f, 360.0f, RayStart, RayDirection));
    World.Input->Press(EKeys::Q);

    const TArray<ACorvaneFireballProjectile*> Hearts = World.Units.GetWorld()->GetAllActorsOfClass<ACorvaneFireballProjectile>();
    ASSERT_EQ(Hearts.Num(), 1);
    const FVector Aim = RayStart + RayDirection * 3000.0;
    const FVector From = Unit->GetActorLocation();
    const FVector Direction = FVector(Aim.X - From.X, Aim.Y - From.Y, 0.0).GetSafeNormal();
    EXPECT_NEAR(Hearts[0]->GetLaunchTarget().X, From.X + Direction.X * 400.0, 1e-2);
    EXPECT_NEAR(Hearts[0]->GetLaunchTarget().Y, From.Y + Direction.Y * 400.0, 1e-2);
}

TEST(UnitOrders, LoveShotWithoutGroundUnderItsLandingPointLandsAtTheThrowersFeet)
{
    FSelectionWorld World;
    World.Controller->FireballLandingDistanceMeters = 5.0f;
    // 150 m above the floor: the probe reaches from 50 m above the landing point to 100 m below it, and misses.
    ACorvaneWanderingAvatar* Unit = SelectUnits(World, {{-1000.0, 0.0}})[0];
    Unit->SetActorLocation(Unit->GetActorLocation() + FVector(0.0, 0.0, 15000.0));
    World.Input->SetMousePosition(World.ScreenPointOfFloor(1000.0, 0.0));
    World.Input->Press(EKeys::Q);

    const TArray<ACorvaneFireballProjectile*> Hearts = World.Units.GetWorld()->GetAllActorsOfClass<ACorvaneFireballProjectile>();
    ASSERT_EQ(Hearts.Num(), 1);
    const FVector From = Unit->GetActorLocation();
    const double Feet = From.Z - Unit->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    EXPECT_NEAR(Hearts[0]->GetLaunchTarget().X, From.X + 500.0, 1e-3);
    EXPECT_NEAR(Hearts[0]->GetLaunchTarget().Z, Feet + 22.0, 1e-3) << "22 cm above the thrower's feet";
}
