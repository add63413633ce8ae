#pragma once

#include "viewbrace/framework/CDC.h"
#include "viewbrace/framework/CWnd.h"

/// The state of a print job, which the host runs: for each page it calls `OnPrepareDC`, then `OnDraw`.
struct CPrintInfo
{
    UINT m_nCurPage = 1;
    UINT m_nMaxPage = 1;
    /// The answer of `OnPrepareDC`: whether the page exists.
    BOOL m_bContinuePrinting = TRUE;
};

/// The base of a host's window that shows several views as its panes. It lays them out, and it takes the wheel for
/// them: its direct children do not scroll by it themselves.
class VIEWBRACE_API CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
};

/// A window that draws the same content on the screen and on paper.
class VIEWBRACE_API CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

    /// Null unless the window is a pane.
    static CSplitterWnd* GetParentSplitter(const CWnd* window);

    /// Called once the window stands, before it is first drawn: by `CFrameWnd::CreateView`, or else by the host.
    virtual void OnInitialUpdate();

    /// Sets a device context up for `OnDraw`. `printInfo` is null on the screen.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* printInfo = nullptr);
    virtual void OnDraw(CDC* dc) = 0;

    /// `code` has the horizontal SB_ code in its low byte and the vertical one in the next; 0xFF leaves an axis alone.
    /// Both tell whether anything moved or, without `doScroll`, would move. A plain view does not scroll.
    virtual BOOL OnScroll(UINT code, UINT pos, BOOL doScroll = TRUE);
    virtual BOOL OnScrollBy(CSize offset, BOOL doScroll = TRUE);

    DECLARE_MESSAGE_MAP()

    CView();

    void OnPaint();
};
