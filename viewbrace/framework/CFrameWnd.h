#pragma once

#include "viewbrace/framework/CView.h"

#include <memory>

/// A top-level window whose client area one view fills.
class VIEWBRACE_API CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

    /// The nearest frame among a window's ancestors, or null.
    static CFrameWnd* GetParentFrame(const CWnd* window);

    /// Makes a view of a class with dynamic creation, in place of the one so far, and gives it its `OnInitialUpdate`.
    /// The frame owns it. Null, and nothing changes, when the class is no such view or the window cannot be made.
    CView* CreateView(const CRuntimeClass* viewClass);

    DECLARE_MESSAGE_MAP()

    void OnSize(UINT type, int width, int height);

private:
    std::unique_ptr<CView> m_view;
};
