// Placeholder bodies of the menu operations that the game frame calls; the menu subsystem fills them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::ResetShortcutsToDefault() {}                  // not yet built: menu subsystem
bool ACorvanePlayerController::ApplyCapturedShortcut(const FKey&) { return false; } // not yet built: menu subsystem
void ACorvanePlayerController::ToggleSystemMenu() {}                         // not yet built: menu subsystem
void ACorvanePlayerController::CloseSystemMenu() {}                          // not yet built: menu subsystem
