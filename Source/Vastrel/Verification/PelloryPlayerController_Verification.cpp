// Placeholder bodies of the Pellory verification runs that the character-mode controller arms and ticks; the
// verification subsystem fills them.
#include "Frame/PelloryPlayerController.h"

void APelloryPlayerController::StartPelloryVerify() {}                 // not yet built: verification subsystem
void APelloryPlayerController::StartPelloryCameraVerify() {}           // not yet built: verification subsystem
void APelloryPlayerController::UpdatePelloryVerify(float) {}           // not yet built: verification subsystem
void APelloryPlayerController::UpdatePelloryCameraVerify(float) {}     // not yet built: verification subsystem
void APelloryPlayerController::TakeVerifyScreenshot(const FString&) {} // not yet built: verification subsystem
