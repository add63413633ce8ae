#include "glyphkiln/outline/drawings/GlyphRendering.h"

#include "corelane/drawing/BBitmapUtil.h"
#include "corelane/geometry/Rounding.h"
#include "corelane/system/Handles.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/EngineOutline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace
{

constexpr BYTE kFullCoverage = 255;

// A glyph that fills an 8K screen stays well within both limits. GDI takes no coordinate beyond 32,767.
constexpr std::int64_t kMaxGlyphSide = 32767;
constexpr std::int64_t kMaxGlyphPixels = std::int64_t{1} << 25;

/// A 32-bit DIB section the size of a glyph's bitmap, selected into a memory DC while it lives.
class GlyphSurface
{
public:
    GlyphSurface(HDC memoryDC, const FT_Bitmap& glyph)
        : m_glyph(glyph), m_size{static_cast<int>(glyph.width), static_cast<int>(glyph.rows)},
          m_section(BBitmapUtil::Create32DIB(memoryDC, m_size, {}, &m_bits, false)),
          m_selection(memoryDC, m_section.get())
    {
    }

    bool IsValid() const { return m_section != nullptr; }
    BSize Size() const { return m_size; }

    /// Calls `paint(pixel, coverage)` for each pixel.
    template <typename Paint>
    void PaintPixels(Paint paint)
    {
        GdiFlush();
        auto* pixel = reinterpret_cast<RGBQUAD*>(m_bits);
        for (int y = m_size.height - 1; y >= 0; --y)
            for (int x = 0; x < m_size.width; ++x)
                paint(*pixel++, _Coverage(x, y));
    }

private:
    BYTE _Coverage(int x, int y) const
    {
        // A negative pitch says that the rows are stored from the bottom up.
        const std::size_t storedRow = m_glyph.pitch < 0 ? m_size.height - 1 - y : y;
        const unsigned char* row = m_glyph.buffer + storedRow * std::abs(m_glyph.pitch);
        if (m_glyph.pixel_mode == FT_PIXEL_MODE_GRAY)
            return row[x];
        return (row[x / 8] & (0x80 >> x % 8)) ? kFullCoverage : 0;
    }

    const FT_Bitmap& m_glyph;
    BSize m_size;
    BYTE* m_bits = nullptr;
    UniqueBitmap m_section;
    ScopedSelect m_selection;
};

bool HasInk(const FT_Bitmap* bitmap)
{
    return bitmap && bitmap->buffer && bitmap->width > 0 && bitmap->rows > 0 &&
           (bitmap->pixel_mode == FT_PIXEL_MODE_MONO || bitmap->pixel_mode == FT_PIXEL_MODE_GRAY);
}

RGBQUAD PixelOf(COLORREF colour, BYTE alpha)
{
    return {GetBValue(colour), GetGValue(colour), GetRValue(colour), alpha};
}

BYTE Mix(BYTE background, BYTE ink, BYTE coverage)
{
    return static_cast<BYTE>(RoundToInt(background + (ink - background) * coverage / double{kFullCoverage}));
}

BYTE Premultiply(BYTE ink, BYTE coverage)
{
    return static_cast<BYTE>(ink * coverage / kFullCoverage);
}

} // namespace

void DrawGlyphBitmap(HDC target, const FT_Bitmap* bitmap, HDC memoryDC, COLORREF colour, int x, int y)
{
    if (!HasInk(bitmap))
        return;
    GlyphSurface surface(memoryDC, *bitmap);
    if (!surface.IsValid())
        return;

    const auto [width, height] = surface.Size();
    const RGBQUAD ink = PixelOf(colour, kFullCoverage);
    const bool isMono = bitmap->pixel_mode == FT_PIXEL_MODE_MONO;
    BitBlt(memoryDC, 0, 0, width, height, target, x, y, SRCCOPY);
    surface.PaintPixels([&](RGBQUAD& pixel, BYTE coverage) {
        if (coverage != 0)
            pixel = {Mix(pixel.rgbBlue, ink.rgbBlue, coverage), Mix(pixel.rgbGreen, ink.rgbGreen, coverage),
                     Mix(pixel.rgbRed, ink.rgbRed, coverage), isMono ? ink.rgbReserved : pixel.rgbReserved};
    });
    BitBlt(target, x, y, width, height, memoryDC, 0, 0, SRCCOPY);
}

