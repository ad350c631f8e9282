/*
 * Loads the regular and bold fallback chains once, when FFontLibrary::Get is first called. Faces
 * owns the loaded faces, while the two chains only borrow pointers to them. A face's id is its
 * index in Faces, which is what FindFace relies on, so faces must not be reordered or removed
 * while the library lives.
 */
#include "FontLibrary.h"

#include "Core/FileManager.h"
#include "UILog.h"

#include <hb-ot.h>
#include <hb.h>

namespace
{
// "path|face index" candidates.
constexpr const char* RegularFiles[] = {
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf|0",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc|1",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|0",
};
constexpr const char* BoldFiles[] = {
    "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf|0",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc|1",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|0",
};
} // namespace

bool FFontFace::HasGlyph(uint32 CodePoint) const
{
    hb_codepoint_t Glyph = 0;
    // Glyph 0 is the font's missing-glyph box, so it counts as not found and the search can go on
    // to the next face.
    return Font && hb_font_get_nominal_glyph(Font, CodePoint, &Glyph) && Glyph != 0;
}

FFontLibrary& FFontLibrary::Get()
{
    static FFontLibrary Library;
    return Library;
}

FFontLibrary::FFontLibrary()
{
    LoadChain(RegularFiles, int32(std::size(RegularFiles)), RegularChain);
    LoadChain(BoldFiles, int32(std::size(BoldFiles)), BoldChain);
    if (RegularChain.IsEmpty() && BoldChain.IsEmpty())
        VASTREL_LOG(LogUI, Error, "No font file found (install fonts-nanum, fonts-noto-cjk, fonts-dejavu-core): text will not show");
    // An empty chain borrows the other one, so bold text still shows when only regular files
    // exist. If both are empty, both stay empty.
    if (BoldChain.IsEmpty()) BoldChain = RegularChain;
    if (RegularChain.IsEmpty()) RegularChain = BoldChain;
}

FFontLibrary::~FFontLibrary()
{
    for (FFontFace* Face : Faces)
    {
        // Drops the last reference held here, which lets HarfBuzz free the font, its face and the
        // file data.
        hb_font_destroy(Face->Font);
        delete Face;
    }
}

void FFontLibrary::LoadChain(const char* const* Candidates, int32 Count, TArray<const FFontFace*>& OutChain)
{
    for (int32 Index = 0; Index < Count; ++Index)
    {
        FString Path, FaceIndexText;
        FString(Candidates[Index]).Split("|", &Path, &FaceIndexText);
        // A negative size marks a missing file; the loop goes on, so the chain keeps the order of
        // the files that exist.
        if (FFileManager::Get().FileSize(Path) < 0)
        {
            VASTREL_LOG(LogUI, Warning, "Font file missing: %s (its glyphs fall back to the next font)", Path);
            continue;
        }
        hb_blob_t* Blob = hb_blob_create_from_file(Path.ToUtf8().c_str());
        hb_face_t* HbFace = hb_face_create(Blob, unsigned(FaceIndexText.ToInt32()));
        // The face holds its own reference to the blob, and later the font one to the face, so
        // both can be released here early.
        hb_blob_destroy(Blob);
        FFontFace* Face = new FFontFace();
        // Counted across both chains: with all six files present the regular faces get 0 to 2 and
        // the bold ones 3 to 5.
        Face->Id = Faces.Num();
        Face->Path = Path;
        Face->FaceIndex = FaceIndexText.ToInt32();
        Face->UnitsPerEm = int32(hb_face_get_upem(HbFace));
        Face->Font = hb_font_create(HbFace);
        hb_face_destroy(HbFace);
        // With the scale set to the units per em, HarfBuzz reports extents in plain font units.
        hb_font_set_scale(Face->Font, Face->UnitsPerEm, Face->UnitsPerEm);
        hb_font_extents_t Extents{};
        hb_font_get_h_extents(Face->Font, &Extents);
        Face->Ascender = Extents.ascender;
        Face->Descender = Extents.descender;
        Faces.Add(Face);
        OutChain.Add(Face);
    }
}

const FFontFace* FFontLibrary::FindFace(int32 Id) const
{
    return Faces.IsValidIndex(Id) ? Faces[Id] : nullptr;
}
