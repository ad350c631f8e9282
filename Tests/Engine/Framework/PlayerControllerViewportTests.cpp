/*
 * Checks that a player controller turns pixels into traces and world points into pixels, and that
 * its camera manager reports the view those conversions use. The expected numbers assume a
 * viewport of 1280 by 720, with its centre at (640, 360), and a field of view of 90 degrees until
 * a camera component supplies another.
 */
#include "../Physics/PhysicsTestScene.h"

#include "Framework/PlayerCameraManager.h"
#include "Framework/PlayerController.h"
#include "World/CameraComponent.h"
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
    // No mouse position has been reported yet, so there is no pixel to trace through and the call
    // fails.
    EXPECT_FALSE(Controller->GetHitResultUnderCursor(ECC_Visibility, false, Hit));
    const FVector2D Centre(640, 360);
    Controller->GetPlayerInput()->SetMousePosition(Centre);
    ASSERT_TRUE(Controller->GetHitResultUnderCursor(ECC_Visibility, false, Hit));
    EXPECT_EQ(Hit.GetComponent(), Ahead);
    // The box is centred at X 500 with a half size of 50, so its near face is at 450.
    EXPECT_NEAR(Hit.ImpactPoint.X, 450.0, 1e-6);

    FVector2D RightPixel;
    ASSERT_TRUE(Controller->ProjectWorldLocationToScreen(Right->GetComponentLocation(), RightPixel));
    // At 90 degrees the half width of 640 pixels covers a slope of 1. The box lies 500 ahead and
    // 500 to the right, so it projects to 1280, the right edge.
    EXPECT_NEAR(RightPixel.X, 640.0 + 640.0 * 500.0 / 500.0, 1e-6);
    // Pixel 1200 is 560 right of the centre, a slope of 0.875. The ray passes the box ahead and
    // meets the right box's side at Y 450, where X is about 514.
    ASSERT_TRUE(Controller->GetHitResultAtScreenPosition(FVector2D(1200, 360), ECC_Visibility, false, Hit));
    EXPECT_EQ(Hit.GetComponent(), Right);
}

TEST(PlayerControllerViewport, CameraManagerReportsTheViewPoint)
{
    FPhysicsTestScene Scene;
    APlayerController* Controller = Scene.GetWorld()->SpawnActor<APlayerController>(FVector(10, 20, 30), FRotator::ZeroRotator);
    Controller->SetControlRotation(FRotator(-10, 45, 0));
    const APlayerCameraManager* Manager = Controller->GetPlayerCameraManager();
    ASSERT_NE(Manager, nullptr);
    EXPECT_EQ(Manager->GetOwner(), Controller);
    // With no view target set by the test, the view is the controller's own location and its
    // control rotation.
    EXPECT_TRUE(Manager->GetCameraLocation().Equals(Controller->GetActorLocation(), 1e-9));
    EXPECT_TRUE(Manager->GetCameraRotation().Equals(FRotator(-10, 45, 0), 1e-9));
    EXPECT_EQ(Manager->GetFOVAngle(), 90.0f);

    AActor* Target = Scene.GetWorld()->SpawnActor<AActor>(FVector(500, 0, 200), FRotator(0, 180, 0));
    UCameraComponent* Camera = NewObject<UCameraComponent>(Target, UCameraComponent::StaticClass(), FName("Camera"));
    Camera->SetFieldOfView(60.0f);
    Target->SetRootComponent(Camera);
    Camera->RegisterComponent();
    Target->SetActorLocationAndRotation(FVector(500, 0, 200), FRotator(0, 180, 0));
    Controller->SetViewTarget(Target);
    EXPECT_TRUE(Manager->GetCameraLocation().Equals(FVector(500, 0, 200), 1e-9));
    // Yaw 180 and -180 are the same facing, so the value is normalised before it is compared.
    EXPECT_NEAR(FRotator::NormalizeAxis(Manager->GetCameraRotation().Yaw), 180.0, 1e-6);
    EXPECT_EQ(Manager->GetFOVAngle(), 60.0f);
    // The projection follows the camera: straight ahead of it is the viewport centre.
    FVector2D Pixel;
    // The camera stands at X 500 and looks along -X, so this point is 500 units straight in front
    // of it.
    ASSERT_TRUE(Controller->ProjectWorldLocationToScreen(FVector(0, 0, 200), Pixel));
    EXPECT_NEAR(Pixel.X, 640.0, 1e-6);
    EXPECT_NEAR(Pixel.Y, 360.0, 1e-6);
}
