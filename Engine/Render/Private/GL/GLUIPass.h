// FGLUIPass: draws an FDrawList into a target, element by element in list order, each cut to its clip
// rectangle (scissor). Rounded boxes and gradients use a signed-distance shape; text comes from a glyph atlas
// filled from FGlyphRasterizer; a blur element blurs what the target already shows under it.
#pragma once

#include "Core/Math/Vector2D.h"
#include "GLProgram.h"
#include "GLRenderTarget.h"
#include "Render/Renderer.h"

#include <unordered_map>

class FDrawList;
class FGLTextureCache;
struct FDrawElement;

class FGLUIPass
{
public:
    FGLUIPass() = default;
    ~FGLUIPass();
    FGLUIPass(const FGLUIPass&) = delete;
    FGLUIPass& operator=(const FGLUIPass&) = delete;

    bool Init();
    bool Resize(FIntPoint Size);

    // --- frame
    void Draw(const FDrawList& List, const FGLRenderTarget& Target, FGLTextureCache& Textures, FRenderStats& Stats);

private:
    struct FVertex
    {
        float Position[2];
        float UV[2];
    };
    struct FAtlasSlot
    {
        float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
        int32 Width = 0, Height = 0, OffsetX = 0, OffsetY = 0;
    };

    void DrawElement(const FDrawList& List, const FDrawElement& Element, const FGLRenderTarget& Target, FGLTextureCache& Textures, FRenderStats& Stats);
    void DrawText(const FDrawList& List, const FDrawElement& Element, FRenderStats& Stats);
    void DrawLine(const FDrawList& List, const FDrawElement& Element, FGLTextureCache& Textures, FRenderStats& Stats);
    void DrawBlur(const FDrawElement& Element, const FGLRenderTarget& Target, FRenderStats& Stats);
    void SetShape(const FDrawElement& Element, int32 Mode);
    void AddQuad(const FVector2D& Min, const FVector2D& Max, const FVector2D& UVMin, const FVector2D& UVMax);
    void Flush(FRenderStats& Stats);
    // The glyph's place in the atlas; an empty slot when it has no pixels or the atlas is full this frame.
    const FAtlasSlot& FindGlyph(int32 FaceId, float PixelSize, uint32 GlyphIndex, float OutlineWidth);

    FGLProgram ElementProgram;
    FGLProgram BlurProgram;
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    GLuint Atlas = 0;
    FGLRenderTarget BlurTargets[2];
    FIntPoint TargetSize = FIntPoint::ZeroValue;

    // The atlas is packed in shelves and starts over when full.
    std::unordered_map<uint64, FAtlasSlot> AtlasSlots;
    int32 ShelfX = 0, ShelfY = 0, ShelfHeight = 0;

    // Per-element scratch.
    TArray<FVertex> Vertices;
};
