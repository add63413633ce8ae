#include "glyphkiln/preview/BRasterDrawing.h"

#include "corelane/drawing/BBitmapUtil.h"
#include "corelane/geometry/Rounding.h"
#include "glyphkiln/afp/raster/TBitmapFocaInfo.h"
#include "glyphkiln/afp/raster/TCharPattern.h"
#include "glyphkiln/preview/BScaleEngine.h"

#include <vector>

namespace
{

constexpr std::uint8_t kFullCoverage = 255;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kAlmostWhite = RGB(254, 254, 254);

/// An image as `BScaleEngine` takes it.
class Coverage
{
public:
    explicit Coverage(BSize size) : m_size(size), m_pixels(BScaleEngine::RowBytes(size.width) * size.height) {}

    std::uint8_t& At(int x, int y) { return m_pixels[y * BScaleEngine::RowBytes(m_size.width) + x]; }

    Coverage ScaledTo(BSize size, const BScaleEngine& engine) const
    {
        Coverage scaled(size);
        engine.Scale(m_pixels.data(), m_size.width, m_size.height, scaled.m_pixels.data(), size.width, size.height);
        return scaled;
    }

private:
    BSize m_size;
    std::vector<std::uint8_t> m_pixels;
};

/// A 32-bit DIB section, selected into a memory device context for as long as it lives. False when it is empty, or
/// too large for GDI.
class SelectedDib
{
public:
    SelectedDib(HDC target, HDC memoryDC, BSize size)
        : m_size(size), m_bitmap(BBitmapUtil::Create32DIB(target, size, {}, &m_bits, true)),
          m_selection(memoryDC, m_bitmap.get())
    {
    }

    explicit operator bool() const { return m_bitmap != nullptr; }

    /// Calls `paint` with each pixel and its coverage in an image of the same size.
    template <class Paint>
    void Apply(Coverage coverage, Paint paint)
    {
        GdiFlush();
        auto* pixel = reinterpret_cast<RGBQUAD*>(m_bits);
        for (int y = 0; y < m_size.height; ++y)
            for (int x = 0; x < m_size.width; ++x)
                paint(*pixel++, coverage.At(x, y));
    }

private:
    BSize m_size;
    BYTE* m_bits = nullptr;
    UniqueBitmap m_bitmap;
    ScopedSelect m_selection;
};

int KnownOrientation(int orientation)
{
    return orientation >= 0 && orientation < kOrientationCount ? orientation : 0;
}

BSize TurnedSize(const TCharPattern& pattern, int orientation)
{
    return orientation % 2 == 0 ? BSize{pattern.width, pattern.height} : BSize{pattern.height, pattern.width};
}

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
    const int decipoints = info.nominalVerticalSize > 0 ? info.nominalVerticalSize : info.nominalHorizontalSize;
    return pelsPerInch * decipoints / (kDecipointsPerInch * kRelativeUnitsPerEm);
}

BYTE Blend(BYTE from, BYTE to, std::uint8_t coverage)
{
    return static_cast<BYTE>(RoundToInt((to - from) * (coverage / double{kFullCoverage}) + from));
}

bool IsEmpty(const BRect& area)
{
    return area.width <= 0 || area.height <= 0;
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
    if (!pattern || !pattern->bits)
        return;

    orientation = KnownOrientation(orientation);
    const bool relative = m_info && m_info->unitBase == kUnitBaseRelative;
    const double pelsPerUnit = relative ? PelsPerRelativeUnit(*m_info, GetPelsPerInch(*m_info)) : 1;
    const double top = baseline - pelsPerUnit * pattern->metrics[orientation].baselineOffset;
    const BSize size = TurnedSize(*pattern, orientation);

    BRect target;
    target.width = RoundToInt(size.width * scale);
    target.height = RoundToInt(size.height * scale);
    target.x = TruncateToInt(box.x + std::trunc((static_cast<double>(box.width) - target.width) / 2));
    target.y = TruncateToInt(box.y + std::trunc(top * scale));
    if (IsEmpty(target))
        return;

    // So close to the true size, resampling would only blur the pels.
    if (scale > 0.98 && scale < 1.0)
        _DrawUnscaled(*pattern, orientation, target);
    else
        _DrawScaled(*pattern, orientation, target);
}

