#include "viewbrace/BScrollWnd.h"

#include "viewbrace/framework/ScrollingWindowMembers.h"

namespace
{
constexpr int kLinesPerNotch = 1;
}

template class ScrollingWindow<BScrollWnd, CWnd>;

IMPLEMENT_DYNCREATE(BScrollWnd, CWnd)

BEGIN_MESSAGE_MAP(BScrollWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

BScrollWnd::BScrollWnd() = default;

void BScrollWnd::OnPrepareDC(CDC* dc, CPrintInfo* /*printInfo*/)
{
    _ApplyMapping(*dc);
}

BOOL BScrollWnd::OnScroll(UINT code, UINT /*pos*/, BOOL doScroll)
{
    const auto thumb = [this](int bar, BYTE barCode) { return barCode == SB_THUMBTRACK ? GetScrollTrackPos(bar) : 0; };
    return _ScrollByCodes(code, {thumb(SB_HORZ, LOBYTE(code)), thumb(SB_VERT, HIBYTE(code))}, doScroll);
}

BOOL BScrollWnd::OnScrollBy(CSize offset, BOOL doScroll)
{
    const std::optional<CPoint> target = _PositionAfter(offset);
    if (!target)
        return FALSE;
    if (doScroll)
        _SetBarPositions(*target);
    Invalidate();
    return TRUE;
}

BOOL BScrollWnd::DoMouseWheel(UINT /*flags*/, short delta, CPoint /*point*/)
{
    const std::optional<int> bar = _WheelBar();
    return bar && _ScrollByWheel(*bar, delta, kLinesPerNotch);
}

BOOL BScrollWnd::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    return _IsPlainWheel(flags) && DoMouseWheel(flags, delta, point);
}

CSize BScrollWnd::_SystemBarSizes()
{
    static const CSize sizes = ScrollingWindow::_SystemBarSizes();
    return sizes;
}

void BScrollWnd::_ScrollContent(CSize distance)
{
    // The pixels are repainted anyway, but this takes the child windows along.
    ScrollWindow(m_hWnd, distance.cx, distance.cy, nullptr, nullptr);
    Invalidate();
}
