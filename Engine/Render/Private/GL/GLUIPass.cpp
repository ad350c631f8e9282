/*
 * Turns a draw list into GL draw calls, one element at a time so that later elements blend over
 * earlier ones. Draw sets target, blending and scissor; DrawElement picks a branch by kind, which
 * sets uniforms, collects triangles in Vertices and ends in Flush. Text goes through FindGlyph,
 * which packs glyph bitmaps into one atlas that outlives the frame. Blur copies the target into a
 * pair of textures and filters back and forth between them. Init and Resize have to succeed before
 * Draw.
 */
#include "GLUIPass.h"

#include "GLTextureCache.h"
#include "Shaders/ShaderSources.h"
#include "UI/DrawList.h"
#include "UI/GlyphRasterizer.h"

#include <cstddef>

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
constexpr int32 AtlasSize = 2048;
constexpr int32 MaxStops = 8;

enum EElementMode : int32
{
    ModeBox = 0,
    ModeImage = 1,
    ModeGradient = 2,
    ModeText = 3,
    ModeBlur = 4,
};

uint64 GlyphKey(int32 FaceId, float PixelSize, uint32 GlyphIndex, float OutlineWidth)
{
    const uint64 Size = static_cast<uint64>(FMath::Clamp(PixelSize * 16.0f, 0.0f, 65535.0f));
    const uint64 Outline = static_cast<uint64>(FMath::Clamp(OutlineWidth * 16.0f, 0.0f, 255.0f));
    return (static_cast<uint64>(FaceId & 0xff) << 56) | (Size << 40) | (Outline << 32) | GlyphIndex;
}
} // namespace

FGLUIPass::~FGLUIPass()
{
    if (VertexArray) glDeleteVertexArrays(1, &VertexArray);
    if (VertexBuffer) glDeleteBuffers(1, &VertexBuffer);
    if (Atlas) glDeleteTextures(1, &Atlas);
}

bool FGLUIPass::Init()
{
    if (!ElementProgram.Build("UIElement", {Shaders::UIVertex}, {Shaders::UIElement})) return false;
    if (!BlurProgram.Build("UIBlur", {Shaders::FullScreenVertex}, {Shaders::Blur})) return false;
    glGenVertexArrays(1, &VertexArray);
    glGenBuffers(1, &VertexBuffer);
    glBindVertexArray(VertexArray);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer is
    // bound before the layout is set. A vertex is four floats: the stride is 16 bytes and UV
    // starts at byte 8.
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FVertex), reinterpret_cast<const void*>(offsetof(FVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FVertex), reinterpret_cast<const void*>(offsetof(FVertex, UV)));
    glBindVertexArray(0);
    glGenTextures(1, &Atlas);
    glBindTexture(GL_TEXTURE_2D, Atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasSize, AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    ElementProgram.Use();
    ElementProgram.Set("uTexture", 0);
    return true;
}

bool FGLUIPass::Resize(FIntPoint Size)
{
    TargetSize = Size;
    const FGLTargetFormat Format{GL_RGBA8, 0, false, true};
    return BlurTargets[0].Resize(Size, Format) && BlurTargets[1].Resize(Size, Format);
}

void FGLUIPass::Draw(const FDrawList& List, const FGLRenderTarget& Target, FGLTextureCache& Textures, FRenderStats& Stats)
{
    if (List.GetElements().IsEmpty()) return;
    for (const FDrawElement& Element : List.GetElements())
    {
        Target.Bind();
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. The colour factors
        // would give 0.5, which matters when the target is itself blended later, as widget
        // textures are.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (Element.ClipIndex != INDEX_NONE)
        {
            const FSlateRect Clip = List.GetClipRect(Element);
            if (Clip.IsEmpty()) continue;
            glEnable(GL_SCISSOR_TEST);
            const int32 Left = FMath::FloorToInt(Clip.Left), Top = FMath::FloorToInt(Clip.Top);
            const int32 Right = FMath::CeilToInt(Clip.Right), Bottom = FMath::CeilToInt(Clip.Bottom);
            // The rectangle is rounded outwards to keep partly covered pixels, and turned over
            // because GL counts rows from the bottom: on a 720 high target, top 100 and bottom 150
            // give y 570 and height 50.
            glScissor(Left, Target.GetSize().Y - Bottom, Right - Left, Bottom - Top);
        }
        DrawElement(List, Element, Target, Textures, Stats);
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_BLEND);
}

