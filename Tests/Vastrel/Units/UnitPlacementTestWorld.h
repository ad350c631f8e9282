// The unit world with a started Corvane player controller whose view is a fixed camera 10 m back and 10 m up,
// looking 45 degrees down along +X, so the middle of the 1280 x 720 viewport sees the floor at the origin. The
// unit placement panel counts as open. Mouse positions go in through FInputDriver.
#pragma once

#include "InputDriver.h"
#include "UnitsTestWorld.h"

#include "Core/Paths.h"
#include "Frame/CorvanePlayerController.h"
#include "World/CameraComponent.h"

#include "TestProcessFolder.h"

#include <filesystem>

class FPlacementWorld
{
public:
    static inline const FVector2D ScreenCentre = FVector2D(640.0, 360.0);

    FPlacementWorld() : Units((UseOwnSavedDir(), FString("-nullrhi")))
    {
        Controller = Units.World.Spawn<ACorvanePlayerController>(FName("PlayerController"));
        Input = TUniquePtr<FInputDriver>(new FInputDriver(Controller));
        AActor* Eye = Units.World.Spawn<AActor>(FName("Eye"));
        UCameraComponent* Camera = NewObject<UCameraComponent>(Eye, UCameraComponent::StaticClass(), FName("Camera"));
        Eye->SetRootComponent(Camera);
        Camera->RegisterComponent();
        Eye->SetActorLocationAndRotation(FVector(-1000.0, 0.0, 1000.0), FRotator(-45.0, 0.0, 0.0));
        Units.Start();
        Units.Tick();
        Controller->SetViewTarget(Eye);
        Controller->bUnitPlacementPanelOpen = true;
    }

    // Arms the placement of catalogue row Index with the pointer over the floor's origin.
    void Arm(int32 Index = 0)
    {
        Input->SetMousePosition(ScreenCentre);
        Controller->SelectUnitCatalogEntry(Index);
        Controller->BeginUnitPlacement();
    }

    // Press at the centre, drag by Offset pixels, release.
    bool Place(const FVector2D& Offset = FVector2D::ZeroVector, bool bKeepPlacing = false)
    {
        if (!Controller->BeginUnitPlacementPress(ScreenCentre)) return false;
        Controller->UpdateUnitPlacementDragFacing(ScreenCentre + Offset);
        return Controller->EndUnitPlacementDrag(ScreenCentre + Offset, bKeepPlacing);
    }

    TArray<ACorvaneWanderingAvatar*> PlacedUnits() const
    {
        TArray<ACorvaneWanderingAvatar*> Placed;
        for (ACorvaneWanderingAvatar* Unit : Units.GetWorld()->GetAllActorsOfClass<ACorvaneWanderingAvatar>())
        {
            if (!Controller->UnitPlacementFormationPreviews.Contains(Unit) && Unit != Controller->UnitPlacementPreview.Get()) Placed.Add(Unit);
        }
        return Placed;
    }

    FUnitsWorld Units;
    ACorvanePlayerController* Controller = nullptr;
    TUniquePtr<FInputDriver> Input;

private:
    // One folder per process: the controller's start-up reads and writes user settings there.
    static void UseOwnSavedDir()
    {
        const std::filesystem::path Path = TestProcessFolder("VastrelUnitsTests");
        FPaths::SetSavedDirOverride(FString(Path.string().c_str()));
    }
};
