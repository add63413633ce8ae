/*
 * Builds small resource files from fields and checks how BTryFontLoader::TryParse tells them
 * apart: 0 for a coded font, 1 to 3 for kinds of character sets, -1 for what it does not
 * recognise. For a coded font it also fills in the name and the sections.
 */
#include "glyphkiln/afp/BTryFontLoader.h"
#include "tests/support/AfpFile.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

using namespace afp;

namespace
{

int Identify(const Fields& fields, TCodedFontInfo& info, std::wstring_view name = L"resource")
{
    const ScratchFolder folder;
    return BTryFontLoader::TryParse(folder.Write(name, JoinFields(fields)).c_str(), info);
}

Data IndexGroup(std::string_view charSet, std::string_view codePage, std::uint8_t section)
{
    // A group has 8 + 8 + 8 + 1 = 25 bytes, with the section in the last one.
    return Join({Ebcdic(charSet), Ebcdic(codePage), Data(8), {section}});
}

} // namespace

TEST(TryFontLoader, TellsCharacterSetsByTheirTechnology)
{
    const Field begin{kBFN, Ebcdic("C0TEST")};
    // The second byte of the first kFNC decides; an empty kFNC after it changes nothing. Without a
    // kBFN in front the file is not recognised.
    const std::pair<Fields, int> cases[] = {
        {{begin, {kFNC, Hex("01 05")}}, 1},  {{begin, {kFNC, Hex("01 01")}}, 1},
        {{begin, {kFNC, Hex("01 1F")}}, 2},  {{begin, {kFNC, Hex("01 1E")}, {kFNC}}, 3},
        {{begin, {kFNC, Hex("01 09")}}, -1}, {{begin}, -1},
        {{{kFNC, Hex("01 05")}}, -1},        {{}, -1},
    };
    TCodedFontInfo info;
    for (const auto& test : cases)
        EXPECT_EQ(Identify(test.first, info), test.second) << "case " << &test - cases;
    EXPECT_EQ(BTryFontLoader::TryParse(L"no such file", info), -1);
    EXPECT_STREQ(info.name, "");
}

TEST(TryFontLoader, AppendsTheEntriesOfTheFirstIndex)
{
    // The 24 zero bytes are one short of a third group and are dropped. The second kCFI is not
    // read at all.
    const Fields font = {
        {kBCF, Ebcdic("X0KANJI1")},
        {kCFI, Join({IndexGroup("C0KANJ41", "T1KANJ41", 0x41), IndexGroup("C0A", "T1B", 0xFE), Data(24)})},
        {kCFI, IndexGroup("C0LATER", "T1LATER", 0x43)},
    };
    TCodedFontInfo info;
    // An entry that is already there stays in front, so the parsed ones begin at index 1.
    info.sections.push_back(new TSectionIndex);
    EXPECT_EQ(Identify(font, info), 0);
    EXPECT_STREQ(info.name, "X0KANJI1");
    ASSERT_EQ(info.sections.size(), 3u);
    EXPECT_EQ(info.sections[1]->section, 0x41u);
    EXPECT_STREQ(info.sections[1]->charSetName, "C0KANJ41");
    EXPECT_EQ(info.sections[2]->section, 0xFEu);
    EXPECT_STREQ(info.sections[2]->codePageName, "T1B     ");
}

TEST(TryFontLoader, NamesANamelessCodedFontAfterItsFile)
{
    TCodedFontInfo info;
    EXPECT_EQ(Identify({{kBCF}}, info, L"x0longname.cft"), 0);
    EXPECT_STREQ(info.name, "x0longna");
    // The field has eight bytes here, but they are not taken for a name. The file name is then
    // used up to its first dot, in its own case.
    EXPECT_EQ(Identify({{kBCF, Hex("08 62 00 00 00 00 00 00")}}, info, L"x0Test.a.cft"), 0);
    EXPECT_STREQ(info.name, "x0Test");
}
