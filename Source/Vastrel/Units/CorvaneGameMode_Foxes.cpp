// Placeholder body of the fox spawning that the game mode calls; the unit subsystem fills it.
#include "Frame/CorvaneGameMode.h"

void ACorvaneGameMode::SpawnFennecFoxes() {} // not yet built: unit subsystem
