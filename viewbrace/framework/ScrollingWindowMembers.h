/*
 * Works out from the content's size and the client area which bars a window needs, and shifts the
 * content as they move. Setting the sizes or resizing the window leads to `UpdateBars`, which lays
 * out both bars anew. Bar messages and wheel turns become a pixel offset for `OnScrollBy` of
 * `Derived`; `_ScrollBy` clamps the target, calls `_ScrollContent` and then sets the bars. The
 * bars themselves hold the scroll position and no field copies it, so the old position must be
 * read before a new one is set.
 */
#pragma once

// The members of `ScrollingWindow`, for the sources inside Viewbrace that instantiate it.

#include "viewbrace/framework/CFrameWnd.h"
#include "viewbrace/framework/ScopedValue.h"
#include "viewbrace/framework/ScrollArithmetic.h"
#include "viewbrace/framework/ScrollingWindow.h"

#include <climits>

template <class Derived, class Base>
const SIZE ScrollingWindow<Derived, Base>::sizeDefault = {0, 0};

template <class Derived, class Base>
ScrollingWindow<Derived, Base>::ScrollingWindow() = default;

template <class Derived, class Base>
ScrollingWindow<Derived, Base>::~ScrollingWindow() = default;

template <class Derived, class Base>
Derived& ScrollingWindow<Derived, Base>::_Self()
{
    return static_cast<Derived&>(*this);
}

