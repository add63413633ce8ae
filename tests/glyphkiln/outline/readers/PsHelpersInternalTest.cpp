/*
 * Tests the small helpers behind the outline readers: parsing of PostScript header text, a growing
 * memory stream and a 32-bit checksum. The text cases are tables of input and expected output, and
 * where a helper may decline to write, the output holds "untouched" beforehand so that this shows.
 * The tests share no state, and only the checksum test needs a file, which lives in its scratch
 * folder.
 */
#include "glyphkiln/outline/readers/BMemStream.h"
#include "glyphkiln/outline/readers/FileCheckSum.h"
#include "glyphkiln/outline/readers/PsText.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
using Case = std::pair<const char*, std::string_view>;

TEST(PsText, DefValue)
{
    // The slash of a name goes but the parentheses of a string stay. " def " has no value ahead of
    // the keyword, so like null it leaves the output as it was.
    for (const auto& [text, expected] : {Case{" /Helvetica def", "Helvetica"},
                                         {" (Regular Face) readonly def\r\n", "(Regular Face)"},
                                         {" /Bold  DEF ", "Bold"},
                                         {" 0 def", "0"},
                                         {"1234", "1234"},
                                         {" def ", "untouched"},
                                         {nullptr, "untouched"}})
    {
        BAnsiStr value = "untouched";
        GetPsDefValue(text, value);
        EXPECT_EQ(value.View(), expected);
    }
}

TEST(PsText, BracketsParenthesesAndTokens)
{
    // The outer pair counts, so the inner [2] is kept. An empty pair does write an empty text,
    // while an open or reversed pair writes nothing.
    for (const auto& [text, expected] :
         {Case{"x [ 1 [2] 3 ] y", "1 [2] 3"}, {"[]", ""}, {"[1 2 3", "untouched"}, {"] [", "untouched"}})
    {
        BAnsiStr value = "untouched";
        GetBracketText(text, value);
        EXPECT_EQ(value.View(), expected);
    }
    for (const auto& [text, expected] : {Case{"( a (b) c)", "a (b) c"}, {"Foo)", "Foo)"}, {")(", ")("}})
    {
        BAnsiStr value = text;
        GetParenText(value);
        EXPECT_EQ(value.View(), expected);
    }
    // A space ends the token, so " a" gives an empty one; a line feed is cut at the end of the
    // text but kept inside it.
    for (const auto& [text, expected] : {Case{"one two", "one"}, {"abc\r\n", "abc"}, {"a\nb c", "a\nb"}, {" a", ""}})
        EXPECT_EQ(GetFirstToken(text).View(), expected);
}

TEST(PsText, NumbersStayWithinTheirType)
{
    EXPECT_EQ(GetLeadingInteger(" \r\n+12 def"), 12);
    EXPECT_EQ(GetLeadingInteger("99999999999"), INT_MAX);
    EXPECT_EQ(GetLeadingInteger("-99999999999"), INT_MIN);
    EXPECT_EQ(GetLeadingReal(" -.5 def"), -0.5);
    EXPECT_EQ(GetLeadingReal("nan"), 0);
    EXPECT_EQ(GetLeadingReal("1e999"), 0);
}

TEST(PsText, TellsNumbersFromOtherWords)
{
    for (const std::string_view number : {"0", "-23", "+7", "0.039625", ".5", "5.", "-1.5e-3", "2E4"})
        EXPECT_TRUE(IsPsNumber(number)) << number;
    for (const std::string_view word : {"", "-", ".", "1e", "e5", "1.2.3", "8#17", "1x", " 1", "def", "1]"})
        EXPECT_FALSE(IsPsNumber(word)) << word;

    EXPECT_TRUE(IsPsNumberList(" -23 0\t524  539 "));
    EXPECT_TRUE(IsPsNumberList(""));
    EXPECT_FALSE(IsPsNumberList("1 2] def ] (x) print ["));
    EXPECT_FALSE(IsPsNumberList("1\n2"));
}

TEST(PsText, PrintableText)
{
    char text[257];
    std::ranges::fill(text, '?');
    // The ninth byte is B, so C is not copied. The literal is split because "\xE9B" would be read
    // as one longer hex escape.
    EXPECT_STREQ(CopyPrintableText(text, "\0A\0\t\0\xE9\x7F\0BC", 9), "A\xE9"
                                                                      "B");
    EXPECT_STREQ(CopyPrintableText(text, "one\rtwo", 7), "one");
    EXPECT_STREQ(CopyPrintableText(text, "one", -1), "");
    EXPECT_EQ(CopyPrintableText(text, std::string(300, 'x').c_str(), 300), std::string(255, 'x'));
    EXPECT_EQ(text[256], '?');
}

TEST(MemStream, GrowsFourfoldUpToAMegabyteAndThenTwofold)
{
    for (const auto& [need, capacity] : {std::pair{0, 0}, {0x100000, 0x400000}, {0x100001, 0x200002}})
    {
        BMemStream stream;
        stream.Reserve(need);
        EXPECT_EQ(stream.Capacity(), capacity);
    }
}

TEST(MemStream, KeepsItsBytesWhenItGrowsAndItsLengthWhenItIsPatched)
{
    BMemStream stream(2);
    stream.Append(AsBytes("ab"));
    stream.Append(AsBytes("cde"));
    stream.Seek(1);
    stream.Append('X');
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_EQ(AsText(stream.Data()), "aXcde");

    // Position 99 lies beyond the five bytes held, so the seek stops at the end and 'f' follows
    // 'e' without a gap.
    stream.Seek(99);
    stream.Append('f');
    EXPECT_EQ(AsText(stream.Data()), "aXcdef");
}

TEST(CheckSum, AddsEachLaneWithoutCarry)
{
    EXPECT_EQ(GetCheckSum({}), 0u);
    // The fifth byte falls into the first lane again: 0xFF + 7 = 0x106, of which 0x06 stays and
    // nothing reaches the 2 beside it.
    EXPECT_EQ(GetCheckSum(Bytes{0xFF, 2, 3, 0xF4, 7}), 0xF4030206u);

    const ScratchFolder folder;
    std::FILE* file = _wfopen(folder.Write(L"font", Bytes(4 * 0x1001 + 1, 3)).c_str(), L"rb");
    ASSERT_TRUE(file);
    // Moves the file position, so the sum is right only if the function starts from the beginning
    // by itself.
    std::fgetc(file);
    EXPECT_EQ(GetFileCheckSum(file), 0x03030306u);
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
}
} // namespace
