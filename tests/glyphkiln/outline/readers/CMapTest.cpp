/*
 * Parses CMap text with BCMapLoader and hands the result to TCIDCMap, which expands ranges into
 * single codes and allows edits. The loader collects over several parses, so a test that needs a
 * clean start makes its own. The tests follow both halves: how tokens, codes and damaged input are
 * read, and which limits keep a small file from filling memory.
 */
#include "glyphkiln/outline/readers/BCMapLoader.h"
#include "glyphkiln/outline/readers/TCIDCMap.h"
#include "tests/support/Files.h"
#include "tests/support/HandMadeFonts.h"

#include <gtest/gtest.h>

#include <climits>

using namespace std::string_literals;

namespace
{
using CodeMap = std::map<int, int>;
using Ranges = std::vector<TCMapCIDRange>;

class CMap : public testing::Test
{
protected:
    // The narrow overload of Parse takes the CMap text itself, the wide one takes a path. A failed
    // assertion leaves only this helper, not the test that called it.
    void Parse(const std::string& text) { ASSERT_TRUE(loader.Parse(text.c_str(), error)); }

    // The loader hands out pointers; the ranges are copied by value so that they can be compared.
    // They come ordered by their first code as a signed number.
    Ranges LoadedRanges() const
    {
        BCIDRangeArray copies;
        loader.GetCIDRangeArray(copies);
        Ranges ranges;
        for (const TCMapCIDRange* range : copies)
            ranges.push_back(*range);
        return ranges;
    }

    bool Push(TCMapCIDRange range) { return cmap.PushCIDRange(&range); }