// Sizes and mapping

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    const bool modeChanged = std::exchange(m_nMapMode, mapMode) != mapMode;
    m_totalLog = total;
    m_totalDev = scrolling::ExtentToDevice(mapMode, total);
    // The order matters: a zero page becomes a tenth of the total just computed, and a zero line a
    // tenth of that page. A total of 1000 pixels with both defaults gives a page of 100 and a line
    // of 10.
    m_pageDev = scrolling::StepOrTenthOf(scrolling::ExtentToDevice(mapMode, page), m_totalDev);
    m_lineDev = scrolling::StepOrTenthOf(scrolling::ExtentToDevice(mapMode, line), m_pageDev);
    // Without a window there are no bars to lay out. The stored sizes are used when `OnSize` runs.
    if (!this->m_hWnd)
        return;
    UpdateBars();
    // `UpdateBars` asks for no more than a shift of the content, so a new map mode needs a full
    // repaint.
    if (modeChanged)
        this->Invalidate();
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::SetScaleToFitSize(SIZE total)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = total;
    if (this->GetStyle() & (WS_HSCROLL | WS_VSCROLL))
    {
        _SetBarPositions({0, 0});
        _HideBars();
    }
    // Measured after the bars are hidden, as that can enlarge the client area. The total now
    // equals the client size, which leaves no range for a bar to cover.
    m_totalDev = this->GetClientSize();
    if (!this->m_hWnd)
        return;
    UpdateBars();
    this->Invalidate();
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const
{
    mapMode = m_nMapMode;
    total = m_totalDev;
    page = m_pageDev;
    line = m_lineDev;
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::_ApplyMapping(CDC& dc) const
{
    if (m_nMapMode == MM_SCALETOFIT)
    {
        // GDI lets a program set extents just in the isotropic and anisotropic modes, so the mode
        // comes first. With 1000 logical units over 500 pixels, logical 400 lands on pixel 200.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, m_totalLog.cx, m_totalLog.cy, nullptr);
        SetViewportExtEx(dc, m_totalDev.cx, m_totalDev.cy, nullptr);
    }
    else
    {
        SetMapMode(dc, m_nMapMode);
    }

    if (!dc.IsPrinting())
    {
        // The origin moves against the scroll position: at position 30 it is -30. Centred content
        // has a negative position, such as -50, and so starts 50 pixels inside the window.
        const CPoint origin = -GetDeviceScrollPosition();
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    }
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::FillOutsideRect(CDC* dc, CBrush* brush)
{
    const CSize client = this->GetClientSize();
    // The right strip has the full height and the lower one ends at the content's width, so they
    // do not overlap. A client area of 300 by 200 with content of 200 by 150 gives (200, 0, 300,
    // 200) and (0, 150, 200, 200). Where the content reaches the edge, the strip is empty and is
    // skipped.
    const CRect right(m_totalDev.cx, 0, client.cx, client.cy);
    const CRect below(0, m_totalDev.cy, m_totalDev.cx, client.cy);
    for (const CRect& area : {right, below})
        if (!area.IsRectEmpty())
            FillRect(*dc, &area, brush ? HBRUSH(*brush) : nullptr);
}

// Positions

template <class Derived, class Base>
CPoint ScrollingWindow<Derived, Base>::_BarPositions() const
{
    return {this->GetScrollPos(SB_HORZ), this->GetScrollPos(SB_VERT)};
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::_SetBarPositions(CPoint position)
{
    const CPoint current = _BarPositions();
    if (position.x != current.x)
        this->SetScrollPos(SB_HORZ, position.x);
    if (position.y != current.y)
        this->SetScrollPos(SB_VERT, position.y);
}

template <class Derived, class Base>
CPoint ScrollingWindow<Derived, Base>::GetDeviceScrollPosition() const
{
    CPoint position = _BarPositions();
    if (m_bCenter)
    {
        // Each axis is centred on its own, and just where the client area is larger than the
        // content. A client width of 500 and a total of 400 give -50; an axis without spare room
        // keeps its bar's position.
        const CSize spare = this->GetClientSize() - m_totalDev;
        if (spare.cx > 0)
            position.x = -spare.cx / 2;
        if (spare.cy > 0)
            position.y = -spare.cy / 2;
    }
    return position;
}

template <class Derived, class Base>
CPoint ScrollingWindow<Derived, Base>::GetScrollPosition() const
{
    // Stretched content does not scroll, and `MM_SCALETOFIT` is not a GDI mode that a conversion
    // could use.
    return m_nMapMode == MM_SCALETOFIT ? CPoint() : scrolling::ToLogical(m_nMapMode, GetDeviceScrollPosition());
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::ScrollToPosition(POINT position)
{
    const CPoint device = scrolling::ToDevice(m_nMapMode, position);
    // Clamped here because `ScrollToDevicePosition` shifts the content by the full distance to the
    // position it is given, whatever the bars accept.
    ScrollToDevicePosition({scrolling::ClampPosition(device.x, this->GetScrollLimit(SB_HORZ)),
                            scrolling::ClampPosition(device.y, this->GetScrollLimit(SB_VERT))});
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::ScrollToDevicePosition(POINT position)
{
    // Read before the bars are set, as the shift is the old position minus the new one. From 100
    // to 130 it is -30: the content goes left or up.
    const CPoint previous = _BarPositions();
    _SetBarPositions(position);
    _Self()._ScrollContent(previous - CPoint(position));
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::CenterOnPoint(CPoint point)
{
    const auto centred = [this](int bar, DWORD style, long long coordinate, int extent) {
        // An axis without a standard bar gets the limit 0 and so always position 0. With a bar, a
        // coordinate of 500 in a client width of 200 gives 400, or the limit if that is lower.
        const int limit = this->GetStyle() & style ? this->GetScrollLimit(bar) : 0;
        return scrolling::ClampPosition(coordinate - extent / 2, limit);
    };
    const CSize client = this->GetClientSize();
    _SetBarPositions(
        {centred(SB_HORZ, WS_HSCROLL, point.x, client.cx), centred(SB_VERT, WS_VSCROLL, point.y, client.cy)});
}

// The window's size

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::CalcWindowRect(RECT* rect, UINT adjustType)
{
    if (adjustType != CWnd::adjustOutside)
    {
        Base::CalcWindowRect(rect, adjustType);
        return;
    }

    // Taken before the edges enlarge the rectangle, because the tests below compare the content
    // with the client size that was asked for. Content that is too tall needs the vertical bar,
    // which costs width; content that is too wide needs the horizontal one, which costs height.
    const CSize client = CRect(*rect).Size();
    AdjustWindowRectEx(rect, 0, FALSE, this->GetExStyle());
    if (m_nMapMode == MM_SCALETOFIT)
        return;
    const CSize bars = Derived::_SystemBarSizes();
    if (m_totalDev.cy > client.cy)
        rect->right += bars.cx;
    if (m_totalDev.cx > client.cx)
        rect->bottom += bars.cy;
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::ResizeParentToFit(BOOL shrinkOnly)
{
    CFrameWnd* frame = CFrameWnd::GetParentFrame(this);
    if (!frame)
        return;

    const auto adjusted = [this](CSize size, UINT adjustType) {
        CRect rect(CPoint(), size);
        CalcWindowRect(&rect, adjustType);
        return rect.Size();
    };
    CRect window;
    this->GetWindowRect(&window);
    const CSize current = window.Size();
    // `CalcWindowRect` enlarges a rectangle by the border, so the difference from the size passed
    // in is the border alone.
    const CSize border = adjusted(current, CWnd::adjustBorder) - current;
    // When only shrinking, the client size may not exceed what the window has now. With a window
    // of 400 by 400, a border of 4 in all and content of 500 by 300, it is 396 by 300. The width
    // still falls short of the content, so `adjustOutside` adds a horizontal bar's height.
    const CSize client = shrinkOnly ? scrolling::Smaller(m_totalDev, current - border) : m_totalDev;
    CSize wanted = adjusted(client, CWnd::adjustOutside);
    if (shrinkOnly)
        wanted = scrolling::Smaller(wanted, current); // or the room for the bars would add up with every call

    CRect frameWindow;
    frame->GetWindowRect(&frameWindow);
    // The frame changes by the same amount as this window should, so whatever else the frame
    // contains keeps its room.
    frame->Resize(frameWindow.Size() + (wanted - current));
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::OnSize(UINT /*type*/, int /*width*/, int /*height*/)
{
    this->Default();
    // Stretched content takes the new client size as its total, so its sizes are set again. Other
    // content keeps its total and needs just new bars.
    if (m_nMapMode == MM_SCALETOFIT)
        SetScaleToFitSize(m_totalLog);
    else
        UpdateBars();
}

// The bars

template <class Derived, class Base>
CSize ScrollingWindow<Derived, Base>::_SystemBarSizes()
{
    return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::GetScrollBarSizes(CSize& bars) const
{
    // A standard bar shares its outer line with the border.
    const int shared = this->GetStyle() & WS_BORDER ? 1 : 0;
    const CSize system = Derived::_SystemBarSizes();
    // A bar that is a control of its own takes nothing from this window's client area.
    bars.cx = this->GetScrollBarCtrl(SB_VERT) ? 0 : system.cx - shared;
    bars.cy = this->GetScrollBarCtrl(SB_HORZ) ? 0 : system.cy - shared;
}

template <class Derived, class Base>
BOOL ScrollingWindow<Derived, Base>::GetTrueClientSize(CSize& client, CSize& bars) const
{
    GetScrollBarSizes(bars);
    const DWORD style = this->GetStyle();
    // Gives back the room of the bars that now show: a client width of 383 beside a vertical bar
    // of 17 counts as 400. Without this, the bars already shown would influence whether they are
    // needed.
    client = this->GetClientSize() + CSize(style & WS_VSCROLL ? bars.cx : 0, style & WS_HSCROLL ? bars.cy : 0);
    return bars.cx < client.cx && bars.cy < client.cy;
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::GetScrollBarState(CSize client, CSize& needBars, CSize& range, CPoint& move,
                                                       BOOL insideClient) const
{
    // Stays zero for bars outside the client area, so that a bar on one axis does not lengthen the
    // range of the other.
    CSize bars;
    if (insideClient)
        GetScrollBarSizes(bars);
    range = m_totalDev - client;
    move = GetDeviceScrollPosition();

    // Content of 500 by 390 in a client area of 400 by 400 starts with ranges of 100 and -10. The
    // horizontal bar takes 17 pixels of height, which raises the vertical range to 7, so the
    // vertical bar is needed too and the horizontal range grows to 117.
    needBars.cx = range.cx > 0;
    if (needBars.cx)
        range.cy += bars.cy;
    else
        move.x = 0;

    needBars.cy = range.cy > 0;
    if (needBars.cy)
        range.cx += bars.cx;
    else
        move.y = 0;

    // The vertical bar may have taken the width that the content needed.
    if (!needBars.cx && range.cx > 0)
    {
        // Content of 395 by 500 in 400 by 400 gets here: the vertical bar turns the horizontal
        // range from -5 into 12. The horizontal bar then adds its height to the vertical range,
        // 100 + 17 = 117.
        needBars.cx = TRUE;
        range.cy += bars.cy;
    }

    // A larger window or smaller content lowers the highest position, and a position beyond it is
    // pulled back.
    if (range.cx > 0)
        move.x = std::min(move.x, range.cx);
    if (range.cy > 0)
        move.y = std::min(move.y, range.cy);
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::UpdateBars()
{
    if (m_bInsideUpdate)
        return;
    const ScopedValue guard(m_bInsideUpdate, TRUE);

    CRect granted;
    CSize client;
    CSize bars;
    const HWND parent = GetParent(this->m_hWnd);
    // A parent that answers non-zero decides the client area, and the bars then take no room from
    // it. Otherwise the window measures itself.
    if (parent && SendMessageW(parent, WM_RECALCPARENT, 0, reinterpret_cast<LPARAM>(&granted)))
    {
        GetScrollBarSizes(bars);
        _LayOutBars(granted.Size(), bars, FALSE);
    }
    else if (GetTrueClientSize(client, bars))
    {
        _LayOutBars(client, bars, TRUE);
    }
    else if (!CRect(CPoint(), this->GetClientSize()).IsRectEmpty())
    {
        // The window is too small for bars. An empty client area, as in a minimised window, does
        // not get here and leaves the bars as they were.
        _HideBars();
    }
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::_HideBars()
{
    this->EnableScrollBarCtrl(SB_HORZ, FALSE);
    this->EnableScrollBarCtrl(SB_VERT, FALSE);
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::_LayOutBars(CSize client, CSize bars, BOOL insideClient)
{
    CSize needBars;
    CSize range;
    CPoint move;
    GetScrollBarState(client, needBars, range, move, insideClient);
    const CSize page = client - CSize(needBars.cy ? bars.cx : 0, needBars.cx ? bars.cy : 0);

    // The content moves before the ranges change. Windows pulls a bar's position into a range that
    // shrinks, and the old position, from which the shift is computed, would then be lost.
    ScrollToDevicePosition(move);
    _SetUpBar(SB_HORZ, needBars.cx, m_totalDev.cx, page.cx, range.cx);
    _SetUpBar(SB_VERT, needBars.cy, m_totalDev.cy, page.cy, range.cy);
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::_SetUpBar(int bar, bool needed, int total, int page, int range)
{
    this->EnableScrollBarCtrl(bar, needed);
    if (!needed)
    {
        // With its old range, a hidden bar would let ScrollToPosition push content that fits out of the window.
        this->SetScrollRange(bar, 0, 0);
        return;
    }
    // Windows lets a bar go to its maximum less the page plus one. A total of 500 with a page of
    // 400 therefore ends at 499 - 399 = 100. The position is left out of the flags and stays as
    // set before.
    const SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE | SIF_RANGE, 0, total - 1, static_cast<UINT>(page), 0, 0};
    // If the bar does not take a page size, its range has to end at the highest position itself.
    if (!this->SetScrollInfo(bar, info))
        this->SetScrollRange(bar, 0, range);
}

// Scrolling by the user

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::OnHScroll(UINT code, UINT pos, CScrollBar* sender)
{
    // `OnScroll` takes both axes in one word, the horizontal code in the low byte and the vertical
    // one in the high byte. `kNoCode` keeps the other axis still.
    _OnBarMessage(SB_HORZ, MAKEWORD(code, scrolling::kNoCode), pos, sender);
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::OnVScroll(UINT code, UINT pos, CScrollBar* sender)
{
    _OnBarMessage(SB_VERT, MAKEWORD(scrolling::kNoCode, code), pos, sender);
}

template <class Derived, class Base>
void ScrollingWindow<Derived, Base>::_OnBarMessage(int bar, UINT code, UINT pos, const CScrollBar* sender)
{
    // The control that sent the message is offered it first; if its own map takes it, this window
    // does not scroll.
    if (sender && CWnd::ReflectLastMsg(sender->m_hWnd))
        return;
    const auto handleOf = [](const CScrollBar* control) { return control ? control->m_hWnd : nullptr; };
    // A null sender stands for the standard bar and matches when no control replaces it. Messages
    // from some other scroll bar in the window match neither and are ignored.
    if (handleOf(sender) == handleOf(this->GetScrollBarCtrl(bar)))
        _Self().OnScroll(code, pos, TRUE);
}

template <class Derived, class Base>
int ScrollingWindow<Derived, Base>::_WideThumbPosition(UINT code, UINT pos) const
{
    // The message carries just 16 bits of the thumb's position, which would wrap in content of
    // more than 65535 pixels, so the bar itself is asked.
    if (HIBYTE(code) == SB_THUMBTRACK)
        return this->GetScrollTrackPos(SB_VERT);
    if (LOBYTE(code) == SB_THUMBTRACK)
        return this->GetScrollTrackPos(SB_HORZ);
    return static_cast<int>(pos & INT_MAX);
}

template <class Derived, class Base>
BOOL ScrollingWindow<Derived, Base>::_ScrollByCodes(UINT code, CPoint thumb, BOOL doScroll)
{
    // Codes such as `SB_THUMBTRACK` name a target, so the offset depends on where the bars stand
    // now.
    const CPoint position = _BarPositions();
    return _ScrollAndShow({scrolling::OffsetOfCode(LOBYTE(code), position.x, m_lineDev.cx, m_pageDev.cx, thumb.x),
                           scrolling::OffsetOfCode(HIBYTE(code), position.y, m_lineDev.cy, m_pageDev.cy, thumb.y)},
                          doScroll);
}

template <class Derived, class Base>
bool ScrollingWindow<Derived, Base>::_IsPlainWheel(UINT flags)
{
    return !(flags & (MK_CONTROL | MK_SHIFT));
}

template <class Derived, class Base>
std::optional<int> ScrollingWindow<Derived, Base>::_WheelBar() const
{
    // Unlike scrolling, the wheel also takes a bar whose control is disabled when the window has the standard bar's
    // style: then it moves nothing, rather than the other bar.
    for (const int bar : {SB_VERT, SB_HORZ})
    {
        const CScrollBar* control = this->GetScrollBarCtrl(bar);
        const DWORD style = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        if ((control && IsWindowEnabled(control->m_hWnd)) || (this->GetStyle() & style))
            return bar;
    }
    return std::nullopt;
}

template <class Derived, class Base>
BOOL ScrollingWindow<Derived, Base>::_ScrollByWheel(int bar, short delta, int lines)
{
    const CSize offset = bar == SB_VERT ? CSize(0, scrolling::OffsetOfWheel(delta, lines, m_lineDev.cy, m_pageDev.cy))
                                        : CSize(scrolling::OffsetOfWheel(delta, lines, m_lineDev.cx, m_pageDev.cx), 0);
    return _ScrollAndShow(offset, TRUE);
}

template <class Derived, class Base>
BOOL ScrollingWindow<Derived, Base>::_ScrollAndShow(CSize offset, BOOL doScroll)
{
    const BOOL moved = _Self().OnScrollBy(offset, doScroll);
    // Paints at once, so that the picture keeps up while a thumb is dragged. A mere test with
    // `doScroll` false moves nothing and needs no paint.
    if (moved && doScroll)
        UpdateWindow(this->m_hWnd);
    return moved;
}

template <class Derived, class Base>
std::optional<CPoint> ScrollingWindow<Derived, Base>::_PositionAfter(CSize offset) const
{
    const auto moved = [this](int bar, long long position, int distance) {
        // An axis without a bar ignores its offset. The sum is formed in 64 bits, so a large
        // offset cannot overflow before it is clamped.
        return scrolling::ClampPosition(position + (this->HasScrollBar(bar) ? distance : 0), this->GetScrollLimit(bar));
    };
    const CPoint current = _BarPositions();
    const CPoint target(moved(SB_HORZ, current.x, offset.cx), moved(SB_VERT, current.y, offset.cy));
    // Comparing after the clamp makes a scroll at the end of the bar count as no move: position
    // 100 with limit 100 and offset 10 yields nothing.
    return target == current ? std::nullopt : std::optional(target);
}

template <class Derived, class Base>
BOOL ScrollingWindow<Derived, Base>::_ScrollBy(CSize offset, BOOL doScroll)
{
    const std::optional<CPoint> target = _PositionAfter(offset);
    if (target && doScroll)
    {
        // The distance must be taken while the bars still hold the old position; after the next
        // line it would be zero.
        _Self()._ScrollContent(_BarPositions() - *target);
        _SetBarPositions(*target);
    }
    // Also true when `doScroll` is false, which lets a caller ask whether a scroll would move
    // anything.
    return target.has_value();
}
