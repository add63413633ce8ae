#pragma once

#include "viewbrace/framework/CView.h"
#include "viewbrace/framework/ScrollingWindow.h"
#include "viewbrace/framework/WheelScrollLines.h"

/// A scrolling view that repaints at every step and never moves pixels, and whose thumbs reach beyond 16 bits.
/// Derive from it and draw in `OnDraw`; `ScrollingWindow` has the sizes and positions.
class VIEWBRACE_API BMyScrollView : public ScrollingWindow<BMyScrollView, CView>
{
    DECLARE_DYNAMIC(BMyScrollView)

    void OnPrepareDC(CDC* dc, CPrintInfo* printInfo = nullptr) override;
    BOOL OnScroll(UINT code, UINT pos, BOOL doScroll = TRUE) override;
    BOOL OnScrollBy(CSize offset, BOOL doScroll = TRUE) override;

    /// Scrolls vertically, or horizontally when there is no vertical bar. True when it moved.
    virtual BOOL DoMouseWheel(UINT flags, short delta, CPoint point);

    /// Told how far the picture has to move; invalidates all of it.
    virtual void MyScrollWindow(int dx, int dy, const RECT* rect = nullptr, const RECT* clip = nullptr);

    /// The lines for a notch, or `kWheelScrollsPages`.
    virtual int GetMouseWheelLines(BOOL vertical);

    DECLARE_MESSAGE_MAP()

    BMyScrollView();

    /// Leaves the wheel alone with Ctrl or Shift, and in a splitter window.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

private:
    friend ScrollingWindow;

    void _ScrollContent(CSize distance);
};
