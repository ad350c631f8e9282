// Placeholder bodies: the creation subsystem fills each of them; none is done yet.
#include "Creation/CorvaneCreationModeComponent.h"

void UCorvaneCreationModeComponent::EnterCreationMode() {}       // not yet built: creation subsystem
void UCorvaneCreationModeComponent::ExitCreationMode() {}        // not yet built: creation subsystem
void UCorvaneCreationModeComponent::SetModeSuspended(bool) {}    // not yet built: creation subsystem
void UCorvaneCreationModeComponent::SetCreationTool(ECorvaneCreationTool) {} // not yet built: creation subsystem
void UCorvaneCreationModeComponent::HandlePrimaryPress() {}      // not yet built: creation subsystem
void UCorvaneCreationModeComponent::HandlePrimaryRelease() {}    // not yet built: creation subsystem
void UCorvaneCreationModeComponent::DeleteSelected() {}          // not yet built: creation subsystem
void UCorvaneCreationModeComponent::Undo() {}                    // not yet built: creation subsystem
void UCorvaneCreationModeComponent::Redo() {}                    // not yet built: creation subsystem
bool UCorvaneCreationModeComponent::CancelOrDeselect() { return false; } // not yet built: creation subsystem