void BRasterDrawing::PrintHChar(const TCharPattern* pattern, const BRectD& box, double ratio, int dpi, int orientation)
{
    orientation = KnownOrientation(orientation);
    if (!pattern || !pattern->bits || !m_info || (m_info->orientationBits >> orientation & 1) == 0)
        return;
    const double pelsPerInch = GetPelsPerInch(*m_info);
    if (pelsPerInch <= 0)
        return;

    const bool relative = m_info->unitBase == kUnitBaseRelative;
    const double dotsPerUnit = relative ? PelsPerRelativeUnit(*m_info, dpi) : dpi / pelsPerInch;
    const BSize size = TurnedSize(*pattern, orientation);
    const double width = static_cast<double>(size.width) * dpi / pelsPerInch;
    const double height = static_cast<double>(size.height) * dpi / pelsPerInch;
    const double x = box.x + (box.width - width) * 0.5;
    const double y = box.y + box.height * ratio - dotsPerUnit * pattern->metrics[orientation].baselineOffset;

    const BRect target{TruncateToInt(x), TruncateToInt(y), RoundToInt(width), RoundToInt(height)};
    if (!IsEmpty(target))
        _Print(*pattern, orientation, target);
}

void BRasterDrawing::_DrawUnscaled(const TCharPattern& pattern, int orientation, const BRect& target)
{
    const BSize size = TurnedSize(pattern, orientation);
    SelectedDib dib(m_dc, m_memoryDC.get(), size);
    if (!dib)
        return;

    // White is the transparent colour, so white ink has to be a shade off.
    const COLORREF ink = (m_color & kWhite) == kWhite ? kAlmostWhite : m_color;
    dib.Apply(Turn(pattern, orientation), [ink](RGBQUAD& pixel, std::uint8_t coverage) {
        const COLORREF color = coverage != 0 ? ink : kWhite;
        pixel = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
    });
    TransparentBlt(m_dc, target.x, target.y, target.width, target.height, m_memoryDC.get(), 0, 0, size.width,
                   size.height, kWhite);
}

void BRasterDrawing::_DrawScaled(const TCharPattern& pattern, int orientation, const BRect& target)
{
    const BSize size{target.width, target.height};
    SelectedDib dib(m_dc, m_memoryDC.get(), size);
    if (!dib)
        return;

    BitBlt(m_memoryDC.get(), 0, 0, size.width, size.height, m_dc, target.x, target.y, SRCCOPY);
    dib.Apply(Turn(pattern, orientation).ScaledTo(size, *m_scaleEngine), [this](RGBQUAD& pixel, std::uint8_t coverage) {
        pixel.rgbRed = Blend(pixel.rgbRed, GetRValue(m_color), coverage);
        pixel.rgbGreen = Blend(pixel.rgbGreen, GetGValue(m_color), coverage);
        pixel.rgbBlue = Blend(pixel.rgbBlue, GetBValue(m_color), coverage);
    });
    BitBlt(m_dc, target.x, target.y, size.width, size.height, m_memoryDC.get(), 0, 0, SRCCOPY);
}

void BRasterDrawing::_Print(const TCharPattern& pattern, int orientation, const BRect& target)
{
    const BSize size{target.width, target.height};
    SelectedDib dib(m_dc, m_memoryDC.get(), size);
    if (!dib)
        return;

    // A printer's pixels cannot be read back, so the blending is left to GDI.
    dib.Apply(Turn(pattern, orientation).ScaledTo(size, *m_scaleEngine), [](RGBQUAD& pixel, std::uint8_t coverage) {
        pixel = {0, 0, 0, coverage};
    });
    const BLENDFUNCTION sourceOver = {AC_SRC_OVER, 0, kFullCoverage, AC_SRC_ALPHA};
    AlphaBlend(m_dc, target.x, target.y, size.width, size.height, m_memoryDC.get(), 0, 0, size.width, size.height,
               sourceOver);
}
