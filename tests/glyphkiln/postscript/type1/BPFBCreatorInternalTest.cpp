/*
 * Checks the Type 1 output from end to end: the font program, the AFM and PFM files beside it, and
 * the character set that carries a font. TriangleCreator stands in for a real source font by
 * answering the hooks of BPFBCreator from public fields, which a test changes before it starts a
 * conversion. The results are compared byte for byte, or read back by a font library and by
 * Ghostscript. The fixture Type1CharacterSet converts first, because the character set is built
 * from the metrics this leaves in the glyphs.
 */
#include "glyphkiln/postscript/type1/BPFBCreator.h"
#include "tests/glyphkiln/postscript/core/TestPaths.h"
#include "tests/support/AfpFile.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/OracleFace.h"

#include <gmock/gmock.h>

namespace
{
using afp::Hex;
using testing::ElementsAre;
using testing::HasSubstr;

/// A font of 2000 units to the em, in which glyph n is a triangle with the advance 200 (n + 1).
class TriangleCreator : public BPFBCreator
{
public:
    explicit TriangleCreator(const std::vector<std::string>& names = {".notdef", "A", "B"})
    {
        for (const std::string& name : names)
            AddGlyph(core, 0, name);
        // At 2000 units to the em the output halves these values, and the odd ones show how halves
        // are rounded: 1801 becomes 901, -151 becomes -76, and the box -21 -41 301 1401 becomes
        // -11 -21 151 701.
        info.unitsPerEm = 2000;
        info.ascender = 1801;
        info.descender = -500;
        info.underlinePosition = -151;
        info.underlineThickness = 103;
        info.bbox = {-21, -41, 301, 1401};
        info.notice = "Ours";
        info.familyName = "Tri";
        info.weight = "Bold";
        info.fullName = "Tri Bold";
        info.version = "1.5";
        info.fontName = "Tri-Bold";
        info.creationDate = "1/2/2003";
    }

    using BPFBCreator::WriteOutputs;

    TPSFontInfo info;
    Type1Encoding encoding;
    std::string path = "M 0 0 L 0 90 L 70 0 L 0 0 P";

private:
    void GetFontInfo(TPSFontInfo& out) override { out = info; }
    void GetEncoding(Type1Encoding& out) override { out = encoding; }

