#include "GLOverlayPass.h"

#include "GLTextureCache.h"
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
            const double Falloff = FMath::Clamp(1.0 - FMath::Sqrt(DX * DX + DY * DY), 0.0, 1.0);
            uint8* Pixel = Pixels + (Y * DotSize + X) * 4;
            Pixel[0] = Pixel[1] = Pixel[2] = 255;
            Pixel[3] = static_cast<uint8>(255.0 * Falloff * Falloff);
        }
    GLuint Name = 0;
    glGenTextures(1, &Name);
    glBindTexture(GL_TEXTURE_2D, Name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, DotSize, DotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels);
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
} // namespace

FGLOverlayPass::~FGLOverlayPass()
{
    const GLuint Arrays[] = {LineArray, SpriteArray};
    const GLuint Buffers[] = {LineBuffer, SpriteBuffer};
    glDeleteVertexArrays(2, Arrays);
    glDeleteBuffers(2, Buffers);
    if (DotTexture) glDeleteTextures(1, &DotTexture);
}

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
    glBindVertexArray(0);
    DotTexture = MakeDotTexture();
    SpriteProgram.Use();
    SpriteProgram.Set("uSprite", 0);
    return true;
}

void FGLOverlayPass::DrawSprites(const FRenderScene& Scene, FGLTextureCache& Textures, float Exposure, FRenderStats& Stats)
{
    // Neither lines nor sprites write stencil ids.
    glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    GatherLines(Scene, false, false);
    SubmitLines(Scene.ViewMatrices.ViewProjection, Stats);

    const FMatrix& View = Scene.ViewMatrices.View;
    SpriteProgram.Use();
    SpriteProgram.Set("uViewProj", Scene.ViewMatrices.ViewProjection);
    // The view matrix's columns are the camera axes in world space.
    SpriteProgram.Set("uCameraRight", FVector(View.M[0][0], View.M[1][0], View.M[2][0]));
    SpriteProgram.Set("uCameraUp", FVector(View.M[0][1], View.M[1][1], View.M[2][1]));
    SpriteProgram.Set("uExposure", Exposure);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(SpriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, SpriteBuffer);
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
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(SpriteVertices.Num() * sizeof(FSpriteVertex)), SpriteVertices.GetData(), GL_STREAM_DRAW);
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

void FGLOverlayPass::DrawLines(const FRenderScene& Scene, const FGLRenderTarget& Final, FRenderStats& Stats)
{
    GatherLines(Scene, true, true);
    if (LineVertices.IsEmpty()) return;
    Final.Bind();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SubmitLines(Scene.ViewMatrices.ViewProjection, Stats);
    glDisable(GL_BLEND);
}

void FGLOverlayPass::GatherLines(const FRenderScene& Scene, bool bOnTop, bool bEncodeSRGB)
{
    LineVertices.Reset();
    for (const FScenePrimitive& Primitive : Scene.Visible)
    {
        const ULineBatchComponent* Batch = Cast<ULineBatchComponent>(Primitive.Component);
        if (!Batch || Batch->bDrawOnTop != bOnTop) continue;
        for (const FBatchedLine& Line : Batch->GetLines())
        {
            FLinearColor Color = Line.Color;
            if (bEncodeSRGB)
            {
                const FColor Encoded = Line.Color.ToFColor(true);
                Color = FLinearColor(Encoded.R / 255.0f, Encoded.G / 255.0f, Encoded.B / 255.0f, Line.Color.A);
            }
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

void FGLOverlayPass::SubmitLines(const FMatrix& ViewProjection, FRenderStats& Stats)
{
    if (LineVertices.IsEmpty()) return;
    LineProgram.Use();
    LineProgram.Set("uViewProj", ViewProjection);
    glBindVertexArray(LineArray);
    glBindBuffer(GL_ARRAY_BUFFER, LineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(LineVertices.Num() * sizeof(FLineVertex)), LineVertices.GetData(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, LineVertices.Num());
    ++Stats.DrawCalls;
}
