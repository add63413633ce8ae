#include "glyphkiln/outline/drawings/GlyphRendering.h"

#include "corelane/drawing/BBitmapUtil.h"
#include "corelane/geometry/Rounding.h"
#include "corelane/system/Handles.h"
#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/ClipBox.h"
#include "glyphkiln/outline/model/EngineOutline.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace
{

constexpr BYTE kFullCoverage = 255;

/// An outline whose contours overlap is sampled this many times more finely in each direction, as a power of two:
/// four times, as the engine's renderer samples it so that the overlaps leave no seams.
constexpr int kOversamplingBits = 2;

/// The engine's scan converter runs for minutes on a slanted line that spans this many of its pixels or more, across
/// or down.
constexpr std::int64_t kMaxLineSpan = 32768;

/// A stored row of a bitmap, counted from the top.
const unsigned char* RowOf(const FT_Bitmap& bitmap, int y)
{
    // A negative pitch says that the rows are stored from the bottom up.
    const std::size_t stored = bitmap.pitch < 0 ? bitmap.rows - 1 - y : y;
    return bitmap.buffer + stored * std::abs(bitmap.pitch);
}

bool IsInked(const unsigned char* monoRow, int x)
{
    return (monoRow[x / 8] & (0x80 >> x % 8)) != 0;
}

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
        const unsigned char* row = RowOf(m_glyph, y);
        if (m_glyph.pixel_mode == FT_PIXEL_MODE_GRAY)
            return row[x];
        return IsInked(row, x) ? kFullCoverage : 0;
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

/// The part of `area` that `dc` shows. A device that cannot tell is taken to show all of a glyph of no more pixels
/// than an 8K screen has, and nothing of a larger one.
std::optional<BRect> ShownPart(HDC dc, const BRect& area)
{
    constexpr std::int64_t kMaxUnclippedPixels = std::int64_t{1} << 25;

    const std::optional<BRect> clip = GetClipArea(dc);
    if (!clip)
    {
        if (std::int64_t{area.width} * area.height > kMaxUnclippedPixels)
            return std::nullopt;
        return area;
    }
    // In 64 bits, since a glyph may reach beyond the coordinates of a device.
    const std::int64_t left = std::max<std::int64_t>(area.x, clip->x);
    const std::int64_t top = std::max<std::int64_t>(area.y, clip->y);
    const std::int64_t right = std::min(std::int64_t{area.x} + area.width, std::int64_t{clip->x} + clip->width);
    const std::int64_t bottom = std::min(std::int64_t{area.y} + area.height, std::int64_t{clip->y} + clip->height);
    if (left >= right || top >= bottom)
        return std::nullopt;
    return BRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top)};
}

/// The pixels of one glyph, made a band at a time into a buffer of its own.
class GlyphBands
{
public:
    /// Nothing for an empty outline, or one that is too large.
    static std::optional<GlyphBands> OfOutline(const FT_Outline& outline)
    {
        FT_BBox box{};
        FT_Outline_Get_CBox(&outline, &box);
        // Every pixel that the control box touches, as the engine sizes a glyph's bitmap.
        const std::int64_t left = std::int64_t{box.xMin} >> kFractionBits;
        const std::int64_t bottom = std::int64_t{box.yMin} >> kFractionBits;
        const std::int64_t width = ((std::int64_t{box.xMax} + kPixel - 1) >> kFractionBits) - left;
        const std::int64_t rows = ((std::int64_t{box.yMax} + kPixel - 1) >> kFractionBits) - bottom;
        if (!IsRenderable(width, rows))
            return std::nullopt;

        std::optional<GlyphBands> glyph(
            GlyphBands({static_cast<int>(width), static_cast<int>(rows)}, static_cast<int>(bottom + rows)));
        // The engine's renderer samples overlapping contours more finely, so that where they overlap the coverage of
        // both is not added twice; a band must be sampled as it samples the whole glyph.
        glyph->m_oversampling = (outline.flags & FT_OUTLINE_OVERLAP) ? kOversamplingBits : 0;
        glyph->m_outline = _PlacedCopy(outline, left, bottom, glyph->m_oversampling);
        if (!glyph->m_outline)
            return std::nullopt;
        return glyph;
    }

