// The placement world with the user's character off to the side (selection and orders need it) and helpers
// to stand units on the floor and to find where they show on screen.
#pragma once

#include "UnitPlacementTestWorld.h"

#include "Frame/BrannockPlayerCharacter.h"
#include "Units/CorvaneWanderingAvatar.h"

class FSelectionWorld : public FPlacementWorld
{
public:
    FSelectionWorld()
    {
        Controller->ControlledCharacter = Units.World.Spawn<ABrannockPlayerCharacter>(FName("Tavinne"), FTransform(FVector(-6000.0, 6000.0, 100.0)));
    }

    // A standing unit of catalogue row 0 with its feet on the floor at (X, Y).
    ACorvaneWanderingAvatar* AddUnit(double X, double Y)
    {
        ACorvaneWanderingAvatar* Unit = Controller->SpawnUnitFromCatalog(0, FVector(X, Y, 94.0), false);
        Units.Tick();
        return Unit;
    }

    // Where the selection rectangle looks for Unit: 80 cm over its root.
    FVector2D ScreenPointOf(const ACorvaneWanderingAvatar* Unit) const
    {
        FVector2D Screen;
        Controller->ProjectWorldLocationToScreen(Unit->GetActorLocation() + FVector(0.0, 0.0, 80.0), Screen, false);
        return Screen;
    }

    // The screen point that sees the floor at (X, Y).
    FVector2D ScreenPointOfFloor(double X, double Y) const
    {
        FVector2D Screen;
        Controller->ProjectWorldLocationToScreen(FVector(X, Y, 0.0), Screen, false);
        return Screen;
    }

    // The left button through the controller's bindings: press at From, move to To (ticking once so the
    // per-frame drag update sees it), release there.
    void LeftDrag(const FVector2D& From, const FVector2D& To)
    {
        Input->SetMousePosition(From);
        Input->Press(EKeys::LeftMouseButton);
        Input->SetMousePosition(To);
        Units.Tick();
        Input->Release(EKeys::LeftMouseButton);
    }
};
