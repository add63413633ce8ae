#include "corelane/drawing/Keyboard.h"

#include <gtest/gtest.h>

namespace
{

TEST(Keyboard, NamesKeys)
{
    const std::pair<unsigned, std::wstring_view> cases[] = {
        {'0', L"0"},         {'Z', L"Z"},        {VK_F1, L"F1"}, {VK_F24, L"F24"}, {VK_LEFT, L"Left Arrow"},
        {VK_DELETE, L"Del"}, {VK_ADD, L"Num +"}, {VK_UP, L""},   {'@', L""},       {VK_F24 + 1, L""},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(BxKeyString(key).View(), name);
}

TEST(Keyboard, NamesAccelerators)
{
    EXPECT_EQ(BxKeyString(ACCEL{FVIRTKEY | FALT | FSHIFT | FCONTROL, VK_F5, 0}).View(), L"Ctrl+SHIFT+ALT+F5");
    EXPECT_EQ(BxKeyString(ACCEL{FALT, VK_HOME, 0}).View(), L"ALT+Home");
    EXPECT_EQ(BxKeyString(ACCEL{0, 'A', 0}).View(), L"A");
}

TEST(Keyboard, AWindowContainsTheFocusOfItsDescendants)
{
    const auto create = [](HWND parent) {
        const DWORD style = WS_VISIBLE | (parent ? WS_CHILD : WS_POPUP);
        return CreateWindowW(L"STATIC", L"", style, 0, 0, 20, 20, parent, nullptr, nullptr, nullptr);
    };
    const HWND frame = create(nullptr);
    const HWND sibling = create(frame);
    const HWND focused = create(create(frame));
    SetFocus(focused);

    EXPECT_TRUE(BxContainsFocus(focused));
    EXPECT_TRUE(BxContainsFocus(frame));
    EXPECT_FALSE(BxContainsFocus(sibling));
    EXPECT_FALSE(BxContainsFocus(nullptr));
    DestroyWindow(frame);
}

} // namespace
