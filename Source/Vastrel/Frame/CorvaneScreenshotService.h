// How the game asks for a screenshot file. The renderer belongs to the launcher, so the program installs the
// request function at start-up; without one every request is reported as not written, as the null renderer does.
// The report arrives on the game thread once the file has been written or has failed, one report per request.
#pragma once

#include "Core/String.h"
#include "Core/Templates.h"

using FCorvaneScreenshotDone = TFunction<void(const FString& Path, bool bWritten)>;
using FCorvaneScreenshotRequest = TFunction<void(const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone)>;

class FCorvaneScreenshotService
{
public:
    static void SetRequestFunction(FCorvaneScreenshotRequest Function);
    static void Request(const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone);
};