void FGLUIPass::DrawElement(const FDrawList& List, const FDrawElement& Element, const FGLRenderTarget& Target, FGLTextureCache& Textures, FRenderStats& Stats)
{
    ElementProgram.Use();
    ElementProgram.Set("uViewport", static_cast<float>(Target.GetSize().X), static_cast<float>(Target.GetSize().Y));
    glActiveTexture(GL_TEXTURE0);
    switch (Element.Kind)
    {
    case EDrawElementKind::RoundedBox:
        SetShape(Element, ModeBox);
        ElementProgram.Set("uOutlineColor", Element.OutlineColor);
        ElementProgram.Set("uOutlineWidth", Element.OutlineWidth);
        AddQuad(Element.Position, Element.Position + Element.Size, FVector2D(0, 0), FVector2D(1, 1));
        Flush(Stats);
        return;
    case EDrawElementKind::Image:
        SetShape(Element, ModeImage);
        glBindTexture(GL_TEXTURE_2D, Element.Texture ? Textures.Get(reinterpret_cast<const UTexture*>(Element.Texture)) : Textures.GetDefault(EDefaultTexture::White));
        AddQuad(Element.Position, Element.Position + Element.Size, Element.UVMin, Element.UVMax);
        Flush(Stats);
        return;
    case EDrawElementKind::Gradient:
    {
        SetShape(Element, ModeGradient);
        // The local array holds eight stops, so a longer gradient is cut to its first eight, and a
        // count of zero becomes one. Stops past the end of the list stay zero, which is
        // transparent black.
        const int32 Count = FMath::Clamp(Element.NumStops, 1, MaxStops);
        float Stops[MaxStops * 4] = {};
        for (int32 Index = 0; Index < Count && Element.FirstStop + Index < List.GetGradientStops().Num(); ++Index)
        {
            const FLinearColor& Stop = List.GetGradientStops()[Element.FirstStop + Index];
            Stops[Index * 4 + 0] = Stop.R;
            Stops[Index * 4 + 1] = Stop.G;
            Stops[Index * 4 + 2] = Stop.B;
            Stops[Index * 4 + 3] = Stop.A * Element.Color.A;
        }
        glUniform4fv(ElementProgram.Location("uStops"), Count, Stops);
        ElementProgram.Set("uNumStops", Count);
        ElementProgram.Set("uHorizontal", Element.bHorizontal ? 1 : 0);
        AddQuad(Element.Position, Element.Position + Element.Size, FVector2D(0, 0), FVector2D(1, 1));
        Flush(Stats);
        return;
    }
    case EDrawElementKind::Text: DrawText(List, Element, Stats); return;
    case EDrawElementKind::Line: DrawLine(List, Element, Textures, Stats); return;
    case EDrawElementKind::Blur: DrawBlur(Element, Target, Stats); return;
    }
}

void FGLUIPass::SetShape(const FDrawElement& Element, int32 Mode)
{
    ElementProgram.Set("uMode", Mode);
    ElementProgram.Set("uColor", Element.Color);
    ElementProgram.Set("uRect", FVector4(Element.Position.X, Element.Position.Y, Element.Size.X, Element.Size.Y));
    ElementProgram.Set("uRadii", Element.CornerRadii);
}

// Collects the whole run of glyphs into one batch, which works because they share the atlas
// texture.
void FGLUIPass::DrawText(const FDrawList& List, const FDrawElement& Element, FRenderStats& Stats)
{
    ElementProgram.Set("uMode", static_cast<int32>(ModeText));
    ElementProgram.Set("uColor", Element.Color);
    const TArray<FDrawGlyph>& Glyphs = List.GetGlyphs();
    for (int32 Index = Element.FirstGlyph; Index < Element.FirstGlyph + Element.NumGlyphs && Index < Glyphs.Num(); ++Index)
    {
        const FDrawGlyph& Glyph = Glyphs[Index];
        const FAtlasSlot& Slot = FindGlyph(Element.FontFaceId, Element.FontPixelSize, Glyph.GlyphIndex, Element.OutlineWidth);
        if (Slot.Width == 0) continue;
        // Whole-pixel positions line atlas texels up with target pixels, so linear filtering does
        // not smear the text. A glyph at x 10.4 with an offset of 1 starts at 11.
        const FVector2D Min(FMath::RoundToFloat(Glyph.Position.X) + Slot.OffsetX, FMath::RoundToFloat(Glyph.Position.Y) + Slot.OffsetY);
        AddQuad(Min, Min + FVector2D(Slot.Width, Slot.Height), FVector2D(Slot.U0, Slot.V0), FVector2D(Slot.U1, Slot.V1));
    }
    glBindTexture(GL_TEXTURE_2D, Atlas);
    Flush(Stats);
}

