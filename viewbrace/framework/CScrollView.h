#pragma once

#include "viewbrace/framework/CView.h"
#include "viewbrace/framework/ScrollingWindow.h"

/// The plain scrolling view. It moves the pixels that stay visible and repaints only the rest, and it believes the
/// 16-bit thumb position of a scroll message.
class VIEWBRACE_API CScrollView : public ScrollingWindow<CScrollView, CView>
{
    DECLARE_DYNAMIC(CScrollView)

    void OnPrepareDC(CDC* dc, CPrintInfo* printInfo = nullptr) override;
    BOOL OnScroll(UINT code, UINT pos, BOOL doScroll = TRUE) override;
    BOOL OnScrollBy(CSize offset, BOOL doScroll = TRUE) override;

    DECLARE_MESSAGE_MAP()

    CScrollView();

    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

private:
    friend ScrollingWindow;

    void _ScrollContent(CSize distance);
};
