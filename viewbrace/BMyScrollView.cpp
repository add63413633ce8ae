#include "viewbrace/BMyScrollView.h"

#include "viewbrace/framework/ScrollingWindowMembers.h"

template class ScrollingWindow<BMyScrollView, CView>;

IMPLEMENT_DYNAMIC(BMyScrollView, CView)

BEGIN_MESSAGE_MAP(BMyScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

BMyScrollView::BMyScrollView() = default;

void BMyScrollView::OnPrepareDC(CDC* dc, CPrintInfo* printInfo)
{
    _ApplyMapping(*dc);
    CView::OnPrepareDC(dc, printInfo);
}

BOOL BMyScrollView::OnScroll(UINT code, UINT pos, BOOL doScroll)
{
    const int thumb = _WideThumbPosition(code, pos);
    return _ScrollByCodes(code, {thumb, thumb}, doScroll);
}

BOOL BMyScrollView::OnScrollBy(CSize offset, BOOL doScroll)
{
    return _ScrollBy(offset, doScroll);
}

BOOL BMyScrollView::DoMouseWheel(UINT /*flags*/, short delta, CPoint /*point*/)
{
    const std::optional<int> bar = _WheelBar();
    return bar && _ScrollByWheel(*bar, delta, GetMouseWheelLines(*bar == SB_VERT));
}

void BMyScrollView::MyScrollWindow(int /*dx*/, int /*dy*/, const RECT* /*rect*/, const RECT* /*clip*/)
{
    Invalidate();
}

int BMyScrollView::GetMouseWheelLines(BOOL /*vertical*/)
{
    return QueryWheelScrollLines();
}

BOOL BMyScrollView::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    return _IsPlainWheel(flags) && !GetParentSplitter(this) && DoMouseWheel(flags, delta, point);
}

void BMyScrollView::_ScrollContent(CSize distance)
{
    MyScrollWindow(distance.cx, distance.cy);
}
