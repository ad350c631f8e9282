#include "GLWidgetComponentPass.h"

#include "GLUIPass.h"
#include "Shaders/ShaderSources.h"
#include "UI/WidgetComponent.h"

#include <algorithm>

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
constexpr int32 MaxTextureSide = 4096;
// The first frame a component is painted has no previous paint to measure from.
constexpr float FirstPaintDelta = 1.0f / 60.0f;

struct FQuadVertex
{
    float Position[3];
    float UV[2];
};
} // namespace

FGLWidgetComponentPass::~FGLWidgetComponentPass()
{
    if (VertexArray) glDeleteVertexArrays(1, &VertexArray);
    if (VertexBuffer) glDeleteBuffers(1, &VertexBuffer);
}

bool FGLWidgetComponentPass::Init()
{
    if (!Program.Build("WidgetComponent", {Shaders::WorldQuadVertex}, {Shaders::WorldQuadColor})) return false;
    glGenVertexArrays(1, &VertexArray);
    glGenBuffers(1, &VertexBuffer);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FQuadVertex), reinterpret_cast<const void*>(offsetof(FQuadVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FQuadVertex), reinterpret_cast<const void*>(offsetof(FQuadVertex, UV)));
    glBindVertexArray(0);
    Program.Use();
    Program.Set("uTexture", 0);
    Program.Set("uBrightness", 1.0f);
    return true;
}

bool FGLWidgetComponentPass::IsFacingView(const UWidgetComponent& Component, const FVector& ViewLocation)
{
    if (Component.GetTwoSided()) return true;
    const FTransform& Transform = Component.GetComponentTransform();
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
    std::stable_sort(DrawOrder.begin(), DrawOrder.end(), [](const FWidgetEntry* A, const FWidgetEntry* B) { return A->ViewDistance > B->ViewDistance; });
}

void FGLWidgetComponentPass::Paint(UWidgetComponent& Component, FWidgetEntry& Entry, double GameTime, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats)
{
    const FIntPoint Wanted = Component.GetDrawSize();
    const FIntPoint Pixels(FMath::Min(Wanted.X, MaxTextureSide), FMath::Min(Wanted.Y, MaxTextureSide));
    if (!Entry.Target) Entry.Target = std::make_unique<FGLRenderTarget>();
    // The texture is made again only when the draw size changes.
    Entry.bDrawThisFrame = Entry.Target->GetSize() == Pixels || Entry.Target->Resize(Pixels, FGLTargetFormat{GL_RGBA8, 0, false, true});
    if (!Entry.bDrawThisFrame) return;

    const float Delta = Entry.LastPaintTime < 0.0 ? FirstPaintDelta : float(FMath::Max(GameTime - Entry.LastPaintTime, 0.0));
    Entry.LastPaintTime = GameTime;
    Component.PaintToDrawList(List, Delta);
    Entry.Target->Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    UIPass.Draw(List, *Entry.Target, Textures, Stats);
}

void FGLWidgetComponentPass::Draw(const FRenderScene& Scene, FRenderStats& Stats)
{
    if (DrawOrder.IsEmpty()) return;
    Program.Use();
    Program.Set("uViewProj", Scene.ViewMatrices.ViewProjection);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Like other translucency, the quads leave the id attachment to what is behind them.
    glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const FWidgetEntry* Entry : DrawOrder)
        if (const UWidgetComponent* Component = Entry->Component.Get()) DrawQuad(*Component, *Entry->Target, Stats);
    glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawOrder.Reset();
}

void FGLWidgetComponentPass::DrawQuad(const UWidgetComponent& Component, const FGLRenderTarget& Target, FRenderStats& Stats)
{
    const FVector2D Size(Component.GetDrawSize());
    const FVector2D PivotOffset = Size * Component.GetPivot();
    const FTransform& Transform = Component.GetComponentTransform();
    // Seen from +X the widget's right is -Y and its down is -Z; texture V runs down from the top row (stored
    // last by GL).
    auto Corner = [&](double Right, double Down, float U, float V) {
        const FVector World = Transform.TransformPosition(FVector(0.0, -(Right - PivotOffset.X), -(Down - PivotOffset.Y)));
        return FQuadVertex{{float(World.X), float(World.Y), float(World.Z)}, {U, V}};
    };
    const FQuadVertex A = Corner(0, 0, 0, 1), B = Corner(Size.X, 0, 1, 1), C = Corner(Size.X, Size.Y, 1, 0), D = Corner(0, Size.Y, 0, 0);
    const FQuadVertex Vertices[6] = {A, B, C, A, C, D};
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertices), Vertices, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Target.GetColor());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++Stats.DrawCalls;
    Stats.Triangles += 2;
}

void FGLWidgetComponentPass::CollectGarbage()
{
    for (auto It = Entries.begin(); It != Entries.end();)
    {
        if (It->second.Component.IsValid()) ++It;
        else It = Entries.erase(It);
    }
}
