#pragma once

#include "viewbrace/framework/CDC.h"
#include "viewbrace/framework/CWnd.h"

#include <optional>

/// Sent to the parent of a scrolling window with a RECT* in lParam. A parent that keeps the scroll bars outside the
/// window fills in the window's client area and answers non-zero.
constexpr UINT WM_RECALCPARENT = 0x0368;

/// The map mode of content that is stretched over the client area.
constexpr int MM_SCALETOFIT = -1;

/// The sizes, bars and positions of every scrolling window here. It adds no virtual operation to `Base`.
///
/// `Derived` has `OnScroll` and `OnScrollBy`, and says in `_ScrollContent(CSize)` how its picture follows the bars.
/// Set the sizes before the window is shown.
template <class Derived, class Base>
class VIEWBRACE_API ScrollingWindow : public Base
{
public:
    /// A page of a tenth of the total, or a line of a tenth of the page.
    static const SIZE sizeDefault;

    /// All sizes are in the logical units of `mapMode`.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);

    /// Stretches that many logical units over the client area, whatever its size. There are no bars then.
    void SetScaleToFitSize(SIZE total);

    /// The content's point at the top left corner, in logical units or in pixels. Centred content makes it negative.
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;

    void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;

    /// Goes as near to the logical point as the bars allow.
    void ScrollToPosition(POINT position);

    /// Fills the client area to the right of the content and below it. `dc` must count in pixels.
    void FillOutsideRect(CDC* dc, CBrush* brush);

    /// Resizes the parent frame, if there is one, so that the content just fills this window.
    void ResizeParentToFit(BOOL shrinkOnly = TRUE);

    /// `adjustOutside` makes room for the extended style's edges and for the bars that such a client area needs.
    void CalcWindowRect(RECT* rect, UINT adjustType = CWnd::adjustBorder) override;

protected:
    ScrollingWindow();
    ~ScrollingWindow() override;

    void ScrollToDevicePosition(POINT position);

    /// Moves the bars so that a point, in pixels, is in the middle. The caller repaints.
    void CenterOnPoint(CPoint point);

    /// What the standard bars take from the client area: the vertical one's width and the horizontal one's height.
    void GetScrollBarSizes(CSize& bars) const;

    /// The client size as it would be without bars. False when there is no room for them.
    BOOL GetTrueClientSize(CSize& client, CSize& bars) const;

    /// For such a client size: which bars are needed, their highest positions, and the position to move to.
    /// `insideClient` says that a bar takes its room from the client area.
    void GetScrollBarState(CSize client, CSize& needBars, CSize& range, CPoint& move, BOOL insideClient) const;

    void UpdateBars();

    void OnSize(UINT type, int width, int height);
    void OnHScroll(UINT code, UINT pos, CScrollBar* sender);
    void OnVScroll(UINT code, UINT pos, CScrollBar* sender);

    // What `Derived` builds its own operations from

    /// `Derived` may hide this.
    static CSize _SystemBarSizes();

    /// With Ctrl or Shift the wheel is left to the host.
    static bool _IsPlainWheel(UINT flags);

    /// Gives the device context the map mode and, on the screen, the origin.
    void _ApplyMapping(CDC& dc) const;

    /// The `pos` of `OnScroll`, in all 32 bits while a thumb is dragged.
    int _WideThumbPosition(UINT code, UINT pos) const;

    /// Turns the two codes of `OnScroll` into a call of `OnScrollBy`.
    BOOL _ScrollByCodes(UINT code, CPoint thumb, BOOL doScroll);

    /// The bar that the wheel moves: the vertical one when the window has an enabled control or the style for it, else
    /// the horizontal one by the same test, else none.
    std::optional<int> _WheelBar() const;
    BOOL _ScrollByWheel(int bar, short delta, int lines);

    CPoint _BarPositions() const;
    void _SetBarPositions(CPoint position);

    /// Where an offset takes the bars; nothing when neither would move.
    std::optional<CPoint> _PositionAfter(CSize offset) const;

    /// `OnScrollBy` for a window whose picture follows by `_ScrollContent`.
    BOOL _ScrollBy(CSize offset, BOOL doScroll);

    int m_nMapMode = 0; ///< 0 until sizes are set; else a map mode of GDI, or `MM_SCALETOFIT`.
    CSize m_totalLog;   ///< In logical units.
    CSize m_totalDev;   ///< In pixels, as are the two steps.
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter = FALSE;       ///< For a derived class to set: centres content that is smaller than the window.
    BOOL m_bInsideUpdate = FALSE; ///< Showing a bar resizes the client area, which must not start another update.

private:
    Derived& _Self();
    void _HideBars();
    void _LayOutBars(CSize client, CSize bars, BOOL insideClient);
    void _SetUpBar(int bar, bool needed, int total, int page, int range);
    void _OnBarMessage(int bar, UINT code, UINT pos, const CScrollBar* sender);
    BOOL _ScrollAndShow(CSize offset, BOOL doScroll);
};
