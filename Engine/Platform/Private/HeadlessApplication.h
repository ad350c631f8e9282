// FHeadlessApplication: no window. Holds the offscreen context (or none under -nullrhi) and has no events.
#pragma once

#include "Platform/OffscreenRenderContext.h"
#include "Platform/PlatformApplication.h"

class FHeadlessApplication : public FPlatformApplication
{
public:
    explicit FHeadlessApplication(TUniquePtr<FOffscreenRenderContext> InContext) : Context(MoveTemp(InContext)) {}

    // --- lifecycle overrides
    void PumpEvents(TArray<FPlatformEvent>& OutEvents) override {}
    IRenderContext* GetRenderContext() override { return Context.get(); }
    bool IsOffscreen() const override { return true; }

private:
    TUniquePtr<FOffscreenRenderContext> Context;
};
