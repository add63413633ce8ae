#include "viewbrace/framework/CWnd.h"

namespace
{
/// How the system's scroll-bar functions address a bar.
struct BarAddress
{
    HWND window;
    int bar;
};

BarAddress Locate(const CWnd& owner, int bar)
{
    const CScrollBar* control = owner.GetScrollBarCtrl(bar);
    return control ? BarAddress{control->m_hWnd, SB_CTL} : BarAddress{owner.m_hWnd, bar};
}

/// All zero for a bar that was never set.
SCROLLINFO ReadBar(const CWnd& owner, int bar)
{
    const BarAddress address = Locate(owner, bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(address.window, address.bar, &info);
    return info;
}
} // namespace

CScrollBar* CWnd::GetScrollBarCtrl(int /*bar*/) const
{
    return nullptr;
}

bool CWnd::HasScrollBar(int bar) const
{
    if (const CScrollBar* control = GetScrollBarCtrl(bar))
        return IsWindowEnabled(control->m_hWnd);
    return GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL);
}

void CWnd::EnableScrollBarCtrl(int bar, BOOL enable)
{
    if (const CScrollBar* control = GetScrollBarCtrl(bar))
        EnableWindow(control->m_hWnd, enable);
    else
        ShowScrollBar(m_hWnd, bar, enable);
}

int CWnd::GetScrollPos(int bar) const
{
    return ReadBar(*this, bar).nPos;
}

void CWnd::SetScrollPos(int bar, int position)
{
    const BarAddress address = Locate(*this, bar);
    ::SetScrollPos(address.window, address.bar, position, TRUE);
}

int CWnd::GetScrollTrackPos(int bar) const
{
    return ReadBar(*this, bar).nTrackPos;
}

int CWnd::GetScrollLimit(int bar) const
{
    const SCROLLINFO info = ReadBar(*this, bar);
    return info.nPage == 0 ? info.nMax : info.nMax - static_cast<int>(info.nPage - 1);
}

void CWnd::SetScrollRange(int bar, int minimum, int maximum)
{
    const BarAddress address = Locate(*this, bar);
    ::SetScrollRange(address.window, address.bar, minimum, maximum, TRUE);
}

BOOL CWnd::SetScrollInfo(int bar, const SCROLLINFO& info)
{
    // The system answers with the position, so that only a missing window can be told from success.
    const BarAddress address = Locate(*this, bar);
    ::SetScrollInfo(address.window, address.bar, &info, TRUE);
    return IsWindow(address.window);
}

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"ScrollBar", nullptr, style, rect, parent, id);
}

ScrollSender::ScrollSender(const WindowMessage& message)
{
    m_borrowed.Attach(reinterpret_cast<HWND>(message.lParam));
}

CScrollBar* ScrollSender::Get()
{
    if (!m_borrowed.m_hWnd)
        return nullptr;
    CScrollBar* own = DynamicDowncast<CScrollBar>(CWnd::FromHandlePermanent(m_borrowed.m_hWnd));
    return own ? own : &m_borrowed;
}
