// Placeholder bodies of the verification runs that the game frame arms and ticks; the verification subsystem
// fills them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::GlbPersistenceLoadVerify() {} // not yet built: verification subsystem
