// FGLWorldQuad: draws textures on quads placed in the world, unlit, blended by the texture's alpha (straight
// colour), without depth writes and leaving the id attachment alone, as translucency does. Shared by the
// passes that show painted widgets and texts in the world.
#pragma once

#include "GLProgram.h"
#include "Render/Renderer.h"

class FGLWorldQuad
{
public:
    FGLWorldQuad() = default;
    ~FGLWorldQuad();
    FGLWorldQuad(const FGLWorldQuad&) = delete;
    FGLWorldQuad& operator=(const FGLWorldQuad&) = delete;

    bool Init(const char* Name);

    // --- drawing: Begin, any number of Draw, End
    void Begin(const FMatrix& ViewProjection, float Brightness);
    // World positions of the texture's top-left, top-right, bottom-right and bottom-left corners.
    void Draw(const FVector (&Corners)[4], GLuint Texture, FRenderStats& Stats);
    void End();

private:
    FGLProgram Program;
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
};
