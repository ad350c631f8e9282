// Placeholder bodies of the music operations that the game frame calls; the light and music subsystem fills them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::ScanBundledPlaylistTracks() {} // not yet built: light and music subsystem
void ACorvanePlayerController::TickPlaylist() {}              // not yet built: light and music subsystem
void ACorvanePlayerController::TogglePlaylistPanel() {}       // not yet built: light and music subsystem
