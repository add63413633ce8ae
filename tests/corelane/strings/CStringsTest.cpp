#include "corelane/strings/CStrings.h"

#include <gtest/gtest.h>

namespace
{
TEST(CStrings, TrimInPlace)
{
    char text[] = " \ta b\r\n";
    TrimStringTwoSideSpace(text);
    EXPECT_STREQ(text, "a b");

    char blank[] = "  ";
    TrimStringLeftSpace(blank);
    EXPECT_STREQ(blank, "");
    TrimStringTwoSideSpace(nullptr);

    char number[32];
    EXPECT_STREQ(BxTrimTailZero(2.5, number, "%f"), "2.5");
    EXPECT_STREQ(BxTrimTailZero(10.0, number, "%f"), "10");
    EXPECT_STREQ(BxTrimTailZero(10.0, number, "%.0f"), "10");
}

TEST(CStrings, GetMidStringStaysInsideItsBuffer)
{
    char out[] = "######";
    EXPECT_STREQ(GetMidString("(abcdef)", "(", ")", out, 4), "abc");
    EXPECT_EQ(out[4], '#');
    EXPECT_STREQ(GetMidString("(abc", "(", ")", out, 4), "");
    EXPECT_EQ(GetMidString("(a)", "(", ")", nullptr, 4), nullptr);
}

TEST(CStrings, PrefixesMindCaseAndSuffixesDoNot)
{
    EXPECT_TRUE(BxStartsWith(nullptr, L""));
    EXPECT_TRUE(BxStartsWithA("abc", "ab"));
    EXPECT_FALSE(BxStartsWithA("abc", "AB"));
    EXPECT_TRUE(BxEndsWithA("File.TXT", ".txt"));
    EXPECT_TRUE(BxEndsWith(L"a", nullptr));
    EXPECT_FALSE(BxEndsWith(L"", L""));
    EXPECT_FALSE(BxEndsWith(L"txt", L".txt"));

    const unsigned char data[] = {1, 0, 2};
    EXPECT_TRUE(BxMemEndsWith(data, 3, data + 1, 2));
    EXPECT_FALSE(BxMemEndsWith(data, 3, data, 2));
    EXPECT_FALSE(BxMemEndsWith(data, 2, data, 3));
    EXPECT_FALSE(BxMemEndsWith(data, 3, data, 0));

    EXPECT_STREQ(BxStrStrIA("Sans-BOLD-x", "bold"), "BOLD-x");
    EXPECT_STREQ(BxStrStrIW(L"Sans-BOLD", L"bold"), L"BOLD");
    EXPECT_EQ(BxStrStrIW(L"Sans", L"bold"), nullptr);
}

TEST(CStrings, ReplaceInPlaceOrIntoAnotherBuffer)
{
    char text[16] = "a-A";
    EXPECT_EQ(ReplaceSubStringA(text, "a", "aa", false, nullptr), 2);
    EXPECT_EQ(ReplaceSubStringA(text, "a", nullptr, false, nullptr), 0);
    EXPECT_STREQ(text, "aa-aa");

    wchar_t wide[] = L"a-A";
    wchar_t out[8];
    EXPECT_EQ(ReplaceSubStringW(wide, L"a", L"", true, out), 1);
    EXPECT_STREQ(out, L"-A");
    EXPECT_STREQ(wide, L"a-A");
}

TEST(CStrings, Escape)
{
    char out[32];
    EXPECT_EQ(EscapeString(out, "\0\t\n\r\x1A'\\\"x", 8), 15);
    EXPECT_STREQ(out, R"(\0\t\n\r\Z''\\")");
    EXPECT_EQ(EscapeString(out, "it's", -1), 5);
    EXPECT_EQ(EscapeString(out, nullptr, 3), 0);
    EXPECT_STREQ(out, "");
}

TEST(CStrings, ConversionsNeverOverrun)
{
    char narrow[] = "######";
    EXPECT_STREQ(WideToUTF8(L"\x20AC", narrow, 3), "");
    EXPECT_EQ(narrow[3], '#');
    EXPECT_STREQ(WideToUTF8(L"\x20AC", narrow, 4), "\xE2\x82\xAC");
    EXPECT_STREQ(WideToAnsi(L"\x20AC", narrow, 0), "\x80");
    EXPECT_STREQ(WideToAnsi(nullptr, narrow, 4), "");

    wchar_t wide[4];
    EXPECT_STREQ(AnsiToWide("\x80", wide, -1), L"\x20AC");
    EXPECT_STREQ(AnsiToWide2("\x82\xA0", wide, 932, 2), L"\x3042");
    EXPECT_STREQ(UTF8ToWide("\xC3\xA9", wide, 4), L"\xE9");
    EXPECT_STREQ(UTF8ToWide("abcd", wide, 4), L"");
}
} // namespace
