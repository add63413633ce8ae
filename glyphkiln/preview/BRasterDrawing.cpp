/*
 * Draws characters of bitmap fonts on a device context, for the screen with `DrawHChar` and for a
 * printer with `PrintHChar`. Both turn the pattern to its orientation as an 8-bit coverage image,
 * work out a target rectangle from the cell and the baseline, resample the image and paint it
 * through GDI, or by `PaintSampled` where GDI cannot take it. The font information is only pointed
 * to and is read again on each call, so it must outlive the drawing.
 */
#include "glyphkiln/preview/BRasterDrawing.h"

#include "corelane/geometry/Rounding.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "glyphkiln/outline/drawings/GlyphRendering.h"
#include "glyphkiln/preview/BScaleEngine.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <span>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

constexpr std::uint8_t kFullCoverage = 255;

/// A printed character is enlarged smoothly up to this many dots each way, and by the device from there on.
constexpr int kMaxSmoothDots = 2048;

/// An image as `BScaleEngine` takes it.
class Coverage
{
public:
    // Rows take `RowBytes`, which can exceed the width, so sizes and offsets must go through it.
    // The pixels start at zero, which is no ink.
    explicit Coverage(BSize size) : m_size(size), m_pixels(BScaleEngine::RowBytes(size.width) * size.height) {}

    // The position is not checked and must lie within the image.
    std::uint8_t& At(int x, int y) { return m_pixels[y * BScaleEngine::RowBytes(m_size.width) + x]; }

    Coverage ScaledTo(BSize size, const BScaleEngine& engine) const
    {
        Coverage scaled(size);
        engine.Scale(m_pixels.data(), m_size.width, m_size.height, scaled.m_pixels.data(), size.width, size.height);
        return scaled;
    }

    /// Valid for as long as this image is.
    FT_Bitmap AsBitmap()
    {
        FT_Bitmap bitmap{};
        bitmap.rows = m_size.height;
        bitmap.width = m_size.width;
        // A positive pitch tells FreeType's users that the top row comes first, as it does here.
        bitmap.pitch = static_cast<int>(BScaleEngine::RowBytes(m_size.width));
        bitmap.buffer = m_pixels.data();
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        return bitmap;
    }

private:
    BSize m_size;
    std::vector<std::uint8_t> m_pixels;
};

// The result indexes the metrics and shifts the orientation bits, so an unknown value becomes 0,
// the upright one.
int KnownOrientation(int orientation)
{
    return orientation >= 0 && orientation < kOrientationCount ? orientation : 0;
}

BSize TurnedSize(const TCharPattern& pattern, int orientation)
{
    // Odd orientations are quarter turns, which swap width and height.
    return orientation % 2 == 0 ? BSize{pattern.width, pattern.height} : BSize{pattern.height, pattern.width};
}

// Each orientation is a further quarter turn clockwise. In a pattern 3 wide and 5 high, the top
// left pel (0, 0) moves to (4, 0), (2, 4) and (0, 2) for orientations 1, 2 and 3.
BPoint TurnedPel(const TCharPattern& pattern, int orientation, int x, int y)
{
    const int fromRight = pattern.width - 1 - x;
    const int fromBottom = pattern.height - 1 - y;
    switch (orientation)
    {
    case 1:
        return {fromBottom, x};
    case 2:
        return {fromRight, fromBottom};
    case 3:
        return {y, fromRight};
    default:
        return {x, y};
    }
}

Coverage Turn(const TCharPattern& pattern, int orientation)
{
    Coverage turned(TurnedSize(pattern, orientation));
    for (int y = 0; y < pattern.height; ++y)
    {
        for (int x = 0; x < pattern.width; ++x)
        {
            const BPoint pel = TurnedPel(pattern, orientation, x, y);
            turned.At(pel.x, pel.y) = IsPelSet(pattern, x, y) ? kFullCoverage : 0;
        }
    }
    return turned;
}

/// The pels at `pelsPerInch` that one unit of a set with relative metrics stands for.
double PelsPerRelativeUnit(const TBitmapFocaInfo& info, double pelsPerInch)
{
    constexpr double kDecipointsPerInch = 720;
    // The vertical size counts first, and the horizontal one stands in when it is missing. At 120
    // decipoints and 300 pels per inch an em is 300 * 120 / 720 = 50 pels, which is then divided
    // by the units per em.
    const int decipoints = info.nominalVerticalSize > 0 ? info.nominalVerticalSize : info.nominalHorizontalSize;
    return pelsPerInch * decipoints / (kDecipointsPerInch * kRelativeUnitsPerEm);
}

/// A pattern whose bits were missing from its file is blank, and can be of any size.
bool HasInk(const TCharPattern* pattern)
{
    // The null checks must come first, as the span reads the bits. One non-zero byte is enough.
    return pattern && pattern->bits &&
           std::ranges::any_of(std::span(pattern->bits, PatternBytes(pattern->width, pattern->height)),
                               std::identity());
}

/// False when the area is empty, or too large for a GDI bitmap.
bool IsDrawable(const BRect& area)
{
    constexpr int kMaxPixels = INT_MAX / sizeof(RGBQUAD);
    // Dividing avoids the overflow that width times height could cause. With 4 bytes a pixel the
    // limit is 536870911 pixels, so at a height of 20000 a width of 26843 still passes and 26844
    // does not.
    return area.width > 0 && area.height > 0 && area.width <= kMaxPixels / area.height;
}

} // namespace

