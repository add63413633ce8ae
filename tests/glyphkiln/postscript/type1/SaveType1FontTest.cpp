/*
 * Saves an outline font as a Type 1 file with AFM and PFM metrics, and as a character set that
 * carries the font, then checks the files. The fixture's members are the arguments of the call, so
 * a test changes them, calls Save and examines the scratch folder. FreeType judges shapes and
 * names, Ghostscript the widths reached through the encoding, and small parsers read the AFM lines
 * and the fields of the set. AfmLines and WidthsInGhostscript open demo.afm and demo.pfb by name,
 * so they see new results only while type1File keeps its default.
 */
#include "glyphkiln/Glyphkiln.h"
#include "tests/support/AfpFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/Shapes.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <sstream>

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

class SaveType1FontTest : public EngineTest
{
protected:
    bool Save()
    {
        return SaveType1Font(embedSource, type1File.c_str(), source.c_str(), 0, L"Face", L"obj", charSetFile.c_str(),
                             allGlyphs, 0, gcgids, codes, codePage, error);
    }

    std::vector<std::string> AfmLines(std::string_view start) const
    {
        std::vector<std::string> lines;
        std::istringstream afm(FileText(folder / L"demo.afm"));
        // A line ends in a carriage return and one more character. ignore() skips the latter,
        // which would otherwise lead the next line and defeat starts_with.
        for (std::string line; std::getline(afm, line, '\r'); afm.ignore())
        {
            if (line.starts_with(start))
                lines.push_back(line);
        }
        return lines;
    }

    /// The glyph name of each character of the set.
    std::vector<std::string> MappedNames() const
    {
        const afp::Fields fields = afp::ReadFields(charSetFile);
        const afp::Field map = Joined(fields, afp::kFNN);
        std::vector<std::string> names;
        for (int i = 0; i < Only(fields, afp::kFNC).U16(40); ++i)
        {
            // After a 2-byte header the map has 12 bytes per character: 8 for the GCGID and 4 for
            // the offset of the name. The length byte found there counts itself, so "A" is stored
            // as a 2 and one letter.
            const std::size_t at = map.U32(2 + 12 * i + 8);
            const afp::Data name = map.Slice(at + 1, map.U8(at) - 1);
            names.emplace_back(name.begin(), name.end());
        }
        return names;
    }

    afp::Data CarriedFont() const
    {
        // The first 4 bytes give the object's length including its 13-byte header, which is taken
        // off to leave the bare font.
        const afp::Field object = Joined(afp::ReadFields(charSetFile), afp::kFNG);
        return object.Slice(13, object.U32(0) - 13);
    }

    std::string WidthsInGhostscript(const std::string& fontName, const std::string& text) const
    {
        // forall pushes one character code at a time, and roll lifts it above the new
        // one-character string so that put can store it. The character is shown from the origin,
        // so the x of the current point is its width, and at size 1000 that is in thousandths of
        // an em.
        const auto [status, output] =
            RunGhostscript(folder,
                           "(demo.pfb) (r) file .loadfont /" + fontName + " 1000 selectfont " + text +
                               " { 1 string dup 0 4 -1 roll put 0 0 moveto show currentpoint pop round cvi =only "
                               "( ) print } forall",
                           "-sDEVICE=nullpage -r720");
        EXPECT_EQ(status, 0);
        return output;
    }

    ScratchFolder folder;
    std::wstring source = DejaVuSansFile();
    std::wstring type1File = folder / L"demo.pfb";
    std::wstring charSetFile = folder / L"CZDEMO";
    bool embedSource = false;
    bool allGlyphs = false;
    std::vector<std::string> gcgids{"LA020000", "LV020000", "SP010000"};
    std::vector<int> codes{'A', 'V', ' '};
    // Indexed by code; an entry is a GCGID, a comma and a decimal Unicode value. A null entry
    // leaves its code without a character, and nulls throughout mean that there is no code page.
    const char* codePage[256] = {};
    // Starts with text in it so that a test can see a successful Save clear it.
    wchar_t error[256] = L"stale";
};

