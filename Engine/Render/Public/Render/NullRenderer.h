// FNullRenderer: the renderer's null twin. Draws nothing, still marks the primitives its view would show (so
// game logic that asks "recently rendered" runs the same headless) and fails every screenshot with a reason.
#pragma once

#include "Render/Renderer.h"

class FNullRenderer : public FRenderer
{
public:
    explicit FNullRenderer(FIntPoint InViewportSize = FIntPoint(1280, 720)) : ViewportSize(InViewportSize) {}

    // --- lifecycle overrides
    void RenderFrame(UWorld& World, const FSceneView& View, const FDrawList* UI) override;
    bool IsNullRenderer() const override { return true; }
    FIntPoint GetViewportSize() const override { return ViewportSize; }

private:
    FIntPoint ViewportSize;
};
