#include "viewbrace/BScrollViewExt.h"

namespace
{
constexpr CSize kInitialSize(100, 100);
}

IMPLEMENT_DYNCREATE(BScrollViewExt, CScrollView)

BEGIN_MESSAGE_MAP(BScrollViewExt, CScrollView)
END_MESSAGE_MAP()

BScrollViewExt::BScrollViewExt() = default;

void BScrollViewExt::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, kInitialSize);
}

void BScrollViewExt::OnPrepareDC(CDC* dc, CPrintInfo* printInfo)
{
    CView::OnPrepareDC(dc, printInfo);
}

void BScrollViewExt::OnDraw(CDC* /*dc*/) {}

BOOL BScrollViewExt::OnScroll(UINT code, UINT pos, BOOL doScroll)
{
    return CScrollView::OnScroll(code, _WideThumbPosition(code, pos), doScroll);
}

BOOL BScrollViewExt::OnScrollBy(CSize offset, BOOL doScroll)
{
    const std::optional<CPoint> target = _PositionAfter(offset);
    if (target && doScroll)
    {
        Invalidate();
        _SetBarPositions(*target);
    }
    return target.has_value();
}
