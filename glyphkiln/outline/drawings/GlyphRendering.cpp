#include "glyphkiln/outline/drawings/GlyphRendering.h"

#include "corelane/drawing/BBitmapUtil.h"
#include "corelane/geometry/Rounding.h"
#include "corelane/system/Handles.h"
#include "glyphkiln/outline/engine/FontFace.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/model/ClipBox.h"
#include "glyphkiln/outline/model/DeviceMapping.h"
#include "glyphkiln/outline/model/EngineOutline.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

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

using BRect64 = BBasicRect<std::int64_t>;

/// Every logical coordinate that GDI takes.
constexpr BRect64 kAllCoordinates{INT_MIN, INT_MIN, std::int64_t{INT_MAX} - INT_MIN, std::int64_t{INT_MAX} - INT_MIN};

/// The common part of two areas; nothing when they do not meet.
std::optional<BRect64> Intersect(const BRect64& a, const BRect64& b)
{
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t right = std::min(a.Right(), b.Right());
    const std::int64_t bottom = std::min(a.Bottom(), b.Bottom());
    if (left >= right || top >= bottom)
        return std::nullopt;
    return BRect64{left, top, right - left, bottom - top};
}

BRect64 Widen(const BRect& area)
{
    return {area.x, area.y, area.width, area.height};
}

/// Only for an area that lies within the coordinates of a device.
BRect Narrow(const BRect64& area)
{
    return {static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
            static_cast<int>(area.height)};
}

