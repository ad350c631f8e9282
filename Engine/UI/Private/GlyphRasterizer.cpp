/*
 * Turns glyphs into coverage bitmaps with FreeType and caches them for the life of the program. A
 * request is keyed by face, size, glyph and outline width; a miss opens the face through
 * FFontLibrary if needed and rasterizes once. Failures are cached too, as empty bitmaps or null
 * faces, so they are not retried on each draw.
 */
#include "UI/GlyphRasterizer.h"

#include "FontLibrary.h"
#include "UILog.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <map>
#include <tuple>

namespace
{
class FRasterCache
{
public:
    static FRasterCache& Get()
    {
        static FRasterCache Cache;
        return Cache;
    }

    const FGlyphBitmap& Find(int32 FaceId, float PixelSize, uint32 GlyphIndex, float OutlineWidth)
    {
        // Sizes are rounded to FreeType's 1/64 pixel units, so nearly equal floats share an entry:
        // 12.3 gives 787 and an outline of 1.5 gives 96.
        const auto Key = std::make_tuple(FaceId, int32(PixelSize * 64.0f + 0.5f), GlyphIndex, int32(OutlineWidth * 64.0f + 0.5f));
        auto Found = Bitmaps.find(Key);
        if (Found != Bitmaps.end()) return Found->second;
        // The empty entry is made before rasterizing, so a failed glyph stays in the cache as an
        // empty bitmap. Map entries do not move, which keeps returned references valid as more
        // glyphs are added.
        FGlyphBitmap& Bitmap = Bitmaps[Key];
        Rasterize(FaceId, std::get<1>(Key), GlyphIndex, std::get<3>(Key), Bitmap);
        return Bitmap;
    }

private:
    FRasterCache()
    {
        if (FT_Init_FreeType(&Library) != 0)
        {
            Library = nullptr;
            VASTREL_LOG(LogUI, Error, "FreeType did not start: glyphs will be empty");
        }
    }
    ~FRasterCache()
    {
        // Faces belong to the library and must be closed before it.
        for (auto& [Id, Face] : Faces) FT_Done_Face(Face);
        if (Library) FT_Done_FreeType(Library);
    }

    FT_Face GetFace(int32 FaceId)
    {
        auto Found = Faces.find(FaceId);
        if (Found != Faces.end()) return Found->second;
        const FFontFace* Face = FFontLibrary::Get().FindFace(FaceId);
        FT_Face Loaded = nullptr;
        if (Library && Face && FT_New_Face(Library, Face->Path.ToUtf8().c_str(), Face->FaceIndex, &Loaded) != 0)
        {
            VASTREL_LOG(LogUI, Warning, "FreeType cannot open %s", Face->Path);
            Loaded = nullptr;
        }
        // A null face is stored as well, so the warning appears once per face and not once per
        // glyph.
        Faces[FaceId] = Loaded;
        return Loaded;
    }

    void Rasterize(int32 FaceId, int32 Size26, uint32 GlyphIndex, int32 Outline26, FGlyphBitmap& Out)
    {
        FT_Face Face = GetFace(FaceId);
        // At 72 dpi a point is a pixel, so Size26 is the pixel size in 1/64 units. Hinting is off
        // to match the unhinted metrics used for layout.
        if (!Face || FT_Set_Char_Size(Face, 0, Size26, 72, 72) != 0 || FT_Load_Glyph(Face, GlyphIndex, FT_LOAD_NO_HINTING) != 0) return;
        FT_Glyph Glyph = nullptr;
        if (FT_Get_Glyph(Face->glyph, &Glyph) != 0) return;
        if (Outline26 > 0 && Glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        {
            FT_Stroker Stroker = nullptr;
            FT_Stroker_New(Library, &Stroker);
            FT_Stroker_Set(Stroker, Outline26, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // Replaces the glyph with its outer border, which grows the shape by the outline width
            // on each side: 64 adds one pixel. The last argument frees the old glyph.
            FT_Glyph_StrokeBorder(&Glyph, Stroker, 0, 1);
            FT_Stroker_Done(Stroker);
        }
        if (FT_Glyph_To_Bitmap(&Glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0)
        {
            const FT_BitmapGlyph BitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(Glyph);
            const FT_Bitmap& Source = BitmapGlyph->bitmap;
            Out.Width = int32(Source.width);
            Out.Height = int32(Source.rows);
            Out.OffsetX = BitmapGlyph->left;
            // FreeType counts top upwards from the baseline, and the offset counts downwards: top
            // 9 becomes -9.
            Out.OffsetY = -BitmapGlyph->top;
            Out.Coverage.SetNumZeroed(Out.Width * Out.Height);
            // Copied row by row because FreeType's rows may be padded: with width 10 and pitch 12,
            // row 1 is read from byte 12 and written to byte 10.
            for (int32 Row = 0; Row < Out.Height; ++Row)
            {
                for (int32 Column = 0; Column < Out.Width; ++Column)
                    Out.Coverage[Row * Out.Width + Column] = Source.buffer[Row * Source.pitch + Column];
            }
        }
        // Frees the bitmap glyph, or the outline if the conversion failed, since a successful
        // conversion already released the outline.
        FT_Done_Glyph(Glyph);
    }

    FT_Library Library = nullptr;
    std::map<int32, FT_Face> Faces;
    std::map<std::tuple<int32, int32, uint32, int32>, FGlyphBitmap> Bitmaps;
};
} // namespace

const FGlyphBitmap& FGlyphRasterizer::GetGlyph(int32 FontFaceId, float PixelSize, uint32 GlyphIndex, float OutlineWidth)
{
    // The reference points into the cache, so callers need not copy the bitmap and must not free
    // it.
    return FRasterCache::Get().Find(FontFaceId, PixelSize, GlyphIndex, OutlineWidth);
}
