// FGLRenderTarget: a framebuffer with one colour texture (and optionally a second, and a depth-stencil texture).
// Resizing re-creates the storage; a zero size frees it.
#pragma once

#include "Core/Math/IntPoint.h"

#include <epoxy/gl.h>

struct FGLTargetFormat
{
    GLenum ColorFormat = GL_RGBA8;
    // 0 for none.
    GLenum SecondColorFormat = 0;
    bool bDepth = false;
    bool bLinearFilter = true;
    // The colour texture gets a full mip chain, sampled trilinearly; GenerateMipmaps fills it after drawing.
    bool bMipmaps = false;
};

class FGLRenderTarget
{
public:
    FGLRenderTarget() = default;
    ~FGLRenderTarget() { Release(); }
    FGLRenderTarget(const FGLRenderTarget&) = delete;
    FGLRenderTarget& operator=(const FGLRenderTarget&) = delete;

    // False (logged) when the driver refuses the combination.
    bool Resize(FIntPoint NewSize, const FGLTargetFormat& Format);
    // Binds the framebuffer and sets the viewport to the whole target.
    void Bind() const;
    // Rebuilds the colour texture's smaller levels from what was drawn (targets made with bMipmaps).
    void GenerateMipmaps() const;
    void Release();

    GLuint GetFramebuffer() const { return Framebuffer; }
    GLuint GetColor() const { return Color; }
    GLuint GetSecondColor() const { return SecondColor; }
    GLuint GetDepth() const { return Depth; }
    FIntPoint GetSize() const { return Size; }

private:
    GLuint Framebuffer = 0;
    GLuint Color = 0;
    GLuint SecondColor = 0;
    GLuint Depth = 0;
    FIntPoint Size = FIntPoint::ZeroValue;
};

// A depth-only target for shadow maps, sampled with comparison.
class FGLShadowTarget
{
public:
    FGLShadowTarget() = default;
    ~FGLShadowTarget();
    FGLShadowTarget(const FGLShadowTarget&) = delete;
    FGLShadowTarget& operator=(const FGLShadowTarget&) = delete;

    bool Create(FIntPoint InSize);
    // Binds the framebuffer and sets the viewport to the whole target.
    void Bind() const;
    GLuint GetDepth() const { return Depth; }
    FIntPoint GetSize() const { return Size; }

private:
    GLuint Framebuffer = 0;
    GLuint Depth = 0;
    FIntPoint Size = FIntPoint::ZeroValue;
};
