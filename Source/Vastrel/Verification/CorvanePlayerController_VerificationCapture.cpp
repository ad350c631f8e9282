// The screenshot operation every verification run uses.
#include "Core/Log.h"
#include "Core/Paths.h"
#include "Frame/CorvanePlayerController.h"
#include "Frame/CorvaneScreenshotService.h"
#include "Verification/CorvaneVerificationHarness.h"

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneVerifyCapture);

void ACorvanePlayerController::CaptureVerificationScreenshot(const FString& Name)
{
    const FString Folder = MakeCorvaneVerifyFolder(CorvaneVerifyFolderName);
    const FString Path = FPaths::Combine(Folder, FString::Printf("Corvane_%s.png", Name));
    // The run's own checks judge what it captured; a lost file is only worth a line in the log.
    FCorvaneScreenshotService::Request(Path, true, [](const FString& WrittenPath, bool bWritten) {
        if (!bWritten) VASTREL_LOG(LogCorvaneVerifyCapture, Warning, "Verification screenshot %s was not written", WrittenPath);
    });
}
