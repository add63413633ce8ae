/*
 * Reads names, underline metrics and character ranges from font files, most of them built in a
 * scratch folder with one table replaced or with a name table alone. Names and RangesError turn
 * the results, and the thrown error, into text that can be compared. The tests go from the
 * reader's own parsing of the tables to the fallback on the engine, then to damaged files and
 * unsupported encodings.
 */
#include "glyphkiln/outline/readers/BTTFUtil.h"

#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/OracleFace.h"
#include "tests/support/SfntBuilder.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// Name identifiers and Windows language codes as the OpenType name table defines them.
constexpr int kFamily = 1;
constexpr int kFullName = 4;
constexpr int kEnglish = 0x409;
constexpr int kJapanese = 0x411;

class TtfUtil : public EngineTest
{
protected:
    std::wstring File(std::string_view content) const { return m_folder.Write(L"font.ttf", content); }

    /// DejaVu Sans with one table replaced.
    std::wstring DejaVuWith(const char* tag, const std::string& table) const
    {
        // Only the given table changes; the rest of the font stays complete, so the engine can
        // still open it.
        SfntBuilder font(FileContent(DejaVuSansFile()));
        font.tables[tag] = table;
        return File(font.Build());
    }

    static SfntBuilder Named(const std::vector<SfntName>& names)
    {
        SfntBuilder font;
        font.tables["name"] = NameTable(names);
        return font;
    }

    /// Each face as "full name|CJK name|underline position|thickness".
    static std::vector<std::wstring> Names(const std::wstring& path)
    {
        std::vector<TFontNameInfo> faces;
        // The return value must say the same as the list: true exactly when at least one face was
        // found.
        const bool found = BTTFUtil::GetFontNames(path.c_str(), faces);
        EXPECT_EQ(found, !faces.empty());
        std::vector<std::wstring> names;
        for (const TFontNameInfo& face : faces)
            names.emplace_back(BString::FormatS(L"%s|%s|%d|%d", face.fullName.cx_str(), face.cjkFullName.cx_str(),
                                                face.underlinePosition, face.underlineThickness)
                                   .View());
        return names;
    }

    static std::wstring RangesError(const std::wstring& path, int face)
    {
        // GetUnicodeRanges reports failure by throwing a BString. An empty result from this helper
        // means that nothing was thrown.
        try
        {
            std::vector<TFontCharRange> ranges;
            unsigned flags = 0;
            BTTFUtil::GetUnicodeRanges(path.c_str(), face, ranges, flags);
            return {};
        }
        catch (const BString& error)
        {
            return error.cx_str();
        }
    }

    ScratchFolder m_folder;
};

TEST_F(TtfUtil, TakesTheFirstSingleByteAndTheFirstCjkFullName)
{
    // Records hold platform, encoding, language, name identifier and bytes. The family name and
    // the two English Unicode names are passed over, "Caf\xE9" is the first single-byte full name
    // and the Japanese one the first CJK name. The last two records come too late to count.
    SfntBuilder font = Named({
        {1, 0, 0, kFamily, "Family"},
        {3, 0, kEnglish, kFullName, Utf16BE(L"Symbol")},
        {3, 1, kEnglish, kFullName, Utf16BE(L"English")},
        {1, 0, 0, kFullName, "Caf\xE9"},
        {3, 1, kJapanese, kFullName, Utf16BE(L"\u660E\u671D")},
        {1, 0, 2, kFullName, "Later"},
        {0, 3, 0x804, kFullName, Utf16BE(L"\u5B8B")},
    });
    // The tag is in capitals on purpose, as tables are found whatever the case of their tag.
    // Position and thickness follow the version and the italic angle, at bytes 8 and 10.
    font.tables["POST"] = Long(0x30000) + Long(0) + Words({-150, 50});
    EXPECT_THAT(Names(File(font.Build())), ElementsAre(L"Caf\u00E9|\u660E\u671D|-150|50"));

    // A name of 2000 characters is cut to 1022, and without a post table both metrics are 0.
    font = Named({{1, 0, 0, kFullName, std::string(2000, 'n')}});
    EXPECT_THAT(Names(File(font.Build())), ElementsAre(std::wstring(1022, L'n') + L"||0|0"));
}

TEST_F(TtfUtil, ListsACollectionInTheOrderOfItsOffsets)
{
    const auto face = [](const char* name, int start) {
        // Table offsets in a collection count from the start of the file, so each face has to know
        // where it will stand. Padding to 100 bytes then puts the faces exactly at 100, 200 and
        // 300.
        std::string bytes = Named({{1, 0, 0, kFullName, name}}).Build(start);
        bytes.resize(100);
        return bytes;
    };
    const auto collection = [&](std::int64_t count) {
        // The offsets name C first, then a place far outside the file, then A and B. The bad
        // offset is skipped without ending the list.
        std::string header =
            "ttcf" + Long(0x10000) + Long(count) + Long(300) + Long(0xFFFFFFF0) + Long(100) + Long(200);
        header.resize(100);
        return File(header + face("A", 100) + face("B", 200) + face("C", 300));
    };
    EXPECT_THAT(Names(collection(4)), ElementsAre(L"C||0|0", L"A||0|0", L"B||0|0"));
    // An absurd count gives no names at all, although the first offsets are good.
    EXPECT_THAT(Names(collection(0xFFFFFFFF)), IsEmpty());
}

