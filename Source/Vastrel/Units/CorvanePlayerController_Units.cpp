// Placeholder bodies of the unit operations that the game frame calls; the unit subsystem fills them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::UpdateUnitPlacementPreview() {}         // not yet built: unit subsystem
void ACorvanePlayerController::UpdateLeftMouseDrag() {}                // not yet built: unit subsystem
void ACorvanePlayerController::PruneSelectedNpcs() {}                  // not yet built: unit subsystem
void ACorvanePlayerController::CancelUnitPlacement(const FString&) {}  // not yet built: unit subsystem
void ACorvanePlayerController::AdjustUnitPlacementSpacingByWheel(int32) {} // not yet built: unit subsystem
void ACorvanePlayerController::IssueMoveCommandAtCursor() {}           // not yet built: unit subsystem
void ACorvanePlayerController::FinishLeftClickSelection() {}           // not yet built: unit subsystem
void ACorvanePlayerController::DeleteSelectedUnits() {}                // not yet built: unit subsystem
void ACorvanePlayerController::UndoLastUnitPlacement() {}              // not yet built: unit subsystem
void ACorvanePlayerController::CommandLoveShotAtCursor() {}            // not yet built: unit subsystem
void ACorvanePlayerController::ClearUnitSelection() {}                 // not yet built: unit subsystem
void ACorvanePlayerController::CancelCatalogDrag() {}                  // not yet built: unit subsystem
void ACorvanePlayerController::ClearUnitPlacementHint() {}             // not yet built: unit subsystem
