/*
 * Shows world-space widgets by painting them into textures and drawing those on quads. Prepare
 * runs first: it filters the visible components, has Paint render each remaining one into its own
 * texture, and fills DrawOrder from back to front. Draw then walks DrawOrder, places each texture
 * through DrawQuad and empties the list. DrawOrder points into Entries, so CollectGarbage must not
 * run between the two.
 */
#include "GLWidgetComponentPass.h"

#include "GLUIPass.h"
#include "UI/WidgetComponent.h"

#include <algorithm>

namespace
{
constexpr int32 MaxTextureSide = 4096;
// The first frame a component is painted has no previous paint to measure from.
constexpr float FirstPaintDelta = 1.0f / 60.0f;
} // namespace

bool FGLWidgetComponentPass::Init()
{
    return Quad.Init("WidgetComponent");
}

bool FGLWidgetComponentPass::IsFacingView(const UWidgetComponent& Component, const FVector& ViewLocation)
{
    if (Component.GetTwoSided()) return true;
    const FTransform& Transform = Component.GetComponentTransform();
    // Positive when the view is on the side the forward axis points to. A component at the origin
    // facing +X shows to a view at x 100 but not at x -100; exactly edge-on gives 0 and counts as
    // hidden.
    return FVector::DotProduct(ViewLocation - Transform.GetLocation(), Transform.GetRotation().GetForwardVector()) > 0.0;
}

void FGLWidgetComponentPass::Prepare(const FRenderScene& Scene, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats)
{
    DrawOrder.Reset();
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        UWidgetComponent* Component = Cast<UWidgetComponent>(Primitive.Component);
        if (!Component || Component->GetWidgetSpace() != EWidgetSpace::World || !Component->GetWidget()) continue;
        const FIntPoint Size = Component->GetDrawSize();
        if (Size.X <= 0 || Size.Y <= 0 || !IsFacingView(*Component, Scene.ViewMatrices.Location)) continue;
        // Elements of an unordered_map stay in place when others are inserted, so DrawOrder can
        // keep a pointer to this entry while the loop adds more.
        FWidgetEntry& Entry = Entries[Component];
        if (Entry.Component.Get() != Component)
        {
            // A new component, or a new one at a freed one's address.
            Entry.Component = Component;
            Entry.LastPaintTime = -1.0;
        }
        Paint(*Component, Entry, Scene.GameTimeSeconds, UIPass, Textures, Stats);
        if (!Entry.bDrawThisFrame) continue;
        Entry.ViewDistance = Primitive.ViewDistance;
        DrawOrder.Add(&Entry);
    }
    // Blending needs the farthest quad first. Equal distances keep their order from Scene.Visible.
    std::stable_sort(DrawOrder.begin(), DrawOrder.end(), [](const FWidgetEntry* A, const FWidgetEntry* B) { return A->ViewDistance > B->ViewDistance; });
}

void FGLWidgetComponentPass::Paint(UWidgetComponent& Component, FWidgetEntry& Entry, double GameTime, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats)
{
    const FIntPoint Wanted = Component.GetDrawSize();
    const FIntPoint Pixels(FMath::Min(Wanted.X, MaxTextureSide), FMath::Min(Wanted.Y, MaxTextureSide));
    if (!Entry.Target) Entry.Target = std::make_unique<FGLRenderTarget>();
    // The texture is made again only when the draw size changes.
    Entry.bDrawThisFrame = Entry.Target->GetSize() == Pixels || Entry.Target->Resize(Pixels, FGLTargetFormat{GL_RGBA8, 0, false, true, true});
    if (!Entry.bDrawThisFrame) return;

    // Covers the whole gap since the last paint, including time spent out of view: 10.0 to 10.5
    // gives 0.5. Time running backwards gives 0.
    const float Delta = Entry.LastPaintTime < 0.0 ? FirstPaintDelta : float(FMath::Max(GameTime - Entry.LastPaintTime, 0.0));
    Entry.LastPaintTime = GameTime;
    Component.PaintToDrawList(List, Delta);
    Entry.Target->Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // List is shared by the components, so it is drawn here, before the next Paint fills it again.
    UIPass.Draw(List, *Entry.Target, Textures, Stats);
    Entry.Target->GenerateMipmaps();
}

void FGLWidgetComponentPass::Draw(const FRenderScene& Scene, FRenderStats& Stats)
{
    if (DrawOrder.IsEmpty()) return;
    Quad.Begin(Scene.ViewMatrices.ViewProjection, 1.0f);
    for (const FWidgetEntry* Entry : DrawOrder)
        if (const UWidgetComponent* Component = Entry->Component.Get()) DrawQuad(*Component, *Entry->Target, Stats);
    Quad.End();
    DrawOrder.Reset();
}

void FGLWidgetComponentPass::DrawQuad(const UWidgetComponent& Component, const FGLRenderTarget& Target, FRenderStats& Stats)
{
    const FVector2D Size(Component.GetDrawSize());
    const FVector2D PivotOffset = Size * Component.GetPivot();
    const FTransform& Transform = Component.GetComponentTransform();
    // Seen from +X the widget's right is -Y and its down is -Z.
    auto Corner = [&](double Right, double Down) { return Transform.TransformPosition(FVector(0.0, -(Right - PivotOffset.X), -(Down - PivotOffset.Y))); };
    // Runs from top left through top right, the order Quad.Draw needs for its UVs. With size
    // 200x100 and pivot (0.5, 0.5), Corner(0, 0) is (0, 100, 50) before the transform and the
    // opposite corner is (0, -100, -50).
    const FVector Corners[4] = {Corner(0, 0), Corner(Size.X, 0), Corner(Size.X, Size.Y), Corner(0, Size.Y)};
    Quad.Draw(Corners, Target.GetColor(), Stats);
}

void FGLWidgetComponentPass::CollectGarbage()
{
    for (auto It = Entries.begin(); It != Entries.end();)
    {
        if (It->second.Component.IsValid()) ++It;
        else It = Entries.erase(It);
    }
}
