#include "corelane/strings/BString.h"
#include "tests/corelane/strings/Shown.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kShiftJis = 932;
constexpr int kNoSuchCodePage = 12345;

TEST(BString, HandsBuffersAcrossTheLibraryBoundary)
{
    wchar_t* buffer = new wchar_t[3]{L'a', L'b', 0};
    BString text(L"old");
    text.Attach(buffer);
    text.Attach(buffer);
    EXPECT_EQ(text.GetString(), buffer);
    text.Detach(false);
    EXPECT_EQ(Shown(text), "<null>");
    EXPECT_STREQ(text.cx_str(), L"");

    BStrArray list;
    list.AddAttached(buffer);
    EXPECT_EQ(list.GetAt(0).GetString(), buffer);
    EXPECT_EQ(Shown(list), "[ab]");
}

TEST(BString, ComparesAndSearches)
{
    const BString text(L"abcabc");
    EXPECT_EQ(text.Compare(L"z"), -1);
    EXPECT_EQ(text.Compare(L"a"), 1);
    EXPECT_EQ(text.Compare(L"\xFFFF"), -1);
    EXPECT_EQ(BString().Compare(L""), 0);
    EXPECT_EQ(text.CompareNoCase(L"ABCabc"), 0);
    EXPECT_LT(text.CompareNoCase(L"B"), 0);
    EXPECT_EQ(text.CompareNoCase(nullptr), 1);
    EXPECT_EQ(BString().CompareNoCase(L"a"), -1);

    EXPECT_FALSE(text.StartsWith(L"AB"));
    EXPECT_TRUE(text.EndsWidth(L"BC"));
    EXPECT_EQ(text.IndexOf(L'b'), 1);
    EXPECT_EQ(text.LastIndexOf(L'b'), 4);
    EXPECT_EQ(text.IndexOf(L"ca"), 2);
    EXPECT_EQ(BString().IndexOf(L""), 0);
    EXPECT_EQ(BString().IndexOf(L"a"), -1);

    EXPECT_TRUE(BString(L"\xE9\xFE").IsAscii());
    EXPECT_FALSE(BString(L"a\xFF").IsAscii());
}

TEST(BString, TrimsAndPads)
{
    EXPECT_EQ(Shown(BString(L" \\dir\\/ \\ ").TrimPath()), "\\dir");
    EXPECT_EQ(Shown(BString(L" \\/").TrimPath()), "<null>");
    EXPECT_EQ(Shown(BString(L"xaxx").TrimRightChar(L'x')), "xa");
    EXPECT_EQ(Shown(BString(L"xx").TrimRightChar(L'x')), "");

    EXPECT_EQ(Shown(BString(L"ab").Pad(4, true, L'.')), "ab..");
    EXPECT_EQ(Shown(BString(L"ab").Pad(4, false, L'0')), "00ab");
    EXPECT_EQ(Shown(BString(L"ab").Pad(1, true, L'.')), "ab");
    EXPECT_EQ(Shown(BString().Pad(2, false, L'0')), "00");
}

TEST(BString, FormatsByTheWindowsRules)
{
    EXPECT_EQ(Shown(BString::FormatS(L"%s %S %04X", L"wide€", "narrow", 0xAB)), "wide€ narrow 00AB");
}

TEST(BString, ConvertsCodePages)
{
    EXPECT_STREQ(BString("\x80"), L"\x20AC");
    EXPECT_STREQ(BString().FromAnsi("\x82\xA0\x82\xA2", 2, kShiftJis), L"\x3042");
    EXPECT_STREQ(BString::FromUTF8("\xF0\x9F\x98\x80!", 4), L"\xD83D\xDE00");
    EXPECT_STREQ(BString(L"\x3042").ToAnsi(kShiftJis), "\x82\xA0");
    EXPECT_STREQ(BString(L"\x20AC").ToUTF8(), "\xE2\x82\xAC");

    EXPECT_EQ(Shown(BString("")), "<null>");
    EXPECT_EQ(Shown(BString::FromUTF8("")), "<null>");
    EXPECT_EQ(Shown(BString(L"").ToAnsi()), "<null>");
    EXPECT_EQ(Shown(BString(L"old").FromAnsi("a", -1, kNoSuchCodePage)), "");
    EXPECT_EQ(Shown(BString(L"a").ToAnsi(kNoSuchCodePage)), "<null>");
}

