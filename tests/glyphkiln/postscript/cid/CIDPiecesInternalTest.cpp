/*
 * Checks the pieces that a CIDFont resource is built from, apart from a whole save: the grouping
 * of codes into CID ranges and code spaces, the encoding of charstrings, and the head of the
 * resource. The first three tests feed hand-made input to one piece and compare its result
 * exactly. The tests on the fixture change one input of the head, build the head afresh, and look
 * for text or bytes in it.
 */
#include "glyphkiln/postscript/cid/CharStringEncoder.h"
#include "glyphkiln/postscript/cid/CIDFontResource.h"
#include "glyphkiln/postscript/cid/CIDRanges.h"
#include "tests/support/HandMadeFonts.h"

#include <gmock/gmock.h>

#include <climits>

using testing::HasSubstr;
using testing::Not;

namespace
{
// Each bound of a code space is made byte by byte: 0x41F0, 0x4210 and 0x4310 have high bytes 41 to
// 43 and low bytes 10 to F0, which gives 0x4110 to 0x43F0.
TEST(CIDRanges, GroupsRunsAndPartsTheCodeSpaceAtGaps)
{
    const struct
    {
        // A code with CID 0 gets no range but still counts for the code space, as 0x20 and 0x23 do
        // in the third case. A run ends where the code or the CID skips, and also where the high
        // byte changes: 0xFE to 0x101 become two ranges.
        std::map<int, int> codes;
        std::vector<TCMapCIDRange> ranges;
        std::vector<CodeSpaceRange> codeSpace;
    } cases[] = {
        {{}, {}, {}},
        {{{0, 1}, {1, 2}, {2, 4}, {4, 5}}, {{0, 1, 1}, {2, 2, 4}, {4, 4, 5}}, {{0, 4}}},
        {{{0x20, 0}, {0x21, 1}, {0x22, 2}, {0x23, 0}}, {{0x21, 0x22, 1}}, {{0x20, 0x23}}},
        {{{0xFE, 4}, {0xFF, 5}, {0x100, 6}, {0x101, 7}}, {{0xFE, 0xFF, 4}, {0x100, 0x101, 6}}, {{0, 0x1FF}}},
        {{{0x20, 1}, {0x120, 2}, {0x221, 3}},
         {{0x20, 0x20, 1}, {0x120, 0x120, 2}, {0x221, 0x221, 3}},
         {{0x20, 0x120}, {0x221, 0x221}}},
        {{{0, 1}, {0x8140, 2}}, {{0, 0, 1}, {0x8140, 0x8140, 2}}, {{0, 0x8140}}},
        {{{0x41F0, 0}, {0x4210, 0}, {0x4310, 0}, {0x8150, 0}, {0x8240, 0}, {0x8340, 0}},
         {},
         {{0x4110, 0x43F0}, {0x8140, 0x8350}}},
        {{{INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}},
         {{INT_MIN, INT_MIN, INT_MAX}},
         {{0x7F000000, static_cast<int>(0x80FFFFFFu)}}},
    };
    for (const auto& [codes, ranges, codeSpace] : cases)
    {
        const CIDRanges grouped = GroupCIDRanges(codes);
        EXPECT_EQ(grouped.ranges, ranges) << testing::PrintToString(codes);
        EXPECT_EQ(grouped.codeSpace, codeSpace) << testing::PrintToString(codes);
    }

    // After ten, the last range takes the rest.
    std::map<int, int> scattered;
    // The fourteenth code is 0xE01F, so the last range must end at 0xF01F: its low byte comes from
    // a code in the middle, not from the last one, 0xF000.
    for (int i = 1; i <= 15; ++i)
        scattered[i * 0x1000 + (i == 14 ? 0x1F : 0)] = i;
    const std::vector<CodeSpaceRange> codeSpace = GroupCIDRanges(scattered).codeSpace;
    ASSERT_EQ(codeSpace.size(), 11u);
    EXPECT_EQ(codeSpace[9], (CodeSpaceRange{0xA000, 0xA000}));
    EXPECT_EQ(codeSpace[10], (CodeSpaceRange{0xB000, 0xF01F}));

    // A code space that no gap parts holds also the first and the last code asked for, though they have no glyph.
    CIDRangeBuilder builder;
    // The low bytes are 50 and 40 from the codes and FF and 60 from the bounds, the high bytes 80
    // to 82, hence 0x8040 to 0x82FF.
    builder.Add(0x8150, 1);
    builder.Add(0x8240, 2);
    EXPECT_EQ(builder.Finish(0x80FF, 0x8260).codeSpace, (std::vector<CodeSpaceRange>{{0x8040, 0x82FF}}));
}

TEST(CharStringEncoder, PiecesContinueOneEncryptedCharString)
{
    BMemStream stream;
    CharStringEncoder encoder;
    encoder.AssembleCharString(stream, "7 endchar", true);
    // The plus sign is dropped, and "%note", "1x" and "unknown" are skipped as single words: the
    // numbers after them on the same line still count.
    encoder.AssembleCharString(stream, " +107 108\thsbw %note -1131 1x unknown 1132 div\n", true);
    encoder.EncodeCharStringNumber(stream, -5);
    // Operator 6 of Type 1 charstrings is hlineto, which takes the -5 before it.
    encoder.EncryptCharStringByte(stream, 6);
    // A curve that runs straight along one axis becomes a line: 5 - 7 + 2 = 0 writes nothing,
    // while 5 + 7 + 2 = 14 below gives "14 vlineto".
    encoder.AppendCurveTo(stream, 0, 5, 0, -7, 0, 2);
    encoder.AppendCurveTo(stream, 0, 5, 0, 7, 0, 2);
    encoder.AssembleCharString(stream, "endchar", false);

    // Encryption starts anew for each piece passed with true, and the last piece, passed with
    // false, continues the second.
    EXPECT_EQ(AsText(stream.Data()),
              MakeCharString("7 endchar", 1) +
                  MakeCharString("107 108 hsbw -1131 1132 div -5 hlineto 14 vlineto endchar", 1));
}

TEST(CharStringEncoder, AGlyphTakesTheLenIVOfItsDictionary)
{
    TGlyph glyph;
    glyph.scaledWidth = 600;
    // By the Type 1 convention, lenIV counts the bytes put before the encrypted charstring, and -1
    // means no encryption.
    for (const int lenIV : {-1, 0, 1, 4})
    {
        BMemStream stream;
        CharStringEncoder().EncodeGlyph(stream, glyph, lenIV);
        EXPECT_EQ(AsText(stream.Data()), MakeCharString("0 600 hsbw endchar", lenIV));
    }
}

class CIDFontResourceTest : public testing::Test
{
protected:
    std::string Head() const { return std::string(AsText(BuildCIDFontHead({info, system, {}, dicts, data}))); }

