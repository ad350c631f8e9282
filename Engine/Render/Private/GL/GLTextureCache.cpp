/*
 * Keeps one GL texture per UTexture2D, keyed by the object's address. Get is the way in: it picks
 * a fallback or finds the entry, checks through a weak pointer that the address still belongs to
 * the same object, and calls Upload when the stored version differs from the texture's.
 * CollectGarbage drops the entries of dead objects. Init has to run before Get can return a real
 * fallback, and these calls need a current GL context.
 */
#include "GLTextureCache.h"

#include "World/Texture2D.h"

namespace
{
GLuint MakeSolidTexture(uint8 R, uint8 G, uint8 B, uint8 A)
{
    const uint8 Pixel[4] = {R, G, B, A};
    GLuint Name = 0;
    glGenTextures(1, &Name);
    glBindTexture(GL_TEXTURE_2D, Name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return Name;
}

GLint ToGLAddress(TextureAddress Address)
{
    switch (Address)
    {
    case TA_Clamp: return GL_CLAMP_TO_EDGE;
    case TA_Mirror: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
    }
}
} // namespace

FGLTextureCache::~FGLTextureCache()
{
    for (auto& [Key, Entry] : Entries) glDeleteTextures(1, &Entry.Name);
    if (WhiteTexture) glDeleteTextures(1, &WhiteTexture);
    if (NormalTexture) glDeleteTextures(1, &NormalTexture);
}

void FGLTextureCache::Init()
{
    WhiteTexture = MakeSolidTexture(255, 255, 255, 255);
    // Read as a normal, bytes map from 0..255 to -1..1: 128 gives about 0.004 and 255 gives 1, so
    // this points straight out of the surface.
    NormalTexture = MakeSolidTexture(128, 128, 255, 255);
}

GLuint FGLTextureCache::Get(const UTexture* Texture, EDefaultTexture Fallback)
{
    const UTexture2D* Texture2D = Cast<UTexture2D>(const_cast<UTexture*>(Texture));
    if (!Texture2D || Texture2D->GetPixels().IsEmpty()) return GetDefault(Fallback);
    FEntry& Entry = Entries[Texture];
    if (Entry.Object.Get() != Texture)
    {
        // A new texture, or a dead one whose address was reused.
        Entry.Object = const_cast<UTexture*>(Texture);
        Entry.Version = 0;
    }
    // Upload changes the texture bound on the active unit, so callers bind the returned name
    // themselves.
    if (Entry.Version != Texture->GetVersion()) Upload(*Texture, Entry);
    return Entry.Name;
}

void FGLTextureCache::Upload(const UTexture& Texture, FEntry& Entry)
{
    const UTexture2D& Image = static_cast<const UTexture2D&>(Texture);
    if (!Entry.Name) glGenTextures(1, &Entry.Name);
    glBindTexture(GL_TEXTURE_2D, Entry.Name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, Texture.IsSampledAsSRGB() ? GL_SRGB8_ALPHA8 : GL_RGBA8, Image.GetSizeX(), Image.GetSizeY(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 Image.GetPixels().GetData());
    // A nearest texture gets level 0 alone, so its min filter must not be a mipmap one, or GL
    // treats the texture as incomplete.
    const bool bMipmaps = Texture.Filter != TF_Nearest;
    if (bMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    GLint MinFilter = GL_LINEAR_MIPMAP_LINEAR;
    if (Texture.Filter == TF_Nearest) MinFilter = GL_NEAREST;
    else if (Texture.Filter == TF_Bilinear) MinFilter = GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, Texture.Filter == TF_Nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGLAddress(Texture.AddressX));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGLAddress(Texture.AddressY));
    Entry.Version = Texture.GetVersion();
}

void FGLTextureCache::CollectGarbage()
{
    for (auto It = Entries.begin(); It != Entries.end();)
    {
        if (It->second.Object.IsValid())
        {
            ++It;
            continue;
        }
        glDeleteTextures(1, &It->second.Name);
        // erase returns the following entry, so the loop goes on without touching the removed one.
        It = Entries.erase(It);
    }
}
