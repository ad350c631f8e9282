/*
 * Expands lines, gizmo handles and particles into plain vertex arrays on the CPU and draws them
 * with two small shader programs. Init must succeed before either draw method runs. DrawSprites
 * draws the depth-tested lines and then one batch per particle component, while DrawLines draws
 * the on-top lines and gizmo quads into the final target. Both gather lines into the same
 * LineVertices array, so each gather has to be submitted before the next one. SubmitVertices
 * serves lines and gizmo quads alike, which differ only in primitive mode and transform.
 */
#include "GLOverlayPass.h"

#include "GLTextureCache.h"
#include "Render/GizmoComponents.h"
#include "Render/LineBatchComponent.h"
#include "Render/ParticleSystem.h"
#include "Render/ParticleSystemComponent.h"
#include "World/Texture2D.h"
#include "Shaders/ShaderSources.h"

#include <cstddef>

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
constexpr int32 DotSize = 32;

// Records the attribute in the bound vertex array, reading from whichever buffer is bound to
// GL_ARRAY_BUFFER at the time, so both must be bound before the call.
void FloatAttribute(GLuint Index, GLint Size, GLsizei Stride, size_t Offset)
{
    glEnableVertexAttribArray(Index);
    glVertexAttribPointer(Index, Size, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(Offset));
}

// A soft round dot for sprites without a texture.
GLuint MakeDotTexture()
{
    uint8 Pixels[DotSize * DotSize * 4];
    for (int32 Y = 0; Y < DotSize; ++Y)
        for (int32 X = 0; X < DotSize; ++X)
        {
            const double DX = (X + 0.5) / DotSize * 2.0 - 1.0, DY = (Y + 0.5) / DotSize * 2.0 - 1.0;
            // Falls from the centre to zero at the edge of the inscribed circle; the corners lie
            // beyond it and clamp to 0. Texel (15, 15) is about 0.044 from the centre, so its
            // falloff is 0.956 and its squared alpha is stored as 232.
            const double Falloff = FMath::Clamp(1.0 - FMath::Sqrt(DX * DX + DY * DY), 0.0, 1.0);
            uint8* Pixel = Pixels + (Y * DotSize + X) * 4;
            Pixel[0] = Pixel[1] = Pixel[2] = 255;
            Pixel[3] = static_cast<uint8>(255.0 * Falloff * Falloff);
        }
    GLuint Name = 0;
    glGenTextures(1, &Name);
    glBindTexture(GL_TEXTURE_2D, Name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, DotSize, DotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return Name;
}

void ToFloats(const FLinearColor& Color, float Out[4])
{
    Out[0] = Color.R;
    Out[1] = Color.G;
    Out[2] = Color.B;
    Out[3] = Color.A;
}

// Lines drawn over the final picture carry sRGB-encoded colour, as the picture does.
FLinearColor EncodeSRGB(const FLinearColor& Color)
{
    // The round trip through FColor leaves red, green and blue in steps of 1/255. Alpha is not
    // encoded and comes straight from the input.
    const FColor Encoded = Color.ToFColor(true);
    return FLinearColor(Encoded.R / 255.0f, Encoded.G / 255.0f, Encoded.B / 255.0f, Color.A);
}

// Points this close to the eye plane (clip w) are cut away, so a line through the camera stays finite.
constexpr double MinClipW = 1e-3;
} // namespace

// Needs the GL context to be current still. GL ignores zero names, so an object whose Init stopped
// early or never ran can be destroyed too.
FGLOverlayPass::~FGLOverlayPass()
{
    const GLuint Arrays[] = {LineArray, SpriteArray};
    const GLuint Buffers[] = {LineBuffer, SpriteBuffer};
    glDeleteVertexArrays(2, Arrays);
    glDeleteBuffers(2, Buffers);
    if (DotTexture) glDeleteTextures(1, &DotTexture);
}

