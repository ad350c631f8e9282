// The unit selection array; the selection input and move orders are the placeholders below.
#include "Frame/CorvanePlayerController.h"
#include "Units/CorvaneWanderingAvatar.h"

void ACorvanePlayerController::UpdateLeftMouseDrag() {}                // not yet built: unit subsystem
void ACorvanePlayerController::IssueMoveCommandAtCursor() {}           // not yet built: unit subsystem
void ACorvanePlayerController::FinishLeftClickSelection() {}           // not yet built: unit subsystem
void ACorvanePlayerController::CommandLoveShotAtCursor() {}            // not yet built: unit subsystem

void ACorvanePlayerController::AddUnitToSelection(ACorvaneWanderingAvatar* Unit, bool bToggle)
{
    if (!IsValid(Unit)) return;
    const int32 Index = SelectedNpcs.Find(Unit);
    if (Index == INDEX_NONE)
    {
        SelectedNpcs.Add(Unit);
        Unit->SetUnitSelected(true);
        return;
    }
    if (!bToggle) return;
    SelectedNpcs.RemoveAt(Index);
    Unit->SetUnitSelected(false);
}

void ACorvanePlayerController::ClearUnitSelection()
{
    for (ACorvaneWanderingAvatar* Unit : SelectedNpcs)
    {
        if (IsValid(Unit)) Unit->SetUnitSelected(false);
    }
    SelectedNpcs.Empty();
}

void ACorvanePlayerController::PruneSelectedNpcs()
{
    for (int32 Index = SelectedNpcs.Num() - 1; Index >= 0; --Index)
    {
        if (IsValid(SelectedNpcs[Index].Get())) continue;
        SelectedNpcs[Index] = SelectedNpcs[SelectedNpcs.Num() - 1];
        SelectedNpcs.RemoveAt(SelectedNpcs.Num() - 1);
    }
}