struct Source
{
    // A function and not a path, so the font is located when the test runs rather than when the
    // suite is registered.
    std::wstring (*file)();
    const char* fontName;
    double tolerance;
};

class WholeFont : public SaveType1FontTest, public testing::WithParamInterface<Source>
{
};

TEST_P(WholeFont, ReadsBackWithEveryShapeAndWidth)
{
    source = GetParam().file();
    allGlyphs = true;
    ASSERT_TRUE(Save());
    EXPECT_STREQ(error, L"");
    EXPECT_THAT(folder.Names(), ElementsAre(L"CZDEMO", L"demo.afm", L"demo.pfb", L"demo.pfm"));
    EXPECT_TRUE(CarriedFont() == FileContent(type1File));

    const OracleFace original(source), written(type1File);
    ASSERT_EQ(written->num_glyphs, original->num_glyphs);
    EXPECT_STREQ(FT_Get_Postscript_Name(written), GetParam().fontName);
    const std::vector<std::string> metrics = AfmLines("C ");
    // The AFM stops after 512 glyphs although the font file keeps them all. Its lines follow the
    // glyph order, which lets the loop below use the glyph number as an index into them.
    ASSERT_EQ(metrics.size(), 512u);
    EXPECT_THAT(AfmLines("StartCharMetrics"), ElementsAre("StartCharMetrics 512"));

    for (unsigned glyph = 0; glyph < static_cast<unsigned>(original->num_glyphs); ++glyph)
    {
        const int width = original.Advance(glyph);
        ASSERT_EQ(written.Load(glyph)->metrics.horiAdvance, width) << "glyph " << glyph;
        EXPECT_LE(Distance(Shape(original, glyph), Shape(written, glyph)), GetParam().tolerance) << "glyph " << glyph;
        if (glyph < metrics.size())
        {
            ASSERT_THAT(metrics[glyph], HasSubstr("; WX " + std::to_string(width) + " ;"));
        }
    }

    const auto widthOf = [&](char character) { return original.Advance(FT_Get_Char_Index(original, character)); };
    const afp::Field index = All(afp::ReadFields(charSetFile), afp::kFNI).front();
    std::string widths;
    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        // Groups are 28 bytes long with the increment at offset 8. Group i has to belong to
        // codes[i], so a change to the fixture's lists must keep the index and the codes in the
        // same order.
        EXPECT_EQ(index.Group(i, 28).U16(8), widthOf(static_cast<char>(codes[i])));
        widths += std::to_string(widthOf(static_cast<char>(codes[i]))) + ' ';
    }
    EXPECT_EQ(WidthsInGhostscript(GetParam().fontName, "(AV )"), widths);
    EXPECT_THAT(AfmLines("C 65 "), ElementsAre(HasSubstr("; N A ;")));
    // Each also accepts an empty list, so a font without a glyph at this code passes. Code 174 is
    // fi in the standard encoding.
    EXPECT_THAT(AfmLines("C 174 "), testing::Each(HasSubstr("; N fi ;")));
    EXPECT_LT(Shape(written, FT_Get_Char_Index(written, 'I')).Area(), 0) << "outer contours run clockwise";
}

INSTANTIATE_TEST_SUITE_P(SaveType1Font, WholeFont,
                         testing::Values(Source{DejaVuSansFile, "DejaVuSans", 2.0},
                                         Source{NimbusSansOtfFile, "NimbusSans-Regular", 2.0}));

