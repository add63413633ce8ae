/*
 * Runs the scrolling windows through one set of typed tests, then checks what is particular to
 * single classes. The Scrolling fixture places a Drawn window of 200 x 100 pixels in a frame;
 * Drawn paints one red rectangle, and the tests send scroll and wheel messages and compare the
 * scroll position with the pixels on screen. SetScrollSizes comes before the scrolling steps,
 * since it defines the content they move over. Expected values depend on the system's bar sizes,
 * so they are computed from BarSizes and the client size.
 */
#include "tests/support/Canvas.h"
#include "tests/viewbrace/TestWindows.h"

#include <type_traits>

namespace
{
constexpr COLORREF kInk = RGB(255, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr CSize kWindowSize(200, 100);

CSize BarSizes()
{
    return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

/// A host's window, which draws one rectangle.
template <class Scroller>
class Drawn : public Scroller
{
public:
    using Scroller::CenterOnPoint;
    using Scroller::m_bCenter;

    // Returning null leaves a direction to the standard bar of the window; a test that sets
    // verticalControl hands the vertical direction to that control.
    CScrollBar* GetScrollBarCtrl(int bar) const override { return bar == SB_VERT ? verticalControl : nullptr; }

    void OnDraw(CDC* dc)
    {
        // For BScrollViewExt the origin is shifted here to the scroll position. The other classes
        // draw with the device context as it arrives.
        if (std::is_same_v<Scroller, BScrollViewExt>)
            SetWindowOrgEx(*dc, this->GetScrollPosition().x, this->GetScrollPosition().y, nullptr);
        FillRect(*dc, &mark, CBrush(kInk));
    }

    // A null sender stands for the window's own bar, and a handle names the scroll bar control
    // that the message comes from.
    void Send(UINT bar, WORD code, HWND sender = nullptr)
    {
        SendMessageW(this->m_hWnd, bar, code, reinterpret_cast<LPARAM>(sender));
    }

    // The result is the window's answer to the message, which the tests read as whether the turn
    // was used. The delta has to fit 16 bits with its sign, as -50 * WHEEL_DELTA = -6000 does.
    bool TurnWheel(int delta, WORD keys = 0)
    {
        return SendMessageW(this->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), 0);
    }

    DWORD Bars() const { return this->GetStyle() & (WS_HSCROLL | WS_VSCROLL); }

    /// The pixels of the client area that show the rectangle, as {left, top, right, bottom}.
    std::vector<int> ShownMark() const
    {
        const CSize size = this->GetClientSize();
        const Canvas copy(size.cx, size.cy);
        BitBlt(copy.Dc(), 0, 0, size.cx, size.cy, WindowDC(this->m_hWnd), 0, 0, SRCCOPY);
        const BRect ink = copy.InkBounds();
        return {ink.x, ink.y, ink.x + ink.width, ink.y + ink.height};
    }

    CRect mark{30, 20, 50, 40};
    CScrollBar* verticalControl = nullptr;
    // Size of the update rectangle at the latest WM_PAINT, which tells a full repaint from a
    // partial one.
    CSize lastPainted;

private:
    bool RouteMessage(WindowMessage& message) override
    {
        CRect invalid;
        // The update rectangle has to be read before painting begins, because BeginPaint validates
        // the region and leaves nothing to measure.
        if (message.id == WM_PAINT && GetUpdateRect(this->m_hWnd, &invalid, FALSE))
            lastPainted = invalid.Size();
        // Views do their own painting and call OnDraw from there. For a class not derived from
        // CView, the lines below take that part.
        if (message.id != WM_PAINT || std::is_base_of_v<CView, Scroller>)
            return Scroller::RouteMessage(message);
        // Also validates the window; without it the system would keep sending WM_PAINT.
        CPaintDC dc(this->m_hWnd);
        this->OnPrepareDC(&dc);
        OnDraw(&dc);
        return true;
    }
};

template <class Window>
void Place(Window& window, CWnd& parent, DWORD style = 0, DWORD exStyle = 0)
{
    ASSERT_TRUE(window.CreateEx(exStyle, nullptr, nullptr, WS_CHILD | WS_VISIBLE | style, CRect({0, 0}, kWindowSize),
                                &parent, 1));
}

template <class Scroller>
class Scrolling : public testing::Test
{
protected:
    Scrolling() { Place(window, frame); }

    // Declared before the window, so that it is destroyed after its child.
    Popup<CFrameWnd> frame;
    Drawn<Scroller> window;
};

using Scrollers = testing::Types<BMyScrollView, BScrollWnd, BScrollViewExt>;
TYPED_TEST_SUITE(Scrolling, Scrollers);

TYPED_TEST(Scrolling, BarsComeAndGoWithTheSize)
{
    const CSize bar = BarSizes();
    const struct
    {
        CSize size;
        DWORD bars;
        CSize limits;
    } cases[] = {
        {{300, 200}, 0, {0, 0}},
        {{299, 200 + bar.cy}, WS_HSCROLL, {1, 0}},
        {{300 + bar.cx, 150}, WS_VSCROLL, {0, 50}},
        {{299, 200}, WS_HSCROLL | WS_VSCROLL, {1 + bar.cx, bar.cy}}, // one bar calls for the other
        {{300, 199}, WS_HSCROLL | WS_VSCROLL, {bar.cx, 1 + bar.cy}},
        {{300, 200}, 0, {0, 0}},
    };
    auto& window = this->window;
    window.SetScrollSizes(MM_TEXT, CSize(300, 200));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.size));
        window.Resize(c.size);
        EXPECT_EQ(window.Bars(), c.bars);
        // A target beyond the content is cut back to the limit, so the position read next is the
        // limit itself.
        window.ScrollToPosition({999, 999});
        EXPECT_EQ(window.GetScrollPosition(), CPoint(c.limits.cx, c.limits.cy));
    }

    window.Resize({100, bar.cy});
    EXPECT_EQ(window.Bars(), 0u) << "no room for bars";
}

