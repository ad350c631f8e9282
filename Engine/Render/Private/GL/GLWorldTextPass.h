// FGLWorldTextPass: text render components. Each text is laid out with the widget layer's text layout, painted
// once into its own texture through the UI pass (again only when its text, colour or size changes), and drawn
// as a quad in the world facing the component's +X, unlit, blended after the translucent pass.
#pragma once

#include "Core/String.h"
#include "GLRenderTarget.h"
#include "GLWorldQuad.h"
#include "Object/ObjectPtr.h"
#include "Render/Renderer.h"
#include "RenderScene.h"

#include <memory>
#include <unordered_map>

class FGLTextureCache;
class FGLUIPass;
class UTextRenderComponent;

class FGLWorldTextPass
{
public:
    bool Init();

    // --- frame
    // Brings the visible texts' textures up to date (before the scene pass binds its target).
    void Prepare(const FRenderScene& Scene, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats);
    // Into the bound HDR scene target.
    void Draw(const FRenderScene& Scene, float Brightness, FRenderStats& Stats);
    void CollectGarbage();

private:
    struct FTextEntry
    {
        TWeakObjectPtr<UTextRenderComponent> Component;
        FString Text;
        FColor Color;
        std::unique_ptr<FGLRenderTarget> Target;
        // Texture pixels per centimetre of the world.
        double PixelsPerCm = 1.0;
    };
    void Paint(const UTextRenderComponent& Component, FTextEntry& Entry, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats);

    FGLWorldQuad Quad;
    std::unordered_map<const UTextRenderComponent*, FTextEntry> Entries;
};
