/*
 * Checks how characters are sorted into CJK ranges and East Asian double-byte code pages, mostly
 * at the edges of ranges and with characters that some code pages share and others lack. The text
 * functions are also given null, which has to count as no match.
 */
#include "corelane/drawing/BCJKHelper.h"

#include <gtest/gtest.h>

namespace
{

TEST(CJKHelper, KnowsTheEndsOfItsRanges)
{
    // Most of these have a neighbour in the list below, such as 0x4DB5 and 0x4DB6. Surrogates
    // count as CJK, and so does a code above 0xFFFF.
    for (const unsigned code : {0x1100, 0x3400, 0x4DB5, 0x4E00, 0x9FBB, 0xD800, 0xDFFF, 0xFFEF, 0xFFFF, 0x1F600})
        EXPECT_TRUE(BCJKHelper::IsCJK(code)) << std::hex << code;
    for (const unsigned code : {0, 0x41, 0x10FF, 0x3190, 0x4DB6, 0x9FBC, 0xD7B0, 0xE000, 0xFA2E, 0xFFFE})
        EXPECT_FALSE(BCJKHelper::IsCJK(code)) << std::hex << code;

    // One such character anywhere is enough, while an accented letter is not.
    EXPECT_TRUE(BCJKHelper::IncludeCJKChar(L"MS \u660E"));
    EXPECT_FALSE(BCJKHelper::IncludeCJKChar(L"Caf\u00E9"));
    EXPECT_FALSE(BCJKHelper::IncludeCJKChar(nullptr));
}

TEST(CJKHelper, OnlyADoubleByteFirstCharacterBelongsToACodePage)
{
    struct Case
    {
        const wchar_t* text;
        bool gb, gbk, big5, japanese, korean;
        int codePage;
    };
    // Where several code pages have the character, one must win: 936 if the GB test holds,
    // otherwise 950 before 932 and 949. The GBK test alone does not lead to 936, as the third case
    // shows.
    const Case cases[] = {
        {L"\u4E2D", true, true, true, true, true, 936},          // an ideograph that all share
        {L"\u570B", false, true, true, true, true, 950},         // a traditional form
        {L"\u8FBC", false, true, false, true, false, 932},       // an ideograph made in Japan
        {L"\uD55C", false, false, false, false, true, 949},      // a Hangul syllable
        {L"\uFF71\uFF72", false, false, false, false, false, 0}, // half-width katakana, one byte each
        {L"A\u4E2D", false, false, false, false, false, 0},
        {L"\u0E01", false, false, false, false, false, 0}, // Thai
        {L"", false, false, false, false, false, 0},
        {nullptr, false, false, false, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(BCJKHelper::IsGBCode(c.text), c.gb);
        EXPECT_EQ(BCJKHelper::IsGBKCode(c.text), c.gbk);
        EXPECT_EQ(BCJKHelper::IsBig5Code(c.text), c.big5);
        EXPECT_EQ(BCJKHelper::IsJapanese(c.text), c.japanese);
        EXPECT_EQ(BCJKHelper::IsKorean(c.text), c.korean);
        EXPECT_EQ(BCJKHelper::GetDbcsCodepage(c.text ? *c.text : 0), c.codePage);
    }
    // Cut to 16 bits this would be 0x4E2D and give 936.
    EXPECT_EQ(BCJKHelper::GetDbcsCodepage(0x24E2D), 0);
}

TEST(CJKHelper, KnowsTheDoubleByteCodePages)
{
    for (const int codePage : {932, 936, 949, 950, 20936, 54936})
        EXPECT_TRUE(BCJKHelper::IsDbcsCpg(codePage)) << codePage;
    // 1361, the Johab encoding of Korean, is double-byte as well but does not count here.
    for (const int codePage : {0, 1252, 1361, 65001})
        EXPECT_FALSE(BCJKHelper::IsDbcsCpg(codePage)) << codePage;
}

} // namespace
