// FGLWidgetComponentPass: world-space widget components. Each visible one paints its widget every frame into
// its own texture of DrawSize pixels through the UI pass, and the texture is drawn on a quad facing the
// component's +X, one centimetre per pixel, centred on the component's pivot, unlit and blended by the widget's
// alpha, back to front after the translucent meshes. A quad that is not two-sided is not drawn from behind.
#pragma once

#include "GLRenderTarget.h"
#include "GLWorldQuad.h"
#include "Object/ObjectPtr.h"
#include "Render/Renderer.h"
#include "RenderScene.h"
#include "UI/DrawList.h"

#include <memory>
#include <unordered_map>

class FGLTextureCache;
class FGLUIPass;
class UWidgetComponent;

class FGLWidgetComponentPass
{
public:
    bool Init();

    // --- frame
    // Paints the visible components' widgets into their textures (before the scene pass binds its target).
    void Prepare(const FRenderScene& Scene, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats);
    // Into the bound HDR scene target.
    void Draw(const FRenderScene& Scene, FRenderStats& Stats);
    void CollectGarbage();

private:
    struct FWidgetEntry
    {
        TWeakObjectPtr<UWidgetComponent> Component;
        std::unique_ptr<FGLRenderTarget> Target;
        double LastPaintTime = -1.0;
        // Set by Prepare for this frame's Draw.
        double ViewDistance = 0.0;
        bool bDrawThisFrame = false;
    };
    static bool IsFacingView(const UWidgetComponent& Component, const FVector& ViewLocation);
    void Paint(UWidgetComponent& Component, FWidgetEntry& Entry, double GameTime, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats);
    void DrawQuad(const UWidgetComponent& Component, const FGLRenderTarget& Target, FRenderStats& Stats);

    FGLWorldQuad Quad;
    std::unordered_map<const UWidgetComponent*, FWidgetEntry> Entries;

    // Per-frame scratch.
    FDrawList List;
    TArray<FWidgetEntry*> DrawOrder;
};
