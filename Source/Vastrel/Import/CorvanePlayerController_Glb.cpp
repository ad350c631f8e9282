// Placeholder bodies of the model-import and frame operations that the game frame calls; the import subsystem
// fills them.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::InitializeAllFrames() {}                 // not yet built: import subsystem
void ACorvanePlayerController::ClearGlbPlacementPreview(const FString&) {} // not yet built: import subsystem
void ACorvanePlayerController::ScaleGlbPreview(int32) {}                // not yet built: import subsystem
void ACorvanePlayerController::UpdateGlbPreviewUnderCursor() {}         // not yet built: import subsystem
bool ACorvanePlayerController::HandleFrameClick(const FHitResult&, const FVector2D&, double) { return false; } // not yet built
void ACorvanePlayerController::ToggleFrameMakerPanel() {}               // not yet built: import subsystem
