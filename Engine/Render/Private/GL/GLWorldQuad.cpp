/*
 * Draws textured, alpha-blended quads from four world-space corners. After Init, Begin sets the
 * program and GL state once, Draw follows for each quad, and End resets the state; Draw relies on
 * the program and buffer that Begin bound. Quads write no depth and so do not hide one another,
 * which leaves the back-to-front order to the caller.
 */
#include "GLWorldQuad.h"

#include "Shaders/ShaderSources.h"

namespace Shaders = Vastrel::Render::Shaders;

namespace
{
struct FQuadVertex
{
    float Position[3];
    float UV[2];
};

FQuadVertex MakeVertex(const FVector& Position, float U, float V)
{
    return FQuadVertex{{float(Position.X), float(Position.Y), float(Position.Z)}, {U, V}};
}
} // namespace

FGLWorldQuad::~FGLWorldQuad()
{
    if (VertexArray) glDeleteVertexArrays(1, &VertexArray);
    if (VertexBuffer) glDeleteBuffers(1, &VertexBuffer);
}

bool FGLWorldQuad::Init(const char* Name)
{
    if (!Program.Build(Name, {Shaders::WorldQuadVertex}, {Shaders::WorldQuadColor})) return false;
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

void FGLWorldQuad::Begin(const FMatrix& ViewProjection, float Brightness)
{
    Program.Use();
    Program.Set("uViewProj", ViewProjection);
    Program.Set("uBrightness", Brightness);
    glBindVertexArray(VertexArray);
    // The array buffer binding is not part of the vertex array's state, and Draw's glBufferData
    // writes to whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Masks the second colour output, so the quads leave its contents as they were.
    glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void FGLWorldQuad::Draw(const FVector (&Corners)[4], GLuint Texture, FRenderStats& Stats)
{
    // Texture V runs down from the top row, which GL stores last.
    const FQuadVertex A = MakeVertex(Corners[0], 0, 1), B = MakeVertex(Corners[1], 1, 1), C = MakeVertex(Corners[2], 1, 0), D = MakeVertex(Corners[3], 0, 0);
    // Two triangles sharing the diagonal from A to C, which needs the corners in order around the
    // quad.
    const FQuadVertex Vertices[6] = {A, B, C, A, C, D};
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertices), Vertices, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++Stats.DrawCalls;
    Stats.Triangles += 2;
}

void FGLWorldQuad::End()
{
    // Sets fixed values rather than ones saved by Begin. Without the depth mask back on, a later
    // glClear would leave depth untouched.
    glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
