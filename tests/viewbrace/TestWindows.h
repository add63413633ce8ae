#pragma once

#include "viewbrace/Viewbrace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline void PrintTo(const CPoint& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const CSize& size, std::ostream* out)
{
    *out << size.cx << " x " << size.cy;
}

/// A visible top-level window without a frame. It is never activated, so that other programs on the display cannot
/// take anything from it.
template <class Window = CWnd>
class Popup : public Window
{
public:
    explicit Popup(CSize size = {400, 300})
    {
        EXPECT_TRUE(this->CreateEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST, nullptr, L"", WS_POPUP, CRect({20, 20}, size),
                                   nullptr, 0));
        ShowWindow(this->m_hWnd, SW_SHOWNA);
    }
};

inline std::wstring TextOf(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    GetWindowTextW(window, text.data(), static_cast<int>(text.size() + 1));
    return text;
}

inline CSize OuterSize(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect.Size();
}

inline bool NeedsPainting(const CWnd& window)
{
    return GetUpdateRect(window.m_hWnd, nullptr, FALSE);
}
