#pragma once

#include "corelane/Export.h"
#include "corelane/geometry/GeometryTypes.h"

#include <windows.h>

/// Draws anti-aliased figures, one pixel wide, on a device context that stays the caller's.
///
/// Each pixel is read and written on its own, which suits small drawings on memory contexts. A box is given by two
/// opposite corners. Angles are in degrees from 0 upward, and run clockwise on the screen.
class CORELANE_API BAntiDC
{
public:
    explicit BAntiDC(HDC dc);

    /// Both ends are drawn, in the full colour.
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF color);
    void DrawLine(const BPoint& a, const BPoint& b, COLORREF color);

    void DrawPolyline(const POINT* points, int count, COLORREF color);
    void DrawPolyline(const BPointFArray& points, COLORREF color);

    void DrawPolygon(const POINT* points, int count, COLORREF color);
    void DrawPolygon(const BPointFArray& points, COLORREF color);

    /// A box without width or height gives a line.
    void DrawEllipse(int x1, int y1, int x2, int y2, COLORREF color);
    void DrawEllipse(const BRect& box, COLORREF color);

    void DrawArc(int x1, int y1, int x2, int y2, double start, double end, COLORREF color);
    void DrawPie(int x1, int y1, int x2, int y2, double start, double end, COLORREF color);
    void DrawChord(int x1, int y1, int x2, int y2, double start, double end, COLORREF color);

    /// The corners are quarters of an ellipse of the given size; if that exceeds the box, the box's ellipse is drawn.
    void DrawRoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight, COLORREF color);

    /// A start point and three points for each cubic segment; what is left over is ignored.
    void DrawBezier(const POINT* points, int count, COLORREF color);

private:
    HDC m_dc;
};
