#include "viewbrace/framework/CScrollView.h"

#include "viewbrace/framework/ScrollingWindowMembers.h"
#include "viewbrace/framework/WheelScrollLines.h"

template class ScrollingWindow<CScrollView, CView>;

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView() = default;

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* printInfo)
{
    _ApplyMapping(*dc);
    CView::OnPrepareDC(dc, printInfo);
}

BOOL CScrollView::OnScroll(UINT code, UINT pos, BOOL doScroll)
{
    const int thumb = static_cast<int>(pos);
    return _ScrollByCodes(code, {thumb, thumb}, doScroll);
}

BOOL CScrollView::OnScrollBy(CSize offset, BOOL doScroll)
{
    return _ScrollBy(offset, doScroll);
}

BOOL CScrollView::OnMouseWheel(UINT flags, short delta, CPoint /*point*/)
{
    const std::optional<int> bar = _WheelBar();
    return _IsPlainWheel(flags) && !GetParentSplitter(this) && bar &&
           _ScrollByWheel(*bar, delta, QueryWheelScrollLines());
}

void CScrollView::_ScrollContent(CSize distance)
{
    ScrollWindow(m_hWnd, distance.cx, distance.cy, nullptr, nullptr);
}
