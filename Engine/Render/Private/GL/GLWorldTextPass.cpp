/*
 * Keeps one painted texture per visible text component and shows it as a quad in the world.
 * Prepare compares each component's text and colour with its cached entry and calls Paint where
 * they differ; Draw then only reads the entries. Prepare has to run before the scene target is
 * bound, because Paint binds and clears the entry's own target. The map is keyed by raw pointer,
 * so a weak pointer in the entry tells whether the component still lives, and CollectGarbage drops
 * entries by it.
 */
#include "GLWorldTextPass.h"

#include "GLUIPass.h"
#include "UI/DrawList.h"
#include "UI/Geometry.h"
#include "UI/TextLayout.h"
#include "World/TextRenderComponent.h"

namespace
{
// Texts are painted at this font size (points); the quad scales the texture to the component's world size.
constexpr float PaintFontSize = 36.0f;
constexpr int32 MaxTextureSide = 2048;

// Where the quad's top-left corner sits, in the text's own plane (right along -Y as seen from +X, up along Z),
// for its alignment and size in centimetres.
FVector2D AlignedTopLeft(const UTextRenderComponent& Component, double Width, double Height)
{
    // The plane's origin is the component's location. A text 100 wide and 20 high, centred both
    // ways, gets (-50, 10): half its width to the left and half its height above. Left and bottom
    // alignment are what remains when no case matches, giving (0, 20).
    double Left = 0.0;
    if (Component.HorizontalAlignment == EHTA_Center) Left = -Width * 0.5;
    else if (Component.HorizontalAlignment == EHTA_Right) Left = -Width;
    double Top = Height;
    if (Component.VerticalAlignment == EVRTA_TextCenter) Top = Height * 0.5;
    else if (Component.VerticalAlignment == EVRTA_TextTop || Component.VerticalAlignment == EVRTA_QuadTop) Top = 0.0;
    return FVector2D(Left, Top);
}
} // namespace

bool FGLWorldTextPass::Init()
{
    return Quad.Init("WorldText");
}

void FGLWorldTextPass::Prepare(const FRenderScene& Scene, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats)
{
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        const UTextRenderComponent* Component = Cast<UTextRenderComponent>(Primitive.Component);
        if (!Component) continue;
        FTextEntry& Entry = Entries[Component];
        const FString Text = Component->Text.ToString();
        // The weak pointer is compared as well as the key, since a new component can be allocated
        // at the address of a destroyed one and would otherwise inherit its entry.
        if (Entry.Component.Get() == Component && Entry.Target && Entry.Text == Text && Entry.Color == Component->TextRenderColor) continue;
        Entry.Component = const_cast<UTextRenderComponent*>(Component);
        Entry.Text = Text;
        Entry.Color = Component->TextRenderColor;
        Paint(*Component, Entry, UIPass, Textures, Stats);
    }
}

void FGLWorldTextPass::Paint(const UTextRenderComponent& Component, FTextEntry& Entry, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats)
{
    FTextLayout Layout;
    FTextLayoutSettings Settings;
    Settings.Font = FSlateFontInfo(FName("Regular"), PaintFontSize);
    Layout.Layout(Entry.Text, Settings);
    const FVector2D Size = Layout.GetSize();
    // The two extra pixels leave a transparent border of one on each side, matching the (1, 1)
    // offset used when painting, so glyph edges do not touch the texture's rim. A layout 99.2 wide
    // gives 102 pixels.
    const FIntPoint Pixels(FMath::Clamp(FMath::CeilToInt(Size.X) + 2, 1, MaxTextureSide), FMath::Clamp(FMath::CeilToInt(Size.Y) + 2, 1, MaxTextureSide));
    if (!Entry.Target) Entry.Target = std::make_unique<FGLRenderTarget>();
    Entry.Target->Resize(Pixels, FGLTargetFormat{GL_RGBA8, 0, false, true});
    // One line of text is to stand WorldSize centimetres high. A line height of 48 pixels with a
    // WorldSize of 24 gives 2 pixels per centimetre, so a 200 pixel texture is drawn 100 cm wide.
    // The lower limit of 0.1 keeps the division finite.
    Entry.PixelsPerCm = Layout.GetLineHeight() / FMath::Max(Component.WorldSize, 0.1f);

    FDrawList List;
    FTextPaintStyle Style;
    Style.Color = FLinearColor(Component.TextRenderColor);
    Layout.Paint(List, FGeometry::MakeRoot(FVector2D(Pixels.X, Pixels.Y), 1.0f).MakeChild(FVector2D(1, 1), Size), Style, 1.0f);
    Entry.Target->Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    UIPass.Draw(List, *Entry.Target, Textures, Stats);
}

void FGLWorldTextPass::Draw(const FRenderScene& Scene, float Brightness, FRenderStats& Stats)
{
    bool bBound = false;
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        const UTextRenderComponent* Component = Cast<UTextRenderComponent>(Primitive.Component);
        const auto Found = Component ? Entries.find(Component) : Entries.end();
        if (Found == Entries.end() || !Found->second.Target || Found->second.Text.IsEmpty()) continue;
        // Begin waits for the first text that is really drawn, so a frame without texts changes no
        // GL state; End is paired with it through bBound.
        if (!bBound) Quad.Begin(Scene.ViewMatrices.ViewProjection, Brightness);
        bBound = true;
        const FTextEntry& Entry = Found->second;
        const FIntPoint Pixels = Entry.Target->GetSize();
        const double Width = Pixels.X / Entry.PixelsPerCm, Height = Pixels.Y / Entry.PixelsPerCm;
        const FVector2D TopLeft = AlignedTopLeft(*Component, Width, Height);
        const FTransform& Transform = Component->GetComponentTransform();
        // Seen from +X, the text's right is -Y.
        auto Corner = [&](double Right, double Down) { return Transform.TransformPosition(FVector(0.0, -(TopLeft.X + Right), TopLeft.Y - Down)); };
        const FVector Corners[4] = {Corner(0, 0), Corner(Width, 0), Corner(Width, Height), Corner(0, Height)};
        Quad.Draw(Corners, Entry.Target->GetColor(), Stats);
    }
    if (bBound) Quad.End();
}

void FGLWorldTextPass::CollectGarbage()
{
    for (auto It = Entries.begin(); It != Entries.end();)
    {
        // The iterator moves on either here or through erase, which returns the following entry;
        // advancing an erased iterator would be invalid.
        if (It->second.Component.IsValid()) ++It;
        else It = Entries.erase(It);
    }
}
