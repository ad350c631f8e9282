// IRenderContext: the GL context the renderer draws with, made by the platform layer (a window's context or an
// offscreen one). The renderer never sees the window library; the platform never sees GL calls.
#pragma once

#include "Core/Math/IntPoint.h"

class IRenderContext
{
public:
    virtual ~IRenderContext() = default;

    // --- context
    // Makes the context current on the calling (game) thread; false when that failed.
    virtual bool MakeCurrent() = 0;
    // Shows what was drawn into the default framebuffer; nothing for an offscreen context.
    virtual void SwapBuffers() = 0;
    // Pixel size of what the renderer should draw this frame (the window's drawable, or the offscreen size).
    virtual FIntPoint GetDrawableSize() const = 0;
    // False offscreen: there is no framebuffer 0 to present into, the picture lives in the renderer's targets.
    virtual bool HasDefaultFramebuffer() const = 0;
};