    TPSFontInfo info;
    CIDSystemInfo system;
    BOlSubFontArray dicts;
    // Refers into `dicts`, so it must be declared after it.
    TOlSubFont& dict = dicts.Emplace();
    CIDGlyphData data{{{0, 0}}, {}};
};

TEST_F(CIDFontResourceTest, TheVersionIsANumberAndItsCommentTheText)
{
    // The comment takes the text after the word "version", in whatever case, with blanks as
    // underscores. The number takes just the leading digits with one point, and is 1.0 where the
    // text starts with no number.
    for (const auto& [given, comment, number] : {std::array{"", "1.0", "1.0"},
                                                 {"Font VERSION 003.03 beta", "003.03_beta", "003.03"},
                                                 {"1.2.3", "1.2.3", "1.2"},
                                                 {"7", "7", "7"},
                                                 {"v2", "v2", "1.0"},
                                                 {".", ".", "1.0"}})
    {
        info.version = given;
        EXPECT_THAT(Head(), HasSubstr(std::string("%%Version: ") + comment + "\r\n"));
        EXPECT_THAT(Head(), HasSubstr(std::string("/CIDFontVersion ") + number + " def"));
    }
}

TEST_F(CIDFontResourceTest, AbsentHintValuesAreLeftOut)
{
    dict.StemSnapH = 0;
    // StemSnapH of 0 is still written as long as StemSnapV has a value: the pair is left out only
    // when both are 0.
    EXPECT_THAT(Head(), HasSubstr("/LanguageGroup 1 def\r\n  /BlueScale 0.039625 def\r\n"));
    EXPECT_THAT(Head(), HasSubstr("/StemSnapH [0] def\r\n  /StemSnapV [81] def\r\n  /password"));
    dict.StemSnapV = 0;
    EXPECT_THAT(Head(), Not(HasSubstr("StemSnap")));
}

TEST_F(CIDFontResourceTest, OffsetsWidenJustWhenTheyMust)
{
    // The CIDMap takes 8 bytes, the empty subroutine map 3.
    const Bytes filling(0xFFFFFF - 11);
    data.charStrings.Append(filling);
    EXPECT_THAT(Head(), HasSubstr("/GDBytes  3  def"));
    // Two CIDMap entries of 1 + 3 bytes and the subroutine map put the charstring at 0x0B, and it
    // ends at 0xFFFFFF, the largest offset that three bytes hold.
    EXPECT_THAT(Head(), testing::EndsWith(std::string("\0\0\0\x0B\0\xFF\xFF\xFF\0\0\x0B", 11)));

    data.charStrings.Append(0);
    EXPECT_THAT(Head(), HasSubstr("/GDBytes  4  def"));
    // With four-byte offsets the CIDMap takes 10 bytes, so the charstring starts at 0x0D and ends
    // at 0x1000002. The subroutine map keeps its three bytes.
    EXPECT_THAT(Head(), testing::EndsWith(std::string("\0\0\0\0\x0D\0\x01\0\0\x02\0\0\x0D", 13)));

    dict.subroutines.Emplace(0, filling.data(), static_cast<int>(filling.size()));
    EXPECT_THAT(Head().substr(0, 2000), HasSubstr("/SDBytes 4 def"));
}
} // namespace
