/*
 * Checks what is particular to the narrow string: when empty text becomes null, conversion from
 * wide text, searching, and cutting between double-byte characters. Shown makes null visible as
 * "<null>", so it can be told from "".
 */
#include "corelane/strings/BAnsiStr.h"
#include "tests/corelane/strings/Shown.h"

#include <gtest/gtest.h>

namespace
{
TEST(BAnsiStr, AssignmentTurnsEmptyIntoNull)
{
    const BAnsiStr empty("");
    BAnsiStr text("x");
    EXPECT_EQ(Shown(text = empty), "<null>");
    EXPECT_EQ(Shown(text = ""), "<null>");
    EXPECT_EQ(Shown(text = BAnsiStr("")), "<null>");
    EXPECT_EQ(Shown(text.Assign("")), "");
    // Assign has just left the text empty but not null, and assigning its own buffer keeps it that
    // way.
    EXPECT_EQ(Shown(text = text.GetString()), "");
}

TEST(BAnsiStr, NarrowsWideText)
{
    EXPECT_EQ(Shown(BAnsiStr(L"\x20AC")), "\x80");
    EXPECT_EQ(Shown(BAnsiStr(L"")), "<null>");
    EXPECT_EQ(Shown(BAnsiStr(BString(L""))), "");
    EXPECT_EQ(Shown(BAnsiStr(BString::null)), "<null>");
    EXPECT_EQ(Shown(BAnsiStr("old").FromString(L"\x3042", 932)), "\x82\xA0");
}

TEST(BAnsiStr, FindsToTheEndWhateverTheCount)
{
    BAnsiStr text("aab");
    // The count of 1 does not end the search, which still finds the b at index 2.
    EXPECT_EQ(text.Find('b', 0, 1), 2);
    EXPECT_EQ(text.Find("a", 1, 0), 1);
    EXPECT_EQ(text.Find('b', 5), -1);
    EXPECT_EQ(text.Find(""), -1);
    EXPECT_EQ(BAnsiStr().Find("a"), -1);

    text.Replace('a', '-');
    EXPECT_EQ(Shown(text), "--b");
}

TEST(BAnsiStr, GetMidLooksForTheEndBehindTheBeginning)
{
    BAnsiStr text("def /Registry (ABC) def");
    // The "def" at the front is passed over, since the search for the end begins behind
    // "/Registry".
    EXPECT_EQ(Shown(text.GetMid(text, "/Registry", "def")), " (ABC) ");
    EXPECT_EQ(Shown(text.GetMid("()", "(", ")")), "");
    EXPECT_EQ(Shown(text.GetMid(")(", "(", ")")), "<null>");
    EXPECT_EQ(Shown(text.GetMid(nullptr, "(", ")")), "<null>");
}

TEST(BAnsiStr, DbcsSubstringKeepsCharactersWhole)
{
    const BAnsiStr text("A\x82\xA0Z");
    EXPECT_EQ(Shown(text.DbcsSubstring(0, 3)), "A\x82\xA0");
    // Two bytes would split the character 82 A0, so it is dropped. When nothing else would remain,
    // as in the next line, the half is kept.
    EXPECT_EQ(Shown(text.DbcsSubstring(0, 2)), "A");
    EXPECT_EQ(Shown(text.DbcsSubstring(1, 1)), "\x82");
    EXPECT_EQ(Shown(text.DbcsSubstring(2, -1)), "\xA0Z");
}
} // namespace
