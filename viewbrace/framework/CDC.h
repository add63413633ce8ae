#pragma once

#include "corelane/system/Handles.h"

/// An owned solid brush.
class CBrush
{
public:
    explicit CBrush(COLORREF color) : m_brush(CreateSolidBrush(color)) {}

    operator HBRUSH() const { return m_brush.get(); }

private:
    UniqueBrush m_brush;
};

/// A borrowed device context. It converts to its handle, so draw on it with GDI's own functions.
class CDC
{
public:
    explicit CDC(HDC dc, bool printing = false) : m_dc(dc), m_printing(printing) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_dc; }

    /// Whether it draws a page, which does not scroll with the window.
    bool IsPrinting() const { return m_printing; }

private:
    HDC m_dc;
    bool m_printing;
};

/// The device context in which a window answers WM_PAINT.
class CPaintDC : private PAINTSTRUCT, public CDC
{
public:
    explicit CPaintDC(HWND window) : PAINTSTRUCT{}, CDC(BeginPaint(window, this)), m_window(window) {}
    ~CPaintDC() { EndPaint(m_window, this); }

private:
    HWND m_window;
};