BRasterDrawing::BRasterDrawing(const TBitmapFocaInfo* info, HDC dc, COLORREF color)
    : m_dc(dc), m_memoryDC(CreateCompatibleDC(dc)), m_color(color), m_info(info),
      m_scaleEngine(std::make_unique<BScaleEngine>(std::make_unique<CBilinearFilter>(1.0)))
{
}

BRasterDrawing::~BRasterDrawing() = default;

void BRasterDrawing::DrawHChar(const TCharPattern* pattern, double scale, int orientation, const BRect& box,
                               int baseline)
{
    if (!HasInk(pattern))
        return;

    orientation = KnownOrientation(orientation);
    const bool relative = m_info && m_info->unitBase == kUnitBaseRelative;
    const double pelsPerUnit = relative ? PelsPerRelativeUnit(*m_info, GetPelsPerInch(*m_info)) : 1;
    // Baseline and offset are both in pels of the pattern here, and `scale` is applied later. With
    // a baseline of 40, an offset of 30 and a scale of 0.5, the character starts 5 pixels below
    // the top of the box.
    const double top = baseline - pelsPerUnit * pattern->metrics[orientation].baselineOffset;
    const BSize size = TurnedSize(*pattern, orientation);

    const int width = RoundToInt(size.width * scale);
    const int height = RoundToInt(size.height * scale);
    // Truncation goes towards zero: a character 13 wide in a box of 20 starts at 3, one 20 wide in
    // a box of 13 at -3, sticking out on both sides.
    const std::optional<int> x = CoordinateOf(box.x + std::trunc((static_cast<double>(box.width) - width) / 2));
    const std::optional<int> y = CoordinateOf(box.y + std::trunc(top * scale));
    // A position without a usable coordinate draws nothing.
    if (!x || !y)
        return;
    const BRect target{*x, *y, width, height};
    if (!IsDrawable(target))
        return;

    // So close to the true size, resampling would only blur the pels.
    const bool keepsPels = scale > 0.98 && scale < 1.0;
    Coverage image = Turn(*pattern, orientation);
    if (!keepsPels)
        image = image.ScaledTo({target.width, target.height}, *m_scaleEngine);

    const FT_Bitmap bitmap = image.AsBitmap();
    // An image with its pels kept still has the pattern's size and is stretched to the target; a
    // resampled one already has the target's size and needs only a position.
    if (!CanPaintThroughGdi(m_dc, {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)}, target))
        PaintSampled(m_dc, bitmap, target, m_color, GlyphInk::Mixed);
    else if (keepsPels)
        StretchGlyphBitmap(m_dc, &bitmap, m_memoryDC.get(), m_color, target);
    else
        DrawGlyphBitmap(m_dc, &bitmap, m_memoryDC.get(), m_color, target.x, target.y);
}

void BRasterDrawing::PrintHChar(const TCharPattern* pattern, const BRectD& box, double ratio, int dpi, int orientation)
{
    orientation = KnownOrientation(orientation);
    // Each orientation has its own bit, so bits 0101 allow 0 and 2 only. The orientation was
    // limited to known values above, before it is used as a shift.
    if (!HasInk(pattern) || !m_info || (m_info->orientationBits >> orientation & 1) == 0)
        return;
    const double pelsPerInch = GetPelsPerInch(*m_info);
    // Tested before the divisions below.
    if (pelsPerInch <= 0)
        return;

    const bool relative = m_info->unitBase == kUnitBaseRelative;
    const double dotsPerUnit = relative ? PelsPerRelativeUnit(*m_info, dpi) : dpi / pelsPerInch;
    const BSize size = TurnedSize(*pattern, orientation);
    // The printed size keeps the physical size of the pattern: 30 pels at 300 per inch become 60
    // dots at 600 dpi.
    const double width = static_cast<double>(size.width) * dpi / pelsPerInch;
    const double height = static_cast<double>(size.height) * dpi / pelsPerInch;
    const double x = box.x + (box.width - width) * 0.5;
    // `ratio` is the share of the box above the baseline. For a box 200 high and a ratio of 0.75
    // the baseline lies at 150; an offset of 20 units at 2 dots each puts the top at 110.
    const double y = box.y + box.height * ratio - dotsPerUnit * pattern->metrics[orientation].baselineOffset;

    const std::optional<int> left = CoordinateOf(x);
    const std::optional<int> top = CoordinateOf(y);
    if (!left || !top)
        return;
    const BRect target{*left, *top, RoundToInt(width), RoundToInt(height)};
    if (!IsDrawable(target))
        return;

    // Never larger than the target and, short of that, never smaller than the pattern. For a
    // target of 5000 dots, a pattern of 300 is enlarged to 2048 and one of 3000 stays at 3000; the
    // painting call stretches the rest.
    const BSize smooth{std::min(target.width, std::max(size.width, kMaxSmoothDots)),
                       std::min(target.height, std::max(size.height, kMaxSmoothDots))};
    Coverage image = Turn(*pattern, orientation).ScaledTo(smooth, *m_scaleEngine);
    const FT_Bitmap bitmap = image.AsBitmap();
    if (CanPaintThroughGdi(m_dc, smooth, target))
        BlendGlyphBitmap(m_dc, &bitmap, RGB(0, 0, 0), target);
    else
        PaintSampled(m_dc, bitmap, target, RGB(0, 0, 0), GlyphInk::Blended);
}
