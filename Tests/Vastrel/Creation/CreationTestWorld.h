// The game frame's test world in creation mode, seen through a fixed camera at Eye looking along +X (90 degrees,
// the logical 1280 x 720 viewport), with helpers that aim the cursor at world points and click and drag through
// the controller's input like a user.
#pragma once

#include "../Frame/FrameTestWorld.h"
#include "CreationTestMeshes.h"

#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneCreationModeComponent.h"
#include "Creation/CorvaneRuntimeTransformGizmo.h"
#include "World/CameraComponent.h"
#include "World/StaticMeshActor.h"

#include <gtest/gtest.h>

class FCreationWorld : public FFrameWorld
{
public:
    static FFrameWorldOptions Options()
    {
        FFrameWorldOptions Options;
        Options.MapName = FString("CreationTestMap");
        // The character stands aside, out of every line of sight the tests use.
        Options.CharacterLocation = FVector(0.0, -3000.0, 100.0);
        return Options;
    }

    explicit FCreationWorld(const FVector& InEye = FVector(0.0, 0.0, 200.0)) : FFrameWorld(Options()), Eye(InEye)
    {
        Start();
        Input->Tap(EKeys::C);
        Camera = World.Spawn<AActor>(FName("TestCamera"), FTransform(Eye));
        UCameraComponent* Lens = NewObject<UCameraComponent>(Camera, UCameraComponent::StaticClass(), FName("Lens"));
        Camera->SetRootComponent(Lens);
        Lens->RegisterComponent();
        Lens->SetWorldLocation(Eye);
        Controller->SetViewTarget(Camera);
        Tick(1);
    }

    UCorvaneCreationModeComponent& Mode() const { return *Controller->CreationMode; }
    ACorvaneRuntimeTransformGizmo* Gizmo() const { return Controller->CreationMode->TransformGizmo.Get(); }

    // A level object: a static mesh actor with a box mesh of half extent Extent, colliding with everything.
    AStaticMeshActor* AddLevelBox(const char* Name, const FVector& Location, const FVector& Extent = FVector(50.0), bool bCollides = true)
    {
        AStaticMeshActor* Actor = World.Spawn<AStaticMeshActor>(FName(Name), FTransform(Location));
        Actor->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString(Name), Extent));
        Actor->GetStaticMeshComponent()->SetCollisionProfileName(FName(bCollides ? "BlockAll" : "NoCollision"));
        return Actor;
    }

    ACorvaneCreatedProp* AddProp(const char* MeshName, const FVector& Location, const FVector& Extent = FVector(50.0))
    {
        ACorvaneCreatedProp* Prop = World.Spawn<ACorvaneCreatedProp>(FName(), FTransform(Location));
        Prop->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString(MeshName), Extent));
        Prop->GetStaticMeshComponent()->SetCollisionProfileName(FName("BlockAll"));
        return Prop;
    }

    // --- the cursor
    FVector2D PixelOf(const FVector& Point) const
    {
        FVector2D Pixel;
        EXPECT_TRUE(Controller->ProjectWorldLocationToScreen(Point, Pixel)) << "the point is behind the camera";
        return Pixel;
    }
    void AimAt(const FVector& Point) { Input->SetMousePosition(PixelOf(Point)); }
    void Press() { Input->Press(EKeys::LeftMouseButton); }
    void Release() { Input->Release(EKeys::LeftMouseButton); }
    void ClickAt(const FVector& Point)
    {
        AimAt(Point);
        Press();
        Release();
        Tick(1);
    }
    // Press at From and move the cursor to To over a frame, holding the button.
    void PressAndMove(const FVector& From, const FVector& To)
    {
        AimAt(From);
        Press();
        Tick(1);
        AimAt(To);
        Tick(1);
    }
    // The same, then release; Shift held throughout when asked.
    void DragFromTo(const FVector& From, const FVector& To, bool bShift = false)
    {
        if (bShift) Input->Press(EKeys::LeftShift);
        PressAndMove(From, To);
        Release();
        if (bShift) Input->Release(EKeys::LeftShift);
        Tick(1);
    }
    void Select(AActor* Actor) { Mode().SetSelectedActor(Actor); }
    template <typename T> T* Spawn(const char* Name, const FTransform& Transform = FTransform()) { return World.Spawn<T>(FName(Name), Transform); }

    FVector Eye;
    AActor* Camera = nullptr;
};
