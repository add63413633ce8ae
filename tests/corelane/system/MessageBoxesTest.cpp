#include "corelane/system/MessageBoxes.h"

#include "corelane/strings/BString.h"
#include "corelane/system/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// Plays the user: notes each box that this thread shows, and presses a button.
class BoxUser
{
public:
    struct Box
    {
        HWND owner;
        std::wstring caption;
        std::wstring text;
        bool hasNo;
        bool hasCancel;
    };

    explicit BoxUser(int button) : m_button(button), m_timer(SetTimer(nullptr, 0, 20, OnTimer)) { m_current = this; }
    ~BoxUser()
    {
        KillTimer(nullptr, m_timer);
        m_current = nullptr;
    }

    std::vector<Box> boxes;

private:
    static constexpr int kMessageControl = 0xFFFF;

    static std::wstring TextOf(HWND window)
    {
        wchar_t text[256] = {};
        GetWindowTextW(window, text, std::size(text));
        return text;
    }

    // The box's own message loop dispatches the timer.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (m_current)
            EnumThreadWindows(GetCurrentThreadId(), Answer, 0);
    }

    static BOOL CALLBACK Answer(HWND window, LPARAM)
    {
        const HWND message = GetDlgItem(window, kMessageControl);
        if (!message)
            return TRUE;
        m_current->boxes.push_back({GetWindow(window, GW_OWNER), TextOf(window), TextOf(message),
                                    GetDlgItem(window, IDNO) != nullptr, GetDlgItem(window, IDCANCEL) != nullptr});
        SendMessageW(window, WM_COMMAND, m_current->m_button, 0);
        return FALSE;
    }

    static inline BoxUser* m_current = nullptr;
    int m_button;
    UINT_PTR m_timer;
};

/// Gives the process-wide settings back as it found them.
class MessageBoxes : public testing::Test
{
protected:
    ~MessageBoxes() override
    {
        SetAppTitle(m_mainWnd, m_title);
        SetAppName(m_name);
        BxSetAppConsole(m_console);
        DestroyWindow(window);
    }

    static HWND NewWindow(HWND parent)
    {
        return CreateWindowW(L"STATIC", L"", parent ? WS_CHILD : WS_POPUP, 0, 0, 9, 9, parent, nullptr, nullptr,
                             nullptr);
    }

    const HWND window = NewWindow(nullptr);

private:
    const HWND m_mainWnd = BxGetMainWnd();
    const BString m_title = GetAppTitle();
    const BString m_name = GetAppName();
    const bool m_console = BxIsAppConsole();
};

TEST_F(MessageBoxes, IdentityHasDefaultsAndKeepsItsOwnCopies)
{
    EXPECT_STREQ(GetAppTitle(), L"Norvale Application");
    EXPECT_EQ(GetAppName(), nullptr);

    SetAppTitle(nullptr, std::wstring(300, L'x').c_str());
    EXPECT_EQ(GetAppTitle(), std::wstring(255, L'x'));
    SetAppTitle(nullptr, nullptr);
    EXPECT_STREQ(GetAppTitle(), L"");

    SetAppName(std::wstring(L"Converter").c_str());
    SetAppName(GetAppName());
    EXPECT_STREQ(GetAppName(), L"Converter");
}

TEST_F(MessageBoxes, TheDefaultOwnerIsTheTopmostChild)
{
    BxSetMainWnd(nullptr);
    EXPECT_EQ(BxGetTopMainWnd(), nullptr);
    BxSetMainWnd(window);
    EXPECT_EQ(BxGetTopMainWnd(), window);

    NewWindow(window);
    const HWND raised = NewWindow(window);
    SetWindowPos(raised, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(BxGetTopMainWnd(), raised);
}

TEST_F(MessageBoxes, ConsoleModePrintsNoticesAndAnswersQuestions)
{
    BxSetAppConsole(true);
    testing::internal::CaptureStdout();
    InfoBox(nullptr, L"%s", L"100%s");
    ErrMsg(nullptr, "%s %d", "100%", 7);
    WarningBox(nullptr, L"");
    WarningBox(nullptr, static_cast<const char*>(nullptr));
    ErrMsg(nullptr, static_cast<const wchar_t*>(nullptr));
    WarningBox(nullptr, L"%s", L"\x20AC \x3042 end");
    InfoBox(nullptr, "%s", std::string(5000, 'x').c_str());
    const bool confirmed = ConfirmBox(nullptr, L"Sure?");
    const int answer = ConfirmBox2(nullptr, L"Sure?");

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100%s\n100% 7\n\n\x80 ? end\n" + std::string(4095, 'x') + '\n');
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(answer, 0);
}

TEST_F(MessageBoxes, RealBoxesShowTheMessageAndReturnTheAnswer)
{
    BxSetAppConsole(false);
    SetAppTitle(window, L"Fonts \x20AC");
    {
        BoxUser user(IDCANCEL);
        EXPECT_EQ(ConfirmBox2(nullptr, L"Save %s?", L"100%s"), IDCANCEL);
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].owner, window);
        EXPECT_EQ(user.boxes[0].caption, L"Fonts \x20AC");
        EXPECT_EQ(user.boxes[0].text, L"Save 100%s?");
        EXPECT_TRUE(user.boxes[0].hasNo && user.boxes[0].hasCancel);
    }
    for (const int button : {IDYES, IDNO})
    {
        const BoxUser user(button);
        EXPECT_EQ(ConfirmBox(nullptr, L"Sure?"), button == IDYES);
    }

    BxSetMainWnd(nullptr);
    BoxUser user(IDOK);
    WarningBox(window, "");
    WarningBox(window, "%d \x80", 5);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].owner, window);
    EXPECT_EQ(user.boxes[0].caption, L"Fonts \x20AC");
    EXPECT_EQ(user.boxes[0].text, L"5 \x20AC");
    EXPECT_FALSE(user.boxes[0].hasNo);
}
} // namespace
