#pragma once

// Inside Viewbrace only: the part of scrolling that needs no window.

#include "viewbrace/framework/ValueTypes.h"

namespace scrolling
{
/// For the axis of an `OnScroll` that is to stay where it is.
constexpr BYTE kNoCode = 0xFF;

/// Conversions on the screen.
CPoint ToDevice(int mapMode, CPoint logical);
CPoint ToLogical(int mapMode, CPoint device);

/// The height is positive also where the logical y axis points up.
CSize ExtentToDevice(int mapMode, CSize logical);

/// `step`, with a tenth of `whole` for each part that is zero.
CSize StepOrTenthOf(CSize step, CSize whole);

CSize Smaller(CSize a, CSize b);

/// The nearest position from 0 to `limit`.
int ClampPosition(long long position, int limit);

/// How far an SB_ code moves a bar that stands at `position`.
int OffsetOfCode(BYTE code, int position, int line, int page, int thumb);

/// How far a turn of the wheel moves a bar.
int OffsetOfWheel(short delta, int lines, int line, int page);
} // namespace scrolling