// Builds both programs before creating any buffer, so a shader failure returns with no vertex
// objects made. The attribute indices used below have to match the input locations in the line and
// sprite shaders.
bool FGLOverlayPass::Init()
{
    if (!LineProgram.Build("Line", {Shaders::LineVertex}, {Shaders::LineColor})) return false;
    if (!SpriteProgram.Build("Sprite", {Shaders::SpriteVertex}, {Shaders::SpriteColor})) return false;
    glGenVertexArrays(1, &LineArray);
    glGenBuffers(1, &LineBuffer);
    glBindVertexArray(LineArray);
    glBindBuffer(GL_ARRAY_BUFFER, LineBuffer);
    FloatAttribute(0, 3, sizeof(FLineVertex), offsetof(FLineVertex, Position));
    FloatAttribute(1, 4, sizeof(FLineVertex), offsetof(FLineVertex, Color));
    glGenVertexArrays(1, &SpriteArray);
    glGenBuffers(1, &SpriteBuffer);
    glBindVertexArray(SpriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, SpriteBuffer);
    FloatAttribute(0, 3, sizeof(FSpriteVertex), offsetof(FSpriteVertex, Centre));
    FloatAttribute(1, 2, sizeof(FSpriteVertex), offsetof(FSpriteVertex, Corner));
    FloatAttribute(2, 1, sizeof(FSpriteVertex), offsetof(FSpriteVertex, Size));
    FloatAttribute(3, 4, sizeof(FSpriteVertex), offsetof(FSpriteVertex, Color));
    // Unbinds the sprite array so that later attribute calls elsewhere cannot change it by
    // accident.
    glBindVertexArray(0);
    DotTexture = MakeDotTexture();
    // Set writes to the program in use, so Use comes first. The sampler stays on unit 0, where
    // DrawSprites binds each sprite's texture.
    SpriteProgram.Use();
    SpriteProgram.Set("uSprite", 0);
    return true;
}

// Expects the scene target to be bound already and leaves depth testing as the caller set it.
// Colour writes to attachment 1, depth writes and blending are put back to fixed values at the
// end, not to what they were on entry.
void FGLOverlayPass::DrawSprites(const FRenderScene& Scene, FGLTextureCache& Textures, float Exposure, FRenderStats& Stats)
{
    // Neither lines nor sprites write stencil ids.
    glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    GatherLines(Scene, false, false);
    // The lines go first, before blending is enabled and depth writes are turned off for the
    // sprites.
    SubmitVertices(LineVertices, GL_LINES, Scene.ViewMatrices.ViewProjection, Stats);

    const FMatrix& View = Scene.ViewMatrices.View;
    SpriteProgram.Use();
    SpriteProgram.Set("uViewProj", Scene.ViewMatrices.ViewProjection);
    // The view matrix's columns are the camera axes in world space.
    SpriteProgram.Set("uCameraRight", FVector(View.M[0][0], View.M[1][0], View.M[2][0]));
    SpriteProgram.Set("uCameraUp", FVector(View.M[0][1], View.M[1][1], View.M[2][1]));
    SpriteProgram.Set("uExposure", Exposure);
    glEnable(GL_BLEND);
    // Sprites must not write depth, or the quads drawn first would cut holes in overlapping ones
    // drawn later.
    glDepthMask(GL_FALSE);
    glBindVertexArray(SpriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, SpriteBuffer);
    // Two triangles per quad. Each particle is repeated six times with only Corner changing, so
    // 100 particles give 600 vertices and 200 triangles.
    static const float Corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        const UParticleSystemComponent* Component = Cast<UParticleSystemComponent>(Primitive.Component);
        if (!Component || !Component->IsActive() || !Component->GetTemplate() || Component->GetParticles().IsEmpty()) continue;
        const UParticleSystem& System = *Component->GetTemplate();
        SpriteVertices.Reset();
        for (const FParticle& Particle : Component->GetParticles())
        {
            FSpriteVertex Vertex{};
            Vertex.Centre[0] = float(Particle.Location.X);
            Vertex.Centre[1] = float(Particle.Location.Y);
            Vertex.Centre[2] = float(Particle.Location.Z);
            Vertex.Size = Particle.Size;
            ToFloats(Component->GetParticleColor(Particle), Vertex.Color);
            for (const float* Corner : Corners)
            {
                Vertex.Corner[0] = Corner[0];
                Vertex.Corner[1] = Corner[1];
                SpriteVertices.Add(Vertex);
            }
        }
        // Replaces the whole buffer store for each component, so draws already queued keep the
        // data they were issued with.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(SpriteVertices.Num() * sizeof(FSpriteVertex)), SpriteVertices.GetData(), GL_STREAM_DRAW);
        // Additive systems add their alpha-weighted colour to the scene, which makes their draw
        // order irrelevant; the others blend over it in the order the particles are stored.
        glBlendFunc(GL_SRC_ALPHA, System.bAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, System.Sprite ? Textures.Get(System.Sprite.Get()) : DotTexture);
        glDrawArrays(GL_TRIANGLES, 0, SpriteVertices.Num());
        ++Stats.DrawCalls;
        Stats.Triangles += SpriteVertices.Num() / 3;
    }
    glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws over whatever Final already holds, so it has to run after the picture is written there.