/// The part of `area` that `dc` shows, as far as GDI's coordinates reach. A device that cannot tell is taken to show
/// all of a glyph of no more pixels than an 8K screen has, and nothing of a larger one.
std::optional<BRect> ShownPart(HDC dc, const BRect64& area)
{
    constexpr std::int64_t kMaxUnclippedPixels = std::int64_t{1} << 25;

    const std::optional<BRect> clip = GetClipArea(dc);
    if (!clip && area.width * area.height > kMaxUnclippedPixels)
        return std::nullopt;
    const std::optional<BRect64> shown = Intersect(area, clip ? Widen(*clip) : kAllCoordinates);
    if (!shown)
        return std::nullopt;
    return Narrow(*shown);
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
    /// small, made 2^`oversampling` times as large. A slanted segment too long for the scan converter, which only a
    /// large oversampled outline has, is cut into pieces along it; the engine renders no such glyph whole. Everywhere
    /// else the copy holds the outline's points as they are. Null for an outline that is not sound, or one with more
    /// points than the engine holds.
    static UniqueOutline _PlacedCopy(const FT_Outline& outline, std::int64_t left, std::int64_t bottom,
                                     int oversampling)
    {
        if (FT_Outline_Check(const_cast<FT_Outline*>(&outline)) != 0)
            return nullptr;
        PlacedContours placed(outline, left, bottom, oversampling);
        std::size_t first = 0;
        for (const auto end : std::span(outline.contours, outline.n_contours))
        {
            placed.AddContour(first, static_cast<std::size_t>(end));
            first = static_cast<std::size_t>(end) + 1;
        }
        return placed.ToOutline();
    }

    /// A point of a placed copy, in 26.6 pixels of the scan converter.
    using Point = BPoint64;

    /// `kMaxLineSpan` in 26.6 pixels of the scan converter.
    static constexpr std::int64_t kMaxSpan = kMaxLineSpan * kPixel;

    /// The points of a placed copy, contour by contour: the outline's own in their order with their tags, and the
    /// pieces of each segment that is too long for the scan converter.
    class PlacedContours
    {
    public:
        PlacedContours(const FT_Outline& outline, std::int64_t left, std::int64_t bottom, int oversampling)
            : m_outline(outline), m_left(left), m_bottom(bottom), m_oversampling(oversampling)
        {
        }

        /// Adds a contour as the engine reads it. It may start on a conic control, and then on its last point, or
        /// midway between the two when that is a control too; two conic controls in a row have an on-curve point
        /// midway between them; the point after a pair of cubic controls ends their curve; and the last segment runs
        /// back to the start. A contour that the engine refuses is kept as it stands.
        void AddContour(std::size_t first, std::size_t last)
        {
            Pen start{};
            std::size_t point = first;
            std::size_t end = last; // the last point that the walk reads; the start follows it
            if (_Tag(first) == FT_CURVE_TAG_ON)
            {
                start = {_At(first), true};
                _Keep(point++);
            }
            else if (_Tag(first) != FT_CURVE_TAG_CONIC)
                return _KeepAll(first, last);
            else if (_Tag(last) == FT_CURVE_TAG_ON)
                start = {_At(end--), true};
            else
                start = {Midway(_At(first), _At(last)), false};

            Pen pen = start;
            bool closed = false;
            while (point <= end)
            {
                const int tag = _Tag(point);
                if (tag == FT_CURVE_TAG_ON)
                {
                    _AddLine(pen.at, _At(point));
                    _Keep(point);
                    pen = {_At(point++), true};
                    continue;
                }
                const std::size_t controls = tag == FT_CURVE_TAG_CUBIC ? 2 : 1;
                const bool refused = tag == FT_CURVE_TAG_CUBIC
                                         ? point + 1 > end || _Tag(point + 1) != FT_CURVE_TAG_CUBIC
                                         : tag != FT_CURVE_TAG_CONIC;
                if (refused)
                    return _KeepAll(point, last);

                // The curve ends at the point after its controls, midway to the next conic control, or at the start.
                const std::size_t next = point + controls;
                closed = next > end;
                const bool endsOnNext = !closed && (tag == FT_CURVE_TAG_CUBIC || _Tag(next) == FT_CURVE_TAG_ON);
                if (!closed && !endsOnNext && _Tag(next) != FT_CURVE_TAG_CONIC)
                    return _KeepAll(point, last);
                Pen to = closed ? start : endsOnNext ? Pen{_At(next), true} : Pen{Midway(_At(point), _At(next)), false};
                _AddCurve(pen, point, controls, to, start, closed, point == first);
                if (endsOnNext)
                    _Keep(next);
                pen = to;
                point = endsOnNext ? next + 1 : next;
            }
            if (!closed)
                _AddLine(pen.at, start.at);
            if (end < last)
                _Keep(last);
            m_ends.push_back(static_cast<short>(m_points.size() - 1));
        }

        /// Null where the engine cannot hold so many points.
        UniqueOutline ToOutline() const
        {
            UniqueOutline copy = NewOutline(m_points.size(), m_ends.size());
            if (!copy)
                return nullptr;
            copy->flags = (copy->flags & FT_OUTLINE_OWNER) | (m_outline.flags & ~FT_OUTLINE_OWNER);
            std::ranges::copy(m_points, copy->points);
            std::ranges::copy(m_tags, copy->tags);
            std::ranges::copy(m_ends, copy->contours);
            return copy;
        }

    private:
        /// Where the pen is: a point of the copy, or one that the engine finds midway between two controls.
        struct Pen
        {
            Point at;
            bool shown;
        };

        /// Adds the controls of the curve from `from` to `to`, which start at `firstControl`, or the pieces of the
        /// curve where it is too long for the scan converter. An end that the engine would find midway between two
        /// controls is then given, since the pieces' controls lie elsewhere; `to` and `start` say whether their points
        /// are shown.
        void _AddCurve(const Pen& from, std::size_t firstControl, std::size_t controls, Pen& to, Pen& start,
                       bool closes, bool startsContour)
        {
            std::array<Point, 4> points{from.at};
            for (std::size_t control = 0; control < controls; ++control)
                points[1 + control] = _At(firstControl + control);
            points[controls + 1] = to.at;
            const std::span curve(points.data(), controls + 2);
            if (SlantedSpan(curve) < kMaxSpan)
            {
                for (std::size_t control = firstControl; control < firstControl + controls; ++control)
                    _Keep(control);
                return;
            }
            if (!from.shown)
                _Add(from.at, FT_CURVE_TAG_ON);
            start.shown = start.shown || startsContour;
            _AddPiecesOfCurve(curve, static_cast<char>(_Tag(firstControl)));
            if (!to.shown && !(closes && start.shown))
                _Add(to.at, FT_CURVE_TAG_ON);
            to.shown = true;
        }

        Point _At(std::size_t point) const
        {
            const FT_Vector& at = m_outline.points[point];
            return {(at.x - m_left * kPixel) << m_oversampling, (at.y - m_bottom * kPixel) << m_oversampling};
        }

        int _Tag(std::size_t point) const { return FT_CURVE_TAG(m_outline.tags[point]); }

        void _Add(const Point& point, char tag)
        {
            m_points.push_back({static_cast<FT_Pos>(point.x), static_cast<FT_Pos>(point.y)});
            m_tags.push_back(tag);
        }

        void _Keep(std::size_t point) { _Add(_At(point), m_outline.tags[point]); }

        /// Keeps the points of a contour from `point` to its last, and ends the contour.
        void _KeepAll(std::size_t point, std::size_t last)
        {
            for (; point <= last; ++point)
                _Keep(point);
            m_ends.push_back(static_cast<short>(m_points.size() - 1));
        }

        /// Adds the points that cut a line into pieces, if it needs them, after its start and before its end.
        void _AddLine(const Point& from, const Point& to)
        {
            const std::int64_t span = SlantedSpan(std::array{from, to});
            if (span < kMaxSpan)
                return;
            const std::int64_t pieces = span / (kMaxSpan / 2) + 1;
            for (std::int64_t piece = 1; piece < pieces; ++piece)
                _Add(from + Point{(to.x - from.x) * piece / pieces, (to.y - from.y) * piece / pieces}, FT_CURVE_TAG_ON);
        }

        /// Adds the points of the pieces of a curve after its start and before its end: their controls, tagged
        /// `tag`, and the on-curve points between them. The curve is cut in halves, and these again, until no piece
        /// spans half of what the scan converter takes.
        void _AddPiecesOfCurve(std::span<const Point> curve, char tag)
        {
            constexpr std::int64_t kMostPieces = 256;
            const std::size_t degree = curve.size() - 1;
            std::vector<Point> points;
            for (std::int64_t pieces = 2; pieces <= kMostPieces; pieces *= 2)
            {
                points = PiecesOfCurve(curve, pieces);
                bool fits = true;
                for (std::size_t piece = 0; piece + degree < points.size(); piece += degree)
                    fits = fits && SlantedSpan(std::span(points).subspan(piece, degree + 1)) < kMaxSpan / 2;
                if (fits)
                    break;
            }
            for (std::size_t point = 1; point + 1 < points.size(); ++point)
                _Add(points[point], point % degree == 0 ? static_cast<char>(FT_CURVE_TAG_ON) : tag);
        }

        const FT_Outline& m_outline;
        std::int64_t m_left;
        std::int64_t m_bottom;
        int m_oversampling;
        std::vector<FT_Vector> m_points;
        std::vector<char> m_tags;
        std::vector<short> m_ends;
    };

    /// How far a segment within these points may reach, across or down, in the pixels' units: 0 where they lie on one
    /// level or upright line, which the scan converter takes at any length. Its flattening may make a curve one line.
    static std::int64_t SlantedSpan(std::span<const Point> points)
    {
        Point low = points.front();
        Point high = points.front();
        for (const Point& point : points)
        {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        const Point extent = high - low;
        return extent.x == 0 || extent.y == 0 ? 0 : std::max(extent.x, extent.y);
    }

    /// Where the engine finds the on-curve point between two conic controls.
    static Point Midway(const Point& a, const Point& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

    /// The points of a curve cut into `pieces` parts at even steps of its parameter: the start, then for each part
    /// its controls and its end. Each is exact, by de Casteljau's steps in whole numbers, and then rounded to the
    /// nearest unit.
    static std::vector<Point> PiecesOfCurve(std::span<const Point> curve, std::int64_t pieces)
    {
        const std::size_t degree = curve.size() - 1;
        std::int64_t scale = 1;
        for (std::size_t step = 0; step < degree; ++step)
            scale *= pieces;
        std::vector<Point> points;
        for (std::int64_t piece = 0; piece < pieces; ++piece)
        {
            // The k-th point of the part from t = a to t = b takes de Casteljau's steps at a, and its last k at b.
            for (std::size_t k = piece == 0 ? 0 : 1; k <= degree; ++k)
            {
                std::array<Point, 4> steps{};
                std::ranges::copy(curve, steps.begin());
                for (std::size_t step = 1; step <= degree; ++step)
                {
                    const std::int64_t t = step > degree - k ? piece + 1 : piece;
                    for (std::size_t i = 0; i + step <= degree; ++i)
                        steps[i] = (pieces - t) * steps[i] + t * steps[i + 1];
                }
                points.push_back({RoundedQuotient(steps[0].x, scale), RoundedQuotient(steps[0].y, scale)});
            }
        }
        return points;
    }

    /// Rounds half away from zero; `divisor` is positive.
    static std::int64_t RoundedQuotient(std::int64_t value, std::int64_t divisor)
    {
        return value < 0 ? -((divisor / 2 - value) / divisor) : (value + divisor / 2) / divisor;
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

std::optional<int> CoordinateOf(double place)
{
    const double whole = std::trunc(place);
    if (!(whole >= INT_MIN && whole <= INT_MAX))
        return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<GlyphCell> GlyphCell::InBox(const BRectD& box, double ascenderRatio)
{
    const std::optional<int> x = CoordinateOf(RoundHalfAway(box.x));
    const std::optional<int> width = CoordinateOf(RoundHalfAway(box.width));
    const std::optional<int> baseline = CoordinateOf(box.y + box.height * ascenderRatio);
    if (!x || !width || !baseline)
        return std::nullopt;
    return GlyphCell{*x, *width, *baseline};
}

BPoint64 GlyphCell::Place(int glyphWidth, int top) const
{
    return {x + (std::int64_t{width} - glyphWidth) / 2, std::int64_t{baseline} - top};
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

namespace
{

void Paint(HDC dc, const FT_Bitmap* pixels, HDC memoryDC, COLORREF colour, GlyphInk ink, int x, int y)
{
    if (ink == GlyphInk::Mixed)
        DrawGlyphBitmap(dc, pixels, memoryDC, colour, x, y);
    else
        BlendGlyphBitmap(dc, pixels, colour, x, y);
}

/// Where each logical pixel is a device pixel: the bands that the device shows, where they lie.
void PaintInBands(HDC dc, GlyphBands& glyph, const BRect64& area, COLORREF colour, GlyphInk ink, int maxBandPixels)
{
    const std::optional<BRect> visible = ShownPart(dc, area);
    if (!visible)
        return;
    const UniqueDC memoryDC(ink == GlyphInk::Mixed ? CreateCompatibleDC(dc) : nullptr);
    for (const BRect& band : CutIntoBands(*visible, maxBandPixels))
    {
        const FT_Bitmap* pixels = glyph.Render(
            {static_cast<int>(band.x - area.x), static_cast<int>(band.y - area.y), band.width, band.height});
        Paint(dc, pixels, memoryDC.get(), colour, ink, band.x, band.y);
    }
}

/// The four corners of an area, where the device puts them.
std::array<BPointD, 4> CornersOn(const DeviceMapping& mapping, const BRect64& area)
{
    const auto on = [&](std::int64_t x, std::int64_t y) {
        return mapping({static_cast<double>(x), static_cast<double>(y)});
    };
    return {on(area.x, area.y), on(area.Right(), area.y), on(area.x, area.Bottom()), on(area.Right(), area.Bottom())};
}

/// The smallest area of whole device pixels that holds the points, if it lies within GDI's coordinates.
std::optional<BRect> DeviceBoxOf(const std::array<BPointD, 4>& corners)
{
    const auto [left, right] = std::ranges::minmax(corners, {}, &BPointD::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &BPointD::y);
    if (left.x < INT_MIN || top.y < INT_MIN || right.x > INT_MAX || bottom.y > INT_MAX)
        return std::nullopt;
    // Each corner fits an int, but the distance between two of them may not.
    const auto from = [](double low) { return static_cast<std::int64_t>(std::floor(low)); };
    const auto to = [](double high) { return static_cast<std::int64_t>(std::ceil(high)); };
    const BRect64 box{from(left.x), from(top.y), to(right.x) - from(left.x), to(bottom.y) - from(top.y)};
    if (box.width > INT_MAX || box.height > INT_MAX)
        return std::nullopt;
    return Narrow(box);
}

/// Whether GDI can stretch a bitmap of `size` over a box of device pixels. It works a stretch out in 32 bits, the
/// extent of the one side times that of the other, and beyond that paints nothing.
bool CanStretch(const BSize& size, const std::optional<BRect>& onDevice)
{
    constexpr std::int64_t kMaxStretch = INT_MAX;
    if (!onDevice)
        return false;
    const std::int64_t across = std::max(onDevice->width, onDevice->height);
    return across * std::max(size.width, size.height) <= kMaxStretch;
}

/// A glyph painted in one piece, at its logical place: GDI maps and clips it as a whole.
void PaintWhole(HDC dc, GlyphBands& glyph, const BRect64& area, COLORREF colour, GlyphInk ink)
{
    const UniqueDC memoryDC(ink == GlyphInk::Mixed ? CreateCompatibleDC(dc) : nullptr);
    const BSize size = glyph.Size();
    Paint(dc, glyph.Render({0, 0, size.width, size.height}), memoryDC.get(), colour, ink, static_cast<int>(area.x),
          static_cast<int>(area.y));
}

/// Paints the pixels of a glyph onto the device pixels whose middles they hold. Each device pixel takes the glyph pixel
/// in which its middle lands, whatever the band, so that bands and clip boxes cannot change what it shows.
class DeviceSampler
{
public:
    /// The glyph's pixels are stretched over `area`, which is in logical units.
    DeviceSampler(GlyphBands& glyph, const BRect64& area, const DeviceMapping& toLogical, HDC dc, HDC memoryDC,
                  COLORREF colour, GlyphInk ink, int maxBandPixels)
        : m_glyph(glyph), m_corner{static_cast<double>(area.x), static_cast<double>(area.y)},
          m_stretch{static_cast<double>(glyph.Size().width) / static_cast<double>(area.width),
                    static_cast<double>(glyph.Size().height) / static_cast<double>(area.height)},
          m_toLogical(toLogical), m_dc(dc), m_memoryDC(memoryDC), m_colour(colour), m_ink(ink),
          m_maxBandPixels(maxBandPixels)
    {
    }

    /// `band` is in device pixels, of at most the band size.
    void Paint(const BRect& band)
    {
        const std::optional<BRect> part = _PartFor(band);
        if (!part)
            return;
        if (std::int64_t{part->width} * part->height > m_maxBandPixels && std::int64_t{band.width} * band.height > 1)
        {
            // Where the device shows the glyph smaller, a band of its pixels holds more of the glyph's.
            const bool across = band.width >= band.height;
            const int half = (across ? band.width : band.height) / 2;
            Paint(across ? BRect{band.x, band.y, half, band.height} : BRect{band.x, band.y, band.width, half});
            Paint(across ? BRect{band.x + half, band.y, band.width - half, band.height}
                         : BRect{band.x, band.y + half, band.width, band.height - half});
            return;
        }
        const FT_Bitmap* pixels = m_glyph.Render(*part);
        if (pixels)
            ::Paint(m_dc, _Sample(*pixels, *part, band), m_memoryDC, m_colour, m_ink, band.x, band.y);
    }

private:
    /// The glyph pixel in which the middle of a device pixel lands; it may lie outside the glyph.
    BPoint _GlyphPixelAt(int x, int y) const
    {
        const BPointD logical = m_toLogical({x + 0.5, y + 0.5});
        const BSize size = m_glyph.Size();
        // Only whether a place lies inside the glyph matters, so all beyond it may come a pixel off its edge.
        const auto cut = [](double at, int side) {
            return static_cast<int>(std::clamp(std::floor(at), -1.0, static_cast<double>(side)));
        };
        return {cut((logical.x - m_corner.x) * m_stretch.x, size.width),
                cut((logical.y - m_corner.y) * m_stretch.y, size.height)};
    }

    /// The glyph pixels that a band of device pixels takes, with a pixel to spare on each side for rounding.
    std::optional<BRect> _PartFor(const BRect& band) const
    {
        const std::array<BPoint, 4> corners{_GlyphPixelAt(band.x, band.y), _GlyphPixelAt(band.Right() - 1, band.y),
                                            _GlyphPixelAt(band.x, band.Bottom() - 1),
                                            _GlyphPixelAt(band.Right() - 1, band.Bottom() - 1)};
        const auto [left, right] = std::ranges::minmax(corners, {}, &BPoint::x);
        const auto [top, bottom] = std::ranges::minmax(corners, {}, &BPoint::y);
        const BSize size = m_glyph.Size();
        const int x = std::max(left.x - 1, 0);
        const int y = std::max(top.y - 1, 0);
        const int width = std::min(right.x + 2, size.width) - x;
        const int height = std::min(bottom.y + 2, size.height) - y;
        if (width <= 0 || height <= 0)
            return std::nullopt;
        return BRect{x, y, width, height};
    }

    const FT_Bitmap* _Sample(const FT_Bitmap& pixels, const BRect& part, const BRect& band)
    {
        const bool isMono = pixels.pixel_mode == FT_PIXEL_MODE_MONO;
        m_band = {};
        m_band.rows = band.height;
        m_band.width = band.width;
        m_band.pitch = isMono ? (band.width + 7) / 8 : band.width;
        m_band.pixel_mode = pixels.pixel_mode;
        m_band.num_grays = kFullCoverage + 1;
        m_pixels.assign(static_cast<std::size_t>(m_band.pitch) * band.height, 0);
        m_band.buffer = m_pixels.data();
        for (int y = 0; y < band.height; ++y)
        {
            unsigned char* to = m_band.buffer + static_cast<std::size_t>(y) * m_band.pitch;
            for (int x = 0; x < band.width; ++x)
            {
                const BPoint at = _GlyphPixelAt(band.x + x, band.y + y);
                if (at.x < part.x || at.y < part.y || at.x >= part.Right() || at.y >= part.Bottom())
                    continue;
                const unsigned char* from = RowOf(pixels, at.y - part.y);
                if (!isMono)
                    to[x] = from[at.x - part.x];
                else if (IsInked(from, at.x - part.x))
                    to[x / 8] |= 0x80 >> x % 8;
            }
        }
        return &m_band;
    }

    GlyphBands& m_glyph;
    BPointD m_corner;
    BPointD m_stretch; ///< Glyph pixels to a logical unit; 1 where the glyph stands at its own size.
    DeviceMapping m_toLogical;
    HDC m_dc;
    HDC m_memoryDC;
    COLORREF m_colour;
    GlyphInk m_ink;
    int m_maxBandPixels;
    std::vector<unsigned char> m_pixels;
    FT_Bitmap m_band{};
};

/// The device pixels whose middles may lie within the corners of a glyph, as far as the clip box shows them; both in
/// device pixels.
std::optional<BRect> SampledPixels(const std::array<BPointD, 4>& corners, const BRect& clip)
{
    const auto [left, right] = std::ranges::minmax(corners, {}, &BPointD::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &BPointD::y);
    const double fromX = std::max(std::ceil(left.x - 0.5), static_cast<double>(clip.x));
    const double fromY = std::max(std::ceil(top.y - 0.5), static_cast<double>(clip.y));
    const double toX = std::min(std::floor(right.x - 0.5) + 1, static_cast<double>(clip.Right()));
    const double toY = std::min(std::floor(bottom.y - 0.5) + 1, static_cast<double>(clip.Bottom()));
    if (!(fromX < toX && fromY < toY))
        return std::nullopt;
    return BRect{static_cast<int>(fromX), static_cast<int>(fromY), static_cast<int>(toX - fromX),
                 static_cast<int>(toY - fromY)};
}

/// Under a mapping that is not a whole shift, the part of the glyph that the device shows, in device pixels. A device
/// that cannot tell what it shows, as a metafile cannot, gets nothing: it is asked before its state is changed.
void PaintInDevicePixels(HDC dc, GlyphBands& glyph, const BRect64& area, const DeviceMapping& mapping, COLORREF colour,
                         GlyphInk ink, int maxBandPixels)
{
    const std::optional<DeviceMapping> toLogical = mapping.Inverse();
    if (!toLogical || !GetClipArea(dc))
        return;
    const std::array<BPointD, 4> corners = CornersOn(mapping, area);

    const InDevicePixels inPixels(dc);
    const std::optional<BRect> clip = GetClipArea(dc);
    if (!inPixels.IsSet() || !clip)
        return;
    const std::optional<BRect> visible = SampledPixels(corners, *clip);
    if (!visible)
        return;

    const UniqueDC memoryDC(ink == GlyphInk::Mixed ? CreateCompatibleDC(dc) : nullptr);
    DeviceSampler sampler(glyph, area, *toLogical, dc, memoryDC.get(), colour, ink, maxBandPixels);
    for (const BRect& band : CutIntoBands(*visible, maxBandPixels))
        sampler.Paint(band);
}

} // namespace

bool CanPaintThroughGdi(HDC dc, BSize bitmapSize, const BRect& area)
{
    const DeviceMapping mapping = DeviceMapping::Of(dc);
    return mapping.IsWholeShift() || CanStretch(bitmapSize, DeviceBoxOf(CornersOn(mapping, Widen(area))));
}

void PaintSampled(HDC dc, const FT_Bitmap& bitmap, const BRect& area, COLORREF colour, GlyphInk ink)
{
    std::optional<GlyphBands> glyph = GlyphBands::OfBitmap(bitmap, 0);
    if (glyph && area.width > 0 && area.height > 0)
        PaintInDevicePixels(dc, *glyph, Widen(area), DeviceMapping::Of(dc), colour, ink, kMaxBandPixels);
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
    const BPoint64 corner = cell.Place(size.width, glyph->Top());
    const BRect64 area{corner.x, corner.y, size.width, size.height};
    const DeviceMapping mapping = DeviceMapping::Of(dc);
    if (mapping.IsWholeShift())
        PaintInBands(dc, *glyph, area, colour, ink, maxBandPixels);
    else if (std::int64_t{size.width} * size.height <= kMaxWholeGlyphPixels &&
             Intersect(area, kAllCoordinates) == area && CanStretch(size, DeviceBoxOf(CornersOn(mapping, area))))
        PaintWhole(dc, *glyph, area, colour, ink);
    else
        PaintInDevicePixels(dc, *glyph, area, mapping, colour, ink, maxBandPixels);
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