void BlendGlyphBitmap(HDC target, const FT_Bitmap* bitmap, COLORREF colour, int x, int y)
{
    if (bitmap)
        BlendGlyphBitmap(target, bitmap, colour,
                         {x, y, static_cast<int>(bitmap->width), static_cast<int>(bitmap->rows)});
}

void BlendGlyphBitmap(HDC target, const FT_Bitmap* bitmap, COLORREF colour, const BRect& area)
{
    if (!HasInk(bitmap))
        return;
    const UniqueDC memoryDC(CreateCompatibleDC(target));
    GlyphSurface surface(memoryDC.get(), *bitmap);
    if (!surface.IsValid())
        return;

    const RGBQUAD ink = PixelOf(colour, kFullCoverage);
    surface.PaintPixels([&](RGBQUAD& pixel, BYTE coverage) {
        pixel = {Premultiply(ink.rgbBlue, coverage), Premultiply(ink.rgbGreen, coverage),
                 Premultiply(ink.rgbRed, coverage), coverage};
    });
    const auto [width, height] = surface.Size();
    const BLENDFUNCTION sourceOver{AC_SRC_OVER, 0, kFullCoverage, AC_SRC_ALPHA};
    AlphaBlend(target, area.x, area.y, area.width, area.height, memoryDC.get(), 0, 0, width, height, sourceOver);
}

void StretchGlyphBitmap(HDC target, const FT_Bitmap* bitmap, HDC memoryDC, COLORREF colour, const BRect& area)
{
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kAlmostWhite = RGB(254, 254, 254);

    if (!HasInk(bitmap))
        return;
    GlyphSurface surface(memoryDC, *bitmap);
    if (!surface.IsValid())
        return;

    // White is the transparent colour, so white ink has to be a shade off.
    const COLORREF ink = (colour & kWhite) == kWhite ? kAlmostWhite : colour;
    surface.PaintPixels([&](RGBQUAD& pixel, BYTE coverage) { pixel = PixelOf(coverage != 0 ? ink : kWhite, 0); });
    const auto [width, height] = surface.Size();
    TransparentBlt(target, area.x, area.y, area.width, area.height, memoryDC, 0, 0, width, height, kWhite);
}

GlyphCell GlyphCell::InBox(const BRectD& box, double ascenderRatio)
{
    return {RoundToInt(box.x), RoundToInt(box.width), TruncateToInt(box.y + box.height * ascenderRatio)};
}

POINT GlyphCell::Place(const FT_Bitmap& bitmap, int top) const
{
    return {x + (width - static_cast<int>(bitmap.width)) / 2, baseline - top};
}

void DrawInCell(HDC dc, const GlyphCell& cell, const FT_Bitmap& bitmap, int top, COLORREF colour)
{
    const UniqueDC memoryDC(CreateCompatibleDC(dc));
    const POINT corner = cell.Place(bitmap, top);
    DrawGlyphBitmap(dc, &bitmap, memoryDC.get(), colour, corner.x, corner.y);
}

bool IsDrawable(const FT_Outline& outline)
{
    FT_BBox box{};
    FT_Outline_Get_CBox(&outline, &box);
    // A pixel more on each side for what the control box cuts through.
    const std::int64_t width = (std::int64_t{box.xMax} - box.xMin) / 64 + 2;
    const std::int64_t height = (std::int64_t{box.yMax} - box.yMin) / 64 + 2;
    return width <= kMaxGlyphSide && height <= kMaxGlyphSide && width * height <= kMaxGlyphPixels;
}

bool RenderGlyph(FT_Face face, unsigned glyph)
{
    if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_BITMAP)
        return true;
    return (slot->format != FT_GLYPH_FORMAT_OUTLINE || IsDrawable(slot->outline)) &&
           FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0;
}

bool RenderChar(FT_Face face, unsigned code)
{
    // As the engine loads a character: without a charmap the code is the glyph.
    return face && RenderGlyph(face, face->charmap ? FT_Get_Char_Index(face, code) : code);
}

void DrawInCell(HDC dc, const GlyphCell& cell, FT_Face face, unsigned glyph, COLORREF colour)
{
    if (RenderGlyph(face, glyph))
        DrawInCell(dc, cell, face->glyph->bitmap, face->glyph->bitmap_top, colour);
}

void PrintInCell(HDC dc, const GlyphCell& cell, const FT_Outline* outline, double scale)
{
    if (!outline)
        return;
    BOlContours contours;
    contours.FromOutline(outline);
    const BRect box = GetOutlineCBox(outline);
    contours.PrintHCenter(dc, scale, box.width, box.x, cell.x, cell.width, cell.baseline);
}