// With nothing to draw it returns before touching any GL state; otherwise depth testing stays
// disabled afterwards.
void FGLOverlayPass::DrawLines(const FRenderScene& Scene, const FGLRenderTarget& Final, FRenderStats& Stats)
{
    GatherLines(Scene, true, true);
    GatherGizmoQuads(Scene, Final.GetSize());
    if (LineVertices.IsEmpty() && GizmoVertices.IsEmpty()) return;
    Final.Bind();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SubmitVertices(LineVertices, GL_LINES, Scene.ViewMatrices.ViewProjection, Stats);
    // Gizmo quads are already in normalised device coordinates.
    SubmitVertices(GizmoVertices, GL_TRIANGLES, FMatrix::Identity, Stats);
    glDisable(GL_BLEND);
}

// Refills LineVertices with two vertices per line, from the visible batches whose bDrawOnTop
// equals bOnTop. A batch therefore lands in just one of the two draw methods. Colours stay linear
// for the HDR scene and are encoded for the final picture.
void FGLOverlayPass::GatherLines(const FRenderScene& Scene, bool bOnTop, bool bEncodeSRGB)
{
    LineVertices.Reset();
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        const ULineBatchComponent* Batch = Cast<ULineBatchComponent>(Primitive.Component);
        if (!Batch || Batch->bDrawOnTop != bOnTop) continue;
        for (const FBatchedLine& Line : Batch->GetLines())
        {
            const FLinearColor Color = bEncodeSRGB ? EncodeSRGB(Line.Color) : Line.Color;
            for (const FVector& Point : {Line.Start, Line.End})
            {
                FLineVertex Vertex{};
                Vertex.Position[0] = float(Point.X);
                Vertex.Position[1] = float(Point.Y);
                Vertex.Position[2] = float(Point.Z);
                ToFloats(Color, Vertex.Color);
                LineVertices.Add(Vertex);
            }
        }
    }
}

