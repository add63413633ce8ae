/*
 * Checks the drawing, list, combo box and file dialog helpers against real device contexts,
 * controls and dialogs. The file dialog tests go through Ask, which starts a timer and then blocks
 * in the modal dialog. The timer finds the visible dialog and runs the test's callback on it, and
 * that callback has to end the dialog, or the call does not return. The returned path and the
 * filterIndex kept by the fixture are compared afterwards.
 */
#include "tests/support/Canvas.h"
#include "tests/support/Files.h"
#include "tests/viewbrace/TestWindows.h"

#include <dlgs.h>
#include <functional>

namespace
{
TEST(AlphaRect, BlendsOrFillsExactlyTheRectangle)
{
    const struct
    {
        CRect rect;
        // The top byte is the opacity and the rest is in COLORREF order, with red lowest. On the
        // blue canvas 0x330000FF is red at 51/255, which gives red 51 and blue 255 - 51 = 204. An
        // opacity of 0 is expected to fill solidly, just as 0xFF does.
        DWORD argb;
        BRect ink;
        COLORREF color;
    } cases[] = {
        {{1, 2, 4, 4}, 0x330000FF, {1, 2, 3, 2}, RGB(51, 0, 204)},
        {{4, 4, 1, 2}, 0x330000FF, {1, 2, 3, 2}, RGB(51, 0, 204)},
        {{1, 2, 4, 4}, 0xFF102030, {1, 2, 3, 2}, RGB(0x30, 0x20, 0x10)},
        {{1, 2, 4, 4}, 0x00102030, {1, 2, 3, 2}, RGB(0x30, 0x20, 0x10)},
        {{1, 2, 1, 4}, 0x800000FF, {}, RGB(0, 0, 255)},
    };
    Canvas canvas(6, 6, RGB(0, 0, 255));
    SetBkColor(canvas.Dc(), RGB(1, 2, 3));
    // Counted once the canvas exists, so that the canvas's own objects do not enter the comparison
    // at the end.
    const int gdiObjects = CountGdiObjects();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        canvas.Clear();
        BxAlphaRect(canvas.Dc(), c.rect, c.argb);
        EXPECT_EQ(canvas.InkBounds(), c.ink);
        EXPECT_EQ(canvas.Pixel(1, 2), c.color);
    }
    EXPECT_EQ(GetBkColor(canvas.Dc()), RGB(1, 2, 3));
    EXPECT_EQ(CountGdiObjects(), gdiObjects);
}

TEST(ListHelpers, TheFocusCountsBeforeTheSelection)
{
    Popup<> dialog;
    CListCtrl list;
    EXPECT_EQ(GetListCtrlCurrItem(nullptr), -1);
    EXPECT_EQ(GetListCtrlCurrItem(&list), -1);
    ASSERT_TRUE(list.Create(LVS_LIST, CRect(0, 0, 100, 100), &dialog, 1));
    const LVITEMW blank{};
    for (int item = 0; item < 4; ++item)
        ListView_InsertItem(list.m_hWnd, &blank);
    EXPECT_EQ(GetListCtrlCurrItem(&list), -1);

    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // Item 1 is selected after item 2 but stands before it in the list, and with no focus the
    // lowest selected index is expected.
    list.SetItemState(1, LVIS_SELECTED | LVIS_CUT, LVIS_SELECTED | LVIS_CUT);
    EXPECT_EQ(GetListCtrlCurrItem(&list), 1);
    list.SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(GetListCtrlCurrItem(&list), 3);

    const auto states = [&] {
        std::vector<UINT> all;
        for (int item = 0; item < 4; ++item)
            all.push_back(ListView_GetItemState(list.m_hWnd, item, LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT));
        return all;
    };
    // Setting the focus item also moves the selection to it, and -1 clears both everywhere. The
    // cut state of item 1 has to survive both calls.
    SetListCtrlFocusItem(&list, 0);
    EXPECT_EQ(states(), (std::vector<UINT>{LVIS_FOCUSED | LVIS_SELECTED, LVIS_CUT, 0, 0}));
    SetListCtrlFocusItem(&list, -1);
    EXPECT_EQ(states(), (std::vector<UINT>{0, LVIS_CUT, 0, 0}));
}

