#include "viewbrace/framework/CView.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CSplitterWnd* CView::GetParentSplitter(const CWnd* window)
{
    return DynamicDowncast<CSplitterWnd>(FromHandlePermanent(GetParent(window->m_hWnd)));
}

void CView::OnInitialUpdate()
{
    Invalidate();
}

void CView::OnPrepareDC(CDC* /*dc*/, CPrintInfo* printInfo)
{
    if (printInfo)
        printInfo->m_bContinuePrinting = printInfo->m_nCurPage <= printInfo->m_nMaxPage;
}

BOOL CView::OnScroll(UINT /*code*/, UINT /*pos*/, BOOL /*doScroll*/)
{
    return FALSE;
}

BOOL CView::OnScrollBy(CSize /*offset*/, BOOL /*doScroll*/)
{
    return FALSE;
}

void CView::OnPaint()
{
    CPaintDC dc(m_hWnd);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}