    /// Nothing for a bitmap without ink, or one that is too large.
    static std::optional<GlyphBands> OfBitmap(const FT_Bitmap& bitmap, int top)
    {
        if (!HasInk(&bitmap) || !IsRenderable(bitmap.width, bitmap.rows))
            return std::nullopt;
        std::optional<GlyphBands> glyph(
            GlyphBands({static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)}, top));
        glyph->m_source = &bitmap;
        return glyph;
    }

    BSize Size() const { return m_size; }

    /// The rows above the baseline.
    int Top() const { return m_top; }

    /// The pixels of a part of the glyph, which is given in the glyph's pixels counted from its top left corner.
    /// They are valid until the next call; null when the engine cannot render them.
    const FT_Bitmap* Render(const BRect& part)
    {
        m_band = {};
        m_band.rows = part.height;
        m_band.width = part.width;
        m_band.num_grays = kFullCoverage + 1;
        if (m_source)
            _Copy(part);
        else if (!_Rasterize(part))
            return nullptr;
        return &m_band;
    }

private:
    static constexpr int kFractionBits = 6;
    static constexpr std::int64_t kPixel = 1 << kFractionBits;

    GlyphBands(BSize size, int top) : m_size(size), m_top(top) {}

    static bool IsRenderable(std::int64_t width, std::int64_t rows)
    {
        return width > 0 && rows > 0 && width <= kMaxGlyphSide && rows <= kMaxGlyphSide;
    }

    /// A copy of the outline with the bottom left corner of its bitmap at the origin, where all coordinates are
    /// small, made 2^`oversampling` times as large. A slanted line too long for the scan converter, which only a large
    /// oversampled outline has, is cut into pieces along it; the engine renders no such glyph whole. Null for an
    /// outline that is not sound, or one with more points than the engine holds.
    static UniqueOutline _PlacedCopy(const FT_Outline& outline, std::int64_t left, std::int64_t bottom,
                                     int oversampling)
    {
        if (FT_Outline_Check(const_cast<FT_Outline*>(&outline)) != 0)
            return nullptr;
        const auto place = [&](const FT_Vector& point) {
            return std::pair{(point.x - left * kPixel) << oversampling, (point.y - bottom * kPixel) << oversampling};
        };
        const auto isOnCurve = [&](std::size_t point) { return FT_CURVE_TAG(outline.tags[point]) == FT_CURVE_TAG_ON; };
        // Calls `add(x, y, tag)` for each point of each contour, then `close()`.
        const auto walk = [&](auto add, auto close) {
            std::size_t first = 0;
            for (const auto end : std::span(outline.contours, outline.n_contours))
            {
                const auto last = static_cast<std::size_t>(end);
                for (std::size_t point = first; point <= last; ++point)
                {
                    const std::size_t next = point == last ? first : point + 1;
                    const auto [x, y] = place(outline.points[point]);
                    add(x, y, outline.tags[point]);
                    if (!isOnCurve(point) || !isOnCurve(next))
                        continue;
                    const auto [toX, toY] = place(outline.points[next]);
                    const std::int64_t pieces = PiecesOfLine(toX - x, toY - y);
                    for (std::int64_t piece = 1; piece < pieces; ++piece)
                        add(x + (toX - x) * piece / pieces, y + (toY - y) * piece / pieces, FT_CURVE_TAG_ON);
                }
                close();
                first = last + 1;
            }
        };

        std::size_t points = 0;
        walk([&](std::int64_t, std::int64_t, char) { ++points; }, [] {});
        UniqueOutline copy = NewOutline(points, outline.n_contours);
        if (!copy)
            return nullptr;
        copy->flags = (copy->flags & FT_OUTLINE_OWNER) | (outline.flags & ~FT_OUTLINE_OWNER);
        int count = 0;
        int contour = 0;
        walk(
            [&](std::int64_t x, std::int64_t y, char tag) {
                copy->points[count] = {static_cast<FT_Pos>(x), static_cast<FT_Pos>(y)};
                copy->tags[count++] = tag;
            },
            [&] { copy->contours[contour++] = static_cast<short>(count - 1); });
        return copy;
    }

    /// Into how many pieces a line of this extent, in 26.6 pixels of the scan converter, is cut.
    static std::int64_t PiecesOfLine(std::int64_t dx, std::int64_t dy)
    {
        constexpr std::int64_t kLimit = kMaxLineSpan * kPixel;
        const std::int64_t longest = std::max(std::abs(dx), std::abs(dy));
        // Level and upright lines of any length it takes as they are.
        if (dx == 0 || dy == 0 || longest < kLimit)
            return 1;
        return longest / (kLimit / 2) + 1;
    }

    bool _Rasterize(const BRect& part)
    {
        m_band.pitch = part.width;
        m_band.pixel_mode = FT_PIXEL_MODE_GRAY;
        m_pixels.assign(static_cast<std::size_t>(part.width) * part.height, 0);
        m_band.buffer = m_pixels.data();
        m_part = part;

        FT_Raster_Params params{};
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.user = this;
        const FT_Pos bottom = FT_Pos{m_size.height - part.Bottom()} << m_oversampling;
        const FT_Pos top = bottom + (FT_Pos{part.height} << m_oversampling);
        if (m_oversampling == 0)
        {
            // The engine cuts rows at a clip box exactly as it renders them in the whole glyph, and columns on the
            // right; on the left it renders the first columns a little differently. So a band starts at the glyph's
            // left edge.
            params.gray_spans = &GlyphBands::_TakeSpans;
            params.clip_box = {0, bottom, part.Right(), top};
            return FT_Outline_Render(EngineHandle(), m_outline.get(), &params) == 0;
        }

        // Sampled finely, the engine renders columns after a left edge as it renders them in the whole glyph. It tells
        // them in 16 bits, so the part is rendered in slices that the outline is moved over, each starting at 0.
        constexpr int kMaxSliceWidth = kMaxBandWidth >> kOversamplingBits;
        params.gray_spans = &GlyphBands::_AddSamples;
        for (int x = part.x; x < part.Right(); x += kMaxSliceWidth)
        {
            m_slice = {x - part.x, std::min(kMaxSliceWidth, part.Right() - x)};
            const FT_Pos shift = FT_Pos{x} << (kOversamplingBits + kFractionBits);
            params.clip_box = {0, bottom, FT_Pos{m_slice.columns} << kOversamplingBits, top};
            FT_Outline_Translate(m_outline.get(), -shift, 0);
            const FT_Error error = FT_Outline_Render(EngineHandle(), m_outline.get(), &params);
            FT_Outline_Translate(m_outline.get(), shift, 0);
            if (error != 0)
                return false;
        }
        return true;
    }

    static void _TakeSpans(int y, int count, const FT_Span* spans, void* user)
    {
        auto& glyph = *static_cast<GlyphBands*>(user);
        const BRect& part = glyph.m_part;
        const int row = glyph.m_size.height - 1 - y - part.y;
        if (row < 0 || row >= part.height)
            return;
        unsigned char* pixels = glyph.m_pixels.data() + static_cast<std::size_t>(row) * part.width;
        for (const FT_Span& span : std::span(spans, count))
        {
            const int from = std::max(span.x - part.x, 0);
            const int to = std::min(span.x + span.len - part.x, part.width);
            if (from < to)
                std::fill(pixels + from, pixels + to, span.coverage);
        }
    }

    /// Adds the finer samples of a slice into its pixels, each with a sixteenth of its coverage, rounded, as the
    /// engine's renderer adds them up. The sixteen samples of a pixel come to 256 at most, where full coverage stays
    /// 255.
    static void _AddSamples(int y, int count, const FT_Span* spans, void* user)
    {
        constexpr int kSamplesPerPixel = 1 << (2 * kOversamplingBits);
        auto& glyph = *static_cast<GlyphBands*>(user);
        const BRect& part = glyph.m_part;
        const int row = glyph.m_size.height - 1 - (y >> kOversamplingBits) - part.y;
        if (row < 0 || row >= part.height)
            return;
        unsigned char* pixels =
            glyph.m_pixels.data() + static_cast<std::size_t>(row) * part.width + glyph.m_slice.firstColumn;
        const int samples = glyph.m_slice.columns << kOversamplingBits;
        for (const FT_Span& span : std::span(spans, count))
        {
            const int share = (span.coverage + kSamplesPerPixel / 2) / kSamplesPerPixel;
            const int end = std::min(span.x + span.len, samples);
            for (int x = std::max<int>(span.x, 0); x < end;)
            {
                const int column = x >> kOversamplingBits;
                const int next = std::min(end, (column + 1) << kOversamplingBits);
                unsigned char& pixel = pixels[column];
                pixel = static_cast<unsigned char>(std::min<int>(kFullCoverage, pixel + share * (next - x)));
                x = next;
            }
        }
    }

    void _Copy(const BRect& part)
    {
        const bool isMono = m_source->pixel_mode == FT_PIXEL_MODE_MONO;
        m_band.pitch = isMono ? (part.width + 7) / 8 : part.width;
        m_band.pixel_mode = m_source->pixel_mode;
        m_pixels.assign(static_cast<std::size_t>(m_band.pitch) * part.height, 0);
        m_band.buffer = m_pixels.data();
        for (int y = 0; y < part.height; ++y)
        {
            const unsigned char* from = RowOf(*m_source, part.y + y);
            unsigned char* to = m_band.buffer + static_cast<std::size_t>(y) * m_band.pitch;
            for (int x = 0; x < part.width; ++x)
            {
                if (!isMono)
                    to[x] = from[part.x + x];
                else if (IsInked(from, part.x + x))
                    to[x / 8] |= 0x80 >> x % 8;
            }
        }
    }

    /// The columns of a part that one pass of the scan converter renders.
    struct Slice
    {
        int firstColumn = 0; ///< Counted from the part's left edge.
        int columns = 0;
    };

    BSize m_size;
    int m_top;
    UniqueOutline m_outline;
    int m_oversampling = 0; ///< As a power of two.
    BRect m_part;
    Slice m_slice;
    const FT_Bitmap* m_source = nullptr;
    std::vector<unsigned char> m_pixels;
    FT_Bitmap m_band{};
};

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

