/*
 * Checks BCodepageUtil in both directions: Load on files assembled from hand-made fields, and Save
 * by splitting the written file into its fields again. The fixture keeps one scratch folder with
 * the file T1TEST, which its helpers write, load or save over. Load reports a failure by throwing
 * a BString, Save by returning false and showing a message, so each has a helper of its own to
 * fetch the text.
 */
#include "glyphkiln/afp/codepage/BCodepageUtil.h"
#include "corelane/strings/BString.h"
#include "tests/support/AfpFile.h"
#include "tests/support/Files.h"
#include "tests/support/Messages.h"

#include <gmock/gmock.h>

using namespace afp;
using testing::ElementsAre;
using testing::Pair;
using testing::StartsWith;

namespace
{

struct LoadedPage
{
    TCpgUtilItem item;
    // Starts with a marker: a single-byte page leaves it alone, while a double-byte page replaces
    // it with its sections.
    std::vector<int> sections = {-1};
    std::vector<std::pair<unsigned, std::wstring>> pairs;
};

Field Descriptor(std::string_view encoding = "")
{
    // 02B9 is 697 and 01F4 is 500, the gcsgid and cpgid. The encoding takes two more bytes at the
    // end, and an empty string leaves them out.
    return {kCPD, Join({Ebcdic("Test page", 32), Hex("0008 00000002 02B9 01F4"), Hex(encoding)})};
}

/// `groupAndSpace`: the group length, the space's section and its code.
Field Control(std::string_view groupAndSpace)
{
    return {kCPC, Join({Ebcdic("SP010000"), Hex("20"), Hex(groupAndSpace), Hex("01")})};
}

Data Group(std::string_view gcgid, std::string_view rest)
{
    // The rest is the code, of one or two bytes, which makes groups of 0A or 0B bytes. For the
    // group lengths FE and FF, a count and that many four-byte Unicode values follow.
    return Join({Ebcdic(gcgid), Hex("00"), Hex(rest)});
}

TCpgUtilItem Item(bool singleByte)
{
    return {.name = "T1TEST",
            .description = "Test page",
            .gcsgid = 697,
            .cpgid = 500,
            .singleByte = singleByte,
            .defaultFlags = 0x20,
            .spaceSection = 0x41,
            .spaceCode = 0x40,
            .spaceFlags = 0x01};
}

class CodePage : public testing::Test
{
protected:
    LoadedPage Load(const Fields& fields) const
    {
        m_folder.Write(L"T1TEST", JoinFields(fields));
        LoadedPage page;
        // Starts with one stale pair, which Load has to clear: it would show up in the expected
        // pairs.
        CCodePairArray pairs(1);
        BCodepageUtil::Load(m_path.c_str(), &page.item, &page.sections, &pairs);
        for (const TCodePair& pair : pairs)
            page.pairs.emplace_back(pair.code, pair.gcgid);
        return page;
    }

    std::wstring LoadFailure() const
    {
        try
        {
            // Load accepts null for each result that the caller does not want.
            BCodepageUtil::Load(m_path.c_str(), nullptr, nullptr, nullptr);
            return L"none";
        }
        catch (const BString& reason)
        {
            return reason.cx_str();
        }
    }

    // The pairs are taken by value because Save sorts them and rewrites their names in place.
    Fields Save(const TCpgUtilItem& item, CCodeAPairArray pairs) const
    {
        EXPECT_TRUE(BCodepageUtil::Save(m_folder.Path().c_str(), L"T1TEST", nullptr, item, pairs));
        return SplitFields(FileContent(m_path));
    }

    std::wstring SaveFailure(const std::wstring& directory, const TCpgUtilItem& item, CCodeAPairArray pairs) const
    {
        return MessagesOf([&] { EXPECT_FALSE(BCodepageUtil::Save(directory.c_str(), L"T1TEST", L"", item, pairs)); });
    }

    const ScratchFolder m_folder;
    // Built from m_folder, so it has to be declared after it.
    const std::wstring m_path = m_folder / L"T1TEST";
    const Field m_begin = {kBCP, Ebcdic("T1TEST")};
};

} // namespace

