#pragma once

// Plain GDI drawing from our geometry types. The current pen, brush and mode apply unless a colour is given, whatever
// is selected is put back, and fractional coordinates are rounded half away from zero.

#include "corelane/Export.h"
#include "corelane/geometry/GeometryTypes.h"

#include <windows.h>

CORELANE_API void BxDrawLine(HDC dc, const BPoint& from, const BPoint& to);
CORELANE_API void BxDrawLine(HDC dc, const BPointF& from, const BPointF& to);
CORELANE_API void BxDrawLine(HDC dc, const BPointD& from, const BPointD& to);

CORELANE_API void BxDrawLines(HDC dc, const BPointFArray& points);
CORELANE_API void BxDrawLines(HDC dc, const BPointDArray& points);

CORELANE_API void BxPolygon(HDC dc, const BPointFArray& points);
CORELANE_API void BxPolygon(HDC dc, const BPointDArray& points);

/// Outlines the rectangle, its right and bottom edges included.
CORELANE_API void BxDrawRect(HDC dc, const BRect& rect, COLORREF color, int penWidth);
CORELANE_API void BxDrawRect(HDC dc, const BRectF& rect, COLORREF color, int penWidth);
CORELANE_API void BxDrawRect(HDC dc, const BRect& rect);

/// Fills the rectangle, its right and bottom edges left out.
CORELANE_API void BxFillRect(HDC dc, const BRect& rect, COLORREF color);

/// Outlines the rectangle with lines, and with arcs of the radii `corner` when both are positive. The current position
/// ends at the top left corner.
CORELANE_API void BxDrawRectWithLines(HDC dc, const BRect& rect, const BSize& corner);

/// Hatches a frame round the outside of the rectangle. The colour is ANDed with what is there, so it can only darken.
CORELANE_API void BxHatchRect(HDC dc, const BRect& rect, int bandWidth, COLORREF color);

/// Whether this system has GDI+.
CORELANE_API bool BxGdiPlusEnabled();