TEST_F(SaveType1FontTest, EncodesTheListedCharactersByTheCodePage)
{
    codePage[0x40] = "SP010000,32";
    codePage[0xC1] = "LA020000,65";
    codePage[0xC2] = "LB020000,66"; // not among the characters
    codePage[0xC3] = "";
    codePage[0xE5] = "LV020000,86";
    // LV020000 now stands in the list three times, once with another code point, and still yields
    // a single character, V. X with U+4E00 finds no glyph in this font and is mapped to .notdef.
    gcgids.insert(gcgids.end(), {"LV020000", "LV020000", "X"});
    codes.insert(codes.end(), {'W', 'V', 0x4E00});
    ASSERT_TRUE(Save());

    EXPECT_THAT(MappedNames(), ElementsAre("A", "V", "space", ".notdef"));
    EXPECT_THAT(AfmLines("C "),
                ElementsAre("C -1 ; WX 600 ; N .notdef ; B 50 -177 550 705 ;", "C 64 ; WX 318 ; N space ; B 0 0 0 0 ;",
                            "C 193 ; WX 684 ; N A ; B 8 0 676 729 ;", "C 229 ; WX 684 ; N V ; B 8 0 676 729 ;"));
    EXPECT_THAT(AfmLines("EncodingScheme"), ElementsAre("EncodingScheme FontSpecific"));
    EXPECT_THAT(AfmLines("FullName"), ElementsAre("FullName DejaVu Sans"));
    // C1 is A and 40 the space. C2 and 41 are not in the encoding, so they show .notdef, which is
    // 600 wide.
    EXPECT_EQ(WidthsInGhostscript("DejaVuSans", "<C140C241>"), "684 318 600 600 ");

    // The first, last, default and break character, and the widths of the last two codes
    const afp::Field pfm{0, FileContent(folder / L"demo.pfm")};
    EXPECT_EQ(pfm.Slice(95, 4), afp::Hex("40 E5 40 40"));
    // The widths are little-endian: 5802 is 600, the .notdef width for the unused code E4, and
    // AC02 is 684 for V at E5.
    EXPECT_EQ(pfm.Slice(pfm.data.size() - 4, 4), afp::Hex("5802 AC02"));

    // The increments of the space, 'M' and '1'; the heights of 'x' and 'M', and the underscore's position
    const afp::Fields fields = afp::ReadFields(charSetFile);
    const afp::Field fno = Only(fields, afp::kFNO), fnp = Only(fields, afp::kFNP);
    EXPECT_THAT((std::array{fno.S16(8), fno.S16(14), fno.S16(18)}), ElementsAre(318, 863, 636));
    const int underline = OracleFace(source).ToEm(OracleFace(source)->underline_position);
    EXPECT_THAT((std::array{fnp.S16(2), fnp.S16(4), fnp.S16(20)}), ElementsAre(547, 729, underline));
}

TEST_F(SaveType1FontTest, WithoutACodePageListsLatin1WithTheEnginesOwnKerning)
{
    ASSERT_TRUE(Save());
    EXPECT_THAT(FileText(type1File), HasSubstr("/Encoding StandardEncoding def"));

    const OracleFace original(source);
    // The glyph index is the key, so codes that share a glyph count once, and codes without one
    // fall together under glyph 0. The map's order matters too, because the pairs built from it
    // are compared with the KPX lines in sequence.
    std::map<unsigned, std::string> glyphs;
    for (unsigned code = 0; code < 256; ++code)
    {
        char name[64];
        const unsigned glyph = FT_Get_Char_Index(original, code);
        FT_Get_Glyph_Name(original, glyph, name, sizeof name);
        glyphs[glyph] = name;
    }
    EXPECT_EQ(OracleFace(type1File)->num_glyphs, glyphs.size());

    std::vector<std::string> pairs;
    for (const auto& [first, firstName] : glyphs)
    {
        for (const auto& [second, secondName] : glyphs)
        {
            FT_Vector amount;
            if (FT_Get_Kerning(original, first, second, FT_KERNING_UNSCALED, &amount) == 0 && amount.x != 0)
                pairs.push_back("KPX " + firstName + ' ' + secondName + ' ' + std::to_string(original.ToEm(amount.x)));
        }
    }
    // Keeps the comparison below from passing on two empty lists.
    ASSERT_GT(pairs.size(), 500u);
    EXPECT_TRUE(AfmLines("KPX") == pairs);
    EXPECT_THAT(AfmLines("StartKernPairs"), ElementsAre("StartKernPairs " + std::to_string(pairs.size())));
}

