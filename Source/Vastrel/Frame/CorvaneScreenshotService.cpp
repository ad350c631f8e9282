#include "Frame/CorvaneScreenshotService.h"

namespace
{
FCorvaneScreenshotRequest& RequestFunction()
{
    static FCorvaneScreenshotRequest Function;
    return Function;
}
} // namespace

void FCorvaneScreenshotService::SetRequestFunction(FCorvaneScreenshotRequest Function)
{
    RequestFunction() = std::move(Function);
}

void FCorvaneScreenshotService::Request(const FString& Path, bool bWithUI, FCorvaneScreenshotDone OnDone)
{
    if (RequestFunction())
    {
        RequestFunction()(Path, bWithUI, std::move(OnDone));
        return;
    }
    OnDone(Path, false);
}