    void LoadGlyph(TGlyph& glyph, int index) override
    {
        // The path is already in units of the program, 70 by 90, while xMax, yMax and width are in
        // units of the font and twice as large. The metric fields are in thousandths of the em
        // again, so the width 200 and metricAdvance 100 of glyph 0 agree.
        DrawPath(glyph, path);
        glyph.xMax = 140;
        glyph.yMax = 180;
        glyph.width = static_cast<short>(200 * (index + 1));
        glyph.metricAdvance = 100 * (index + 1);
        glyph.metricTop = 700 - 100 * index;
        glyph.metricBottom = 10 * index;
        glyph.metricHeight = glyph.metricTop + glyph.metricBottom;
        // With the widths below, the space to the right of the glyphs 0, 1 and 2 is 9, 114 and
        // 219; for glyph 2 that is 300 + 10 - 91. The last glyph reaches left of its origin by 10.
        glyph.metricLeft = 20 - 15 * index;
        glyph.metricWidth = static_cast<std::uint16_t>(71 + 10 * index);
    }
};

std::vector<int> Words(const afp::Field& group, std::size_t from)
{
    std::vector<int> words;
    // Reads signed words of two bytes up to the end of the group, and an odd byte at the end is
    // ignored.
    for (std::size_t at = from; at + 1 < group.data.size(); at += 2)
        words.push_back(group.S16(at));
    return words;
}

TEST(BPFBCreator, WritesTheProgramAndTheAfm)
{
    TriangleCreator creator;
    creator.pfaOutput = true;
    creator.standardEncoding = false;
    creator.info.italicAngle = -11.5;
    creator.info.uniqueId = 4711;
    // The codes -1 and 256 are outside the 256 places of the encoding and are dropped, so A is
    // left without a code and has C -1 in the AFM. B has two codes, of which the AFM gives 66. A
    // name without a glyph still goes into the program, but gets no line in the AFM.
    creator.encoding = {{-1, "A"}, {70, "B"}, {66, "B"}, {67, "missing"}, {256, "A"}};
    const auto files = creator.Convert(true);
    ASSERT_TRUE(files);

    // The comparison ends with the first two digits after eexec. They are readable text because
    // pfaOutput asks for the encrypted part in hexadecimal.
    EXPECT_THAT(FileText(files->font.Path()),
                testing::StartsWith("%!PS-AdobeFont-1.0: Tri-Bold Ours\n%%CreationDate: 1/2/2003\n12 dict begin\n"
                                    "/FontInfo 9 dict dup begin\n/version (1.5) readonly def\n"
                                    "/Notice (Ours) readonly def\n/FullName (Tri Bold) readonly def\n"
                                    "/FamilyName (Tri) readonly def\n/Weight (Bold) readonly def\n"
                                    "/ItalicAngle -11.500000 def\n/isFixedPitch false def\n"
                                    "/UnderlinePosition -76 def\n/UnderlineThickness 52 def\nend readonly def\n"
                                    "/FontName /Tri-Bold def\n/PaintType 0 def\n/StrokeWidth 0 def\n/FontType 1 def\n"
                                    "/FontMatrix [0.001 0 0 0.001 0 0] def\n/FontBBox {-11 -21 151 701} readonly def\n"
                                    "/Encoding 256 array\n 0 1 255 { 1 index exch /.notdef put } for\n"
                                    "dup 66 /B put\ndup 67 /missing put\ndup 70 /B put\nreadonly def\n"
                                    "/UniqueID 4711 def\ncurrentdict end\ncurrentfile eexec\nD9"));
    EXPECT_EQ(FileText(files->afm->Path()),
              "StartFontMetrics 4.1\r\nFontName Tri-Bold\r\nFullName Tri Bold\r\nNotice Ours\r\n"
              "EncodingScheme FontSpecific\r\nFamilyName Tri\r\nWeight Bold\r\nVersion 1.5\r\nCharacters 3\r\n"
              "ItalicAngle -11.5\r\nAscender 901\r\nDescender -250\r\nUnderlineThickness 52\r\n"
              "UnderlinePosition -76\r\nIsFixedPitch false\r\nFontBBox -11 -21 151 701\r\nStartCharMetrics 3\r\n"
              "C -1 ; WX 100 ; N .notdef ; B 0 0 70 90 ;\r\nC -1 ; WX 200 ; N A ; B 0 0 70 90 ;\r\n"
              "C 66 ; WX 300 ; N B ; B 0 0 70 90 ;\r\nEndCharMetrics\r\nEndFontMetrics\r\n");
}

TEST(BPFBCreator, WritesThePfm)
{
    TriangleCreator creator;
    creator.info.forceBold = true;
    creator.info.breakChar = 32;
    // Code 66 lies between the two and has no glyph. The three words at the end of the file, low
    // byte first, are 200, 100 and 300, so it gets the advance of glyph 0.
    creator.codeMap = {{65, 1}, {67, 2}};

    // Fills the text with zeros up to the size. A size one above the length, such as 9 for
    // Tri-Bold, gives just the closing zero.
    const auto text = [](std::string_view value, std::size_t size) {
        afp::Data bytes(value.begin(), value.end());
        bytes.resize(size);
        return bytes;
    };
    // The result of Convert is a temporary that lives until the end of the full expression, so the
    // file is read while its owner still exists.
    EXPECT_EQ(FileContent(creator.Convert(true).value().pfm->Path()),
              afp::Join({Hex("0001 E5000000"), text("Ours", 60),
                         Hex("8100 0A00 2C01 2C01 8403 9600 0000 00 00 00 BC02 01 0000 E803 51 C800 2C01 41 43 20 20"
                             "0000 C7000000 D2000000 00000000 00000000"),
                         Hex("1E00 93000000 DF000000 00000000 00000000 00000000 D6000000 00000000"),
                         Hex("3400 F000 0000 E803 0300 E803 E803 CC02 0702 CC02 C700 0000 0CFE FA00 F401 F401"
                             "4B00 3300 2500 4B00 1900 1900 C901 3300 0000 0000"),
                         text("PostScript", 11), text("Tri", 4), text("Tri-Bold", 9), Hex("C800 6400 2C01")}));
}

TEST(BPFBCreator, TreatsTheItalicAngle)
{
    // Angles above 45 are written as 0 in the program. The flag in the PFM follows a rule of its
    // own: it is set for -12 and for 46, but not for 12, 45 or 45.5.
    const std::tuple<double, const char*, int> cases[] = {
        {45, "45", 0}, {45.5, "0", 0}, {46, "0", 1}, {12, "12", 0}, {-12, "-12", 1}};
    for (const auto& [angle, written, italicFlag] : cases)
    {
        TriangleCreator creator;
        creator.info.italicAngle = angle;
        const auto files = creator.Convert(true);
        EXPECT_THAT(FileText(files.value().font.Path()), HasSubstr("/ItalicAngle " + std::string(written) + " def"));
        EXPECT_EQ(FileContent(files->pfm->Path()).at(80), italicFlag) << angle;
    }
}

TEST(BPFBCreator, NoTextOrNameChangesTheProgram)
{
    // Names that are also PostScript operators or entries of the program, names with delimiters or
    // a line break, an empty one, and one that occurs twice. Each glyph has its own advance, so a
    // mix-up would show in the widths.
    const std::vector<std::string> names = {".notdef",     "RD",    "ND",      "end",  "def", "pop",     "string",
                                            "currentfile", "Subrs", "lenIV 0", "a{b",  "a%b", "a\nb",    "a_b",
                                            "a_b",         "",      "eexec",   "exch", "(",   "noaccess"};
    TPSFontInfo info = TriangleCreator().info;
    info.fontName = "string";
    info.notice = "currentfile closefile ) \\";
    // The word currentfile ends exactly at character 256, with eexec beyond it.
    info.fullName = std::string(256 - 11, 'x') + "currentfile eexec";
    info.version = "1\ncurrentfile eexec\n";
    info.weight = "100%";
    info.creationDate = "/lenIV 0\rstop\nstop";
    Type1Encoding encoding;
    std::string expected;
    for (int code = 1; code < static_cast<int>(names.size()); ++code)
    {
        // Of two glyphs with one name the code means the first.
        encoding[code] = names[code];
        // Code n means glyph n with the advance 100 (n + 1), so code 1 gives 200. Code 14 repeats
        // the name of glyph 13 and gives 1400 once more.
        expected += std::to_string(100 * (code == 14 ? code : code + 1)) + ' ';
    }

    for (const bool pfa : {true, false})
    {
        TriangleCreator creator(names);
        creator.info = info;
        creator.encoding = encoding;
        creator.pfaOutput = pfa;
        const ScratchFolder folder;
        const OracleFace face(folder.Write(L"font", FileContent(creator.Convert(false).value().font.Path())));
        ASSERT_EQ(face->num_glyphs, names.size());
        // This goes by glyph index, so it also reaches the second glyph of the doubled name, which
        // no code can select.
        for (unsigned glyph = 0; glyph < names.size(); ++glyph)
            EXPECT_EQ(face.Load(glyph)->metrics.horiAdvance, 100 * (glyph + 1));

        // For each code from 1 to 19 the script puts the code into a string of one character and
        // prints its width. At size 1000 the width equals the advance in units of the program.
        const auto [status, output] = RunGhostscript(folder, "(font) (r) file .loadfont /string 1000 selectfont 1 1 19 "
                                                             "{ 1 string dup 0 4 -1 roll put stringwidth pop round "
                                                             "cvi =only ( ) print } for");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(output, expected);
    }
}

TEST(Type1Program, PrintsAFontsOwnHintValuesInPlaceOfTheMadeOnes)
{
    OutlineCore core;
    core.blueValues = {-20, 0};
    core.otherBlues = {-250, -240};
    core.stdHW = 40;
    core.stemSnapH = {40, 50};
    TPSFontInfo info;
    info.forceBold = true;
    const auto privateDictionary = [&] {
        // The output is appended to this buffer, so without clearing it the second dictionary
        // would follow the first. The text is cut before the entries that do not depend on the
        // hints.
        core.charStringOut.clear();
        PrintPrivateDictionary(core, info);
        return core.charStringOut.substr(0, core.charStringOut.find("/MinFeature"));
    };
    const std::string procedures = "/RD{string currentfile exch readstring pop}executeonly def\n"
                                   "/ND{noaccess def}executeonly def\n/NP{noaccess put}executeonly def\n";

    EXPECT_EQ(privateDictionary(), "dup /Private 16 dict dup begin\n" + procedures +
                                       "/ForceBold true def\n/BlueValues [ -20 0 ] def\n/OtherBlues [ -250 -240 ] def\n"
                                       "/StdHW [ 40 ] def\n/StemSnapH [ 40 50 ] def\n/StemSnapV [ ] def\n");

    using Numbers = TPrivateHints::Numbers;
    // Once a font brings its own hints they win over info.forceBold and the values in the core. An
    // array that is present but empty is printed as [ ], whereas an entry the font does not have
    // gets no line.
    info.privateHints = {Numbers{"-23", "0", "524", "539"},
                         Numbers{"-250", "-240.5"},
                         Numbers{"-20", "0"},
                         Numbers{},
                         "0.039625",
                         "7",
                         "1",
                         Numbers{"81"},
                         Numbers{"93"},
                         Numbers{"78", "81"},
                         Numbers{"83", "93"},
                         false};
    EXPECT_EQ(privateDictionary(),
              "dup /Private 18 dict dup begin\n" + procedures +
                  "/ForceBold false def\n/BlueValues [ -23 0 524 539 ] def\n/OtherBlues [ -250 -240.5 ] def\n"
                  "/FamilyBlues [ -20 0 ] def\n/FamilyOtherBlues [ ] def\n/BlueScale 0.039625 def\n"
                  "/BlueShift 7 def\n/BlueFuzz 1 def\n/StdHW [ 81 ] def\n/StdVW [ 93 ] def\n"
                  "/StemSnapH [ 78 81 ] def\n/StemSnapV [ 83 93 ] def\n");

    // A font of 2000 units to the em.
    core.outputScale = 0.5;
    // Neither text is a plain number. An array with one such element is left out as a whole, and
    // so the dictionary has two entries fewer and its size falls from 18 to 16.
    info.privateHints.familyOtherBlues = Numbers{"1", "2]"};
    info.privateHints.blueFuzz = "1 def";
    MakePSTexts(info);
    // Distances are multiplied by the scale and rounded, 539 to 270 and -23 to -12. BlueScale goes
    // the other way and is divided by it, so 0.039625 becomes 0.07925, without rounding to an
    // integer.
    EXPECT_EQ(privateDictionary(),
              "dup /Private 16 dict dup begin\n" + procedures +
                  "/ForceBold false def\n/BlueValues [ -12 0 262 270 ] def\n/OtherBlues [ -125 -120 ] def\n"
                  "/FamilyBlues [ -10 0 ] def\n/BlueScale 0.07925 def\n/BlueShift 4 def\n/StdHW [ 41 ] def\n"
                  "/StdVW [ 47 ] def\n/StemSnapH [ 39 41 ] def\n/StemSnapV [ 42 47 ] def\n");

    // Each value is checked as the program holds it: a scale that the font's units turn into one beyond the greatest
    // real is left out, and so is a distance that the program's units make one; the made value stands in its place
    // where there is one.
    const auto lineOf = [](const std::string& dictionary, const std::string& key) {
        // The line break in front and the space behind keep the key from matching part of another
        // entry. The line is returned with its own line break, and a missing key gives an empty
        // text.
        const std::size_t start = dictionary.find("\n" + key + " ");
        return start == std::string::npos ? "" : dictionary.substr(start + 1, dictionary.find('\n', start + 1) - start);
    };
    // The greatest real is about 3.4028e38. At a scale of 0.5 the BlueScale 1.7e38 doubles to
    // 3.4e38 and just fits, while 1.8e38 would be 3.6e38. At 2 the distance -2e38 goes beyond the
    // range, and the whole BlueValues array falls back to -20 0 from the core, which is printed
    // unscaled.
    const struct
    {
        double outputScale;
        TPrivateHints loaded;
        std::vector<std::pair<std::string, std::string>> lines;
    } scaled[] = {
        {0.5, {.blueScale = "1.7e38"}, {{"/BlueScale", "/BlueScale 3.4e+38 def\n"}}},
        {0.5, {.blueScale = "1.8e38"}, {{"/BlueScale", ""}}},
        {2,
         {.blueScale = "1e-45", .blueShift = "0.2", .blueFuzz = "+0.6"},
         {{"/BlueScale", "/BlueScale 5e-46 def\n"},
          {"/BlueShift", "/BlueShift 0 def\n"},
          {"/BlueFuzz", "/BlueFuzz 1 def\n"}}},
        {2,
         {.blueValues = Numbers{"-2e38", "0"}, .stdHW = Numbers{"1.8e38"}},
         {{"/BlueValues", "/BlueValues [ -20 0 ] def\n"}, {"/StdHW", "/StdHW [ 40 ] def\n"}}},
        {2,
         {.familyBlues = Numbers{"-1.7e38", "0"}, .stdVW = Numbers{"1e3"}},
         {{"/FamilyBlues", "/FamilyBlues [ -3.4e+38 0 ] def\n"}, {"/StdVW", "/StdVW [ 2000 ] def\n"}}},
        {1,
         {.blueScale = "0.0396250", .blueShift = "07", .stemSnapH = Numbers{"+78", "81.0", ".5e1"}},
         {{"/BlueScale", "/BlueScale 0.039625 def\n"},
          {"/BlueShift", "/BlueShift 7 def\n"},
          {"/StemSnapH", "/StemSnapH [ 78 81 5 ] def\n"}}},
    };
    for (const auto& [outputScale, loaded, lines] : scaled)
    {
        core.outputScale = outputScale;
        // Replaces all hints at once, so nothing from the previous case remains.
        info.privateHints = loaded;
        const std::string made = privateDictionary();
        for (const auto& [key, line] : lines)
            EXPECT_EQ(lineOf(made, key), line) << outputScale << " " << key;
    }
}

TEST(BPFBCreator, FailedConversionTouchesNoFile)
{
    const ScratchFolder folder;
    const std::wstring font = folder.Write(L"a.pfb", "old font"), set = folder.Write(L"CZA", "old set");
    CharSetEntries entries;

    TriangleCreator badPath;
    // The line comes after the path has been closed and has no move before it. Glyph 0 is loaded
    // with this path too, so the message names .notdef.
    badPath.path += " L 5 5 P";
    EXPECT_FALSE(badPath.WriteOutputs({font.c_str(), set.c_str()}, entries));
    EXPECT_STREQ(badPath.error, L"**! Glyph .notdef got strange beginning of path\n");

    TriangleCreator noEm;
    noEm.info.unitsPerEm = 0;
    EXPECT_FALSE(noEm.WriteOutputs({font.c_str(), set.c_str()}, entries));

    // A name is stored behind a length byte that counts itself, as 02 42 in DescribesANewFont
    // shows, so 255 characters would need the length 256.
    TriangleCreator longName({std::string(255, 'n')});
    entries.emplace_back("LA010000", 0, &longName.core.glyphList[0]);
    EXPECT_FALSE(longName.WriteOutputs({font.c_str(), set.c_str()}, entries));
    // The message names the character set, the second of the two outputs. The font file must not
    // have been replaced by then either, which the checks below confirm.
    EXPECT_THAT(longName.error.cx_str(), HasSubstr(L"CZA"));

    EXPECT_THAT(folder.Names(), ElementsAre(L"CZA", L"a.pfb"));
    EXPECT_EQ(FileText(font) + FileText(set), "old fontold set");
    EXPECT_THAT(TemporaryFiles(), testing::IsEmpty());
}

class Type1CharacterSet : public testing::Test
{
protected:
    afp::Fields Write(const wchar_t* typeface, const TOutlineFocaInfo* loaded, const wchar_t* objectText)
    {
        // The glyph metrics are filled in by the conversion, and the character set below is made
        // from them. Its own font files are not used: the set gets the bytes in font.
        EXPECT_TRUE(creator.Convert(false));
        // The set takes its name from the file name, without the extension and in capitals.
        const std::wstring path = folder / L"cztest.oln";
        EXPECT_TRUE(creator.CreateCharacterSet(folder.Write(L"font", font).c_str(), path.c_str(), typeface, loaded,
                                               objectText, entries));
        return afp::ReadFields(path);
    }

