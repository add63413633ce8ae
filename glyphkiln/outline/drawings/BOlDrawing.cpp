// A drawing's font, and its glyphs on a device context. The edits are in BOlDrawingEdits.cpp.

#include "glyphkiln/outline/drawings/BOlDrawing.h"

#include "glyphkiln/outline/drawings/FaceSetup.h"
#include "glyphkiln/outline/drawings/GlyphRendering.h"
#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/outline/model/EngineOutline.h"
#include "glyphkiln/outline/model/RotationMatrix.h"
#include "glyphkiln/support/FileBytes.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

namespace
{

constexpr double kDefaultAscenderRatio = 0.7;
constexpr double kMinAscenderRatio = 0.01;
constexpr double kMaxAscenderRatio = 0.98;

// Takes the glyph by value, so that the stored edit is not turned and can be drawn again under
// another rotation.
TOlOutline Rotated(TOlOutline glyph, ERotation rotation)
{
    glyph.Rotate(rotation);
    return glyph;
}

} // namespace

void BOlDrawing::EngineDeleter::operator()(FT_Face face) const
{
    FT_Done_Face(face);
}

void BOlDrawing::EngineDeleter::operator()(FT_Glyph image) const
{
    FT_Done_Glyph(image);
}

BOlDrawing::BOlDrawing() : m_colour(GetSysColor(COLOR_WINDOWTEXT)) {}

BOlDrawing::~BOlDrawing() = default;

bool BOlDrawing::LoadFile(const wchar_t* path, int face, double pointSize, int dpi)
{
    const std::optional<Bytes> file = ReadFileBytes(path);
    // `LoadData` takes the length as an int, hence the upper limit. A file refused here leaves the
    // loaded font as it is.
    if (!file || file->empty() || file->size() > INT_MAX)
    {
        m_lastError.Format(L"Invalid font file '%s'.", path ? path : L"");
        return false;
    }
    return LoadData(nullptr, file->data(), static_cast<int>(file->size()), face, pointSize, dpi);
}

// Releases the glyph image, then the face, then the bytes, since a FreeType memory face reads from
// its buffer until it is done. The point size and the rotation are kept for the next font.
void BOlDrawing::_Unload()
{
    m_editedOutlines.clear();
    m_glyphImage.reset();
    m_face.reset();
    m_fontData = Bytes();
    m_modified = false;
    m_lastError.Clear();
}

bool BOlDrawing::_LoadMemoryFace(std::span<const unsigned char> data, int faceIndex, double pointSize, int dpi)
{
    // Copied first: a host that discards its edits passes the drawing's own bytes.
    Bytes copy(data.begin(), data.end());
    _Unload();

    FT_Face face = nullptr;
    // The earlier font is already gone here, so a failure leaves the drawing without one.
    if (FT_New_Memory_Face(EngineHandle(), copy.data(), static_cast<FT_Long>(copy.size()), faceIndex, &face) != 0)
        return false;
    // The face goes on reading at the address it was given, so the buffer itself has to be handed
    // over, not a second copy of it.
    m_fontData = std::move(copy);
    _AdoptFace(face, pointSize, dpi);
    _UpdateGlyphImage();
    return true;
}

// The result tells only whether the size was set. The face is kept either way, and
// `_LoadMemoryFace` does not look at the result.
bool BOlDrawing::_AdoptFace(FT_Face face, double pointSize, int dpi)
{
    m_face.reset(face);
    if (IsSize(pointSize))
        m_pointSize = pointSize;
    EnsureCharmap(face);
    SetFaceRotation(face, m_rotation);
    return SetFacePointSize(face, pointSize, dpi);
}

// Keeps an image of glyph 0 at the current size and rotation; its format tells `HCenterOutline`
// whether the face can show outlines.
void BOlDrawing::_UpdateGlyphImage()
{
    // Never an embedded bitmap, which could not take an outline.
    FT_Glyph image = nullptr;
    // FreeType returns an error for a null face, so `m_face` is not followed then and the image
    // becomes null.
    if (FT_Load_Glyph(GetFace(), 0, FT_LOAD_NO_BITMAP) == 0)
        FT_Get_Glyph(m_face->glyph, &image);
    m_glyphImage.reset(image);
}

bool BOlDrawing::IsValid() const
{
    return m_face != nullptr;
}

EOlDrawingType BOlDrawing::GetType() const
{
    return EOlDrawingType::Base;
}

int BOlDrawing::GetGlyphs() const
{
    return m_face ? m_face->num_glyphs : 0;
}

BAnsiStr BOlDrawing::GetGlyphName(int) const
{
    return {};
}

// The pointer belongs to the drawing and holds until the font is replaced or unloaded.
const unsigned char* BOlDrawing::GetFontData(int& length) const
{
    length = static_cast<int>(m_fontData.size());
    return m_fontData.empty() ? nullptr : m_fontData.data();
}

const wchar_t* BOlDrawing::GetLastError() const
{
    return m_lastError.cx_str();
}

double BOlDrawing::GetAscenderRatio() const
{
    if (!m_face || m_face->ascender < 0)
        return kDefaultAscenderRatio;
    const double height = m_face->ascender + std::abs(m_face->descender);
    if (height == 0)
        return kDefaultAscenderRatio;
    // An ascender of 800 and a descender of -200 give 0.8. With no descender the share would be 1,
    // and is held to 0.98.
    return std::clamp(m_face->ascender / height, kMinAscenderRatio, kMaxAscenderRatio);
}

void BOlDrawing::SetPointSize(double pointSize, int dpi)
{
    if (!IsSize(pointSize))
        return;
    m_pointSize = pointSize;
    SetFacePointSize(GetFace(), pointSize, dpi);
    _UpdateGlyphImage();
}

