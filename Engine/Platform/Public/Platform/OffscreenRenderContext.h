// FOffscreenRenderContext: a GL 3.3 core context without any window or display, through EGL's surfaceless
// platform (Mesa renders it on the CPU when there is no GPU). The renderer draws into its own framebuffers;
// there is nothing to present.
#pragma once

#include "Core/Templates.h"
#include "Render/RenderContext.h"

class FOffscreenRenderContext : public IRenderContext
{
public:
    // Null, with a warning naming the failed step, when EGL or a 3.3 core context is not available.
    static TUniquePtr<FOffscreenRenderContext> Create(FIntPoint Size);
    ~FOffscreenRenderContext() override;

    // --- lifecycle overrides
    bool MakeCurrent() override;
    void SwapBuffers() override {}
    FIntPoint GetDrawableSize() const override { return Size; }
    bool HasDefaultFramebuffer() const override { return false; }

private:
    FOffscreenRenderContext() = default;

    void* Display = nullptr;
    void* Context = nullptr;
    FIntPoint Size;
};