POINT GlyphCell::Place(int glyphWidth, int top) const
{
    return {x + (width - glyphWidth) / 2, baseline - top};
}

GlyphPicture GlyphPicture::OfSlot(FT_GlyphSlot slot)
{
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
        return {.outline = &slot->outline};
    if (slot->format == FT_GLYPH_FORMAT_BITMAP)
        return {.bitmap = &slot->bitmap, .top = slot->bitmap_top};
    return {};
}

std::vector<BRect> CutIntoBands(const BRect& area, int maxPixels)
{
    std::vector<BRect> bands;
    if (area.width <= 0 || area.height <= 0 || maxPixels <= 0)
        return bands;
    const int width = std::min({area.width, maxPixels, kMaxBandWidth});
    const int rows = maxPixels / width;
    for (int y = area.y; y < area.Bottom(); y += rows)
        for (int x = area.x; x < area.Right(); x += width)
            bands.push_back({x, y, std::min(width, area.Right() - x), std::min(rows, area.Bottom() - y)});
    return bands;
}

void PaintInCell(HDC dc, const GlyphCell& cell, const GlyphPicture& picture, COLORREF colour, GlyphInk ink,
                 int maxBandPixels)
{
    std::optional<GlyphBands> glyph;
    if (picture.outline)
        glyph = GlyphBands::OfOutline(*picture.outline);
    else if (picture.bitmap)
        glyph = GlyphBands::OfBitmap(*picture.bitmap, picture.top);
    if (!glyph)
        return;

    const BSize size = glyph->Size();
    const POINT corner = cell.Place(size.width, glyph->Top());
    const std::optional<BRect> visible = ShownPart(dc, {corner.x, corner.y, size.width, size.height});
    if (!visible)
        return;

    const UniqueDC memoryDC(ink == GlyphInk::Mixed ? CreateCompatibleDC(dc) : nullptr);
    for (const BRect& band : CutIntoBands(*visible, maxBandPixels))
    {
        const FT_Bitmap* pixels = glyph->Render({band.x - corner.x, band.y - corner.y, band.width, band.height});
        if (ink == GlyphInk::Mixed)
            DrawGlyphBitmap(dc, pixels, memoryDC.get(), colour, band.x, band.y);
        else
            BlendGlyphBitmap(dc, pixels, colour, band.x, band.y);
    }
}

void PaintInCell(HDC dc, const GlyphCell& cell, FT_Face face, unsigned glyph, COLORREF colour, GlyphInk ink)
{
    if (face && FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
        PaintInCell(dc, cell, GlyphPicture::OfSlot(face->glyph), colour, ink);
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