TYPED_TEST(Scrolling, GrowingPullsThePositionBack)
{
    auto& window = this->window;
    window.SetScrollSizes(MM_TEXT, CSize(300, 200));
    window.ScrollToPosition({110, 110});
    // Adding the bars leaves a client area of 250 x 120, so the limits drop to 300 - 250 = 50 and
    // 200 - 120 = 80, below the position of 110 in both directions.
    window.Resize(CSize(250, 120) + BarSizes());
    EXPECT_EQ(window.GetScrollPosition(), CPoint(50, 80));
    // The whole content fits now, which leaves 0 as the sole position.
    window.Resize({350, 250});
    EXPECT_EQ(window.GetScrollPosition(), CPoint(0, 0));
}

TYPED_TEST(Scrolling, CodesMoveByLinesAndPagesAndToTheEnds)
{
    auto& window = this->window;
    // No page or line size is given, so a page is a tenth of the content, 100 x 50, and a line a
    // tenth of a page, 10 x 5.
    window.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    const CSize end = CSize(1000, 500) - window.GetClientSize();
    const struct
    {
        UINT bar;
        WORD code;
        CPoint position;
    } steps[] = {
        {WM_HSCROLL, SB_LINERIGHT, {10, 0}},         {WM_VSCROLL, SB_LINEDOWN, {10, 5}},
        {WM_HSCROLL, SB_PAGERIGHT, {110, 5}},        {WM_VSCROLL, SB_PAGEDOWN, {110, 55}},
        {WM_HSCROLL, SB_LINELEFT, {100, 55}},        {WM_VSCROLL, SB_ENDSCROLL, {100, 55}},
        {WM_VSCROLL, SB_PAGEUP, {100, 5}},           {WM_VSCROLL, SB_PAGEUP, {100, 0}},
        {WM_HSCROLL, SB_RIGHT, {end.cx, 0}},         {WM_VSCROLL, SB_BOTTOM, {end.cx, end.cy}},
        {WM_VSCROLL, SB_LINEDOWN, {end.cx, end.cy}}, {WM_HSCROLL, SB_LEFT, {0, end.cy}},
    };
    for (const auto& step : steps)
    {
        window.Send(step.bar, step.code);
        EXPECT_EQ(window.GetScrollPosition(), step.position) << "row " << &step - steps;
    }

    // The position is at the left and bottom ends, so neither direction can move. Adding INT_MAX
    // to the vertical position must not wrap round and look like a way back.
    EXPECT_FALSE(window.OnScrollBy({-1, INT_MAX}));
    // Clears what the steps above left to paint, so that the last check sees the effect of the
    // next call alone.
    UpdateWindow(window.m_hWnd);
    // With FALSE the call answers whether a scroll is possible and leaves the position as it is.
    EXPECT_TRUE(window.OnScrollBy({1, 0}, FALSE));
    EXPECT_EQ(window.GetScrollPosition(), CPoint(0, end.cy));
    EXPECT_EQ(NeedsPainting(window), (std::is_same_v<TypeParam, BScrollWnd>));
}