// Looks the glyph up and, on a miss, rasterizes it and copies it to the next free place on the
// current shelf. The returned reference ends when the atlas starts over, so DrawText turns a slot
// into vertices before asking for the next one.
const FGLUIPass::FAtlasSlot& FGLUIPass::FindGlyph(int32 FaceId, float PixelSize, uint32 GlyphIndex, float OutlineWidth)
{
    static const FAtlasSlot Empty;
    const uint64 Key = GlyphKey(FaceId, PixelSize, GlyphIndex, OutlineWidth);
    const auto Found = AtlasSlots.find(Key);
    if (Found != AtlasSlots.end()) return Found->second;
    const FGlyphBitmap& Bitmap = FGlyphRasterizer::GetGlyph(FaceId, PixelSize, GlyphIndex, OutlineWidth);
    // Glyphs without pixels and those too large for the atlas come back with Width 0, which
    // DrawText skips. They are not stored, so the next lookup asks the rasterizer again.
    if (Bitmap.Width <= 0 || Bitmap.Height <= 0 || Bitmap.Width + 2 > AtlasSize || Bitmap.Height + 2 > AtlasSize) return Empty;
    // A spare column follows each glyph and a spare row each shelf, which holds neighbours apart
    // under linear filtering. At ShelfX 2030 a 20 wide glyph needs 2051 columns, more than 2048,
    // so a new shelf opens below the tallest glyph of this one.
    if (ShelfX + Bitmap.Width + 1 > AtlasSize)
    {
        ShelfX = 0;
        ShelfY += ShelfHeight + 1;
        ShelfHeight = 0;
    }
    if (ShelfY + Bitmap.Height + 1 > AtlasSize)
    {
        // Full: start over; glyphs drawn earlier this frame are already submitted.
        AtlasSlots.clear();
        ShelfX = ShelfY = ShelfHeight = 0;
    }
    glBindTexture(GL_TEXTURE_2D, Atlas);
    // Coverage has one byte per pixel, and GL's default row alignment of 4 would step 8 bytes for
    // a row 5 wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, ShelfX, ShelfY, Bitmap.Width, Bitmap.Height, GL_RED, GL_UNSIGNED_BYTE, Bitmap.Coverage.GetData());
    FAtlasSlot Slot;
    Slot.U0 = static_cast<float>(ShelfX) / AtlasSize;
    Slot.V0 = static_cast<float>(ShelfY) / AtlasSize;
    Slot.U1 = static_cast<float>(ShelfX + Bitmap.Width) / AtlasSize;
    Slot.V1 = static_cast<float>(ShelfY + Bitmap.Height) / AtlasSize;
    Slot.Width = Bitmap.Width;
    Slot.Height = Bitmap.Height;
    Slot.OffsetX = Bitmap.OffsetX;
    Slot.OffsetY = Bitmap.OffsetY;
    ShelfX += Bitmap.Width + 1;
    ShelfHeight = FMath::Max(ShelfHeight, Bitmap.Height);
    return AtlasSlots.emplace(Key, Slot).first->second;
}

void FGLUIPass::DrawLine(const FDrawList& List, const FDrawElement& Element, FGLTextureCache& Textures, FRenderStats& Stats)
{
    ElementProgram.Set("uMode", static_cast<int32>(ModeImage));
    ElementProgram.Set("uColor", Element.Color);
    glBindTexture(GL_TEXTURE_2D, Textures.GetDefault(EDefaultTexture::White));
    const TArray<FVector2D>& Points = List.GetLinePoints();
    const double HalfWidth = FMath::Max(Element.Thickness, 1.0f) * 0.5;
    for (int32 Index = Element.FirstPoint; Index + 1 < Element.FirstPoint + Element.NumPoints && Index + 1 < Points.Num(); ++Index)
    {
        const FVector2D A = Points[Index], B = Points[Index + 1];
        const FVector2D Along = (B - A).GetSafeNormal();
        // The direction turned by 90 degrees and scaled to half the thickness. From (0, 0) to (10,
        // 0) with thickness 4 this is (0, 2), so the quad spans y -2 to 2. Each segment is a quad
        // of its own, with nothing added at the joints.
        const FVector2D Side(-Along.Y * HalfWidth, Along.X * HalfWidth);
        const FVector2D Corners[6] = {A - Side, B - Side, B + Side, A - Side, B + Side, A + Side};
        for (const FVector2D& Corner : Corners) Vertices.Add(FVertex{{float(Corner.X), float(Corner.Y)}, {0.5f, 0.5f}});
    }
    Flush(Stats);
}

