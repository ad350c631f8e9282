// Placeholder bodies of the persistence operations that the game frame calls; the persistence subsystem fills
// them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::CaptureBaselineActorStates() {}             // not yet built: persistence subsystem
bool ACorvanePlayerController::SaveSpaceToCurrentSlot(bool) { return false; } // not yet built: persistence subsystem
