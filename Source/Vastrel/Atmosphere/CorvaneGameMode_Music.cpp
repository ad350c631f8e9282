// Placeholder bodies of the game mode's music player that the game frame calls; the light and music subsystem
// fills them.
#include "Frame/CorvaneGameMode.h"

void ACorvaneGameMode::StartDefaultBackgroundMusic() {} // not yet built: light and music subsystem
void ACorvaneGameMode::ToggleBackgroundMusic() {}       // not yet built: light and music subsystem
