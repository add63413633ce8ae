/*
 * Tests the loader for outline character sets, for one Type 1 font as well as for CID-keyed fonts
 * made of several objects. Each test puts a set together from hand-made fields, damages it where
 * needed, writes it to a scratch folder and loads it through the fixture, which also checks the
 * error buffer and the warnings. The tests then look at the description, the characters and the
 * font data, or change characters. Copies of a loader share what was loaded, so a change made
 * through one shows in the other.
 */
#include "glyphkiln/afp/outline/BOutlineChsLoader.h"

#include "corelane/strings/BStrArray.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/readers/TCIDCMap.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HandMadeCharSet.h"
#include "tests/support/HandMadeFonts.h"
#include "tests/support/LoadReasons.h"
#include "tests/support/Messages.h"
#include "tests/support/Texts.h"

namespace
{
using namespace afp;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

Fields Type1Set()
{
    // The object name mixes both kinds of slash because GetPFBDesc cuts at the backslash only and
    // returns "a/b.pfb".
    return OutlineSet("1F", NameMap("03"), {Object("C:\\fonts\\a/b.pfb", "", SampleType1Font().Pfb())});
}

// The objects are deliberately out of order, with one of type 07 that nothing uses. The default
// name map is just its two-byte header, format 05 without entries.
Fields CidSet(const Data& nameMap = Hex("02 05"))
{
    return OutlineSet("1E", nameMap,
                      {Object("Sample-Mixed", "01 01 00 00 0000 0000", SampleRearrangedFont()),
                       Object("Other", "07", std::string(300, 'x')),
                       Object("Sample-CID", "05 01 0102 0304", SampleCIDFont()),
                       Object("Sample-H", "01 00 02 03 0405 0607", SampleCMap()),
                       Object("Sample-Type1", "06", SampleType1Font().Pfb())});
}

std::vector<std::wstring> Gcgids(const BOutlineChsLoader& loader)
{
    BStrArray names;
    loader.GetGCGIDs(names);
    return TextsOf(names);
}

// The length starts at -1, so a GetOlFileData that did not set it could not pass for one that
// returns an empty font.
std::string FontData(const BOutlineChsLoader& loader)
{
    int length = -1;
    const unsigned char* data = loader.GetOlFileData(length);
    return {data, data + length};
}

class BOutlineChsLoaderTest : public EngineTest
{
protected:
    BOutlineChsLoader Open(const Fields& fields) const
    {
        return BOutlineChsLoader(m_folder.Write(L"my.set.cz", JoinFields(fields)).c_str());
    }

    // Loads a set that has to succeed. A warning must appear exactly when one is expected, so an
    // unannounced message fails the test too.
    BOutlineChsLoader Load(const Fields& fields, std::wstring_view expectedWarning = L"")
    {
        BOutlineChsLoader loader = Open(fields);
        const std::wstring messages = MessagesOf([&] { EXPECT_TRUE(loader.Load(m_error)) << m_error; });
        EXPECT_STREQ(m_error, L"");
        EXPECT_EQ(messages.empty(), expectedWarning.empty()) << messages;
        EXPECT_THAT(messages, HasSubstr(std::wstring(expectedWarning)));
        return loader;
    }

