// Placeholder bodies of the inventory's controller operations that the game frame calls; the creation subsystem
// fills them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::CancelInventoryDrag() {} // not yet built: creation subsystem
bool ACorvanePlayerController::AddActorToInventory(AActor*) { return false; } // not yet built: inventory entries
