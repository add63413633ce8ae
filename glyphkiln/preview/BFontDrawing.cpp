/*
 * Shows single characters of one font face through FreeType and GDI. The constructor opens the
 * face, picks a character map and sets the size; the setters change the face itself, which copies
 * share. Drawing first turns a character code into a glyph, then either paints the rendered bitmap
 * or, in `PrintHCenter2`, fills the unscaled outline at a scale fixed on construction.
 */
#include "glyphkiln/preview/BFontDrawing.h"

#include "corelane/system/MessageBoxes.h"
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"
#include "glyphkiln/outline/drawings/FaceSetup.h"
#include "glyphkiln/outline/drawings/GlyphRendering.h"
#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/outline/model/EngineOutline.h"
#include "glyphkiln/outline/model/RotationMatrix.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

/// The missing-glyph shape, 0, when nothing better is found.
unsigned FindGlyph(FT_Face face, unsigned code, const wchar_t* gcgid)
{
    // Glyph 0 means that the font does not map the code. Without a `gcgid` there is nothing more
    // to try, so 0 is returned as it is.
    if (const unsigned glyph = FT_Get_Char_Index(face, code); glyph != 0 || !gcgid)
        return glyph;

    std::vector<unsigned> alternatives;
    BGCGIDHelper::GetUnicodes(gcgid, alternatives, false);
    for (const unsigned alternative : alternatives)
        if (const unsigned glyph = FT_Get_Char_Index(face, alternative))
            return glyph;

    const BAnsiStr name(gcgid);
    return name.IsEmpty() ? 0 : FT_Get_Name_Index(face, name.GetString());
}

} // namespace

BFontDrawing::BFontDrawing(const wchar_t* path, int faceIndex, double pointSize, int dpi)
    : m_size(IsSize(pointSize) ? pointSize : 0)
{
    BString error;
    m_face = UniqueFace(OpenFontFace(path, faceIndex, error));
    if (!m_face)
    {
        WarningBox(nullptr, L"Text engine initialize the font face failed");
        return;
    }
    // Needed before any lookup: without a selected character map FreeType finds glyph 0 for every
    // code.
    EnsureCharmap(m_face.get());
    // A size that is not one leaves the face unsized, and nothing to print.
    m_printScale = IsSize(pointSize) ? PixelsPerFontUnit(m_face.get(), pointSize, dpi) : 0;
    if (!SetFacePointSize(m_face.get(), pointSize, dpi))
        WarningBox(nullptr, L"Text engine initialize the font size failed");
}

// The copy shares the face but holds its own size, rotation and colour members.
BFontDrawing::BFontDrawing(const BFontDrawing& other) = default;
BFontDrawing& BFontDrawing::operator=(const BFontDrawing& other) = default;
BFontDrawing::~BFontDrawing() = default;

bool BFontDrawing::IsValid() const
{
    return m_face != nullptr;
}

int BFontDrawing::GetGlyphs() const
{
    return m_face ? m_face->num_glyphs : 0;
}

unsigned long BFontDrawing::GetStyle() const
{
    // The upper bits count the instances of a variable font.
    return m_face ? m_face->style_flags & (FT_STYLE_FLAG_ITALIC | FT_STYLE_FLAG_BOLD) : 0;
}

void BFontDrawing::SetPointSize(double pointSize)
{
    if (!IsSize(pointSize))
        return;
    // Kept beside the face's own size because `GetBoxPxSize` measures the cell with it. The print
    // scale stays as it was, so `PrintHCenter2` does not follow this change.
    m_size = pointSize;
    SetFacePointSize(m_face.get(), pointSize, kPointsPerInch);
}

void BFontDrawing::SetPixelSize(double pixels)
{
    if (!IsSize(pixels))
        return;
    m_size = pixels;
    SetFacePixelSize(m_face.get(), pixels);
}

void BFontDrawing::SetRotation(ERotation rotation)
{
    m_rotation = rotation;
    SetFaceRotation(m_face.get(), rotation);
}

// Measures the code as the font maps it, without the other lookups of `FindGlyph`, so an unmapped
// one gives the size of the missing-glyph shape.
BSize BFontDrawing::MeasureChar(unsigned code) const
{
    constexpr int kFractionBits = 6;
    // The load replaces the glyph held by the shared face, so the values are read at once.
    // FreeType also reports an error for a null face, which covers an invalid drawing.
    if (FT_Load_Char(m_face.get(), code, FT_LOAD_DEFAULT) != 0)
        return {};
    // FreeType counts in 64ths of a pixel and the shift drops the fraction: 700 becomes 10.
    return {m_face->glyph->advance.x >> kFractionBits, m_face->glyph->metrics.height >> kFractionBits};
}

BSizeD BFontDrawing::GetBoxPxSize(double& baseline) const
{
    return MeasureCell(m_face.get(), m_size, GetScreenDpi(), m_rotation, baseline);
}

void BFontDrawing::CharOutHCenter(HDC dc, int x, int w, int y, unsigned code, const wchar_t* gcgid) const
{
    const FT_Face face = m_face.get();
    PaintInCell(dc, {x, w, y}, face, FindGlyph(face, code, gcgid), m_colour, GlyphInk::Mixed);
}

void BFontDrawing::PrintHCenter(HDC dc, int x, int w, int y, unsigned code, const wchar_t* gcgid) const
{
    const FT_Face face = m_face.get();
    PaintInCell(dc, {x, w, y}, face, FindGlyph(face, code, gcgid), m_colour, GlyphInk::Blended);
}

void BFontDrawing::PrintHCenter2(HDC dc, int x, int w, int y, unsigned code, const wchar_t* gcgid) const
{
    const FT_Face face = m_face.get();
    // The outline is in font units, so the print scale alone sets its size; the colour is not
    // passed on.
    PrintInCell(dc, {x, w, y}, LoadUnscaledOutline(face, FindGlyph(face, code, gcgid)), m_printScale);
}
