#pragma once

#include "viewbrace/framework/ScrollingWindow.h"

struct CPrintInfo;

/// A plain child window that scrolls as `BMyScrollView` does. Derive from it, handle WM_PAINT, and call `OnPrepareDC`
/// before drawing.
class VIEWBRACE_API BScrollWnd : public ScrollingWindow<BScrollWnd, CWnd>
{
    DECLARE_DYNCREATE(BScrollWnd)

    BScrollWnd();

    // As in `CView`.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* printInfo = nullptr);
    virtual BOOL OnScroll(UINT code, UINT pos, BOOL doScroll = TRUE);
    /// Invalidates the window whenever it would move, also without `doScroll`.
    virtual BOOL OnScrollBy(CSize offset, BOOL doScroll = TRUE);

    /// One line for a notch, whatever the user has set. True when it moved.
    BOOL DoMouseWheel(UINT flags, short delta, CPoint point);

    DECLARE_MESSAGE_MAP()

    /// Leaves the wheel alone with Ctrl or Shift.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

private:
    friend ScrollingWindow;

    static CSize _SystemBarSizes();
    void _ScrollContent(CSize distance);
};