TEST(BString, UsesTheFallbackOnlyWhenEmpty)
{
    EXPECT_EQ(BString(L" -12px").ToInt(7), -12);
    EXPECT_EQ(BString(L"px").ToInt(7), 0);
    EXPECT_EQ(BString(L"").ToInt(7), 7);
    EXPECT_EQ(BString(L" 0x1A").ToHex(7), 26);
    EXPECT_EQ(BString(L"g").ToHex(7), 0);
    EXPECT_EQ(BString().ToHex(7), 7);
    EXPECT_EQ(BString(L"2.5e1").ToDouble(7), 25);
    EXPECT_TRUE(BString().ToBool(true));
    EXPECT_FALSE(BString(L" y").ToBool(true));
    EXPECT_EQ(Shown(BString::FromHex(-1)), "ffffffff");
}

TEST(BString, PairsSurrogates)
{
    const BString text = BString::FromUnicodes({'a', 0, 0xFFFF, 0x1F600, 0x10FFFF});
    EXPECT_STREQ(text, L"a\xFFFF\xD83D\xDE00\xDBFF\xDFFF");
    EXPECT_EQ(text.Bytes(), 12);
    EXPECT_EQ(text.UniLength(), 4);
    EXPECT_EQ(BString::ToUnicode(text.GetString() + 2), 0x1F600u);
    EXPECT_EQ(Shown(BString::FromUnicodes({})), "");

    std::vector<unsigned> codes = {1};
    EXPECT_EQ(text.SplitUnicodes(codes), 4);
    EXPECT_EQ(BString::SplitUnicodesS(L"\xDC00\xD800\0x", codes), 2) << "lone halves, the last one at the end";
    EXPECT_EQ(codes, (std::vector<unsigned>{1, 'a', 0xFFFF, 0x1F600, 0x10FFFF, 0xDC00, 0xD800}));

    codes[3] = 0;
    EXPECT_EQ(BString::GetUniTextLength(codes.data()), 3);
    EXPECT_EQ(BString::GetUniTextLength(nullptr), 0);
}

TEST(BString, Splits)
{
    const struct
    {
        const wchar_t *text, *separator;
        const char *plain, *quoted;
    } cases[] = {{L"a,,b,", L",", "[a][<null>][b]", "[a][<null>][b]"},
                 {L",", L",", "[<null>]", "[<null>]"},
                 {nullptr, L",", "", ""},
                 {L"a,b", L"", "", ""},
                 {L"x='a,b',y", L",", "[x='a][b'][y]", "[x='a,b'][y]"},
                 {L"\"it's\",b", L",", "[\"it's\"][b]", "[\"it's\",b]"},
                 {L"a:b::\"::\":::c", L"::", "[a:b][\"][\"][:c]", "[a:b][\"::\"][:c]"},
                 {L"a-'b-'c", L"-'", "[a][b][c]", "[a][b][c]"}};
    BStrArray parts;
    for (const auto& c : cases)
    {
        BString::SplitS(c.text, c.separator, parts);
        EXPECT_EQ(Shown(parts), c.plain);
        BString::SplitExtS(c.text, c.separator, parts);
        EXPECT_EQ(Shown(parts), c.quoted);
    }

    BString::SplitExtS(L"'a,b',c", L',', parts);
    EXPECT_EQ(Shown(parts), "['a,b'][c]");
    parts.GetAt(0).Split(L',', parts);
    EXPECT_EQ(Shown(parts), "['a][b']");
}

TEST(BString, SplitsAndJoinsDirectoryLists)
{
    BStrArray dirs;
    EXPECT_EQ(Shown(BString::FromDirs(dirs)), "<null>");
    dirs.Add(L" \"\" ");
    EXPECT_EQ(Shown(BString::FromDirs(dirs)), "");

    BString(LR"(C:\it's; "D:\b;c" ;;c:\IT'S;"";E:)").SplitDirs(dirs);
    EXPECT_EQ(Shown(dirs), R"([ "" ][C:\it's][D:\b;c][E:])");
    EXPECT_EQ(Shown(BString::FromDirs(dirs)), R"(C:\it's;"D:\b;c";E:)");
}

TEST(BStrArray, GuardsItsIndexesAndKeepsElementsInPlace)
{
    BStrArray list;
    list.Add(L"x");
    list.Add(nullptr);
    list.Add(L"abc");
    for (const int outside : {-1, 3})
    {
        list.SetAt(outside, L"y");
        list.RemoveAt(outside);
        EXPECT_THROW(list.GetAt(outside), std::out_of_range);
    }
    EXPECT_EQ(list.FindNoCase(L"ABC"), 2);
    EXPECT_EQ(list.FindNoCase(L""), 1);
    EXPECT_EQ(list.FindNoCase(L"ab"), -1);

    list.SetAt(2, L"");
    list.RemoveAt(0);
    EXPECT_EQ(Shown(list), "[<null>][]");

    const BString* first = &list.GetAt(0);
    for (int i = 0; i < 1000; ++i)
        list.Add(L"more");
    EXPECT_EQ(&list.GetAt(0), first);
}
} // namespace
