// FGLTextureCache: GL textures for UTexture2D objects, uploaded on first use and again whenever the texture's
// version changes; sRGB or linear storage, mipmaps for filtered textures, wrap or clamp addressing. Textures of
// destroyed objects are freed at the end of the frame. Missing textures fall back to 1x1 defaults.
#pragma once

#include "Object/ObjectPtr.h"

#include <epoxy/gl.h>

#include <unordered_map>

class UTexture;

enum class EDefaultTexture : uint8
{
    White,
    // A flat tangent-space normal.
    Normal,
};

class FGLTextureCache
{
public:
    FGLTextureCache() = default;
    ~FGLTextureCache();
    FGLTextureCache(const FGLTextureCache&) = delete;
    FGLTextureCache& operator=(const FGLTextureCache&) = delete;

    void Init();
    // The texture's GL name, or the fallback for null, a texture without pixels, or a kind we cannot upload.
    GLuint Get(const UTexture* Texture, EDefaultTexture Fallback = EDefaultTexture::White);
    GLuint GetDefault(EDefaultTexture Which) const { return Which == EDefaultTexture::White ? WhiteTexture : NormalTexture; }
    // Frees the textures whose objects died.
    void CollectGarbage();

private:
    struct FEntry
    {
        TWeakObjectPtr<UTexture> Object;
        uint32 Version = 0;
        GLuint Name = 0;
    };
    void Upload(const UTexture& Texture, FEntry& Entry);

    std::unordered_map<const UTexture*, FEntry> Entries;
    GLuint WhiteTexture = 0;
    GLuint NormalTexture = 0;
};