TEST_F(SaveType1FontTest, NamesGlyphsByUnicodeAndEncodesASharedGlyphUnderOneName)
{
    // This font has no glyph names, and one glyph for both the space and the no-break space.
    source = NotoSansCjkFile();
    codePage[0x41] = "SP300000,160";
    codePage[0xC1] = "LA020000,65";
    gcgids = {"LA020000", "SP300000", "UC004E00"};
    codes = {'A', 0xA0, 0x4E00};
    ASSERT_TRUE(Save());

    EXPECT_THAT(MappedNames(), ElementsAre("A", "space", "uni4E00"));
    // Code 0x41 asks for the no-break space, but the shared glyph goes by the name space. U+4E00
    // has no code in the code page, so its glyph is in the font without an entry here.
    EXPECT_THAT(FileText(type1File), HasSubstr("dup 65 /space put\ndup 193 /A put\n"));
}

TEST_F(SaveType1FontTest, NamesEveryGlyphOfAFontWithoutNamesByItsCharacter)
{
    // Version 3 of the "post" table names no glyph.
    afp::Data font = FileContent(source);
    const afp::Field file{0, font};
    // The sfnt header takes 12 bytes, with the number of tables at offset 4. Each 16-byte record
    // starts with the tag and has the table's offset at 8; the version is the first thing in the
    // table, so it is overwritten right there.
    for (std::size_t record = 12; record < 12 + 16u * file.U16(4); record += 16)
    {
        if (file.Slice(record, 4) == afp::Data{'p', 'o', 's', 't'})
            std::ranges::copy(afp::Hex("00030000"), font.begin() + file.U32(record + 8));
    }
    source = folder.Write(L"nameless.ttf", font);
    ASSERT_FALSE(FT_HAS_GLYPH_NAMES(OracleFace(source)));
    allGlyphs = true;
    ASSERT_TRUE(Save());

    EXPECT_THAT(AfmLines("C 65 "), ElementsAre(HasSubstr("; N A ;")));
    EXPECT_THAT(AfmLines("C 32 "), ElementsAre(HasSubstr("; N space ;")));
    EXPECT_EQ(WidthsInGhostscript("DejaVuSans", "(AV )"), "684 684 318 ");
}

TEST_F(SaveType1FontTest, NamesAFontWithoutNamesAfterItsFile)
{
    // A family and style of the font's own still come first.
    const std::pair<std::string, std::string> cases[] = {{"", "Nameless__copy_"}, {"1,2", "DejaVu_Sans_Book"}};
    for (const auto& [keptNameIds, fontName] : cases)
    {
        // The blank and both parentheses of the file name turn into underscores, so "Nameless
        // (copy)" gives Nameless__copy_. Name IDs 1 and 2 are the family and the style, here
        // DejaVu Sans and Book.
        source = CopyWithoutNames(folder, DejaVuSansFile(), L"Nameless (copy).ttf", keptNameIds);
        ASSERT_TRUE(Save()) << error;
        EXPECT_THAT(AfmLines("FontName"), ElementsAre("FontName " + fontName));
        EXPECT_STREQ(FT_Get_Postscript_Name(OracleFace(type1File)), fontName.c_str());
        EXPECT_EQ(WidthsInGhostscript(fontName, "(AV )"), "684 684 318 ") << fontName;
    }
}

TEST_F(SaveType1FontTest, FallsBackOnTheOtherUnicodeValuesOfAGcgid)
{
    // This table is static and outlives the test, so the entry is erased again. Save is checked
    // with EXPECT and not ASSERT, because a return at that point would skip the erasing. Of the
    // three values the font has a glyph for Z alone.
    BGCGIDHelper::m_mapGid2Unicodes[L"TEST0001"] = {0x4E00, 0x4E01, 'Z'};
    gcgids = {"TEST0001"};
    codes = {0x4E00};
    EXPECT_TRUE(Save());
    BGCGIDHelper::m_mapGid2Unicodes.erase(L"TEST0001");
    EXPECT_THAT(MappedNames(), ElementsAre("Z"));
}

