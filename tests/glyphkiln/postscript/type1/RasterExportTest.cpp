/*
 * Exports raster character sets as a Type 1 font plus an outline character set and checks both.
 * TracedFontTest saves a real font as pels, exports them and compares the traced letters with the
 * source, pel by pel. RasterExportTest keeps a set of plain boxes as fields in memory; Export
 * writes them to C0TEST on each call, so a test patches m_set and the other members first and
 * exports afterwards. Results are read back through the outline loader, FreeType or as text. At 10
 * points and 240 pels per inch one pel is 72 * 1000 / (240 * 10) = 30 units of the em.
 */
#include "glyphkiln/Glyphkiln.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/HandMadeCharSet.h"
#include "tests/support/RasterSaveFixture.h"

#include <cmath>

namespace
{
using namespace afp;
using testing::ElementsAre;
using testing::HasSubstr;

class TracedFontTest : public RasterSaveFixture
{
protected:
    TracedFontTest() : RasterSaveFixture(DejaVuSansFile()) {}
};

TEST_F(TracedFontTest, GlyphsCoverNearlyTheSamePels)
{
    const std::pair<std::string, char> letters[] = {
        {"LB020000", 'B'}, {"LG010000", 'g'}, {"LJ010000", 'j'}, {"LW020000", 'W'}, {"ND080000", '8'}};
    for (const auto& [gcgid, letter] : letters)
        AddChar(gcgid, letter);
    AddSize(14, L"X0RASTER", L"C0RASTER");
    const OracleFace source = Oracle(font);

    for (const auto& [relative, traceScale] : {std::pair{false, 1}, {false, 4}, {true, 1}})
    {
        SCOPED_TRACE(testing::Message() << "relative " << relative << ", enlarged " << traceScale);
        ASSERT_TRUE(SaveSBBitmapFont(font.c_str(), 0, 0, codePage, L"Sample Face", 300, relative, false, false, 5, 5, 0,
                                     sizes, codedFonts, charSets, characters, error));
        wchar_t failure[256] = L"";
        ASSERT_TRUE(
            BBitmapChsLoader(charSets.GetAt(0))
                .ExportPFB({}, {}, (folder / L"t.pfb").c_str(), (folder / L"CZ").c_str(), 14, traceScale, 1.0, failure))
            << failure;

        const OracleFace traced = Oracle(folder / L"t.pfb");
        for (const auto& [gcgid, letter] : letters)
        {
            const Ink expected = EngineInk(source, letter);
            const FT_GlyphSlot slot = traced.Load(FT_Get_Char_Index(traced, letter),
                                                  FT_LOAD_NO_HINTING | FT_LOAD_RENDER | FT_LOAD_MONOCHROME);
            const Ink ink = InkOf(slot->bitmap.buffer, slot->bitmap.width, slot->bitmap.rows, slot->bitmap.pitch,
                                  slot->bitmap_left, slot->bitmap_top);
            Ink different;
            std::ranges::set_symmetric_difference(ink, expected, std::inserter(different, different.end()));
            // A trace can't restore the exact outline, so a letter may differ in fewer than a
            // tenth of its pels. The advance is in 26.6 fixed point, where 64 is one pel.
            EXPECT_LT(different.size(), expected.size() / 10) << letter;
            EXPECT_NEAR(slot->advance.x, source->glyph->advance.x, 64) << letter;
        }
    }
}

/// Boxes of 60 x 20 pels at 240 pels per inch, with the A-space 2, the baseline offset 16 and the increment 64.
Fields BoxSet(const std::vector<std::string>& gcgids)
{
    Field map{kFNM}, index{kFNI}, patterns{kFNG};
    for (const std::string& gcgid : gcgids)
    {
        // The index group is added before the map entry, so the map's size divided by 8 is the
        // number of the entry about to follow: 0 for the first character, 1 for the second. The
        // map stores box sizes less one (003B is 59 for 60 pels), and its pattern offset is 0
        // throughout, so the characters share one bitmap.
        index.data = Join({index.data,
                           IndexGroup(gcgid, "0040 0010 0004 0000 00"),
                           {static_cast<std::uint8_t>(map.data.size() / 8)},
                           Hex("0002 003C 0002 0000 0010")});
        map.data = Join({map.data, Hex("003B 0013 00000000")});
    }
    // A row of 60 set bits is padded to whole bytes: fifteen F digits and a 0 make 8 bytes.
    for (int row = 0; row < 20; ++row)
        patterns.data = Join({patterns.data, Hex("FFFFFFFFFFFFFFF0")});

    Fields fields = Without(Without(Without(TwoCharacterSet(), kFNM), kFNI), kFNG);
    // 0960 is 2400 pels per 10 inches, thus 240 per inch.
    Patch(fields, kFNC, 6, Hex("0960 0960 003B 0013"));
    fields.insert(fields.end() - 1, {map, index, patterns});
    return fields;
}

class RasterExportTest : public EngineTest
{
protected:
    bool Export()
    {
        const BBitmapChsLoader loader(m_folder.Write(L"C0TEST", JoinFields(m_set)).c_str());
        return loader.ExportPFB(m_gcgids, m_codes, m_type1File.c_str(), m_charSetFile.c_str(), m_pointSize, 1, 1.0,
                                m_error);
    }

