/*
 * Checks how CWnd objects and system windows share their lifetime, and what becomes of exceptions
 * thrown in message handlers. Reacting runs a stored action on a chosen message, which lets a test
 * delete the object or throw from within message dispatch.
 */
#include "corelane/system/Application.h"
#include "tests/viewbrace/TestWindows.h"

#include <functional>
#include <stdexcept>

namespace
{
/// Runs an action when it gets one message.
class Reacting : public CWnd
{
public:
    UINT trigger = WM_APP;
    std::function<void()> action;

private:
    bool RouteMessage(WindowMessage& message) override
    {
        if (message.id != trigger || !action)
            return CWnd::RouteMessage(message);
        // The action is moved out before it runs, so it runs once and stays alive even if it
        // deletes this object. Nothing after the call may touch a member.
        std::exchange(action, nullptr)();
        return true;
    }
};

TEST(Window, ARoutedWindowAndItsObjectEndTogether)
{
    Popup<> parent;
    const HWND edit = CreateWindowW(L"EDIT", L"old", WS_CHILD, 0, 0, 50, 20, parent.m_hWnd, nullptr, nullptr, nullptr);
    {
        CWnd borrower;
        // Attach only lends the handle: the object is not registered for it, and the window
        // outlives the object. Subclass registers the object, whose end also destroys the window.
        EXPECT_TRUE(borrower.Attach(edit));
        EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    }
    {
        Reacting control;
        ASSERT_TRUE(control.Subclass(edit));
        EXPECT_EQ(CWnd::FromHandlePermanent(edit), &control);
        EXPECT_FALSE(CWnd().Subclass(edit));
        EXPECT_FALSE(CWnd().Subclass(GetDesktopWindow()));

        control.trigger = WM_CHAR;
        control.action = [] {};
        SendMessageW(edit, WM_CHAR, L'x', 0);
        SendMessageW(edit, WM_CHAR, L'b', 0);
        EXPECT_EQ(TextOf(edit), L"bold") << "the map takes the first key, the edit box the second";
    }
    EXPECT_FALSE(IsWindow(edit));

    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, 0, CRect(), &parent, 7));
    EXPECT_EQ(GetDlgItem(parent.m_hWnd, 7), child.m_hWnd);
    DestroyWindow(parent.m_hWnd);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(parent.m_hWnd, nullptr);
}

TEST(Window, AHandlerMayDeleteItsObject)
{
    for (const UINT trigger : {WM_CLOSE, WM_DESTROY, WM_NCDESTROY})
    {
        auto object = std::make_unique<Popup<Reacting>>();
        const HWND window = object->m_hWnd;
        object->trigger = trigger;
        object->action = [&] { object.reset(); };
        // Closing leads through WM_DESTROY to WM_NCDESTROY, so this one message reaches each of
        // the three triggers.
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(object, nullptr);
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST(Window, AnExceptionIsReportedAndGoesNoFurther)
{
    const bool console = BxIsAppConsole();
    BxSetAppConsole(true);
    testing::internal::CaptureStdout();

    Popup<Reacting> window;
    // The percent sign shows whether the text is printed as it is or taken for a format string.
    window.action = [] { throw std::runtime_error("100%s wrong"); };
    EXPECT_EQ(SendMessageW(window.m_hWnd, WM_APP, 0, 0), 0);

    window.trigger = WM_PAINT;
    window.action = [] { throw BString(L"no ink"); };
    window.Invalidate();
    UpdateWindow(window.m_hWnd);
    // A handler that throws paints nothing, yet the window must count as painted, or WM_PAINT
    // would come again without end.
    EXPECT_FALSE(NeedsPainting(window));

    Reacting child;
    child.trigger = WM_CREATE;
    child.action = [] { throw 1; };
    // An exception during WM_CREATE makes the creation fail.
    EXPECT_FALSE(child.Create(nullptr, nullptr, 0, CRect(), &window, 1));
    EXPECT_EQ(child.m_hWnd, nullptr);

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100%s wrong\nno ink\nAn unexpected error occurred.\n");
    BxSetAppConsole(console);
}
} // namespace
