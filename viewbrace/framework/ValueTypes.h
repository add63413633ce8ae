#pragma once

// SIZE, POINT and RECT with constructors and a little arithmetic. They pass wherever the system's records do.

#include <algorithm>
#include <windows.h>

struct CSize : SIZE
{
    constexpr CSize() : SIZE{} {}
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    constexpr CSize(const SIZE& size) : SIZE(size) {}

    friend constexpr bool operator==(CSize a, CSize b) { return a.cx == b.cx && a.cy == b.cy; }
    friend constexpr CSize operator+(CSize a, CSize b) { return {a.cx + b.cx, a.cy + b.cy}; }
    friend constexpr CSize operator-(CSize a, CSize b) { return {a.cx - b.cx, a.cy - b.cy}; }
};

struct CPoint : POINT
{
    constexpr CPoint() : POINT{} {}
    constexpr CPoint(int initialX, int initialY) : POINT{initialX, initialY} {}
    constexpr CPoint(const POINT& point) : POINT(point) {}

    friend constexpr bool operator==(CPoint a, CPoint b) { return a.x == b.x && a.y == b.y; }
    friend constexpr CSize operator-(CPoint a, CPoint b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr CPoint operator-(CPoint point) { return {-point.x, -point.y}; }
};

/// The right and bottom edges lie outside.
struct CRect : RECT
{
    constexpr CRect() : RECT{} {}
    constexpr CRect(int x1, int y1, int x2, int y2) : RECT{x1, y1, x2, y2} {}
    constexpr CRect(POINT origin, SIZE size) : RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }

    /// True also when it is inside out.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }

    /// Swaps edges so that neither extent is negative.
    constexpr void NormalizeRect()
    {
        *this = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }

    friend constexpr bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};