    BCMapLoader loader;
    TCIDCMap cmap;
    // Starts with text in it, so the tests can see that a successful parse empties it.
    wchar_t error[256] = L"stale";
};

TEST_F(CMap, ReadsAFile)
{
    const ScratchFolder folder;
    ASSERT_TRUE(loader.Parse(folder.Write(L"Sample-H", SampleCMap()).c_str(), error));
    EXPECT_STREQ(error, L"");

    EXPECT_EQ(loader.name.View(), "/Sample-H");
    EXPECT_EQ(loader.xuid.View(), "[1 10 25]");
    // Maps the first code of each code space range to its last.
    EXPECT_EQ(loader.codeSpace, (CodeMap{{0, 0xFF}, {0x8140, 0x81FC}}));
    EXPECT_EQ(LoadedRanges(), (Ranges{{0x41, 0x42, 1}, {0x8140, 0x8141, 3}}));
    ASSERT_EQ(loader.headerItems.size(), 1u);
    EXPECT_EQ(loader.headerItems[0]->key.View(), "BeginResource");
    EXPECT_EQ(loader.headerItems[0]->value.View(), "CMap (Sample-H)");

    ASSERT_TRUE(cmap.TakeContent(loader));
    EXPECT_FALSE(cmap.IsRearrFont());
    EXPECT_EQ(cmap.creationDate.View(), "Wed Jan 07 2004");
    EXPECT_EQ(cmap.copyright.View(), "Made by hand");
    EXPECT_EQ(cmap.version.View(), "2.5");
    EXPECT_EQ(cmap.registry.View(), "Sample");
    EXPECT_EQ(cmap.ordering.View(), "Boxes");
    EXPECT_EQ(cmap.supplement.View(), "3");
    // The loader keeps the XUID with its brackets; TakeContent strips them.
    EXPECT_EQ(cmap.xuid.View(), "1 10 25");
    EXPECT_EQ(cmap.cmapType, 1);
    // Each range is spread over its codes with the CID counting up: 8140-8141 from 3 gives 3 and
    // 4.
    EXPECT_EQ(cmap.codeToCID, (CodeMap{{0x41, 1}, {0x42, 2}, {0x8140, 3}, {0x8141, 4}}));

    // A section is the high byte of a code, so 0x8140 belongs to 0x81 and 0x41 to 0. The 7 was
    // there before and must remain.
    std::set<int> sections{7};
    cmap.GetCIDSections(sections);
    EXPECT_EQ(sections, (std::set{0, 7, 0x81}));
}

TEST_F(CMap, SaysWhyAFileIsRefused)
{
    const ScratchFolder folder;
    const std::wstring missing = folder / L"missing";
    EXPECT_FALSE(loader.Parse(missing.c_str(), error));
    EXPECT_EQ(error, L"File '" + missing + L"' does not exists");

    const std::wstring empty = folder.Write(L"empty", "");
    EXPECT_FALSE(loader.Parse(empty.c_str(), error));
    EXPECT_EQ(error, L"Invalid CMap file '" + empty + L"'");

    EXPECT_FALSE(loader.Parse(std::wstring(400, L'x').c_str(), error));
    // The message would be longer than the buffer, so it is cut to 255 characters and a
    // terminating zero.
    EXPECT_EQ(std::wcslen(error), 255u);

    // Empty text is refused too, but without a message.
    EXPECT_FALSE(loader.Parse("", error));
    EXPECT_STREQ(error, L"");
}

TEST_F(CMap, ASecondResourceAddsToTheFirst)
{
    Parse(SampleCMap());
    // Block keywords are read whatever their case, and lines may end in a bare CR. The range after
    // endcidrange belongs to no block and is ignored.
    Parse("%%no colon\r/CMapName /Undefined-V def\r/WMode 1 def\r"
          "/CIDSystemInfo 3 dict dup begin\r/Ordering (abcdef)def\rend def\r"
          "2 BeginCIDRange\r< 41 >\t<43>9\r<81308130> <81308131> 20\rendcidrange\r<50> <51> 5\r");

    EXPECT_EQ(loader.name.View(), "/Undefined-V");
    // The second resource gives no registry, so the first one's stays. A new range replaces the
    // old one only where both start at the same code, as at 0x41.
    EXPECT_EQ(loader.registry.View(), "Sample");
    EXPECT_EQ(loader.ordering.View(), "abcdef");
    EXPECT_EQ(loader.writingMode, 1);
    EXPECT_EQ(loader.headerItems.at(1)->value.View(), "no colon");
    // A code above 0x7FFFFFFF turns negative as an int, which is why this range is listed before
    // 0x41.
    const int longCode = static_cast<int>(0x81308130);
    EXPECT_EQ(LoadedRanges(), (Ranges{{longCode, longCode + 1, 20}, {0x41, 0x43, 9}, {0x8140, 0x8141, 3}}));
}

TEST_F(CMap, ReadsARearrangedFontAndDropsRangesOfNoComponent)
{
    const std::string stray = "1 begincidrange <0900> <0901> 1 endcidrange\n";
    std::string text = SampleRearrangedFont() + "5 usefont " + stray;
    // The stray range stands once before the first usefont and once after a component number that
    // does not exist. Neither place has a component to own it.
    Parse(text.insert(text.find("0 usefont"), stray));
    ASSERT_TRUE(cmap.TakeContent(loader));

    EXPECT_TRUE(cmap.IsRearrFont());
    EXPECT_TRUE(cmap.codeToCID.empty());
    EXPECT_EQ(cmap.rearrangedFontName.View(), "Sample-Mixed");
    EXPECT_EQ(cmap.version.View(), "1");
    EXPECT_EQ(cmap.GetFontNames(), (std::vector<std::string>{"Sample-CID", "Sample-Type1"}));
    EXPECT_EQ(cmap.GetFontIndex("Sample-Type1"), 1);
    EXPECT_EQ(cmap.GetFontIndex("sample-type1"), -1);
    EXPECT_EQ(cmap.GetFontIndex(nullptr), -1);
    EXPECT_EQ(cmap.GetFontName(1).View(), "Sample-Type1");
    EXPECT_TRUE(cmap.GetFontName(2).IsEmpty() && cmap.GetFontName(-1).IsEmpty());
    EXPECT_EQ(cmap.FindHex(0x101), (TDoubleInt{1, 66}));
    // A pair of -1 means that the code is not mapped; 0x900 comes from the dropped ranges.
    EXPECT_EQ(cmap.FindHex(0x900), (TDoubleInt{-1, -1}));

    std::vector<int> codes{99};
    // The 99 must go: this call replaces the content of the list, unlike GetCIDSections, which
    // adds to it.
    cmap.GetCIDHexCodes(codes);
    EXPECT_EQ(codes, (std::vector{1, 2, 3, 4, 0x100, 0x101, 0x102}));

    // Component 2 has no font, so its code appears in neither of the two maps below.
    cmap.SetCodeHex(0x200, 2, 1);
    CFontCodeHexArray byFont;
    // An entry that is already there must not shift the result, so GetHexCodes has to start over.
    byFont.Emplace();
    cmap.GetHexCodes(byFont);
    ASSERT_EQ(byFont.size(), 2u);
    EXPECT_EQ(*byFont[0], (CodeMap{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(*byFont[1], (CodeMap{{0x100, 65}, {0x101, 66}, {0x102, 67}}));
}

TEST_F(CMap, EditsTellWhetherTheyChangedAnything)
{
    Push({0x8140, 0x8142, 100});
    Push({0x8141, 0x8141, 7});
    // A range whose end lies before its start adds nothing. Where ranges overlap, the later one
    // wins, so 0x8141 has 7.
    Push({5, 4, 1});
    EXPECT_EQ(cmap.codeToCID, (CodeMap{{0x8140, 100}, {0x8141, 7}, {0x8142, 102}}));

    EXPECT_FALSE(cmap.SetCodeCID(0x8141, 7));
    // CID 0 is an ordinary mapping; only -1 removes the code. Removing what is not there counts as
    // no change.
    EXPECT_TRUE(cmap.SetCodeCID(0x8141, 0));
    EXPECT_TRUE(cmap.SetCodeCID(0x8142, -1));
    EXPECT_FALSE(cmap.SetCodeCID(0x8142, -1));
    EXPECT_TRUE(cmap.SetCodeCID(1, 2));
    EXPECT_EQ(cmap.codeToCID, (CodeMap{{1, 2}, {0x8140, 100}, {0x8141, 0}}));
    EXPECT_EQ(cmap.FindCID(0x8140), 100);
    EXPECT_EQ(cmap.FindCID(0x8142), -1);

    EXPECT_FALSE(cmap.SetCodeHex(9, 0, -1));
    EXPECT_TRUE(cmap.SetCodeHex(9, 0, 65));
    EXPECT_FALSE(cmap.SetCodeHex(9, 0, 65));
    // A different component alone is a change, even with the same hex code.
    EXPECT_TRUE(cmap.SetCodeHex(9, 1, 65));
    EXPECT_EQ(cmap.FindHex(9), (TDoubleInt{1, 65}));
    // A negative component removes the entry, as a negative hex code does.
    EXPECT_TRUE(cmap.SetCodeHex(9, -1, 65));
    EXPECT_TRUE(cmap.componentCodes.empty());
}

TEST_F(CMap, RangesAtTheLimitsOfAnIntEnd)
{
    // The last code is the greatest int, so a loop that steps past it before testing would
    // overflow and never end.
    EXPECT_TRUE(Push({INT_MAX - 1, INT_MAX, 1}));
    // Code 0 still gets INT_MAX, but code 1 would need a greater CID. The range stops there and
    // reports failure, keeping what it has set.
    EXPECT_FALSE(Push({0, 9, INT_MAX}));
    EXPECT_EQ(cmap.codeToCID, (CodeMap{{0, INT_MAX}, {INT_MAX - 1, 1}, {INT_MAX, 2}}));

    EXPECT_TRUE(Push({0, 0xFFFF, 0}));
    EXPECT_FALSE(Push({INT_MIN, INT_MAX, 0}));
    // One range sets at most 0x10000 codes. Codes 0 to 0xFFFF and the two at the top make 0x10002,
    // and the cut range from INT_MIN adds another 0x10000.
    EXPECT_EQ(cmap.codeToCID.size(), 0x20002u);
}

// As PostScript reads hexadecimal strings. Codes of more than two bytes are kept aside, because a saved CMap cannot
// hold them.
TEST_F(CMap, ReadsCodesAsPostScriptDoes)
{
    // White space inside the brackets does not count, and a missing last digit reads as 0: <814>
    // is 8140, <041> is 0410 and <4> is 40. The loader keeps a range that ends up reversed, as
    // {0x410, 0x40} shows. Length is judged by bytes and not by value, so <00000000> is a long
    // code although it is zero.
    const struct
    {
        std::string codeSpace;
        std::string range;
        TCMapCIDRange read;
        std::vector<std::string> longCodes;
    } cases[] = {
        {"<8140> <84be>", "<8140> <8141> 3", {0x8140, 0x8141, 3}, {}},
        {"< 81 40 > <84\tbe\r\n>", "< 81\n40> < 8141 > 3", {0x8140, 0x8141, 3}, {}},
        {"<814> <84B>", "<041> <4> 7", {0x410, 0x40, 7}, {}},
        {"<00000000> <FFFFFFFF>",
         "<00000000> <0000FFFF> 1",
         {0, 0xFFFF, 1},
         {"<00000000> <FFFFFFFF>", "<00000000> <0000FFFF> 1"}},
        {"<0000> <ffff>", "<0000> <0 1 0 0 0 0> 2", {0, 0x10000, 2}, {"<0000> <0 1 0 0 0 0> 2"}},
    };
    for (const auto& [codeSpace, range, read, longCodes] : cases)
    {
        // Hides the fixture's loader, because ranges from one case would otherwise still be there
        // in the next.
        BCMapLoader loader;
        ASSERT_TRUE(loader.Parse(("1 begincodespacerange\n" + codeSpace + "\nendcodespacerange\n1 begincidrange\n" +
                                  range + "\nendcidrange\n")
                                     .c_str(),
                                 error));
        BCIDRangeArray ranges;
        loader.GetCIDRangeArray(ranges);
        ASSERT_EQ(ranges.size(), 1u) << range;
        EXPECT_EQ(*ranges[0], read) << range;
        EXPECT_EQ(loader.longCodes, longCodes) << range;
        EXPECT_EQ(loader.codeSpace.size(), 1u) << codeSpace;

        TCIDCMap taken;
        taken.TakeContent(loader);
        EXPECT_EQ(taken.longCodes, longCodes);
    }
}

// White space and comments stand anywhere between the tokens of an entry; what else a block holds is listed by line.
TEST_F(CMap, ListsWhatABlockHoldsBeyondItsEntries)
{
    const ScratchFolder folder;
    // The text holds a zero byte as white space. It therefore needs the s suffix to keep its full
    // length, and a file, since Parse on a C string would stop at the zero.
    const std::string text = "2 begincodespacerange <00>\0<80>\n% <81> <ff>\n<8140>\f<fcfc>\tendcodespacerange\n"
                             "/Other usecmap\n"
                             "3 begincidchar\n<41>\n7 <42> <43> 8\n<44> -1 endcidchar\n"
                             "1 begincidrange <8140> <8141> 9 (string) endcidrange\n"
                             "1 begincidrange\n<8142> <8143>\n"s;
    ASSERT_TRUE(loader.Parse(folder.Write(L"Mixed-H", text).c_str(), error));
    EXPECT_EQ(loader.codeSpace, (CodeMap{{0, 0x80}, {0x8140, 0xFCFC}}));
    EXPECT_EQ(loader.codeLengths, (std::set{1, 2}));
    EXPECT_EQ(LoadedRanges(), (Ranges{{0x41, 0x41, 7}, {0x8140, 0x8141, 9}}));
    // The last entry has no CID and its block no end, yet it is still listed with the line where
    // it begins.
    EXPECT_EQ(loader.notRead,
              (std::vector<std::string>{"line 4: usecmap", "line 7: <42> <43>", "line 7: 8", "line 8: <44> -1",
                                        "line 9: (", "line 9: string", "line 9: )", "line 11: <8142> <8143>"}));

    cmap.objectName = "Mixed-H";
    cmap.TakeContent(loader);
    // Only the first three entries are spelled out; dots stand for the rest.
    EXPECT_EQ(std::wstring(cmap.DescribeNotRead().View()),
              L"The cmap 'Mixed-H' holds what cannot be read, at line 4: usecmap; "
              L"line 7: <42> <43>; line 7: 8; ....");
}

TEST_F(CMap, HugeRangesCannotExhaustMemory)
{
    std::string text = "9 begincidrange\n";
    // Gives 6000 ranges with different starts, from <10000000> to <69990000>, so none replaces
    // another. Even at 0x10000 codes each they would come to some 393 million codes, so a limit on
    // the whole map is needed as well.
    for (int i = 1000; i < 7000; ++i)
        text += "<" + std::to_string(i) + "0000> <7fffffff> 0\n";
    Parse(text);

    // Failure is reported, but the map keeps the codes taken up to the limit.
    EXPECT_FALSE(cmap.TakeContent(loader));
    EXPECT_EQ(cmap.codeToCID.size(), std::size_t{TCIDCMap::kMaxCodes});
}
} // namespace
