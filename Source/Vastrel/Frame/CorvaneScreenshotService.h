// How the game asks for a screenshot file. Requests go to the engine's active renderer unless a test installs
// its own request function; without a renderer (or with the null renderer) every request is reported as not
// written. The report arrives on the game thread once the file has been written or has failed, one report per
// request.
#pragma once

#include "Core/String.h"
#include "Core/Templates.h"

using FCorvaneScreenshotDone = TFunction<void(const FString& Path, bool bWritten)>;
using FCorvaneScreenshotRequest = TFunction<void(const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone)>;

class FCorvaneScreenshotService
{
public:
    // Null restores the renderer's request.
    static void SetRequestFunction(FCorvaneScreenshotRequest Function);
    static void Request(const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone);
};
