/*
 * Chooses between a window and a headless application and remembers the latest one created for
 * global lookup. Create returns ownership to the caller; Current is only a plain pointer, which
 * the destructor clears.
 */
#include "Platform/PlatformApplication.h"

#include "DisplayEnvironment.h"
#include "HeadlessApplication.h"
#include "PlatformLog.h"
#include "SdlApplication.h"

namespace
{
FPlatformApplication* Current = nullptr;
} // namespace

FPlatformApplication::~FPlatformApplication()
{
    // An older application destroyed after a newer one was created must not clear the newer one's
    // entry.
    if (Current == this) Current = nullptr;
}

FPlatformApplication* FPlatformApplication::Get()
{
    return Current;
}

TUniquePtr<FPlatformApplication> FPlatformApplication::Create(const FWindowSettings& Settings)
{
    TUniquePtr<FPlatformApplication> App = CreateFor(Settings);
    Current = App.get();
    return App;
}

TUniquePtr<FPlatformApplication> FPlatformApplication::CreateFor(const FWindowSettings& Settings)
{
    if (Settings.bNullRHI) return MakeUnique<FHeadlessApplication>(nullptr);
    if (!Settings.bOffscreen)
    {
        if (!HasDisplayEnvironment()) VASTREL_LOG(LogPlatform, Display, "No display: rendering offscreen.");
        else if (TUniquePtr<FSdlApplication> Window = FSdlApplication::Create(Settings))
        {
            if (!Settings.IconPath.IsEmpty()) Window->SetWindowIcon(Settings.IconPath);
            return Window;
        }
        else VASTREL_LOG(LogPlatform, Warning, "The window could not open: rendering offscreen.");
    }
    // When no offscreen context can be made, the application still exists, with a null render
    // context.
    return MakeUnique<FHeadlessApplication>(FOffscreenRenderContext::Create(Settings.Size));
}
