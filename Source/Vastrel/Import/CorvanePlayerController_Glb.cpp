// Placeholder bodies of the model-import and frame operations that the game frame calls; the import subsystem
// fills them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::ClearGlbPlacementPreview(const FString&) {} // not yet built: import subsystem
void ACorvanePlayerController::ScaleGlbPreview(int32) {}                // not yet built: import subsystem
void ACorvanePlayerController::UpdateGlbPreviewUnderCursor() {}         // not yet built: import subsystem
