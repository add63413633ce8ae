/*
 * Converts points and extents between logical units and pixels, and turns scroll codes and wheel
 * turns into offsets. Offsets are relative to the present position and may point past either end
 * of the bar; `ClampPosition` later brings the target back into range.
 */
#include "viewbrace/framework/ScrollArithmetic.h"

#include "corelane/system/Handles.h"
#include "viewbrace/framework/WheelScrollLines.h"

#include <climits>
#include <cstdlib>

namespace
{
constexpr int kDefaultStepsPerWhole = 10;

CPoint Convert(int mapMode, CPoint point, decltype(LPtoDP)* conversion)
{
    // In this mode a unit is a pixel, so no device context is needed.
    if (mapMode == MM_TEXT)
        return point;
    const WindowDC screen;
    SetMapMode(screen, mapMode);
    conversion(screen, &point, 1);
    return point;
}

int Saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
} // namespace

namespace scrolling
{
CPoint ToDevice(int mapMode, CPoint logical)
{
    return Convert(mapMode, logical, LPtoDP);
}

CPoint ToLogical(int mapMode, CPoint device)
{
    return Convert(mapMode, device, DPtoLP);
}

CSize ExtentToDevice(int mapMode, CSize logical)
{
    const CPoint corner = ToDevice(mapMode, {logical.cx, logical.cy});
    // In a mode whose y axis points up, a logical height of 100 converts to a negative y.
    return {corner.x, Saturate(std::llabs(corner.y))};
}

CSize StepOrTenthOf(CSize step, CSize whole)
{
    return {step.cx != 0 ? step.cx : whole.cx / kDefaultStepsPerWhole,
            step.cy != 0 ? step.cy : whole.cy / kDefaultStepsPerWhole};
}

CSize Smaller(CSize a, CSize b)
{
    return {std::min(a.cx, b.cx), std::min(a.cy, b.cy)};
}

int ClampPosition(long long position, int limit)
{
    // A negative limit counts as 0, since `std::clamp` needs a lower bound that is not above the
    // upper one.
    return static_cast<int>(std::clamp<long long>(position, 0, std::max(limit, 0)));
}

int OffsetOfCode(BYTE code, int position, int line, int page, int thumb)
{
    // The difference is taken in 64 bits and then cut to the range of `int`.
    const auto offsetTo = [position](long long target) { return Saturate(target - position); };
    // Horizontal codes have the same numbers as the vertical ones. `SB_THUMBPOSITION`,
    // `SB_ENDSCROLL` and `kNoCode` fall to the default and move nothing.
    switch (code)
    {
    case SB_LINEUP:
        return -line;
    case SB_LINEDOWN:
        return line;
    case SB_PAGEUP:
        return -page;
    case SB_PAGEDOWN:
        return page;
    case SB_THUMBTRACK:
        return offsetTo(thumb);
    case SB_TOP:
        return offsetTo(0);
    case SB_BOTTOM:
        // From position 40 this is `INT_MAX` - 40, which clamping turns into the bar's limit.
        return offsetTo(INT_MAX);
    default:
        return 0;
    }
}

int OffsetOfWheel(short delta, int lines, int line, int page)
{
    if (lines == kWheelScrollsPages)
        return delta > 0 ? -page : page;
    // Rounded to whole lines: with 3 lines a notch, a delta of -120 gives 3 steps and -40 gives 1.
    // A positive delta gives negative steps, towards the start.
    const long long steps = MulDiv(-delta, lines, WHEEL_DELTA);
    return std::min(Saturate(steps * line), page);
}
} // namespace scrolling
