// Placeholder body of the fennec verification run that the game mode arms; the verification subsystem fills it.
#include "Frame/CorvaneGameMode.h"

void ACorvaneGameMode::FennecVerify() {} // not yet built: verification subsystem
