// The screenshot operation every verification run uses.
#include "Core/String.h"
#include "Frame/CorvanePlayerController.h"
#include "Verification/CorvaneVerificationHarness.h"

void ACorvanePlayerController::CaptureVerificationScreenshot(const FString& Name)
{
    RequestCorvaneVerifyScreenshot(CorvaneVerifyFolderName, FString::Printf("Corvane_%s.png", Name));
}