    BOutlineChsLoader Exported()
    {
        // The loader gets its path before the file exists, so Export has to run ahead of Load. A
        // failed export skips the load and leaves its own message in m_error.
        BOutlineChsLoader loader(m_charSetFile.c_str());
        EXPECT_TRUE(Export() && loader.Load(m_error)) << m_error;
        return loader;
    }

    /// Left, bottom, right, top.
    std::vector<long> BoxInFont(const char* name) const
    {
        const OracleFace face(m_type1File);
        FT_BBox box;
        FT_Outline_Get_CBox(&face.Load(FT_Get_Name_Index(face, name))->outline, &box);
        return {box.xMin, box.yMin, box.xMax, box.yMax};
    }

    const ScratchFolder m_folder;
    Fields m_set = BoxSet({"LA010000"});
    std::vector<std::string> m_gcgids{"LA010000"};
    std::vector<int> m_codes{0x81};
    std::wstring m_type1File = m_folder / L"t.pfb";
    std::wstring m_charSetFile = m_folder / L"CZTEST";
    double m_pointSize = 10;
    wchar_t m_error[kLoadErrorCapacity] = L"";
};

TEST_F(RasterExportTest, PelsBecomeUnitsOfTheEm)
{
    BOutlineChsLoader set = Exported();
    // Left is 2 * 30, bottom (16 - 20) * 30, right (2 + 60) * 30 and top 16 * 30.
    EXPECT_THAT(BoxInFont("a"), ElementsAre(60, -120, 1860, 480));
    EXPECT_THAT(Values(set.FindCharPattern("LA010000")->metrics[0]), ElementsAre(1920, 480, 120, 60, 1800, 60, 480));
    EXPECT_EQ(set.GetPFBDesc(), L"Test_Sans.pfb");

    const TOutlineFocaInfo& info = set.GetFocaInfo();
    const TFocaOrientation& upright = *info.orientations[0];
    EXPECT_THAT((std::vector{info.weightClass, info.widthClass, info.designFlags}), ElementsAre(7, 3, 0x8000));
    EXPECT_THAT((std::vector{upright.spaceIncrement, upright.emSpaceIncrement, upright.figureSpaceIncrement,
                             upright.lowercaseHeight, upright.capMHeight, upright.underscoreWidth}),
                ElementsAre(180, 1260, 630, 480, 900, 60));

    const std::string afm = FileText(m_folder / L"t.afm");
    for (const char* line : {"FontName Test_Sans\r", "FullName Test Sans Bold\r", "EncodingScheme FontSpecific",
                             "FontBBox -60 -30 1770 150", "C 129 ; WX 1920 ; N a ;", "WX 180 ; N space ;"})
        EXPECT_THAT(afm, HasSubstr(line));
    EXPECT_THAT(m_folder.Names(), ElementsAre(L"C0TEST", L"CZTEST", L"t.afm", L"t.pfb", L"t.pfm"));
}

TEST_F(RasterExportTest, RelativeMetricsAreTakenAsTheyAre)
{
    // The metrics become relative, with 1000 units to the em, while the second patch keeps the
    // pels at 240 per inch. So the A-space 2 and the baseline offset 16 are used unscaled, but the
    // bitmap still grows by 30: right is 2 + 1800, bottom 16 - 600.
    Patch(m_set, kFNC, 4, Hex("02 02 03E8 03E8"));
    Patch(m_set, kFNC, 22, Hex("00 00 0960 0960"));
    const BOutlineChsLoader set = Exported();
    EXPECT_THAT(BoxInFont("a"), ElementsAre(2, -584, 1802, 16));
    EXPECT_EQ(set.FindCharPattern("LA010000")->metrics[0].increment, 64);
    EXPECT_EQ(set.GetFocaInfo().orientations[0]->capMHeight, 30);
}

TEST_F(RasterExportTest, MetricsAreClampedButNotThePath)
{
    // A baseline offset of 70 pels makes 2100 units. The group's ascender field still says 16
    // pels, so the expected 2000 also shows that the ascender follows the offset and is then
    // limited.
    Patch(m_set, kFNI, 26, Hex("0046"));
    EXPECT_EQ(Exported().FindCharPattern("LA010000")->metrics[0].ascender, 2000);
    EXPECT_EQ(BoxInFont("a").back(), 2100);

    // A pel would now be 3e302 units, far beyond any integer, and the export still has to succeed.
    m_pointSize = 1e-300;
    EXPECT_TRUE(Export()) << m_error;
}

TEST_F(RasterExportTest, GlyphsAreNamedByTheirCharacters)
{
    m_set = BoxSet({"", "UNIC0061", "LA010000", "ODD", "SP010000"});
    // The second index group, that of UNIC0061, gets an increment of 65 pels, or 1950 units.
    // UNIC0061 and LA010000 both become the glyph "a", and the 1920 expected below is the
    // increment of LA010000.
    Patch(m_set, kFNI, 28 + 8, Hex("0041"));
    Patch(m_set, kFND, 0, Ebcdic("", 32));
    // LZ010000 is not in the set, so code 2 stays unused. UNIC0061 is listed twice, and its later
    // code 3 replaces 1.
    m_gcgids = {"UNIC0061", "SP010000", "LZ010000", "UNIC0061"};
    m_codes = {1, 0x40, 2, 3};
    BOutlineChsLoader set = Exported();
    EXPECT_EQ(set.GetPFBDesc(), L"noname.pfb");
    EXPECT_STREQ(set.FindCharPattern("UNIC0061")->name, "a");
    EXPECT_EQ(set.FindCharPattern("UNIC0061")->metrics[0].increment, 1920);
    // The space loses its box and takes the set's space increment, 180, instead of the 1920 in its
    // own index group.
    EXPECT_THAT(Values(set.FindCharPattern("SP010000")->metrics[0]), ElementsAre(180, 0, 0, 0, 0, 180, 0));

    BPFBDrawing font;
    ASSERT_TRUE(font.LoadFile(m_type1File.c_str(), 0, 12, 96));
    EXPECT_EQ(font.GetFontName(), "NoName");
    EXPECT_THAT(font.GetGlyphNames(), ElementsAre(".notdef", ".null", "a", "ODD", "space"));
    EXPECT_THAT(font.GetHeader().encoding, ElementsAre(std::pair{3, "a"}, std::pair{0x40, "space"}));
}

TEST_F(RasterExportTest, TheType1FileIsOptional)
{
    m_type1File.clear();
    EXPECT_TRUE(Exported().IsPFB());
    EXPECT_THAT(m_folder.Names(), ElementsAre(L"C0TEST", L"CZTEST"));
}

TEST_F(RasterExportTest, AFailureSaysWhyAndWritesNothing)
{
    // Export writes C0TEST itself, so that is the one file that may exist after a failure.
    const auto expectFailure = [&](const wchar_t* message) {
        EXPECT_FALSE(Export());
        EXPECT_THAT(m_error, HasSubstr(message));
        EXPECT_THAT(m_folder.Names(), ElementsAre(L"C0TEST"));
    };

    // Each fault is noticed before the ones above it.
    m_charSetFile = m_folder / L"none\\CZ";
    expectFailure(L"Create the character set file");
    // 9 pels per 10 inches are less than one per inch, which counts as none.
    Patch(m_set, kFNC, 6, Hex("0009 0009"));
    expectFailure(L"no resolution");
    // Comparisons with NaN are false, so a check for sizes of 0 or less would not catch it.
    for (const double size : {0.0, -1.0, std::nan("")})
    {
        m_pointSize = size;
        expectFailure(L"point size");
    }
    m_set = Without(m_set, kFNO);
    expectFailure(L"0 degrees");
    m_set.clear();
    expectFailure(L"not a valid character set");
    m_codes.clear();
    expectFailure(L"fewer code points");
}
} // namespace