// Projects each gizmo line on the CPU and widens it into a quad, so its thickness stays constant
// in pixels at any distance. An empty viewport yields no quads, which also keeps the divisions by
// its size below valid.
void FGLOverlayPass::GatherGizmoQuads(const FRenderScene& Scene, FIntPoint ViewportSize)
{
    GizmoVertices.Reset();
    if (ViewportSize.X <= 0 || ViewportSize.Y <= 0) return;
    const FMatrix& ViewProjection = Scene.ViewMatrices.ViewProjection;
    TArray<FGizmoLine> Lines;
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        const UGizmoBaseComponent* Gizmo = Cast<UGizmoBaseComponent>(Primitive.Component);
        if (!Gizmo) continue;
        Lines.Reset();
        Gizmo->GetDrawLines(Lines);
        for (const FGizmoLine& Line : Lines)
        {
            FVector4 A = ViewProjection.TransformFVector4(FVector4(Line.Start.X, Line.Start.Y, Line.Start.Z, 1.0));
            FVector4 B = ViewProjection.TransformFVector4(FVector4(Line.End.X, Line.End.Y, Line.End.Z, 1.0));
            // A line wholly behind the eye is dropped. After this test at most one end needs
            // cutting, so the difference of the two w values below cannot be zero.
            if (A.W < MinClipW && B.W < MinClipW) continue;
            // Cut the part behind the eye.
            if (A.W < MinClipW) A = B + (A - B) * ((B.W - MinClipW) / (B.W - A.W));
            // Moves the end along the line to where w equals MinClipW. With A.W = 3 and B.W = -1
            // the factor is 2.999 / 4 = 0.74975, and the new w is 3 - 4 * 0.74975 = 0.001.
            if (B.W < MinClipW) B = A + (B - A) * ((A.W - MinClipW) / (A.W - B.W));
            const FVector2D NdcA(A.X / A.W, A.Y / A.W);
            const FVector2D NdcB(B.X / B.W, B.Y / B.W);
            // The quad's half width across the line, in pixels, turned back into device units.
            const FVector2D PixelStep((NdcB.X - NdcA.X) * ViewportSize.X, (NdcB.Y - NdcA.Y) * ViewportSize.Y);
            // Device coordinates span 2 units across the viewport, so this length is twice the one
            // in pixels. That does no harm, as it only normalises the direction.
            const double StepLength = PixelStep.Size();
            // A line seen end-on shrinks to a point and has no direction to widen across.
            if (StepLength < 1e-9) continue;
            const double Half = FMath::Max(Line.Thickness, 1.0f) * 0.5;
            // The perpendicular in pixels, scaled back per axis. For a horizontal line of
            // thickness 4 in a 1000 by 500 viewport, Half is 2 and the offset is (0, 2 * 2 / 500)
            // = (0, 0.008), which is 2 pixels to each side.
            const FVector2D Offset(-PixelStep.Y / StepLength * Half * 2.0 / ViewportSize.X, PixelStep.X / StepLength * Half * 2.0 / ViewportSize.Y);
            const FLinearColor Color = EncodeSRGB(Line.Color);
            const FVector2D Corners[6] = {NdcA - Offset, NdcB - Offset, NdcB + Offset, NdcA - Offset, NdcB + Offset, NdcA + Offset};
            for (const FVector2D& Corner : Corners)
            {
                // Zero initialisation leaves the depth coordinate at 0; DrawLines has depth
                // testing off, so it decides nothing.
                FLineVertex Vertex{};
                Vertex.Position[0] = float(Corner.X);
                Vertex.Position[1] = float(Corner.Y);
                ToFloats(Color, Vertex.Color);
                GizmoVertices.Add(Vertex);
            }
        }
    }
}

// Uploads and draws in one step, overwriting the shared LineBuffer on each call. Target, blending
// and depth state are the caller's business. An empty array costs no draw call.
void FGLOverlayPass::SubmitVertices(const TArray<FLineVertex>& Vertices, GLenum Mode, const FMatrix& Transform, FRenderStats& Stats)
{
    if (Vertices.IsEmpty()) return;
    LineProgram.Use();
    LineProgram.Set("uViewProj", Transform);
    glBindVertexArray(LineArray);
    glBindBuffer(GL_ARRAY_BUFFER, LineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.Num() * sizeof(FLineVertex)), Vertices.GetData(), GL_STREAM_DRAW);
    glDrawArrays(Mode, 0, Vertices.Num());
    ++Stats.DrawCalls;
    if (Mode == GL_TRIANGLES) Stats.Triangles += Vertices.Num() / 3;
}