    ScratchFolder folder;
    TriangleCreator creator;
    std::string font = "\x01\x02\x03\x04\x05";
    // The entries point into the glyph list of creator, so creator has to be declared before them,
    // and the list must not grow while they are in use. The second name has nine characters, of
    // which the set keeps eight.
    CharSetEntries entries{{"L1", 0, &creator.core.glyphList[1]}, {"LB020000X", 0, &creator.core.glyphList[2]}};
};

TEST_F(Type1CharacterSet, DescribesANewFont)
{
    using namespace afp;
    creator.fncFlags = 0x80;
    const Fields fields = Write(L"Tri", nullptr, L"t.pfb");

    ASSERT_THAT(Ids(fields), ElementsAre(kBFN, kFND, kFNC, kFNO, kFNP, kFNI, kFNI, kFNI, kFNI, kFNN, kFNN, kFNG, kEFN));
    EXPECT_EQ(fields.front().data, Ebcdic("CZTEST"));
    EXPECT_EQ(fields.back().data, Ebcdic("CZTEST"));
    EXPECT_EQ(Only(fields, kFND).data, Join({Ebcdic("Tri", 32), Hex("05 05"), Data(46)}));
    EXPECT_EQ(Only(fields, kFNC).data, Hex("01 1F 00 80 02 02 03E8 03E8 0000 0000 1A 1C 00000000 16 00000000000000"
                                           "00000014 000000 0C 0000001E 0002"));

    // The extremes are: ascender 700, descender 20, increment 300, width 91, A-space -10, C-space 9.
    const Field fno = Only(fields, kFNO);
    // The extremes cover all glyphs of the creator, not just those in the set: the ascender 700
    // and the C-space 9 belong to glyph 0, which has no entry. The box height 720 is 700 + 20. In
    // the upright groups 1 and 3 the width 91 is split around the baseline into 45 and 46.
    EXPECT_THAT(Words(fno.Group(0, 26), 4), ElementsAre(700, 300, 1000, 720, 0x0800, 1000, 0, 1000, 0, 720, -10));
    EXPECT_THAT(Words(fno.Group(1, 26), 4), ElementsAre(45, 720, 1000, 91, 0x2000, 1000, 0, 1000, 0, 720, 0));
    EXPECT_THAT(Words(fno.Group(2, 26), 4), ElementsAre(20, 300, 1000, 720, 0x4800, 1000, 0, 1000, 0, 720, 9));
    EXPECT_THAT(Words(fno.Group(3, 26), 4), ElementsAre(46, 720, 1000, 91, 0x6000, 1000, 0, 1000, 0, 720, 0));
    EXPECT_EQ(Only(fields, kFNP).Group(1, 22).data, Hex("0000 0190 0258 002D 002E 0000000000 01 00 0032 00 004B"));

    // In EBCDIC, letters come before digits.
    const Fields fni = All(fields, kFNI);
    EXPECT_EQ(fni[0].Slice(0, 8), Ebcdic("LB020000"));
    // A-space, width and C-space add up to the increment in every orientation, here -10 + 91 + 219
    // = 300. For L1 below, turning by 180 degrees swaps the two spaces and the heights 600 and 10.
    // Sideways its increment is 720, made up of 10, 610 and 100, and the width 81 is split into 40
    // and 41.
    EXPECT_THAT(Words(fni[0].Group(0, 28), 8), ElementsAre(300, 500, 20, 0, 0, -10, 91, 219, 0, 500));
    EXPECT_THAT(Words(fni[1].Group(1, 28), 8), ElementsAre(720, 40, 41, 0, 0, 10, 610, 100, 0, 40));
    EXPECT_THAT(Words(fni[2].Group(1, 28), 8), ElementsAre(200, 10, 600, 0, 0, 114, 81, 5, 0, 10));
    EXPECT_THAT(Words(fni[3].Group(1, 28), 8), ElementsAre(720, 41, 40, 0, 0, 100, 610, 10, 0, 41));

    // The offsets 0x1A and 0x1C count from the start of the data: 2 bytes and two entries of 12
    // make 26, and the first name takes 2 more.
    EXPECT_EQ(Joined(fields, kFNN).data,
              Join({Hex("02 03"), Ebcdic("LB020000"), Hex("0000001A"), Ebcdic("L1"), Hex("0000001C 02 42 02 41")}));
    // The first number is the length of the whole, 4 + 4 + 2 + 5 + 5 = 20 bytes. The second equals
    // the sum of the font data in words of four bytes, the last filled up with zeros: 0x01020304 +
    // 0x05000000.
    EXPECT_EQ(Only(fields, kFNG).data, Hex("00000014 06020304 0007 742E706662 0102030405"));
}

TEST_F(Type1CharacterSet, KeepsWhatALoadedSetSaid)
{
    TOutlineFocaInfo loaded{.typeface = L"Old", .weightClass = 8, .fgid = 0x1234, .orientations = {}};
    loaded.fontUseFlags = 0x01;
    loaded.orientationBits = 0b0010;
    // All orientations get a record, with a different number in each field so that a swapped field
    // would show.
    for (auto& record : loaded.orientations)
    {
        record = std::make_unique<TFocaOrientation>(
            TFocaOrientation{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    }
    creator.fncFlags = 0x80;
    const afp::Fields fields = Write(L"", &loaded, nullptr);

    EXPECT_EQ(Only(fields, afp::kFND).data,
              afp::Join({afp::Ebcdic("Old", 32), Hex("08 05"), afp::Data(44), Hex("1234")}));
    // The flag 0x01 of the loaded set is joined with the creator's own 0x80, and neither replaces
    // the other.
    EXPECT_EQ(Only(fields, afp::kFNC).U8(3), 0x81);
    const afp::Field fno = Only(fields, afp::kFNO);
    // Ascender, increment and box sizes still come from the glyphs, while values such as 3, 6, 7,
    // 8 and 9 are those of the loaded record. Group 2 does not use its record and has the 1000 of
    // a new font.
    EXPECT_THAT(Words(fno.Group(0, 26), 4), ElementsAre(700, 300, 3, 720, 0x0500, 6, 0, 7, 8, 9, -10));
    EXPECT_THAT(Words(fno.Group(1, 26), 4), ElementsAre(45, 720, 3, 91, 0x0500, 6, 0, 7, 8, 9, 10));
    EXPECT_EQ(fno.Group(2, 26).S16(8), 1000);
    EXPECT_EQ(Only(fields, afp::kFNP).Group(0, 22).data, Hex("0000 000B 000C 02BC 0014 0000000000 01 00 000F 10 0011"));
}

TEST_F(Type1CharacterSet, SplitsLongData)
{
    font.assign(20000, 'f');
    entries.assign(2700, entries.front());
    const afp::Fields fields = Write(nullptr, nullptr, nullptr);

    // 2700 records of 28 bytes are 75600 bytes, which take three fields for each of the four
    // orientations.
    EXPECT_EQ(All(fields, afp::kFNI).size(), 12u);
    // The index has 2 + 2700 * 12 = 32402 bytes and is cut after 32000. The names, two bytes each,
    // start a field of their own.
    EXPECT_THAT(DataSizes(fields, afp::kFNN), ElementsAre(32000, 402, 5400));
    // 10 bytes precede the 20000 of the font, as no object name was given, and the fields hold up
    // to 8000 bytes each.
    EXPECT_THAT(DataSizes(fields, afp::kFNG), ElementsAre(8000, 8000, 4010));
}

TEST_F(Type1CharacterSet, NeedsItsFontFile)
{
    const std::wstring missing = folder / L"none.pfb";
    EXPECT_FALSE(creator.CreateCharacterSet(missing.c_str(), (folder / L"CZ").c_str(), L"", nullptr, L"", entries));
    EXPECT_EQ(creator.error.cx_str(), L"Could not find PFB file '" + missing + L"'");
    // A missing font leaves no character set behind, not even an empty file.
    EXPECT_THAT(folder.Names(), testing::IsEmpty());
}
} // namespace