TEST_F(CodePage, LoadsASingleByteFile)
{
    // Code 41 comes twice and the later name wins. The nine zero bytes are one short of a group
    // and are dropped, and nothing behind kECP is read. The pairs come out ordered by code.
    const LoadedPage page = Load({
        m_begin,
        Descriptor("2100"),
        Control("0A 00 20"),
        {kCPI, Join({Group("LB020000", "C2"), Group("REPLACED", "41"), Group("LA020000", "41"), Data(9)})},
        {kECP},
        {kCPI, Group("BEYOND", "50")},
    });
    EXPECT_STREQ(page.item.name, "T1TEST  ");
    EXPECT_EQ(page.item.description, "Test page" + std::string(23, ' '));
    EXPECT_STREQ(page.item.defaultGcgid, "SP010000");
    EXPECT_EQ(std::tie(page.item.gcsgid, page.item.cpgid, page.item.encoding), std::tuple(697, 500, 0x2100));
    EXPECT_EQ(std::tie(page.item.pc, page.item.singleByte, page.item.doubleByte), std::tuple(true, true, false));
    EXPECT_EQ(std::tie(page.item.defaultFlags, page.item.spaceSection, page.item.spaceCode, page.item.spaceFlags),
              std::tuple(0x20, 0, 0x20, 1));
    EXPECT_THAT(page.sections, ElementsAre(-1));
    EXPECT_THAT(page.pairs, ElementsAre(Pair(0x41, L"LA020000"), Pair(0xC2, L"LB020000")));
}

TEST_F(CodePage, StepsOverUnicodeValues)
{
    // "CUT" claims 255 values but has only one, so it is dropped. "B" has a count of 0 and is
    // kept.
    const LoadedPage single = Load(
        {m_begin,
         Control("FE 40 40"),
         {kCPI, Join({Group("A", "C1 02 00000041 00000061"), Group("B", "C2 00"), Group("CUT", "C3 FF 00000043")})}});
    EXPECT_TRUE(single.item.singleByte);
    EXPECT_THAT(single.sections, ElementsAre(-1));
    EXPECT_THAT(single.pairs, ElementsAre(Pair(0xC1, L"A       "), Pair(0xC2, L"B       ")));

    const LoadedPage wide = Load({m_begin,
                                  Control("FF 40 40"),
                                  {kCPI, Join({Group("C", "4541 01 00004E00"), Group("A", "4241 00")})},
                                  {kCPI, Group("B", "4242 00")}});
    EXPECT_FALSE(wide.item.singleByte);
    // Section 42 comes in two fields but is listed once, and the sections are in ascending order
    // although 45 was read first.
    EXPECT_THAT(wide.sections, ElementsAre(0x42, 0x45));
    EXPECT_EQ(wide.pairs.size(), 3u);
}

TEST_F(CodePage, DerivesTheEncodingFromTheSpace)
{
    // A given encoding other than 0000 wins. Otherwise the group length and the space decide, and
    // both bytes of the space must match: 40 40 gives 6100 or 6200, but 00 40 gives 0.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"", "0A 40 40", 0x6100}, {"", "0B 40 40", 0x6200},     {"", "0A 20 20", 0x2100},     {"", "0B 20 20", 0x0200},
        {"", "0A 00 40", 0},      {"0000", "0A 40 40", 0x6100}, {"8200", "0B 40 40", 0x8200},
    };
    for (const auto& [given, control, encoding] : cases)
        EXPECT_EQ(Load({m_begin, Descriptor(given), Control(control)}).item.encoding, encoding) << control;
}

TEST_F(CodePage, RecognisesThePcLayout)
{
    const Data three = Join({Group("A", "8140"), Group("B", "8141"), Group("C", "8142")});
    // The fourth code tips the result when no encoding is given: 0041 makes it the PC layout, 4000
    // does not. Low codes alone are not enough, and an encoding of 6200 rules it out.
    const std::tuple<const char*, Data, bool> cases[] = {
        {"8200", {}, true},
        {"0200", Join({three, Group("D", "3FFF")}), true},
        {"", Join({three, Group("D", "0041")}), true},
        {"", Join({three, Group("D", "4000")}), false},
        {"", Join({Group("A", "0001"), Group("B", "0002"), Group("C", "0003")}), false},
        {"6200", Join({three, Group("D", "0041")}), false},
    };
    for (const auto& test : cases)
    {
        const auto& [encoding, index, expected] = test;
        EXPECT_EQ(Load({m_begin, Descriptor(encoding), Control("0B 00 00"), {kCPI, index}}).item.doubleByte, expected)
            << "case " << &test - cases;
    }
}

TEST_F(CodePage, ThrowsTheReasonOfAFailedLoad)
{
    EXPECT_EQ(LoadFailure(), L"The codepage file '" + m_path + L"' does not exist.");

    // 24 bytes would make two whole groups of length 0C, so the last case below fails for the
    // unknown length, not for its data.
    const Field index = {kCPI, Data(24)};
    for (const Fields& fields : {Fields{Descriptor()}, {m_begin, index}, {m_begin, Control("0C 40 40"), index}})
    {
        m_folder.Write(L"T1TEST", JoinFields(fields));
        EXPECT_EQ(LoadFailure(), L"Load the codepage file '" + m_path + L"' failed: unsupported codepage format");
    }
}

