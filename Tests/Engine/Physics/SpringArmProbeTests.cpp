/*
 * Checks that a spring arm pulls its camera in front of a wall when its probe is on and the wall
 * blocks the camera channel, and otherwise keeps its full length. Each case builds a fresh scene,
 * attaches the arm to a pawn and the camera to the arm's socket, ticks one frame and reads where
 * the camera ended up.
 */
#include "PhysicsTestScene.h"

#include "World/CameraComponent.h"
#include "World/SphereComponent.h"
#include "World/SpringArmComponent.h"

#include <gtest/gtest.h>

TEST(PhysicsSpringArmProbe, ShortensAgainstAWallOnlyWhenProbing)
{
    struct FCase
    {
        const char* Name;
        bool bDoCollisionTest;
        ECollisionResponse WallToCamera;
        // At full length the camera sits at 0 - 300 = -300. When blocked, the centre of the probe
        // sphere of radius 12 stops at -150 + 12 = -138.
        double ExpectedCameraX;
    };
    // The arm points back along -X from the pawn at the origin; the wall's near face is at X -150.
    const FCase Cases[] = {
        {"probing, wall blocks the camera channel", true, ECR_Block, -150.0 + 12.0},
        {"probe off", false, ECR_Block, -300.0},
        {"wall ignores the camera channel", true, ECR_Ignore, -300.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FPhysicsTestScene Scene;
        UBoxComponent* Wall = Scene.SpawnBox(FVector(-160, 0, 0), FVector(10, 200, 200));
        // Comes after the spawn because applying the profile there sets the channel responses and
        // would overwrite this one.
        Wall->SetCollisionResponseToChannel(ECC_Camera, Case.WallToCamera);
        USceneComponent* Pawn = Scene.SpawnWithRoot<USphereComponent>(FVector::ZeroVector, FName("NoCollision"));
        USpringArmComponent* Arm = NewObject<USpringArmComponent>(Pawn->GetOwner(), USpringArmComponent::StaticClass(), FName("Boom"));
        Arm->TargetArmLength = 300.0f;
        Arm->ProbeSize = 12.0f;
        Arm->bDoCollisionTest = Case.bDoCollisionTest;
        Arm->SetupAttachment(Pawn);
        UCameraComponent* Camera = NewObject<UCameraComponent>(Pawn->GetOwner(), UCameraComponent::StaticClass(), FName("Camera"));
        Camera->SetupAttachment(Arm, USpringArmComponent::SocketName);
        Arm->RegisterComponent();
        Camera->RegisterComponent();
        Scene.Tick(1.0f / 60);
        EXPECT_NEAR(Camera->GetComponentLocation().X, Case.ExpectedCameraX, 0.05);
        EXPECT_EQ(Arm->IsCollisionFixApplied(), Case.ExpectedCameraX != -300.0);
    }
}