void FGLUIPass::DrawBlur(const FDrawElement& Element, const FGLRenderTarget& Target, FRenderStats& Stats)
{
    if (Element.BlurStrength <= 0.0f || Element.Color.A <= 0.0f) return;
    const FIntPoint Size = Target.GetSize();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // The element is drawn back into the target, so the filter works on a copy rather than reading
    // what it writes.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Target.GetFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, BlurTargets[0].GetFramebuffer());
    glBlitFramebuffer(0, 0, Size.X, Size.Y, 0, 0, Size.X, Size.Y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    BlurProgram.Use();
    glBindVertexArray(VertexArray);
    // The 9-tap kernel spans about two standard deviations at a step of half a sigma; strong blurs repeat it.
    const int32 Passes = FMath::Clamp(FMath::CeilToInt(Element.BlurStrength / 8.0f), 1, 4);
    // Variances of repeated blurs add up, so each of n passes takes the strength divided by the
    // root of n. Strength 20 gives ceil(2.5) = 3 passes and a step of 20 / 1.732 * 0.5, about 5.8
    // pixels. Past 24 the count stays at 4 and the step alone grows.
    const float Step = Element.BlurStrength / FMath::Sqrt(static_cast<float>(Passes)) * 0.5f;
    for (int32 Pass = 0; Pass < Passes; ++Pass)
    {
        // Blurring across and then down gives a two-dimensional blur for far fewer samples. The
        // second half writes back to texture 0, so the result ends there whatever the pass count.
        BlurTargets[1].Bind();
        BlurProgram.Set("uStep", Step / Size.X, 0.0f);
        glBindTexture(GL_TEXTURE_2D, BlurTargets[0].GetColor());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        BlurTargets[0].Bind();
        BlurProgram.Set("uStep", 0.0f, Step / Size.Y);
        glBindTexture(GL_TEXTURE_2D, BlurTargets[1].GetColor());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    Target.Bind();
    glEnable(GL_BLEND);
    ElementProgram.Use();
    SetShape(Element, ModeBlur);
    glBindTexture(GL_TEXTURE_2D, BlurTargets[0].GetColor());
    // With a 720 high target, a top edge at 180 gives V 0.75 and a bottom edge at 360 gives 0.5.
    const FVector2D Min = Element.Position, Max = Element.Position + Element.Size;
    // The copy is stored bottom row first.
    AddQuad(Min, Max, FVector2D(Min.X / Size.X, 1.0 - Min.Y / Size.Y), FVector2D(Max.X / Size.X, 1.0 - Max.Y / Size.Y));
    Flush(Stats);
}

void FGLUIPass::AddQuad(const FVector2D& Min, const FVector2D& Max, const FVector2D& UVMin, const FVector2D& UVMax)
{
    const FVertex TopLeft{{float(Min.X), float(Min.Y)}, {float(UVMin.X), float(UVMin.Y)}};
    const FVertex TopRight{{float(Max.X), float(Min.Y)}, {float(UVMax.X), float(UVMin.Y)}};
    const FVertex BottomRight{{float(Max.X), float(Max.Y)}, {float(UVMax.X), float(UVMax.Y)}};
    const FVertex BottomLeft{{float(Min.X), float(Max.Y)}, {float(UVMin.X), float(UVMax.Y)}};
    for (const FVertex& Vertex : {TopLeft, TopRight, BottomRight, TopLeft, BottomRight, BottomLeft}) Vertices.Add(Vertex);
}

// Uploads and draws what the element collected, then empties it for the next one. The caller has
// already set program, uniforms and texture, and Vertices holds whole triangles. An empty batch
// costs no draw call.
void FGLUIPass::Flush(FRenderStats& Stats)
{
    if (Vertices.IsEmpty()) return;
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.Num() * sizeof(FVertex)), Vertices.GetData(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, Vertices.Num());
    ++Stats.DrawCalls;
    Stats.Triangles += Vertices.Num() / 3;
    Vertices.Reset();
}
