/*
 * Drives a BNumSpinCtrl with mouse messages beside a real edit control, its buddy. A click changes
 * the buddy's text and then notifies the parent, where `Dialog` records the id, the direction and
 * the text shown. The tests read the value back through `GetPos` or the edit text, and cover
 * range, number base, format and a missing buddy.
 */
#include "tests/viewbrace/TestWindows.h"

namespace
{
constexpr UINT kSpinId = 42;

/// Notes each step that it is told of, and what the buddy showed at that moment.
class Dialog : public CWnd
{
public:
    struct Step
    {
        WPARAM id;
        int delta;
        std::wstring text;
        bool operator==(const Step&) const = default;
    };

    CWnd edit;
    std::vector<Step> steps;

    DECLARE_MESSAGE_MAP()

    LRESULT OnStep(WPARAM id, LPARAM record)
    {
        // The text is read during the notification, so a step proves that the buddy was updated
        // before the parent heard of it.
        steps.push_back({id, reinterpret_cast<NMUPDOWN*>(record)->iDelta, TextOf(edit.m_hWnd)});
        return 0;
    }
};

BEGIN_MESSAGE_MAP(Dialog, CWnd)
    ON_MESSAGE(0x04CF, OnStep)
END_MESSAGE_MAP()

class NumSpin : public testing::Test
{
protected:
    // The control is 40 pixels high, so 5 falls in the upper half and 35 in the lower.
    static constexpr int kUpperArrow = 5;
    static constexpr int kLowerArrow = 35;

    NumSpin()
    {
        EXPECT_TRUE(dialog.edit.Create(L"EDIT", L"1.00", WS_VISIBLE, CRect(0, 0, 80, 40), &dialog, 1));
        EXPECT_TRUE(spin.Create(WS_VISIBLE, CRect(80, 0, 100, 40), &dialog, kSpinId));
        spin.SetBuddy(dialog.edit.m_hWnd);
    }

    void Click(int y)
    {
        SendMessageW(spin.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
        SendMessageW(spin.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, y));
    }

    void Type(const wchar_t* text) { SetWindowTextW(dialog.edit.m_hWnd, text); }
    std::wstring Shown() const { return TextOf(dialog.edit.m_hWnd); }

    Popup<Dialog> dialog;
    BNumSpinCtrl spin;
};

TEST_F(NumSpin, AClickStepsTheTextAndTellsTheParent)
{
    Click(kUpperArrow);
    spin.SetDelta(1.25);
    Click(kLowerArrow);
    Click(kLowerArrow);
    // The default step of 0.5 leads from 1.00 to 1.50, then 1.25 down to 0.25, and the last click
    // stops at 0. The upper arrow reports -1.
    EXPECT_EQ(dialog.steps,
              (std::vector<Dialog::Step>{{kSpinId, -1, L"1.50"}, {kSpinId, 1, L"0.25"}, {kSpinId, 1, L"0.00"}}));
}

TEST_F(NumSpin, ValuesStayInTheRange)
{
    Type(L"99999");
    EXPECT_EQ(spin.GetPos(), 32767.0);

    // The bounds are given in reverse and come back in order.
    spin.SetRange(10, -2);
    double minimum = 0, maximum = 0;
    spin.GetRange(minimum, maximum);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(-2.0, 10.0));
    // The leading number counts and what follows is ignored. -7 and 1e3 are brought to the nearer
    // bound; text without a usable number reads as 0.
    const std::pair<const wchar_t*, double> cases[] = {{L" 2.5pt", 2.5}, {L"-7", -2}, {L"1e3", 10},
                                                       {L"pt", 0},       {L"", 0},    {L"nan", 0}};
    for (const auto& [text, value] : cases)
    {
        Type(text);
        EXPECT_EQ(spin.GetPos(), value) << text;
    }

    spin.SetPos(11);
    EXPECT_EQ(Shown(), L"10.00");
    Click(kUpperArrow);
    EXPECT_EQ(Shown(), L"10.00");
}

TEST_F(NumSpin, AnotherBaseFormatsAnInteger)
{
    spin.SetBase(16);
    spin.SetFormat(L"%X");
    spin.SetDelta(1.5);
    Type(L"1F");
    // 0x1F is 31; the click makes it 32.5, shown without its fraction as hexadecimal 20. Likewise
    // 171.9 becomes 171, or AB.
    EXPECT_EQ(spin.GetPos(), 31.0);
    Click(kUpperArrow);
    EXPECT_EQ(Shown(), L"20");
    spin.SetPos(171.9);
    EXPECT_EQ(Shown(), L"AB");
}

TEST_F(NumSpin, LongFormatsAndTextsAreCut)
{
    // A format keeps 31 characters.
    spin.SetFormat(std::wstring(40, L'x').c_str());
    EXPECT_EQ(spin.GetFormat(), std::wstring(31, L'x'));
    spin.SetFormat(L"%-300.1f");
    spin.SetPos(2);
    // The format asks for 300 characters, of which 255 remain: "2.0" and 252 spaces.
    EXPECT_EQ(Shown(), L"2.0" + std::wstring(252, L' '));
}

TEST_F(NumSpin, WithoutABuddyOnlyTheParentHearsOfAClick)
{
    spin.SetBuddy(nullptr);
    spin.SetRange(5, 9);
    // Without a buddy there is no text to read, and the 0 is not raised to the minimum of 5.
    EXPECT_EQ(spin.GetPos(), 0.0);
    spin.SetPos(7);
    Click(kUpperArrow);
    // The edit still shows its first text, as neither `SetPos` nor the click reached it.
    EXPECT_EQ(dialog.steps, (std::vector<Dialog::Step>{{kSpinId, -1, L"1.00"}}));
}
} // namespace
