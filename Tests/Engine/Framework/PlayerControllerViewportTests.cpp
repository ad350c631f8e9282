#include "../Physics/PhysicsTestScene.h"

#include "Framework/PlayerController.h"
#include "Input/PlayerInput.h"

#include <gtest/gtest.h>

TEST(PlayerControllerViewport, HitUnderTheCursorTracesThroughThePixel)
{
    FPhysicsTestScene Scene;
    UBoxComponent* Ahead = Scene.SpawnBox(FVector(500, 0, 0), FVector(50, 50, 50));
    UBoxComponent* Right = Scene.SpawnBox(FVector(500, 500, 0), FVector(50, 50, 50));
    APlayerController* Controller = Scene.GetWorld()->SpawnActor<APlayerController>(FVector::ZeroVector, FRotator::ZeroRotator);
    Controller->SetControlRotation(FRotator::ZeroRotator);
    FHitResult Hit;
    EXPECT_FALSE(Controller->GetHitResultUnderCursor(ECC_Visibility, false, Hit));
    const FVector2D Centre(640, 360);
    Controller->GetPlayerInput()->SetMousePosition(Centre);
    ASSERT_TRUE(Controller->GetHitResultUnderCursor(ECC_Visibility, false, Hit));
    EXPECT_EQ(Hit.GetComponent(), Ahead);
    EXPECT_NEAR(Hit.ImpactPoint.X, 450.0, 1e-6);

    FVector2D RightPixel;
    ASSERT_TRUE(Controller->ProjectWorldLocationToScreen(Right->GetComponentLocation(), RightPixel));
    EXPECT_NEAR(RightPixel.X, 640.0 + 640.0 * 500.0 / 500.0, 1e-6);
    ASSERT_TRUE(Controller->GetHitResultAtScreenPosition(FVector2D(1200, 360), ECC_Visibility, false, Hit));
    EXPECT_EQ(Hit.GetComponent(), Right);
}