TEST_F(CodePage, SavesASingleBytePageInTheOrderOfEbcdic)
{
    // The index is ordered by the EBCDIC names, where 'a' is 81, 'A' C1, 'S' E2 and '1' F1. Of the
    // code 0x1C1 a single-byte page keeps only C1.
    CCodeAPairArray pairs = {{0xF1, "1"}, {0x1C1, "A"}, {0x81, "a"}, {0x40, "SP010000"}};
    // Neither level of this folder exists yet, so Save has to create both.
    const std::wstring folder = m_folder / L"new\\\x3042";
    ASSERT_TRUE(BCodepageUtil::Save(folder.c_str(), L"file", L".cdp", Item(true), pairs));
    // Save has sorted the caller's array and turned its names into EBCDIC, padded with blanks (40)
    // to eight bytes.
    EXPECT_STREQ(pairs[0].gcgid, "\x81\x40\x40\x40\x40\x40\x40\x40");

    const Fields fields = SplitFields(FileContent(folder + L"\\file.cdp"));
    ASSERT_THAT(Ids(fields), ElementsAre(kBCP, kCPD, kCPC, kCPI, kECP));
    // 25 bytes are the eight of the name, which comes from the item and not from the file, and 17
    // more, as their first byte 11 says.
    EXPECT_EQ(fields[0].data.size(), 25u);
    EXPECT_EQ(fields[0].Slice(0, 12), Join({Ebcdic("T1TEST"), Hex("11 62 00 F0")}));
    // The item has no encoding, so the descriptor ends without the two bytes for it.
    EXPECT_EQ(fields[1].data, Join({Ebcdic("Test page", 32), Hex("0008 00000004 02B9 01F4")}));
    EXPECT_EQ(fields[2].data, Join({Ebcdic("SP010000"), Hex("20 0A 41 40 01")}));
    EXPECT_EQ(fields[3].data, Join({Group("a", "81"), Group("A", "C1"), Group("SP010000", "40"), Group("1", "F1")}));
    EXPECT_EQ(fields[4].data, Ebcdic("T1TEST"));
}

TEST_F(CodePage, MarksTheDefaultCharacterOfAPageWithoutASpace)
{
    const Fields fields = Save(Item(true), {});
    EXPECT_THAT(Ids(fields), ElementsAre(kBCP, kCPD, kCPC, kECP));
    // The flags follow the eight-byte name. With no characters at all, the item's 20 becomes E0.
    EXPECT_EQ(Only(fields, kCPC).U8(8), 0xE0);
}

TEST_F(CodePage, SavesADoubleBytePageSectionBySection)
{
    TCpgUtilItem item = Item(false);
    item.encoding = 0x6200;
    // Each section gets a field of its own, in ascending order. Within a section the codes decide,
    // so "C" at 4241 comes before "B" at 42FE, unlike the order by name of a single-byte page.
    const Fields fields = Save(item, {{0x4341, "A"}, {0x42FE, "B"}, {0x4241, "C"}});
    ASSERT_THAT(Ids(fields), ElementsAre(kBCP, kCPD, kCPC, kCPI, kCPI, kECP));
    EXPECT_EQ(fields[1].Slice(32, 12), Hex("0008 00000003 02B9 01F4 6200"));
    // The space flags of the item are 01; a double-byte page adds 80 to them.
    EXPECT_EQ(fields[2].Slice(8, 5), Hex("20 0B 41 40 81"));
    EXPECT_EQ(fields[3].data, Join({Group("C", "4241"), Group("B", "42FE")}));
    EXPECT_EQ(fields[4].data, Group("A", "4341"));
}

TEST_F(CodePage, AFailedSaveWarnsAndKeepsTheEarlierFile)
{
    m_folder.Write(L"T1TEST", "earlier");
    // T1TEST is a file at this point, so no directory can be created below it.
    EXPECT_EQ(SaveFailure(m_path + L"\\below", Item(true), {}),
              L"Create the directory '" + m_path + L"\\below' failed\n");

    const std::wstring writeFailure = L"Write the file '" + m_path + L"' failed: ";
    // 6553 groups of 10 bytes are 65530, over the 65527 that a field can hold; 6552 would still
    // fit. The next case has a code that does not fit into two bytes.
    EXPECT_THAT(SaveFailure(m_folder.Path(), Item(true), CCodeAPairArray(6553)), StartsWith(writeFailure));
    EXPECT_THAT(SaveFailure(m_folder.Path(), Item(false), {{0x14141, "A"}}), StartsWith(writeFailure));
    EXPECT_EQ(FileText(m_path), "earlier");
    EXPECT_THAT(m_folder.Names(), ElementsAre(L"T1TEST"));

    std::filesystem::remove(m_path);
    // A directory under the name of the file makes opening it fail, which has a message of its
    // own.
    std::filesystem::create_directory(m_path);
    EXPECT_EQ(SaveFailure(m_folder.Path(), Item(true), {}), L"Open codepage file '" + m_path + L"' failed\n");
}