TEST_F(SaveType1FontTest, KeepsEarlierFilesAsBackups)
{
    folder.Write(L"demo.pfb", "old font");
    folder.Write(L"CZDEMO", "old set");
    ASSERT_TRUE(Save());
    // The backup's ending replaces an extension, as in demo.pfb, and is appended to a name that
    // has none.
    EXPECT_EQ(FileText(folder / L"demo.bak"), "old font");
    EXPECT_EQ(FileText(folder / L"CZDEMO.bak"), "old set");
}

TEST_F(SaveType1FontTest, WritesOnlyTheCharacterSetWithoutAType1File)
{
    type1File.clear();
    ASSERT_TRUE(Save());
    EXPECT_THAT(folder.Names(), ElementsAre(L"CZDEMO"));
    EXPECT_STREQ(OracleFace(CarriedFont())->family_name, "DejaVu Sans");
}

TEST_F(SaveType1FontTest, CarriesAType1SourceAsItIs)
{
    const afp::Data font = FileContent(NimbusSansPfbFile());
    embedSource = true;
    source = folder.Write(L"own.pfb", font);
    // Windows ignores case in file names, so this is the source file itself. It stays as it is,
    // and no AFM or PFM file appears beside it.
    type1File = folder / L"OWN.PFB";
    ASSERT_TRUE(Save());
    EXPECT_THAT(folder.Names(), ElementsAre(L"CZDEMO", L"own.pfb"));
    EXPECT_TRUE(CarriedFont() == font);

    // Under a name of its own the font is copied byte for byte, and the metrics files are made as
    // well.
    type1File = folder / L"demo.pfb";
    ASSERT_TRUE(Save());
    EXPECT_TRUE(FileContent(type1File) == font);
    EXPECT_THAT(AfmLines("Notice"), ElementsAre("Notice Sorbel"));
    EXPECT_THAT(AfmLines("Version"), ElementsAre("Version 1.0"));
    EXPECT_THAT(AfmLines("FontName"), ElementsAre("FontName Nimbus_Sans_Regular"));
}

TEST_F(SaveType1FontTest, AFailureLeavesEveryFileAsItWas)
{
    folder.Write(L"demo.pfb", "old font");
    folder.Write(L"CZDEMO", "old set");
    const std::wstring nowhere = folder / L"no\\where";
    // Swaps one argument for a bad value, expects the failure and puts the old value back, so that
    // the faults don't add up. The value is taken by copy, which lets the last call pass type1File
    // as its own replacement.
    const auto expectFailure = [&](auto& argument, auto value, const std::wstring& message) {
        const auto kept = std::exchange(argument, value);
        EXPECT_FALSE(Save());
        EXPECT_THAT(std::wstring(error), HasSubstr(message));
        argument = kept;
    };

    expectFailure(source, nowhere, L"Font file '" + nowhere + L"' does not exists");
    // CZDEMO exists but holds the text "old set", so the file is found and then refused as a font.
    expectFailure(source, charSetFile, L"Font engine initialized the font face");
    expectFailure(codes, std::vector{65}, L"fewer code points");
    expectFailure(charSetFile, nowhere, L"Create the character set file '" + nowhere + L"' failed.");
    expectFailure(type1File, nowhere, L"Write the file '" + nowhere + L"' failed");
    // A directory of this name blocks the PFM file, so here the failure comes from a companion
    // file and not from the font.
    std::filesystem::create_directory(folder / L"demo.pfm");
    expectFailure(type1File, type1File, L"demo.pfm' failed");

    // No .bak file is left either: whatever a failed attempt moved aside has to be back under its
    // old name.
    EXPECT_THAT(folder.Names(), ElementsAre(L"CZDEMO", L"demo.pfb", L"demo.pfm"));
    EXPECT_TRUE(FileText(type1File) == "old font" && FileText(charSetFile) == "old set");
}
} // namespace