TYPED_TEST(Scrolling, AStepRepaintsEverythingAtOnce)
{
    auto& window = this->window;
    window.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    UpdateWindow(window.m_hWnd);
    EXPECT_EQ(window.ShownMark(), (std::vector{30, 20, 50, 40}));

    window.Send(WM_HSCROLL, SB_LINERIGHT);
    window.Send(WM_VSCROLL, SB_LINEDOWN);
    // There is no UpdateWindow before this, so each step must have painted before its message
    // returned. The mark at 30, 20 has moved by one line each way, 10 and 5.
    EXPECT_EQ(window.ShownMark(), (std::vector{20, 15, 40, 35}));
    EXPECT_EQ(window.lastPainted, window.GetClientSize());

    window.ScrollToPosition({25, 2});
    // ScrollToPosition is not expected to paint by itself. The mark then stands at 30 - 25 = 5 and
    // 20 - 2 = 18.
    UpdateWindow(window.m_hWnd);
    EXPECT_EQ(window.ShownMark(), (std::vector{5, 18, 25, 38}));
}

TYPED_TEST(Scrolling, ADraggedThumbReachesBeyondSixteenBits)
{
    auto& window = this->window;
    // Scroll messages carry a thumb position in 16 bits, up to 65535, so reaching these positions
    // takes the full value from the bar.
    window.SetScrollSizes(MM_TEXT, CSize(300000, 500000));
    const CSize client = window.GetClientSize();
    const CSize bar = BarSizes();

    // The system's own tracking loop reads the mouse messages that wait in the queue.
    const auto drag = [&](WPARAM hitTest, CPoint from, CPoint to) {
        // Both messages must wait in the queue before the button goes down, because the last call
        // returns only when tracking has seen the button released. They carry client coordinates,
        // whereas WM_NCLBUTTONDOWN needs the screen coordinates that ClientToScreen supplies.
        PostMessageW(window.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PostMessageW(window.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        ClientToScreen(window.m_hWnd, &from);
        SendMessageW(window.m_hWnd, WM_NCLBUTTONDOWN, hitTest, MAKELPARAM(from.x, from.y));
    };
    // Starts just below the upper arrow, where the thumb lies at position 0, and ends at the foot
    // of the bar.
    drag(HTVSCROLL, {client.cx + 5, bar.cy + 2}, {client.cx + 5, client.cy - 2});
    EXPECT_EQ(window.GetScrollPosition(), CPoint(0, 500000 - client.cy));
    drag(HTHSCROLL, {bar.cx + 2, client.cy + 5}, {client.cx / 2, client.cy + 5});
    // Half way along the bar is about half of 300000; the wide tolerance allows for the thumb and
    // arrow sizes.
    EXPECT_NEAR(window.GetScrollPosition().x, 150000, 15000);
    EXPECT_EQ(window.GetScrollPosition().y, 500000 - client.cy);
}

TYPED_TEST(Scrolling, TheWheelPrefersTheVerticalBar)
{
    // BScrollWnd moves one line a notch whatever the user's setting, while the others follow the
    // setting.
    const int lines = std::is_same_v<TypeParam, BScrollWnd> ? 1 : QueryWheelScrollLines();
    auto& window = this->window;
    window.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    EXPECT_FALSE(window.TurnWheel(WHEEL_DELTA)) << "at the top already";
    EXPECT_FALSE(window.TurnWheel(-WHEEL_DELTA, MK_CONTROL));
    EXPECT_FALSE(window.TurnWheel(-WHEEL_DELTA, MK_SHIFT));
    // Two notches down and one up leave one notch. At 3 lines of 5 pixels that is 30 - 15 = 15.
    EXPECT_TRUE(window.TurnWheel(-2 * WHEEL_DELTA));
    EXPECT_TRUE(window.TurnWheel(WHEEL_DELTA));
    EXPECT_EQ(window.GetScrollPosition(), CPoint(0, 5 * lines));
    EXPECT_TRUE(window.TurnWheel(-50 * WHEEL_DELTA));
    EXPECT_EQ(window.GetScrollPosition(), CPoint(0, 5 * lines + 50)) << "a page at most";

    // With the height fitting, only the horizontal bar remains and the wheel falls back to it,
    // with a line of 1000 / 100 = 10 pixels.
    window.SetScrollSizes(MM_TEXT, CSize(1000, 50));
    EXPECT_TRUE(window.TurnWheel(-WHEEL_DELTA));
    EXPECT_EQ(window.GetScrollPosition(), CPoint(10 * lines, 0));

    window.SetScrollSizes(MM_TEXT, CSize(50, 50));
    EXPECT_FALSE(window.TurnWheel(-WHEEL_DELTA));
}

TYPED_TEST(Scrolling, TheWheelKeepsToTheVerticalStyleOverADisabledControl)
{
    auto& window = this->window;
    CScrollBar control;
    ASSERT_TRUE(control.Create(SBS_VERT, CRect(0, 0, 16, 100), &window, 2));
    // With a control in charge, the window itself does not get WS_VSCROLL.
    window.verticalControl = &control;
    window.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    EnableWindow(control.m_hWnd, FALSE);
    EXPECT_TRUE(window.TurnWheel(-WHEEL_DELTA)) << "without the style, the wheel moves the horizontal bar";
    const CPoint moved = window.GetScrollPosition();
    EXPECT_GT(moved.x, 0);

    // The style alone now makes the wheel choose the vertical direction. Its control is disabled,
    // so nothing moves, and the turn must not fall back to the horizontal bar.
    SetWindowLongW(window.m_hWnd, GWL_STYLE, static_cast<LONG>(window.GetStyle() | WS_VSCROLL));
    EXPECT_FALSE(window.TurnWheel(-WHEEL_DELTA));
    EXPECT_EQ(window.GetScrollPosition(), moved);
}

TYPED_TEST(Scrolling, ASplitterTakesTheWheelForViewsOnly)
{
    struct Splitter : CSplitterWnd
    {
        bool RouteMessage(WindowMessage& message) override
        {
            // Counts the turns that reach the splitter and leaves them unhandled.
            turns += message.IsOwn(WM_MOUSEWHEEL);
            return false;
        }
        int turns = 0;
    };
    Popup<Splitter> splitter;
    Drawn<TypeParam> pane;
    Place(pane, splitter);
    // The content is larger than the pane, so a refused turn is due to the splitter and not to a
    // lack of room to scroll.
    pane.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    const bool isView = std::is_base_of_v<CView, TypeParam>;
    EXPECT_EQ(pane.TurnWheel(-WHEEL_DELTA), !isView);
    EXPECT_EQ(splitter.turns, isView ? 1 : 0);
}

TYPED_TEST(Scrolling, SmallContentIsCentredOnRequest)
{
    auto& window = this->window;
    window.m_bCenter = TRUE;
    window.mark = {0, 0, 41, 20};
    window.SetScrollSizes(MM_TEXT, window.mark.Size());
    UpdateWindow(window.m_hWnd);
    // The free space is halved and rounded down: (200 - 41) / 2 = 79 and (100 - 20) / 2 = 40. The
    // position is negative because the content begins inside the window.
    EXPECT_EQ(window.GetScrollPosition(), CPoint(-79, -40));
    EXPECT_EQ(window.ShownMark(), (std::vector{79, 40, 120, 60}));
}

// A second name for the fixture gives these tests a type list of their own, without
// BScrollViewExt.
template <class Scroller>
using Mapping = Scrolling<Scroller>;
using MappingScrollers = testing::Types<BMyScrollView, BScrollWnd>;
TYPED_TEST_SUITE(Mapping, MappingScrollers);

TYPED_TEST(Mapping, ScaleToFitStretchesTheContentAndHidesTheBars)
{
    auto& window = this->window;
    window.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    window.ScrollToPosition({70, 70});
    window.mark = {500, 500, 750, 1000};
    window.SetScaleToFitSize(CSize(1000, 1000));
    UpdateWindow(window.m_hWnd);
    EXPECT_EQ(window.Bars(), 0u);
    EXPECT_EQ(window.GetScrollPosition(), CPoint(0, 0));
    // Each axis has its own scale. Across, 1000 units fill 200 pixels, so 500 to 750 becomes 100
    // to 150; down, they fill 100, so 500 to 1000 becomes 50 to 100.
    EXPECT_EQ(window.ShownMark(), (std::vector{100, 50, 150, 100}));

    window.Resize({80, 60});
    UpdateWindow(window.m_hWnd);
    EXPECT_EQ(window.Bars(), 0u);
    EXPECT_EQ(window.ShownMark(), (std::vector{40, 30, 60, 60}));
}

TYPED_TEST(Mapping, LogicalUnitsHoldOnScreenAndAPageDoesNotScroll)
{
    // 15 twips to the pixel, and y points up.
    auto& window = this->window;
    window.mark = {450, -300, 750, -600};
    // A zero asks for the default. The page is 600 / 15 = 40 wide and 200 / 10 = 20 high; the line
    // is 40 / 10 = 4 wide and 45 / 15 = 3 high.
    window.SetScrollSizes(MM_TWIPS, CSize(4500, 3000), CSize(600, 0), CSize(0, 45));
    int mode = 0;
    CSize total, page, line;
    window.GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(mode, MM_TWIPS);
    EXPECT_EQ((std::vector{total, page, line}), (std::vector<CSize>{{300, 200}, {40, 20}, {4, 3}}));

    window.ScrollToPosition({150, -75});
    UpdateWindow(window.m_hWnd);
    EXPECT_EQ(window.GetDeviceScrollPosition(), CPoint(10, 5));
    EXPECT_EQ(window.GetScrollPosition(), CPoint(150, -75));
    EXPECT_EQ(window.ShownMark(), (std::vector{20, 15, 40, 35}));

    const Canvas paper(60, 60);
    CDC printer(paper.Dc(), true);
    window.OnPrepareDC(&printer);
    window.OnDraw(&printer);
    // The mark lies at its unscrolled place, 30, 20, although the window shows it at 20, 15: a
    // printing context gets the mapping without the scroll offset.
    EXPECT_EQ(paper.InkBounds(), (BRect{30, 20, 20, 20}));
}

using ScrollView = Scrolling<BMyScrollView>;

TEST_F(ScrollView, SizesCanBeSetBeforeTheWindowExists)
{
    Drawn<BMyScrollView> early;
    early.SetScaleToFitSize(CSize(9, 9));
    // Replaces the scale-to-fit mode set just before. The bars can be worked out only when the
    // window is created, and 9 pixels of height need none.
    early.SetScrollSizes(MM_TEXT, CSize(1000, 9));
    Place(early, frame);
    EXPECT_EQ(early.Bars(), WS_HSCROLL);
}

TEST_F(ScrollView, AHostCanTakeOverTheWheelSettingAndTheRepainting)
{
    struct Paging : Drawn<BMyScrollView>
    {
        int GetMouseWheelLines(BOOL vertical) override { return vertical ? kWheelScrollsPages : 0; }
        // Records the shift and moves no pixels. The content moves against the position, hence -7
        // and -200 for a scroll to 7, 200.
        void MyScrollWindow(int dx, int dy, const RECT*, const RECT*) override { moved = {dx, dy}; }
        CSize moved;
    } view;
    Place(view, frame);
    view.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    view.ScrollToPosition({7, 200});
    EXPECT_EQ(view.moved, CSize(-7, -200));
    view.TurnWheel(3 * WHEEL_DELTA);
    // Three notches of a page each still move a single page, 500 / 10 = 50.
    EXPECT_EQ(view.moved, CSize(0, 50));
    view.TurnWheel(-WHEEL_DELTA);
    EXPECT_EQ(view.moved, CSize(0, -50));
}

TEST_F(ScrollView, CenterOnPointStopsAtTheEnds)
{
    window.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    const CSize client = window.GetClientSize();
    window.CenterOnPoint({400, 499});
    // The point lands in the middle across. Downwards, centring on 499 would pass the end, so the
    // position stops at the limit.
    EXPECT_EQ(window.GetScrollPosition(), CPoint(400 - client.cx / 2, 500 - client.cy));
    window.SetScrollSizes(MM_TEXT, CSize(100, 500));
    window.CenterOnPoint({400, 3});
    EXPECT_EQ(window.GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollView, FillOutsideRectSparesTheContent)
{
    window.SetScrollSizes(MM_TEXT, CSize(30, 20));
    // Larger than the client area, so that the ink bounds also show that the fill ends at 200 x
    // 100.
    const Canvas canvas(250, 150);
    CDC dc(canvas.Dc());
    CBrush brush(kInk);
    window.FillOutsideRect(&dc, &brush);
    EXPECT_EQ(canvas.InkBounds(), (BRect{0, 0, 200, 100}));
    EXPECT_EQ(canvas.InkCount(), 200 * 100 - 30 * 20);
    EXPECT_EQ(canvas.Pixel(29, 19), kPaper);
}

TEST_F(ScrollView, ABorderAndAnEdgeAreAllowedFor)
{
    Drawn<BMyScrollView> framed;
    Place(framed, frame, WS_BORDER, WS_EX_CLIENTEDGE);
    framed.SetScrollSizes(MM_TEXT, CSize(100, 500));
    const auto grown = [&](UINT type) {
        CRect rect(0, 0, 100, 100);
        framed.CalcWindowRect(&rect, type);
        return rect.Size();
    };
    // The border adds 1 pixel on each side, and neither the edge nor the bar is counted.
    EXPECT_EQ(grown(CWnd::adjustBorder), CSize(102, 102));
    // Here 2 pixels are added on each side, plus the width of the vertical bar, the only one that
    // content of 100 x 500 needs.
    EXPECT_EQ(grown(CWnd::adjustOutside), CSize(104 + BarSizes().cx, 104));
}

TEST_F(ScrollView, AScrollBarControlStandsInForTheStandardBar)
{
    struct SelfServing : CScrollBar
    {
        bool RouteMessage(WindowMessage& message) override
        {
            // Takes the scroll message that the parent hands back to the control, so the code ends
            // up in VScroll.
            ON_WM_VSCROLL_REFLECT()
            return false;
        }
        void VScroll(UINT code, UINT) { codes.push_back(code); }
        std::vector<UINT> codes;
    } selfServing;
    CScrollBar control, stranger;
    for (CScrollBar* bar : std::initializer_list<CScrollBar*>{&control, &stranger, &selfServing})
        ASSERT_TRUE(bar->Create(SBS_VERT, CRect(0, 0, 16, 100), &window, 2));

    window.verticalControl = &control;
    window.SetScrollSizes(MM_TEXT, CSize(200, 500));
    EXPECT_EQ(window.Bars(), 0u) << "the control takes no room";
    window.Send(WM_VSCROLL, SB_PAGEDOWN, control.m_hWnd);
    window.Send(WM_VSCROLL, SB_LINEDOWN, stranger.m_hWnd);
    // One page of 500 / 10 = 50. The line step from the stranger, which is not the control in
    // charge, must not add 5.
    EXPECT_EQ(GetScrollPos(control.m_hWnd, SB_CTL), 50);

    EnableWindow(control.m_hWnd, FALSE);
    EXPECT_FALSE(window.OnScrollBy({0, 5}));

    window.verticalControl = &selfServing;
    window.SetScrollSizes(MM_TEXT, CSize(200, 500));
    window.Send(WM_VSCROLL, SB_PAGEDOWN, selfServing.m_hWnd);
    EXPECT_EQ(selfServing.codes, std::vector<UINT>{SB_PAGEDOWN});
    // The control dealt with the message itself, so the window must not scroll as well.
    EXPECT_EQ(window.GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollView, AParentMayGrantTheClientArea)
{
    struct Granting : CWnd
    {
        bool RouteMessage(WindowMessage& message) override
        {
            ON_MESSAGE(0x0368, OnRecalc)
            return false;
        }
        // Fills in the area offered to the view and returns the nonzero result of SetRect as the
        // sign that it did.
        LRESULT OnRecalc(WPARAM, LPARAM rect) { return SetRect(reinterpret_cast<RECT*>(rect), 0, 0, 300, 250); }
    };
    Popup<Granting> parent;
    Drawn<BMyScrollView> view;
    Place(view, parent);
    view.SetScrollSizes(MM_TEXT, CSize(300, 400));
    EXPECT_EQ(view.Bars(), WS_VSCROLL);
    // Measured against the granted height, 400 - 250, not the view's own 100. The granted width of
    // 300 is not reduced by the vertical bar either, or a horizontal bar would be needed.
    EXPECT_EQ(view.GetScrollLimit(SB_VERT), 150);

    view.ResizeParentToFit(FALSE);
    EXPECT_EQ(OuterSize(parent), CSize(400, 300)) << "it is no frame";
}

TEST(ScrollViewInFrame, TheFrameIsFittedToTheContent)
{
    CFrameWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    auto* view = DynamicDowncast<BScrollViewExt>(frame.CreateView(CRuntimeClass::FromName("BScrollViewExt")));
    ASSERT_NE(view, nullptr);
    int mode = 0;
    CSize total, page, line;
    view->GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(total, CSize(100, 100));

    view->SetScrollSizes(MM_TEXT, CSize(250, 150));
    view->ResizeParentToFit();
    EXPECT_EQ(view->GetClientSize(), CSize(250, 150));

    view->SetScrollSizes(MM_TEXT, CSize(200, 400));
    view->ResizeParentToFit();
    view->ResizeParentToFit();
    // The width follows the content plus the vertical bar, but the height stays at 150, because by
    // default the frame may shrink and not grow. The repeated call must leave the same size.
    EXPECT_EQ(frame.GetClientSize(), CSize(200 + BarSizes().cx, 150));

    view->SetScrollSizes(MM_TEXT, CSize(500, 400));
    view->ResizeParentToFit();
    EXPECT_EQ(frame.GetClientSize(), CSize(200 + BarSizes().cx, 150));
    // FALSE lifts that restriction, and the frame grows until the whole content shows.
    view->ResizeParentToFit(FALSE);
    EXPECT_EQ(view->GetClientSize(), CSize(500, 400));
}

using PlainScrollView = Scrolling<CScrollView>;

TEST_F(PlainScrollView, MovesItsPixelsAndRepaintsOnlyTheRest)
{
    window.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    UpdateWindow(window.m_hWnd);
    window.Send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(window.ShownMark(), (std::vector{30, 15, 50, 35}));
    // The shifted pixels are kept, so a step of one line leaves a strip 5 pixels high to paint,
    // unlike the full repaint that the typed tests expect.
    EXPECT_EQ(window.lastPainted, CSize(window.GetClientSize().cx, 5));
}
} // namespace
