/*
 * Runs the behaviour that BString and BAnsiStr have in common as typed tests over both widths.
 * Test data is written as ASCII and widened by Text, while results are compared through Shown,
 * which keeps null and "" apart. Many cases pin down which operations yield null and which yield
 * an empty text, as the comparison operators treat the two as equal.
 */
#include "corelane/strings/BString.h"
#include "tests/corelane/strings/Shown.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace
{
template <typename String>
class BothStrings : public testing::Test
{
protected:
    /// An ASCII text in the width under test; null stays null and "" stays "".
    static String Text(const char* ascii)
    {
        // Null needs its own path, because strlen must not be given a null pointer.
        if (!ascii)
            return {};
        using Char = decltype(String().Get(0));
        return String(std::basic_string<Char>(ascii, ascii + std::strlen(ascii)));
    }
};

using Widths = testing::Types<BString, BAnsiStr>;
TYPED_TEST_SUITE(BothStrings, Widths);

TYPED_TEST(BothStrings, NullAndEmptyAreEqualButCopyApart)
{
    const TypeParam empty = this->Text("");
    EXPECT_TRUE(empty.IsEmpty() && TypeParam::null.IsEmpty());
    EXPECT_TRUE(empty == TypeParam::null && TypeParam::null == empty.GetString());
    EXPECT_TRUE(empty != this->Text("a"));
    EXPECT_EQ(Shown(TypeParam(empty)), "");
    EXPECT_EQ(Shown(TypeParam(TypeParam::null)), "<null>");
    // Joining two nulls gives an empty text, whereas changing the case of an empty text gives
    // null.
    EXPECT_EQ(Shown(TypeParam::null + TypeParam::null), "");
    EXPECT_EQ(Shown(empty.ToUpper()), "<null>");

    TypeParam text;
    EXPECT_EQ(Shown(text += empty), "<null>");
    text.EnsureHasContent();
    EXPECT_EQ(Shown(text), "");
}

TYPED_TEST(BothStrings, ArgumentsMayPointIntoTheString)
{
    TypeParam text = this->Text("abc");
    const auto* buffer = text.GetString();
    // Assigning the string's own buffer must leave that buffer in place, neither freed nor
    // replaced.
    text = buffer;
    EXPECT_EQ(text.GetString(), buffer);

    EXPECT_EQ(Shown(text = text.GetString() + 1), "bc");
    EXPECT_EQ(Shown(text += text), "bcbc");
    EXPECT_EQ(Shown(text += text[0]), "bcbcb");
    // Both arguments point into the string being rebuilt: "cb" is replaced by "bcbcb". The leading
    // b stays and two matches follow, which gives b, bcbcb, bcbcb.
    EXPECT_EQ(text.Replace(text.GetString() + 3, text), 2);
    EXPECT_EQ(Shown(text), "bbcbcbbcbcb");
    // The argument is the old content, so it must be read before the result overwrites it.
    EXPECT_EQ(Shown(text.Format(this->Text("<%.3s>"), text.GetString())), "<bbc>");
}

TYPED_TEST(BothStrings, Trims)
{
    // Blanks, tabs, carriage returns and line feeds are trimmed, form feeds and vertical tabs are
    // not. Text made up of blanks becomes null, while "" stays as it is.
    const struct
    {
        const char *text, *left, *right, *both;
    } cases[] = {{" \t\r\na b\n ", "a b\n ", " \t\r\na b", "a b"},
                 {"\fa\v", "\fa\v", "\fa\v", "\fa\v"},
                 {"   ", "<null>", "<null>", "<null>"},
                 {"", "", "", ""}};
    for (const auto& c : cases)
    {
        TypeParam left = this->Text(c.text), right = left, both = left;
        left.TrimLeft();
        right.TrimRight();
        both.Trim();
        EXPECT_EQ(Shown(left), c.left);
        EXPECT_EQ(Shown(right), c.right);
        EXPECT_EQ(Shown(both), c.both);
    }
}

TYPED_TEST(BothStrings, SubstringClampsItsRange)
{
    // A count of -1 means the rest. Start 10 is moved back to the last character and gives "c",
    // but start 3 with -1 gives null, as does a negative start.
    const std::tuple<int, int, const char*> cases[] = {
        {1, 1, "b"}, {1, 99, "bc"}, {10, 3, "c"}, {1, -1, "bc"}, {3, -1, "<null>"}, {-1, 2, "<null>"}, {0, 0, ""}};
    for (const auto& [start, count, expected] : cases)
        EXPECT_EQ(Shown(this->Text("abc").Substring(start, count)), expected) << start << ", " << count;
    EXPECT_EQ(Shown(this->Text("").Substring(0, 0)), "<null>");
}

TYPED_TEST(BothStrings, ReplacesWithoutOverlaps)
{
    // The search goes on behind each replacement: "aaa" holds "aa" once, and the "AA" put in for
    // "A" is not searched again. A null replacement deletes, and an empty search text matches
    // nothing.
    const struct
    {
        const char *text, *find, *replacement;
        bool caseSensitive;
        int count;
        const char* result;
    } cases[] = {{"aaa", "aa", "b", true, 1, "ba"},     {"aAb", "A", nullptr, false, 2, "b"},
                 {"aAb", "A", "AA", true, 1, "aAAb"},   {"ab", "abc", "x", false, 0, "ab"},
                 {"ab", "", "x", true, 0, "ab"},        {"ab", "AB", "", false, 1, ""},
                 {nullptr, "a", "x", true, 0, "<null>"}};
    for (const auto& c : cases)
    {
        TypeParam text = this->Text(c.text);
        EXPECT_EQ(text.Replace(this->Text(c.find), this->Text(c.replacement), c.caseSensitive), c.count);
        EXPECT_EQ(Shown(text), c.result);
    }
}

TYPED_TEST(BothStrings, MapsCase)
{
    EXPECT_EQ(Shown(this->Text("aZ-1").ToUpper()), "AZ-1");
    EXPECT_EQ(Shown(this->Text("aZ-1").ToLower()), "az-1");
    EXPECT_EQ(Shown(TypeParam().MakeLower().MakeUpper()), "<null>");
}

TYPED_TEST(BothStrings, FormatsNumbersAndCutsLongTexts)
{
    EXPECT_EQ(Shown(TypeParam(-12)), "-12");
    EXPECT_EQ(Shown(TypeParam::FromNumber(2.5)), "2.500000");
    EXPECT_EQ(Shown(TypeParam::FromNumber(2.5, this->Text("%06.2f"))), "002.50");
    EXPECT_EQ(Shown(TypeParam::FormatS(this->Text(""))), "");

    const TypeParam format = this->Text("%s");
    // Longer than either limit below, so both formatting calls have to cut it.
    const TypeParam huge = this->Text(std::string(40000, 'x').c_str());
    EXPECT_TRUE(TypeParam().Format(format, huge.GetString()) == huge.Substring(0, 4095));
    // FormatS allows the wide string 32767 characters and the narrow one 4095; Format stops at
    // 4095 for both.
    const int longest = std::is_same_v<TypeParam, BString> ? 32767 : 4095;
    EXPECT_TRUE(TypeParam::FormatS(format, huge.GetString()) == huge.Substring(0, longest));
}

TYPED_TEST(BothStrings, TrimsZerosOfAFractionOnly)
{
    // Zeros go only from the end of a fraction, together with a point that would be left bare.
    // Whole numbers and numbers with an exponent keep theirs, since 1.5e+10 would otherwise turn
    // into 1.5e+1.
    const std::pair<const char*, const char*> cases[] = {
        {"12.3400", "12.34"},   {"10.000", "10"},         {"1200", "1200"},     {"1.20.30", "1.20.3"},
        {"1.5e+10", "1.5e+10"}, {"1.0E-200", "1.0E-200"}, {"2.5e10", "2.5e10"}, {nullptr, "<null>"}};
    for (const auto& [number, expected] : cases)
    {
        TypeParam text = this->Text(number);
        text.TrimTailZero();
        EXPECT_EQ(Shown(text), expected);
    }

    EXPECT_EQ(Shown(TypeParam::TrimTailZero(100.0, "%.2f")), "100");
    // Compared by value, which leaves the way the exponent is written open.
    EXPECT_EQ(BString(TypeParam::TrimTailZero(1.5e10, "%.1e").GetString()).ToDouble(), 1.5e10);
    // In full, 1e300 takes 301 digits, a point and six decimals. The cut at 255 falls before the
    // point, so no zeros are trimmed.
    EXPECT_EQ(TypeParam::TrimTailZero(1e300, "%f").Length(), 255);
}

TYPED_TEST(BothStrings, ReadsEbcdic)
{
    // The bytes stand for A, B, an end mark and C. Reading stops at the zero byte whatever the
    // length, so the C is never reached from the start.
    const unsigned char name[] = {0xC1, 0xC2, 0x00, 0xC3};
    TypeParam text;
    EXPECT_EQ(Shown(text.FromEbcdic(name, 4)), "AB");
    EXPECT_EQ(Shown(text.FromEbcdic(name, 1)), "A");
    EXPECT_EQ(Shown(text.FromEbcdic(name, -1)), "AB");
    // Beginning at the zero byte gives an empty text with a length, but null with -1.
    EXPECT_EQ(Shown(text.FromEbcdic(name + 2, 2)), "");
    EXPECT_EQ(Shown(text.FromEbcdic(name + 2, -1)), "<null>");
    EXPECT_EQ(Shown(text.FromEbcdic(name, 0)), "<null>");

    const unsigned char accented[] = {0x51};
    // Going through BString brings both widths to the same wide text before the comparison.
    EXPECT_EQ(Shown(BString(text.FromEbcdic(accented, 1).GetString())), "é");
}
} // namespace
