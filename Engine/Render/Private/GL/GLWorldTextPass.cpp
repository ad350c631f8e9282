#include "GLWorldTextPass.h"

#include "GLUIPass.h"
#include "Shaders/ShaderSources.h"
#include "UI/DrawList.h"
#include "UI/Geometry.h"
#include "UI/TextLayout.h"
#include "World/TextRenderComponent.h"

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
// Texts are painted at this font size (points); the quad scales the texture to the component's world size.
constexpr float PaintFontSize = 36.0f;
constexpr int32 MaxTextureSide = 2048;

struct FQuadVertex
{
    float Position[3];
    float UV[2];
};

// Where the quad's top-left corner sits, in the text's own plane (right along -Y as seen from +X, up along Z),
// for its alignment and size in centimetres.
FVector2D AlignedTopLeft(const UTextRenderComponent& Component, double Width, double Height)
{
    double Left = 0.0;
    if (Component.HorizontalAlignment == EHTA_Center) Left = -Width * 0.5;
    else if (Component.HorizontalAlignment == EHTA_Right) Left = -Width;
    double Top = Height;
    if (Component.VerticalAlignment == EVRTA_TextCenter) Top = Height * 0.5;
    else if (Component.VerticalAlignment == EVRTA_TextTop || Component.VerticalAlignment == EVRTA_QuadTop) Top = 0.0;
    return FVector2D(Left, Top);
}
} // namespace

FGLWorldTextPass::~FGLWorldTextPass()
{
    if (VertexArray) glDeleteVertexArrays(1, &VertexArray);
    if (VertexBuffer) glDeleteBuffers(1, &VertexBuffer);
}

bool FGLWorldTextPass::Init()
{
    if (!Program.Build("WorldText", {Shaders::WorldQuadVertex}, {Shaders::WorldQuadColor})) return false;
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
    return true;
}

void FGLWorldTextPass::Prepare(const FRenderScene& Scene, FGLUIPass& UIPass, FGLTextureCache& Textures, FRenderStats& Stats)
{
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        const UTextRenderComponent* Component = Cast<UTextRenderComponent>(Primitive.Component);
        if (!Component) continue;
        FTextEntry& Entry = Entries[Component];
        const FString Text = Component->Text.ToString();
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
    const FIntPoint Pixels(FMath::Clamp(FMath::CeilToInt(Size.X) + 2, 1, MaxTextureSide), FMath::Clamp(FMath::CeilToInt(Size.Y) + 2, 1, MaxTextureSide));
    if (!Entry.Target) Entry.Target = std::make_unique<FGLRenderTarget>();
    Entry.Target->Resize(Pixels, FGLTargetFormat{GL_RGBA8, 0, false, true});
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
        if (!bBound)
        {
            Program.Use();
            Program.Set("uViewProj", Scene.ViewMatrices.ViewProjection);
            Program.Set("uBrightness", Brightness);
            glBindVertexArray(VertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            bBound = true;
        }
        const FTextEntry& Entry = Found->second;
        const FIntPoint Pixels = Entry.Target->GetSize();
        const double Width = Pixels.X / Entry.PixelsPerCm, Height = Pixels.Y / Entry.PixelsPerCm;
        const FVector2D TopLeft = AlignedTopLeft(*Component, Width, Height);
        const FTransform& Transform = Component->GetComponentTransform();
        // Seen from +X, the text's right is -Y; texture V runs down from the top row (stored last by GL).
        auto Corner = [&](double Right, double Down, float U, float V) {
            const FVector Local(0.0, -(TopLeft.X + Right), TopLeft.Y - Down);
            const FVector World = Transform.TransformPosition(Local);
            return FQuadVertex{{float(World.X), float(World.Y), float(World.Z)}, {U, V}};
        };
        const FQuadVertex A = Corner(0, 0, 0, 1), B = Corner(Width, 0, 1, 1), C = Corner(Width, Height, 1, 0), D = Corner(0, Height, 0, 0);
        const FQuadVertex Vertices[6] = {A, B, C, A, C, D};
        glBufferData(GL_ARRAY_BUFFER, sizeof(Vertices), Vertices, GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Entry.Target->GetColor());
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++Stats.DrawCalls;
        Stats.Triangles += 2;
    }
    if (!bBound) return;
    glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void FGLWorldTextPass::CollectGarbage()
{
    for (auto It = Entries.begin(); It != Entries.end();)
    {
        if (It->second.Component.IsValid()) ++It;
        else It = Entries.erase(It);
    }
}