TEST(ComboHelper, SelectsTheFirstItemWithTheData)
{
    Popup<> dialog;
    CComboBox box;
    ASSERT_TRUE(box.Create(CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &dialog, 1));
    int light = 0, bold = 0, absent = 0;
    // Two items share the data of bold, so index 1 rather than 2 shows that the first match wins.
    // The failed search for absent must leave that selection alone.
    for (int* data : {&light, &bold, &bold})
    {
        const LRESULT item = SendMessageW(box.m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"weight"));
        SendMessageW(box.m_hWnd, CB_SETITEMDATA, item, reinterpret_cast<LPARAM>(data));
    }
    EXPECT_TRUE(SelectComboBoxItem(box, &bold));
    EXPECT_FALSE(SelectComboBoxItem(box, &absent));
    EXPECT_EQ(SendMessageW(box.m_hWnd, CB_GETCURSEL, 0, 0), 1);
}

class FileDialog : public testing::Test
{
protected:
    static constexpr wchar_t kFilter[] = L"Type 1|*.pfb|TrueType|*.ttf;*.otf||";

    /// Shows the dialog, and plays the user as soon as its message loop runs.
    BString Ask(bool open, const wchar_t* fileName, const wchar_t* title, DWORD flags, std::function<void(HWND)> user)
    {
        m_user = std::move(user);
        // The timer has to be running before the next call, which returns only when the dialog has
        // closed.
        SetTimer(owner.m_hWnd, 1, USER_TIMER_MINIMUM, OnTimer);
        return BxOpenFileDialog(open, filterIndex, &owner, L"pfb", fileName, folder.Path().c_str(), kFilter, title,
                                flags | OFN_NOCHANGEDIR);
    }

    // Rows count from 0, while filterIndex counts from 1. CB_SETCURSEL sends no notification, so
    // the dialog learns of the choice from the WM_COMMAND that follows.
    static void ChooseFilter(HWND dialog, int row)
    {
        const HWND filters = GetDlgItem(dialog, cmb1);
        SendMessageW(filters, CB_SETCURSEL, row, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(filters));
    }

    // Posted rather than sent, so that the callback returns before the dialog begins to close.
    static void Accept(HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); }

    ScratchFolder folder;
    Popup<> owner;
    int filterIndex = 1;

private:
    // Looks through the top-level dialogs for a visible one that belongs to the owner. If there is
    // none yet, the timer stays alive and the search is repeated at the next tick.
    static void CALLBACK OnTimer(HWND owner, UINT, UINT_PTR timer, DWORD)
    {
        for (HWND dialog = nullptr; (dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr));)
        {
            if (GetWindow(dialog, GW_OWNER) == owner && IsWindowVisible(dialog))
            {
                // Stopped before the callback, which may let messages through and would otherwise
                // be entered a second time.
                KillTimer(owner, timer);
                return m_user(dialog);
            }
        }
    }

    // Static because a timer procedure receives no pointer from its caller, so one Ask can be
    // under way at a time.
    static inline std::function<void(HWND)> m_user;
};

TEST_F(FileDialog, AcceptingGivesThePathAndTheFilter)
{
    // The name lies outside ASCII, and its extension belongs to the second filter, not to the one
    // preselected.
    const std::wstring font = folder.Write(L"\x3042.ttf", "font");
    const BString chosen = Ask(true, L"\x3042.ttf", L"Choose a font", OFN_FILEMUSTEXIST, [](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), L"Choose a font");
        EXPECT_TRUE(GetWindowLongW(dialog, GWL_STYLE) & WS_SIZEBOX);
        EXPECT_EQ(SendDlgItemMessageW(dialog, cmb1, CB_GETCOUNT, 0, 0), 2);
        ChooseFilter(dialog, 1);
        Accept(dialog);
    });
    EXPECT_EQ(chosen.View(), font);
    EXPECT_EQ(filterIndex, 2);
}

TEST_F(FileDialog, SavingAddsTheDefaultExtension)
{
    const BString chosen = Ask(false, L"Courier", L"", 0, [](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), L"Save As");
        Accept(dialog);
    });
    EXPECT_EQ(chosen.View(), folder / L"Courier.pfb");
}

TEST_F(FileDialog, OfSeveralFilesTheFirstIsGiven)
{
    const std::wstring first = folder.Write(L"a.pfb", "font");
    folder.Write(L"b.pfb", "font");
    EXPECT_EQ(Ask(true, L"\"a.pfb\" \"b.pfb\"", nullptr, OFN_ALLOWMULTISELECT, Accept).View(), first);
}

TEST_F(FileDialog, CancellingChangesNothing)
{
    // Filter 2 appears as row 1. The callback switches to row 0 before it cancels, so an unchanged
    // filterIndex shows that the switch was dropped.
    filterIndex = 2;
    const BString chosen = Ask(true, L"Courier.ttf", nullptr, 0, [](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, cmb1, CB_GETCURSEL, 0, 0), 1);
        ChooseFilter(dialog, 0);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(chosen.IsEmpty());
    EXPECT_EQ(filterIndex, 2);
}
} // namespace
