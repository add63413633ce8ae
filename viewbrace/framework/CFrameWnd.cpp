#include "viewbrace/framework/CFrameWnd.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CFrameWnd* CFrameWnd::GetParentFrame(const CWnd* window)
{
    for (HWND ancestor = GetParent(window->m_hWnd); ancestor; ancestor = GetParent(ancestor))
        if (CFrameWnd* frame = DynamicDowncast<CFrameWnd>(FromHandlePermanent(ancestor)))
            return frame;
    return nullptr;
}

CView* CFrameWnd::CreateView(const CRuntimeClass* viewClass)
{
    if (!viewClass || !viewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
        return nullptr;
    std::unique_ptr<CView> view(static_cast<CView*>(viewClass->CreateObject()));
    if (!view || !view->Create(nullptr, nullptr, WS_VISIBLE, CRect(CPoint(), GetClientSize()), this, 0))
        return nullptr;
    m_view = std::move(view);
    m_view->OnInitialUpdate();
    return m_view.get();
}

void CFrameWnd::OnSize(UINT type, int width, int height)
{
    // A view squeezed to nothing while the frame is an icon would lose its scroll position.
    if (m_view && type != SIZE_MINIMIZED)
        m_view->Resize({width, height});
}