void BOlDrawing::SetRotation(ERotation rotation)
{
    // Stored even without a face, since `_AdoptFace` applies it to the next one.
    m_rotation = rotation;
    SetFaceRotation(GetFace(), rotation);
    _UpdateGlyphImage();
}

void BOlDrawing::HCenterGlyph(HDC dc, int x, int w, int y, const char* glyphName)
{
    // FreeType gives index 0 for a name that the font lacks, so glyph 0 is asked for then.
    PaintInCell(dc, {x, w, y}, GetFace(), FT_Get_Name_Index(GetFace(), glyphName), m_colour, GlyphInk::Mixed);
}

void BOlDrawing::HCenterGlyph(HDC dc, int x, int w, int y, int glyph)
{
    PaintInCell(dc, {x, w, y}, GetFace(), std::max(glyph, 0), m_colour, GlyphInk::Mixed);
}

void BOlDrawing::HCenterChar(HDC dc, int x, int w, int y, unsigned code)
{
    // As the engine loads a character: without a charmap the code is the glyph.
    const FT_Face face = GetFace();
    if (face)
        PaintInCell(dc, {x, w, y}, face, face->charmap ? FT_Get_Char_Index(face, code) : code, m_colour,
                    GlyphInk::Mixed);
}

void BOlDrawing::HCenterOutline(HDC dc, int x, int w, int y, void* outline)
{
    // Tries again when the last load of glyph 0 failed. An image is made only from `m_face`, so
    // with one at hand the face can be used below.
    if (!m_glyphImage)
        _UpdateGlyphImage();
    // Works on a copy, because the scaling below changes the points in place and the caller's
    // outline must stay in font units.
    const UniqueOutline shape = CopyOutline(static_cast<FT_Outline*>(outline));
    if (!shape || !m_glyphImage)
        return;

    // A face of bitmaps shows the bitmap of glyph 0 in place of any outline.
    GlyphPicture picture;
    if (m_glyphImage->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        // The scales are 16.16 factors from font units to 1/64 pixel. With 1000 units to an em of
        // 20 pixels the factor is 1.28, so 500 units become 640, which is 10 pixels.
        const FT_Matrix toPixels{m_face->size->metrics.x_scale, 0, 0, m_face->size->metrics.y_scale};
        FT_Outline_Transform(shape.get(), &toPixels);
        picture.outline = shape.get();
    }
    else if (m_glyphImage->format == FT_GLYPH_FORMAT_BITMAP)
    {
        const auto* image = reinterpret_cast<const FT_BitmapGlyphRec*>(m_glyphImage.get());
        picture = {.bitmap = &image->bitmap, .top = image->top};
    }
    PaintInCell(dc, {x, w, y}, picture, m_colour, GlyphInk::Mixed);
}

// The result says whether the glyph has an edit, not whether anything was drawn; on false the
// caller paints the font's own glyph. The rotated temporary lives until the call that uses its
// outline has returned.
bool BOlDrawing::_HCenterEditedGlyph(HDC dc, int x, int w, int y, int glyph)
{
    const TOlOutline* edited = FindEditedOutline(glyph);
    if (edited)
        HCenterOutline(dc, x, w, y, Rotated(*edited, m_rotation).outline);
    return edited != nullptr;
}

// Draws with the font that is selected into the device context, not with the drawing's face. One
// UTF-16 unit is drawn, so a code above U+FFFF loses its upper bits.
void BOlDrawing::WinHCenterChar(HDC dc, int x, int w, int y, unsigned code)
{
    const auto unit = static_cast<wchar_t>(code);
    // `TA_BASELINE` also implies left alignment, so the text starts at the computed x: a cell at
    // 10 of width 100 and a character of 40 give 40. The host's alignment is put back at the end.
    const UINT oldAlignment = SetTextAlign(dc, TA_BASELINE);
    SIZE extent{};
    GetTextExtentPoint32W(dc, &unit, 1, &extent);
    // In 64 bits, since the cell may lie at the ends of the coordinates; a place beyond them draws nothing.
    const std::int64_t left = x + (std::int64_t{w} - extent.cx) / 2;
    if (left >= INT_MIN && left <= INT_MAX)
        TextOutW(dc, static_cast<int>(left), y, &unit, 1);
    SetTextAlign(dc, oldAlignment);
}

// Sets the scale that both print methods use, so it has to come before them. Without a face the
// scale stays as it was.
bool BOlDrawing::BeginPrint(double pointSize, int dpi)
{
    // A size that is not one starts no print job: nothing is printed until one that is.
    const bool starts = m_face && IsSize(pointSize);
    if (starts)
        m_printScale = PixelsPerFontUnit(GetFace(), pointSize, dpi);
    else if (m_face)
        m_printScale = 0;
    return starts;
}

void BOlDrawing::PrintHCenter(HDC dc, int x, int w, int y, int glyph)
{
    // The outline is taken in font units and scaled by `m_printScale` alone, so the size set for
    // painting plays no part.
    PrintInCell(dc, {x, w, y}, LoadUnscaledOutline(GetFace(), glyph), m_printScale);
}

void BOlDrawing::PrintHOutline(HDC dc, int x, int w, int y, void* outline)
{
    PrintInCell(dc, {x, w, y}, static_cast<FT_Outline*>(outline), m_printScale);
}

// The printing counterpart of `_HCenterEditedGlyph`: true means that an edit exists, and the
// caller then leaves out the font's own glyph.
bool BOlDrawing::_PrintEditedGlyph(HDC dc, int x, int w, int y, int glyph)
{
    const TOlOutline* edited = FindEditedOutline(glyph);
    if (edited)
        PrintHOutline(dc, x, w, y, Rotated(*edited, m_rotation).outline);
    return edited != nullptr;
}