TEST_F(TtfUtil, FallsBackOnTheEnginesFamilyNames)
{
    // English Unicode names are neither single-byte nor CJK, so the reader finds nothing of its
    // own. The engine's family name then fills both fields, and the underline values stay 0.
    const std::string unicodeOnly =
        NameTable({{3, 1, kEnglish, kFamily, Utf16BE(L"Family")}, {3, 1, kEnglish, kFullName, Utf16BE(L"Full")}});
    EXPECT_THAT(Names(DejaVuWith("name", unicodeOnly)), ElementsAre(L"Family|Family|0|0"));
    EXPECT_THAT(Names(NimbusSansPfbFile()), ElementsAre(L"Nimbus Sans|Nimbus Sans|0|0"));
    EXPECT_EQ(std::ssize(Names(NotoSansCjkFile())), OracleFace(NotoSansCjkFile())->num_faces);
    EXPECT_THAT(Names(m_folder / L"missing.ttf"), IsEmpty());
}

TEST_F(TtfUtil, ACutFileGivesNoHalfName)
{
    const std::string whole = Named({{1, 0, 0, kFullName, "Sans"}}).Build();
    // The loop ends one byte short of the whole name, so even "San" must not be reported.
    for (std::size_t size = 0; size < whole.find("Sans") + 4; ++size)
        EXPECT_THAT(Names(File(whole.substr(0, size))), IsEmpty()) << size;
}

TEST_F(TtfUtil, OpenTypeMeansPostScriptOutlinesOrASignature)
{
    EXPECT_TRUE(BTTFUtil::IsOpenType(NimbusSansOtfFile().c_str()));
    // The mere presence of the signature table is enough, again with its tag in the other case;
    // its content is only a version number.
    EXPECT_TRUE(BTTFUtil::IsOpenType(DejaVuWith("dsig", Long(1)).c_str()));
    for (const std::wstring& other : {DejaVuSansFile(), NimbusSansPfbFile(), NotoSansCjkFile(), m_folder / L"missing"})
        EXPECT_FALSE(BTTFUtil::IsOpenType(other.c_str()));
}

TEST_F(TtfUtil, RangesAreTheRunsOfMappedCodes)
{
    std::vector<TFontCharRange> ranges;
    unsigned flags = 99;
    // Glyph 0 means that a code is not mapped, so it ends a run. From 0x20 on, the glyphs 3 4 give
    // 20-21, the lone 5 gives 23 and 6 7 8 give 26-28.
    BTTFUtil::GetUnicodeRanges(DejaVuWith("cmap", CmapTable(3, 1, 0x20, {3, 4, 0, 5, 0, 0, 6, 7, 8})).c_str(), 0,
                               ranges, flags);
    EXPECT_EQ(ranges, (std::vector<TFontCharRange>{{0x20, 0x21}, {0x23, 0x23}, {0x26, 0x28}}));
    EXPECT_EQ(flags, 0u);

    // New ranges are added after those already in the list, while the flags are set afresh. The
    // second call finds no mapped code, so it adds nothing, yet it still reports a symbol font.
    ranges = {{1, 2}};
    BTTFUtil::GetUnicodeRanges(DejaVuWith("cmap", CmapTable(3, 0, 0xF020, {3, 4})).c_str(), 0, ranges, flags);
    BTTFUtil::GetUnicodeRanges(DejaVuWith("cmap", CmapTable(3, 0, 0xF020, {0})).c_str(), 0, ranges, flags);
    EXPECT_EQ(ranges, (std::vector<TFontCharRange>{{1, 2}, {0xF020, 0xF021}}));
    EXPECT_EQ(flags, BTTFUtil::kSymbolFont);
}

TEST_F(TtfUtil, RangesThrowWhatIsWrong)
{
    EXPECT_EQ(RangesError(File("not a font"), 0), L"Unsupported font format");
    // A face index beyond the file's faces gives the same error as a file that is no font.
    EXPECT_EQ(RangesError(DejaVuSansFile(), 1), L"Unsupported font format");

    // The engine makes up a Unicode charmap from the glyph names of these fonts, which must not count.
    SfntBuilder font(FileContent(DejaVuSansFile()));
    font.tables["cmap"] = CmapTable(3, 2, 0x20, {3});
    EXPECT_EQ(RangesError(File(font.Build()), 0), L"This version does not support 'ShiftJIS' encoding font");
    EXPECT_EQ(RangesError(MacintoshOnlyDejaVuSans(m_folder), 0), L"This version does not support the font encoding");
}

} // namespace
