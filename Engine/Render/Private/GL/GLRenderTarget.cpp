/*
 * Creates textures and attaches them to framebuffers, for colour targets and for depth-only shadow
 * maps. Both classes own their GL names and delete them on destruction, so the context must still
 * be current then. Creating or resizing a target leaves its framebuffer bound, so callers have to
 * bind the one they want before drawing.
 */
#include "GLRenderTarget.h"

#include "RenderLog.h"

namespace
{
// Returns with the new texture still bound, which the callers rely on to set further parameters.
GLuint MakeTexture(FIntPoint Size, GLenum InternalFormat, bool bLinear)
{
    GLuint Name = 0;
    glGenTextures(1, &Name);
    glBindTexture(GL_TEXTURE_2D, Name);
    const bool bSingleChannel = InternalFormat == GL_R8 || InternalFormat == GL_R32F;
    GLenum Format = bSingleChannel ? GL_RED : GL_RGBA;
    // No pixels are uploaded, yet GL still checks that format and type suit the internal format,
    // hence the separate depth cases. Formats not named here are treated as RGBA bytes.
    GLenum Type = InternalFormat == GL_RGBA16F ? GL_HALF_FLOAT : InternalFormat == GL_R32F ? GL_FLOAT : GL_UNSIGNED_BYTE;
    if (InternalFormat == GL_DEPTH24_STENCIL8)
    {
        Format = GL_DEPTH_STENCIL;
        Type = GL_UNSIGNED_INT_24_8;
    }
    else if (InternalFormat == GL_DEPTH_COMPONENT24)
    {
        Format = GL_DEPTH_COMPONENT;
        Type = GL_UNSIGNED_INT;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat, Size.X, Size.Y, 0, Format, Type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bLinear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bLinear ? GL_LINEAR : GL_NEAREST);
    // Keeps filters that sample past the border from picking up the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return Name;
}
} // namespace

// Rebuilds everything even when the size is unchanged, so texture names fetched earlier are no
// longer valid afterwards. A zero or negative size counts as success and leaves the target empty.
bool FGLRenderTarget::Resize(FIntPoint NewSize, const FGLTargetFormat& Format)
{
    Release();
    if (NewSize.X <= 0 || NewSize.Y <= 0) return true;
    Size = NewSize;
    glGenFramebuffers(1, &Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    Color = MakeTexture(Size, Format.ColorFormat, Format.bLinearFilter);
    if (Format.bMipmaps)
    {
        // Seen from afar, fine detail (small text) averages out instead of breaking up into speckles.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // Allocates the smaller levels now; without them the mipmapped filter would make the
        // texture incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Color, 0);
    GLenum Buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    if (Format.SecondColorFormat)
    {
        // The second attachment holds ids (stencil values): never filtered.
        SecondColor = MakeTexture(Size, Format.SecondColorFormat, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, SecondColor, 0);
    }
    // Stored in the framebuffer object, so it need not be repeated on Bind. Buffer 1 receives
    // shader output only when a second format was given.
    glDrawBuffers(Format.SecondColorFormat ? 2 : 1, Buffers);
    if (Format.bDepth)
    {
        // A texture, so that later passes (ambient occlusion) can read the depth.
        Depth = MakeTexture(Size, GL_DEPTH24_STENCIL8, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, Depth, 0);
    }
    const bool bComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The objects are kept after a failure until the next Resize or Release.
    if (!bComplete) VASTREL_LOG(LogRender, Error, "A %dx%d render target is incomplete on this driver.", Size.X, Size.Y);
    return bComplete;
}

// On an empty target this binds framebuffer 0 with a viewport of zero size.
void FGLRenderTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, Size.X, Size.Y);
}

void FGLRenderTarget::GenerateMipmaps() const
{
    if (!Color) return;
    glBindTexture(GL_TEXTURE_2D, Color);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void FGLRenderTarget::Release()
{
    if (Framebuffer) glDeleteFramebuffers(1, &Framebuffer);
    if (Color) glDeleteTextures(1, &Color);
    if (SecondColor) glDeleteTextures(1, &SecondColor);
    if (Depth) glDeleteTextures(1, &Depth);
    // Clearing the names makes a repeated Release harmless, as when the destructor follows an
    // explicit call.
    Framebuffer = Color = SecondColor = Depth = 0;
    Size = FIntPoint::ZeroValue;
}

FGLShadowTarget::~FGLShadowTarget()
{
    if (Framebuffer) glDeleteFramebuffers(1, &Framebuffer);
    if (Depth) glDeleteTextures(1, &Depth);
}

// The depth texture is the only attachment, made with linear filtering so that drivers can blend
// the comparison results of neighbouring texels.
bool FGLShadowTarget::Create(FIntPoint InSize)
{
    Size = InSize;
    Depth = MakeTexture(Size, GL_DEPTH_COMPONENT24, true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup yields 1 where the reference depth is at most the stored one: 0.4 against a stored
    // 0.5 passes, 0.6 does not.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Depth, 0);
    // There is no colour attachment, so drawing and reading colour are both turned off; some GL
    // versions report the framebuffer incomplete otherwise.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool bComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!bComplete) VASTREL_LOG(LogRender, Error, "A %dx%d shadow map target is incomplete on this driver.", Size.X, Size.Y);
    return bComplete;
}

void FGLShadowTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, Size.X, Size.Y);
}
