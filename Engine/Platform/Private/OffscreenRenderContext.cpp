/*
 * Makes an OpenGL 3.3 core context that needs neither a window nor a display server, through EGL's
 * surfaceless platform. Create checks each capability in turn and returns null with a logged
 * warning at the first one that is lacking; on success the context is already current on the
 * calling thread.
 */
#include "Platform/OffscreenRenderContext.h"

#include "PlatformLog.h"

#include <epoxy/egl.h>

namespace
{
EGLDisplay OpenSurfacelessDisplay()
{
    // Asked without a display, because platform support is a client extension and must be known
    // before any display is opened.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}
} // namespace

TUniquePtr<FOffscreenRenderContext> FOffscreenRenderContext::Create(FIntPoint Size)
{
    const EGLDisplay Display = OpenSurfacelessDisplay();
    EGLint Major = 0, Minor = 0;
    if (Display == EGL_NO_DISPLAY || !eglInitialize(Display, &Major, &Minor))
    {
        VASTREL_LOG(LogPlatform, Warning, "No EGL surfaceless display: offscreen rendering is not available.");
        return nullptr;
    }
    // EGL defaults to OpenGL ES, so desktop GL has to be bound before the context is created.
    if (!epoxy_has_egl_extension(Display, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API))
    {
        VASTREL_LOG(LogPlatform, Warning, "EGL %d.%d cannot make a desktop GL context without a surface.", Major, Minor);
        return nullptr;
    }
    const EGLint Attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLContext Context = eglCreateContext(Display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, Attributes);
    if (Context == EGL_NO_CONTEXT)
    {
        VASTREL_LOG(LogPlatform, Warning, "EGL refused a GL 3.3 core context (error 0x%x).", eglGetError());
        return nullptr;
    }
    TUniquePtr<FOffscreenRenderContext> Result(new FOffscreenRenderContext());
    // From here the object owns the context, so the failure return below destroys it through the
    // destructor.
    Result->Display = Display;
    Result->Context = Context;
    Result->Size = Size;
    if (!Result->MakeCurrent())
    {
        VASTREL_LOG(LogPlatform, Warning, "The offscreen GL context cannot be made current (error 0x%x).", eglGetError());
        return nullptr;
    }
    VASTREL_LOG(LogPlatform, Display, "Offscreen GL context through EGL %d.%d, %dx%d.", Major, Minor, Size.X, Size.Y);
    return Result;
}

FOffscreenRenderContext::~FOffscreenRenderContext()
{
    if (!Display) return;
    // EGL defers destroying a context while it is current, so the calling thread lets go of it
    // first.
    eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (Context) eglDestroyContext(Display, Context);
    // The display stays initialised: EGL displays are shared by the process, and another context may use it.
}

bool FOffscreenRenderContext::MakeCurrent()
{
    // Passing no surfaces with a real context relies on the surfaceless extension that Create
    // checked.
    return eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, Context) == EGL_TRUE;
}