    const ScratchFolder m_folder;
    // Starts with text so that the first successful load has to clear it.
    wchar_t m_error[kLoadErrorCapacity] = L"stale";
};

TEST_F(BOutlineChsLoaderTest, ReadsTheDescription)
{
    const BOutlineChsLoader loader = Load(Type1Set());
    const TOutlineFocaInfo& info = loader.GetFocaInfo();
    EXPECT_STREQ(info.name, L"CZTEST  ");
    EXPECT_THAT(info.typeface, testing::StartsWith(L"Test Sans "));
    EXPECT_THAT((std::vector{info.weightClass, info.fgid, info.fontUseFlags, info.xUnitsPerUnitBase,
                             info.yUnitsPerUnitBase, info.maxBoxHeight, info.shapeResolutionUnits, info.fnnMapCount}),
                ElementsAre(7, 0x900, 0x40, 1000, 999, 0x12, 3000, 3));
    EXPECT_EQ(info.outlineDataCount, 0x123u);
    // Bits 0 and 2 are set. The assertion stops the test before the access to slot 2, which would
    // be empty without its bit.
    ASSERT_EQ(info.orientationBits, 0b0101);
    EXPECT_EQ(info.orientations[2]->spaceIncrement, 7);
    EXPECT_EQ(info.orientations[2]->capMHeight, 0x1F);

    Fields nameless = Type1Set();
    nameless.front().data.clear();
    // Without a name in the first field the file name is used: my.set.cz loses its last extension
    // and is put in capitals.
    EXPECT_STREQ(Load(nameless).GetFocaInfo().name, L"MY.SET");
}

TEST_F(BOutlineChsLoaderTest, ListsAType1SetByItsNameMap)
{
    const BOutlineChsLoader loader = Load(Type1Set());
    // The order is that of the name map. LZ010000 is named there but has no metrics in the set, so
    // it is listed with zeros, while LA010000 has metrics but no glyph name.
    ASSERT_THAT(Gcgids(loader), ElementsAre(L"LB010000", L"LZ010000", L"LA010000"));

    const TOutlineCharPat& a = *loader.FindCharPattern("LA010000");
    EXPECT_EQ(a.name, nullptr);
    EXPECT_THAT(Values(a.metrics[0]), ElementsAre(600, 100, 0, 100, 400, 100, 100));
    EXPECT_THAT(Values(a.metrics[2]), ElementsAre(1, 2, 3, -4, 5, 6, 7));
    EXPECT_EQ(loader.FindCharPattern(L"LB010000")->metrics[0].increment, 700);
    EXPECT_STREQ(loader.FindCharPattern("LZ010000")->name, "Zed");
    EXPECT_THAT(Values(loader.FindCharPattern("LZ010000")->metrics[0]), testing::Each(0));

    Fields repeated = Type1Set();
    // Turns LZ010000 into a second LB010000, which must be listed once.
    std::ranges::copy(Ebcdic("LB010000"), repeated[9].data.begin() + 13);
    EXPECT_THAT(Gcgids(Load(repeated)), ElementsAre(L"LB010000", L"LA010000"));
}

TEST_F(BOutlineChsLoaderTest, HandsOutTheType1Font)
{
    BOutlineChsLoader loader = Load(Type1Set());
    EXPECT_TRUE(loader.IsPFB());
    EXPECT_EQ(FontData(loader), SampleType1Font().Pfb());
    EXPECT_EQ(loader.GetPFBDesc(), L"a/b.pfb");
    EXPECT_TRUE(loader.GetCIDDesc().IsEmpty());

    loader.SetCIDInfo("ignored", 1, 2);
    // Releasing drops the font bytes alone; length, checksum and name can still be asked for
    // below.
    loader.ReleaseOlFileData();
    EXPECT_EQ(FontData(loader), "");

    int length = 0, checksum = 0, other = 1;
    const char* name = nullptr;
    ASSERT_TRUE(loader.GetPFBInfo(length, checksum, &name));
    EXPECT_EQ(length, std::ssize(SampleType1Font().Pfb()));
    EXPECT_EQ(checksum, 0x01020304);
    EXPECT_STREQ(name, "C:\\fonts\\a/b.pfb");
    // On a Type 1 set the call fails and resets its outputs instead of leaving the earlier values.
    // One variable serves for the last three.
    EXPECT_FALSE(loader.GetCIDInfo(length, checksum, &name, other, other, other));
    EXPECT_TRUE(length == 0 && checksum == 0 && !name && other == 0);
}

TEST_F(BOutlineChsLoaderTest, ResolvesTheObjectsOfACidKeyedSet)
{
    BOutlineChsLoader loader = Load(CidSet());
    EXPECT_FALSE(loader.IsPFB());
    EXPECT_THAT(Gcgids(loader), ElementsAre(L"LA010000", L"LB010000"));
    EXPECT_EQ(FontData(loader), SampleCIDFont());
    EXPECT_EQ(loader.GetCIDDesc(), L"Sample-CID");

    const TCIDCMap* cmap = loader.FindCMap("Sample-H");
    // Sample-H comes first although it is stored later; its second descriptor byte is 00 and that
    // of Sample-Mixed is 01.
    ASSERT_THAT(loader.GetCMapArray(), ElementsAre(cmap, loader.FindCMap("Sample-Mixed")));
    EXPECT_EQ(cmap->FindCID(0x8141), 4);
    EXPECT_THAT(
        (std::vector<int>{cmap->descriptorByte, cmap->descriptorKind, cmap->descriptorValue1, cmap->descriptorValue2}),
        ElementsAre(2, 3, 0x405, 0x607));
    EXPECT_TRUE(loader.GetCMapArray()[1]->IsRearrFont());
    // Object names are compared with regard to case.
    EXPECT_EQ(loader.FindCMap("sample-h"), nullptr);

    const TPFBFNG* component = loader.FindPFB("Sample-Type1");
    ASSERT_THAT(loader.GetCIDPFBs(), ElementsAre(component));
    // A component keeps its parsed drawing but not the raw bytes.
    EXPECT_EQ(component->data, nullptr);
    EXPECT_THAT(component->drawing->GetGlyphNames(), ElementsAre(".notdef", "A", "B", "C"));

    int length = 0, checksum = 0, precedence = 0, value1 = 0, value2 = 0;
    const char* name = nullptr;
    ASSERT_TRUE(loader.GetCIDInfo(length, checksum, &name, precedence, value1, value2));
    EXPECT_THAT((std::vector{precedence, value1, value2}), ElementsAre(1, 0x102, 0x304));
    // The new name points into the loader's own "Sample-CID", seven characters in, so the loader
    // must not destroy the old text before it has taken over the new one. The precedence stays 1.
    loader.SetCIDInfo(name + 7, 8, 9);
    loader.GetCIDInfo(length, checksum, &name, precedence, value1, value2);
    EXPECT_STREQ(name, "CID");
    EXPECT_THAT((std::vector{precedence, value1, value2}), ElementsAre(1, 8, 9));

    const BOutlineChsLoader named = Load(CidSet(NameMap("05")));
    // With a name map the characters of the set still come first, and LZ010000, known from the map
    // alone, follows them.
    EXPECT_THAT(Gcgids(named), ElementsAre(L"LA010000", L"LB010000", L"LZ010000"));
    EXPECT_STREQ(named.FindCharPattern("LB010000")->name, "B");
}

TEST_F(BOutlineChsLoaderTest, WarnsOfWhatItCannotUse)
{
    // Formats 03 and 05 load without a warning when they meet the right kind of set; swapped, each
    // brings a warning, but the load succeeds.
    Load(OutlineSet("1F", NameMap("05"), {}), L"The version does not support the character ID format(=0x05)");
    Load(CidSet(Hex("02 03")), L"This version does not support the character ID format(=0x03)");

    const BOutlineChsLoader loader = Load(OutlineSet("1E", Hex("02 05"), {Object("Bad", "06", "no font")}),
                                          L"Norvale text engine initialized the font face failed");
    // The broken component stays in the list with an invalid drawing, so callers have to ask
    // IsValid.
    EXPECT_FALSE(loader.FindPFB("Bad")->drawing->IsValid());
}

TEST_F(BOutlineChsLoaderTest, RefusesOtherAndDamagedFilesAndStaysEmpty)
{
    Fields cut = Type1Set();
    cut.erase(cut.end() - 2);
    Fields huge = Type1Set();
    // The first four bytes of an object are its size. The patches below hit the length of the name
    // data in the font control and the length of an object's name.
    Patch(huge, kFNG, 0, Hex("FFFFFFFF"));
    Fields shortMap = Type1Set();
    Patch(shortMap, kFNC, 36, Hex("FFFFFFFF"));
    Fields longName = CidSet();
    Patch(longName, kFNG, 8, Hex("FFFF"));

    Fields manyCodes = OutlineSet("1E", Hex("02 05"), {});
    // One such CMap covers 65536 codes, so 33 of them make 2162688. They go in before the last
    // field, which has to stay at the end.
    const Field wideCMap = Object("M", "01 00", "begincmap\n1 begincidrange\n<0000> <ffff> 0\nendcidrange\n").at(0);
    manyCodes.insert(manyCodes.end() - 1, 33, wideCMap);

    const std::pair<Fields, const wchar_t*> cases[] = {
        {TwoCharacterSet(), L"my.set.cz' is not a valid character set file."},
        {Without(Type1Set(), kBFN), L"is not a valid"},
        {Without(Type1Set(), kFNC), L"is not a valid"},
        {cut, L"is incomplete"},
        {huge, L"is incomplete"},
        {shortMap, L"is incomplete"},
        {longName, L"is incomplete"},
        {manyCodes, L"too many codes"},
    };
    for (const auto& [fields, message] : cases)
    {
        BOutlineChsLoader loader = Open(fields);
        EXPECT_FALSE(loader.Load(m_error));
        EXPECT_THAT(m_error, HasSubstr(message));
        // After a failed load the loader behaves as if empty and even refuses new characters. The
        // buffer m_error is reused, so each case has to write its own reason.
        EXPECT_FALSE(loader.IsLoaded() || loader.IsPFB() || loader.GCGIDExists(L"LA010000") ||
                     loader.InsertChar(L"LC010000", "C") || loader.FindCMap("M"));
        EXPECT_THAT(Gcgids(loader), IsEmpty());
        EXPECT_EQ(FontData(loader), "");
    }
}

TEST_F(BOutlineChsLoaderTest, SaysInFullWhyAFileInADeepFolderFails)
{
    ExpectWholeReasonsForLongPaths<BOutlineChsLoader>(m_folder, JoinFields(TwoCharacterSet()));
}

TEST_F(BOutlineChsLoaderTest, InsertsAndRemovesCharacters)
{
    BOutlineChsLoader loader = Load(Type1Set());
    const BOutlineChsLoader copy = loader;
    // This pattern lives on the stack, so InsertChar must not delete what it refuses. None of the
    // refused calls may mark the set as modified.
    TOutlineCharPat taken{"LA010000", {}, nullptr};
    EXPECT_FALSE(loader.InsertChar(&taken) || loader.InsertChar(nullptr) || loader.InsertChar(L"LA010000", "A") ||
                 loader.RemoveChar("LC010000") || loader.RemoveChar(L"") || loader.IsModified());

    // An accepted pattern is handed over: the test does not delete it.
    EXPECT_TRUE(loader.InsertChar(new TOutlineCharPat{"LD010000", {}, nullptr}));
    EXPECT_TRUE(loader.InsertChar(L"LONGER THAN NINE", "long"));
    // GCGIDs are cut to nine characters, so this one becomes "LONGER TH" as well and is refused as
    // a duplicate.
    EXPECT_FALSE(loader.InsertChar(L"LONGER THEN", nullptr));
    // The argument is the text inside the pattern being removed, so it must not be read once that
    // pattern is gone.
    EXPECT_TRUE(loader.RemoveChar(loader.FindCharPattern("LZ010000")->gcgid));
    EXPECT_TRUE(loader.IsModified());
    // Read through the copy, which was made before the changes. New characters go to the end.
    EXPECT_THAT(Gcgids(copy), ElementsAre(L"LB010000", L"LA010000", L"LD010000", L"LONGER TH"));
    EXPECT_STREQ(copy.FindCharPattern("LONGER TH")->name, "long");
    EXPECT_FALSE(copy.GCGIDExists(L"LZ010000"));
}

TEST_F(BOutlineChsLoaderTest, RenamesCharacters)
{
    BOutlineChsLoader loader = Load(Type1Set());
    // Refused are a target already in use, a rename that changes nothing, an empty glyph name, a
    // null GCGID and an unknown source. The set stays unmodified.
    EXPECT_FALSE(loader.RenameChar(L"LB010000", L"LA010000", "B") || loader.RenameChar(L"LB010000", L"LB010000", "B") ||
                 loader.RenameChar(L"LB010000", L"LC010000", "") || loader.RenameChar(L"LB010000", nullptr, "B") ||
                 loader.RenameChar(L"LQ010000", L"LC010000", "C") || loader.IsModified());

    const TOutlineCharPat* b = loader.FindCharPattern("LB010000");
    // The glyph name passed in belongs to the renamed pattern itself and has to survive being
    // assigned to it.
    EXPECT_TRUE(loader.RenameChar(L"LB010000", L"LC010000", b->name));
    // Keeping the GCGID is fine as long as the glyph name changes; LA010000 had none before.
    EXPECT_TRUE(loader.RenameChar(L"LA010000", L"LA010000", "A"));
    EXPECT_THAT(Gcgids(loader), ElementsAre(L"LC010000", L"LZ010000", L"LA010000"));
    // The pattern is changed in place: it keeps its position in the list, and pointers handed out
    // earlier still lead to it.
    EXPECT_EQ(loader.FindCharPattern("LC010000"), b);
    EXPECT_STREQ(b->name, "B");
    EXPECT_STREQ(loader.FindCharPattern("LA010000")->name, "A");
    EXPECT_FALSE(loader.GCGIDExists(L"LB010000"));
    EXPECT_TRUE(loader.IsModified());
}
} // namespace
