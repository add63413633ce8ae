/*
 * Saves Type 1 font drawings as PFA or PFB and as outline character sets, then checks the written
 * files. A test usually loads a font into the shared m_drawing, edits it, writes it to a scratch
 * folder and compares the result with what went in. The judges are mostly independent readers:
 * FreeType through OracleFace, fontTools through PrivateHintsOf, and Ghostscript, which runs the
 * font program. The modified flag decides the route of a save: a changed font goes through the
 * writer, while an unchanged one is copied unless the target's form differs. For character sets
 * the same drawing is paired with a loader, and edits go to both before the set is written.
 */
#include "glyphkiln/Glyphkiln.h"
#include "tests/support/ContourShape.h"
#include "tests/support/ContourText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontWideFields.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/HandMadeCharSet.h"
#include "tests/support/HandMadeFonts.h"
#include "tests/support/Shapes.h"
#include "tests/support/Texts.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

// The corners span 30 to 630 across and -200 to 700 up. Several expectations derive from that box,
// so a change here also changes the metrics expected in AnEditedSetLoadsAgain.
constexpr const char* kTriangle = "30,-200 330,700 630,-200";

/// Lower and upper edges; the horizontal stems, then the vertical ones.
std::vector<int> StemsOf(BPFBDrawing& drawing, const char* name)
{
    // The glyph is looked up by name and its stems come back in two lists, so the result is flat:
    // one horizontal stem -200 to -180 and one vertical stem 30 to 90 give -200, -180, 30, 90.
    BOlContours contours;
    int advance = 0;
    std::vector<TDoubleInt> stems[2];
    drawing.GetContours(drawing.GetGlyphIndexFromName(name), contours, advance, stems[0], stems[1]);
    std::vector<int> edges;
    for (const auto& direction : stems)
    {
        for (const TDoubleInt& stem : direction)
            edges.insert(edges.end(), {stem.first, stem.second});
    }
    return edges;
}

/// The hint values of a font's Private dictionary as python3-fonttools reads them, one "key value" line each.
std::string PrivateHintsOf(const ScratchFolder& folder, const std::wstring& file)
{
    // The script prints in the order of its own key list, not of the font, so tests can compare
    // the whole text. A key that the font lacks prints no line, which sets it apart from an empty
    // array, printed as "[]".
    folder.Write(L"hints.py",
                 "import sys\n"
                 "from fontTools import t1Lib\n"
                 "font = t1Lib.T1Font(sys.argv[1])\n"
                 "font.parse()\n"
                 "private = font.font['Private']\n"
                 "for key in ('BlueValues', 'OtherBlues', 'FamilyBlues', 'FamilyOtherBlues', 'BlueScale',\n"
                 "            'BlueShift', 'BlueFuzz', 'StdHW', 'StdVW', 'StemSnapH', 'StemSnapV',\n"
                 "            'ForceBold'):\n"
                 "    if key in private:\n"
                 "        print(key, private[key])\n");
    // The quotes keep a path with blanks one argument. A failed run is reported here with its
    // output, and the text is still returned, so the caller's comparison fails as well.
    const auto [status, output] = RunLinuxCommand(folder, "/usr/bin/python3 hints.py '" + LinuxPath(file) + "'");
    EXPECT_EQ(status, 0) << output;
    return output;
}

// The qualifier reaches the global overload; the functions of the same name in this namespace hide
// it from ordinary lookup.
Shape ShapeOf(const char* contours)
{
    return ::ShapeOf(Contours(contours));
}

// FT_Get_Name_Index gives 0 for an unknown name, so a missing glyph is compared as glyph 0 instead
// of being reported. Check the glyph names first where that matters.
Shape ShapeOf(const OracleFace& face, const char* name)
{
    return Shape(face, FT_Get_Name_Index(face, name));
}

// Gives each test a fresh folder, drawing and message buffer. Members are destroyed in reverse
// order, so the drawing goes before the folder that holds its files.
class DrawingSavesTest : public EngineTest
{
protected:
    // ASSERT_TRUE leaves this function, not the test that called it; after a failed load the test
    // runs on and its later checks fail too.
    void Load(BPFBDrawing& drawing, const std::wstring& file)
    {
        ASSERT_TRUE(drawing.LoadFile(file.c_str(), 0, 12, 96));
    }
    // The file has no extension, and tests pass both PFA and PFB bytes through here, so the form
    // has to be recognised from the content.
    void LoadSample(const std::string& font = SampleType1Font().Pfb()) { Load(m_drawing, m_folder.Write(L"in", font)); }

    // Gives the glyph the triangle, an advance of 660, one horizontal stem and one vertical stem.
    void Edit(const char* name)
    {
        ASSERT_TRUE(m_drawing.UpdContours(m_drawing.GetGlyphIndexFromName(name), Contours(kTriangle), 660,
                                          {{-200, -180}}, {{30, 90}}));
        // Without the flag a save in the font's own form would write the loaded bytes again, and
        // the edit would not show in the file.
        m_drawing.SetModified(true);
    }

    // The extension of the name picks the form: "pfa" in any mix of cases tested here gives PFA,
    // other names give PFB. The path is returned even if the save failed, since the check does not
    // stop the test.
    std::wstring Save(std::wstring_view name)
    {
        EXPECT_TRUE(m_drawing.Save((m_folder / name).c_str(), m_error)) << m_error;
        return m_folder / name;
    }

    const ScratchFolder m_folder;
    BPFBDrawing m_drawing;
    // The initial text lets a test tell a call that left no message from one that wrote its
    // reason.
    wchar_t m_error[kLoadErrorCapacity] = L"untouched";
};

TEST_F(DrawingSavesTest, ARealFontKeepsItsEditsAndAllElse)
{
    BPFBDrawing original;
    Load(original, NimbusRomanPfbFile());
    Load(m_drawing, NimbusRomanPfbFile());
    // Shapes and stems are compared with the unrotated source further down, so a quarter turn that
    // reached the file would fail them.
    m_drawing.SetRotation(ERotation::Quarter);
    Edit("A");
    int position = 5;
    // The new glyph takes the outline that Edit has just given to "A", so the edit must come
    // first. Both glyphs are then expected to have the triangle and the advance 660.
    ASSERT_TRUE(
        m_drawing.InsertGlyph(position, "newcomer", m_drawing.FindEditedOutline(m_drawing.GetGlyphIndexFromName("A"))));
    ASSERT_TRUE(m_drawing.RenameGlyph("B", "Bee") && m_drawing.RemoveGlyph("C"));
    // These two codes must be the whole encoding of the saved font; the check on the header lists
    // exactly this pair.
    ASSERT_TRUE(m_drawing.RenameHexGlyph('1', "newcomer") && m_drawing.RenameHexGlyph('2', "Bee"));
    m_drawing.SetFontName("Edited");
    // The lone ")" would end the PostScript string if it were written unescaped, and "quit" would
    // then run as a command. The text shown through Ghostscript would be missing in that case.
    m_drawing.SetNotice("Mine) def\nquit");

    const OracleFace source(NimbusRomanPfbFile());
    for (const std::string fileName : {"out.pfb", "out.Pfa"})
    {
        SCOPED_TRACE(fileName);
        const std::wstring file = Save(BString(fileName.c_str()).View());
        const OracleFace face(file);
        BPFBDrawing saved;
        Load(saved, file);
        EXPECT_EQ(saved.IsPFA(), fileName == "out.Pfa");
        // The names must match before the loop, because it looks every glyph up by name in three
        // fonts.
        ASSERT_EQ(saved.GetGlyphNames(), m_drawing.GetGlyphNames());
        EXPECT_EQ(saved.GetFullName(), original.GetFullName());
        EXPECT_EQ(saved.GetFontVersion(), original.GetFontVersion());
        EXPECT_EQ(saved.GetHeader().creationDate, original.GetHeader().creationDate);
        EXPECT_THAT(saved.GetHeader().encoding, ElementsAre(Pair('1', "newcomer"), Pair('2', "Bee")));

        std::size_t edgeCount = 0;
        for (const std::string& listed : saved.GetGlyphNames())
        {
            const char* name = listed.c_str();
            // "Bee" exists in the edited font alone, so its expected shape, stems and advance are
            // taken from "B" of the source.
            const char* oldName = listed == "Bee" ? "B" : name;
            const bool edited = listed == "A" || listed == "newcomer";
            const std::vector<int> stems = edited ? std::vector{-200, -180, 30, 90} : StemsOf(original, oldName);
            // Outlines may differ by up to one unit, while advances and stem edges have to match
            // exactly.
            EXPECT_LE(Distance(ShapeOf(face, name), edited ? ShapeOf(kTriangle) : ShapeOf(source, oldName)), 1) << name;
            EXPECT_EQ(face.NamedAdvance(name), edited ? 660 : source.NamedAdvance(oldName)) << name;
            EXPECT_EQ(StemsOf(saved, name), stems) << name;
            edgeCount += stems.size();
        }
        // Equal stem lists prove nothing if both are empty; the total shows that the font really
        // had hints to lose.
        EXPECT_GT(edgeCount, 4000u);

        // A PFA is PostScript text that can be run directly; the binary PFB has to go through
        // Ghostscript's own loader as an open file.
        const std::string load = "(" + fileName + (saved.IsPFA() ? ") run" : ") (r) file .loadfont");
        // At 1000 points one glyph unit is one unit of user space, so the current point after the
        // show is the sum of the advances. Codes '1' and '2' select "newcomer" and "Bee", hence
        // 660 plus the advance of the source's "B".
        const auto [status, output] = RunGhostscript(
            m_folder, load + " /Edited 1000 selectfont 0 0 moveto (12) show currentpoint pop round cvi =only",
            "-sDEVICE=nullpage -r720");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(output, std::to_string(660 + source.NamedAdvance("B")));
    }
}

TEST_F(DrawingSavesTest, AnEditedFontKeepsItsHintValues)
{
    const std::string source = PrivateHintsOf(m_folder, NimbusSansPfbFile());
    // Pins the font's own values first, so that a font with different hints stops the test here
    // and not in a puzzling comparison later.
    ASSERT_THAT(source, HasSubstr("BlueValues [-23, 0, 524, 539, 729, 741, 709, 723]\nBlueScale 0.039625\n"
                                  "StdHW [81]\nStdVW [93]\nStemSnapH [78, 81]\nStemSnapV [83, 93]\n"));
    Load(m_drawing, NimbusSansPfbFile());
    Edit("A");

    // The writer always has other blues, which the font leaves empty.
    const std::string saved = Replaced(source, "BlueScale", "OtherBlues []\nBlueScale");
    for (const wchar_t* name : {L"out.pfa", L"out.pfb"})
        EXPECT_EQ(PrivateHintsOf(m_folder, Save(name)), saved) << name;
}

// Only numbers are taken from the font, so a value that holds anything else is left out.
TEST_F(DrawingSavesTest, HintValuesCannotChangeTheProgram)
{
    HandMadeType1 font = SampleType1Font();
    font.tamperWithPrivateText = [](std::string text) {
        // What follows a finished definition does not matter, so BlueValues is kept although a
        // print comes after its def. Anything foreign inside the value or ahead of the def drops
        // the entry: BlueShift is not kept as 7, and the arrays with eexec, (x) or currentfile
        // lose their numbers. ND, |- and "readonly def" count as endings like def.
        return Replaced(std::move(text), "/BlueValues [] def\n",
                        "/BlueValues [-10 0 700 710] def ] (hidden) print [ ] pop\n"
                        "/OtherBlues [ -200 -190 ] def\n/FamilyBlues [ -10 0 eexec 700 710 ] def\n"
                        "/FamilyOtherBlues [1 2] readonly def\n/BlueScale 0.05 def\n/BlueShift 7 {quit} exec def\n"
                        "/BlueFuzz 0 ND\n/StdHW [50] |-\n/StdVW [ 90 (x) ] def\n/StemSnapH [ 50 60 ] def\n"
                        "/StemSnapV [ 90 currentfile closefile ] def\n/ForceBold true def\n");
    };
    LoadSample(font.Pfb());
    Edit("B");
    for (const std::string fileName : {"out.pfa", "out.pfb"})
    {
        SCOPED_TRACE(fileName);
        const std::wstring file = Save(BString(fileName.c_str()).View());
        // The whole text is compared, so the missing FamilyBlues, BlueShift and StdVW are checked
        // as well as the entries that stay. StemSnapV is still there, but as an empty array.
        EXPECT_EQ(PrivateHintsOf(m_folder, file),
                  "BlueValues [-10, 0, 700, 710]\nOtherBlues [-200, -190]\nFamilyOtherBlues [1, 2]\n"
                  "BlueScale 0.05\nBlueFuzz 0\nStdHW [50]\nStemSnapH [50, 60]\nStemSnapV []\nForceBold 1\n");

        const std::string load = "(" + fileName + (fileName == "out.pfa" ? ") run" : ") (r) file .loadfont");
        // "A" advances 600 and the edited "B" 660, which makes 1260. Exact equality also shows
        // that nothing was printed on the way, so the (hidden) text did not survive in the
        // program.
        EXPECT_EQ(RunGhostscript(m_folder, load + " /Sample-Type1 1000 selectfont 0 0 moveto (AB) show "
                                                  "currentpoint pop round cvi =only")
                      .output,
                  "1260");
    }
}

// An interpreter refuses a whole font for one value that the format forbids, so the writer prints its own there, as
// for a font that has none.
TEST_F(DrawingSavesTest, HintValuesThatTheFormatForbidsAreTheWritersOwn)
{
    constexpr std::string_view kBlueValues = "/BlueValues [-23 0 524 539 729 741 709 723] def\n";
    constexpr std::string_view kBlueScale = "/BlueScale 0.039625 def\n";
    const std::string source = FileText(NimbusSansPfbFile());
    // The two definitions must stand next to each other in the decrypted text exactly as spelled
    // here, otherwise the replacements below would not make the intended fonts.
    ASSERT_NE(Decrypt(ReadPfbParts(source).encrypted, 55665).find(std::string(kBlueValues) + std::string(kBlueScale)),
              std::string::npos);
    // Writes a copy of the font with the two definitions exchanged in its private part; passing
    // empty texts takes the entries out.
    const auto variant = [&](const wchar_t* name, std::string_view blueValues, std::string_view blueScale) {
        return m_folder.Write(name, TamperedPfb(source, [&](std::string text) {
                                  return Replaced(Replaced(std::move(text), kBlueValues, blueValues), kBlueScale,
                                                  blueScale);
                              }));
    };
    // The array holds 15 numbers, an odd count and one above the 14 that BlueValues may have, and
    // 1e999 exceeds the range of a float. Both entries have to be rejected.
    const std::wstring forbidden = variant(L"forbidden",
                                           "/BlueValues [-23 0 524 539 729 741 709 723 750 760 770 780 790 800 810] "
                                           "def\n",
                                           "/BlueScale 1e999 def\n");
    const std::wstring without = variant(L"without", "", "");
    // Starts from a new drawing on each call and makes the same edits, so that two results can
    // differ through the loaded font alone.
    const auto save = [&](const std::wstring& font, const std::wstring& name) {
        BPFBDrawing drawing;
        Load(drawing, font);
        drawing.SetFontName("Sound");
        EXPECT_TRUE(drawing.UpdContours(drawing.GetGlyphIndexFromName("A"), Contours(kTriangle), 660, {}, {}));
        drawing.SetModified(true);
        EXPECT_TRUE(drawing.Save((m_folder / name).c_str(), m_error)) << m_error;
        return m_folder / name;
    };

    const std::string sound = PrivateHintsOf(m_folder, NimbusSansPfbFile());
    for (const std::string fileName : {"out.pfa", "out.pfb"})
    {
        SCOPED_TRACE(fileName);
        const std::wstring file = save(forbidden, BString(fileName.c_str()).View().data());
        // The comparison is byte for byte: a font with forbidden values must be written just like
        // one without the entries. The second name keeps the extension of the first, because the
        // extension decides the form.
        EXPECT_EQ(FileContent(file), FileContent(save(without, L"again" + file.substr(file.rfind(L'.')))));

        const std::string saved = PrivateHintsOf(m_folder, file);
        EXPECT_THAT(saved, Not(HasSubstr("BlueScale")));
        EXPECT_THAT(saved, Not(HasSubstr("810")));
        // The script prints the stem entries after the blue ones, so the tail from StdHW on must
        // occur unchanged in the source's text. Rejecting one value must not cost its valid
        // neighbours.
        EXPECT_THAT(sound, HasSubstr(saved.substr(saved.find("StdHW"))));

        const std::string load = "(" + fileName + (fileName == "out.pfa" ? ") run" : ") (r) file .loadfont");
        const auto [status, output] = RunGhostscript(
            m_folder, load + " /Sound 1000 selectfont 0 0 moveto (AB) show currentpoint pop round cvi =only",
            "-sDEVICE=nullpage -r720");
        EXPECT_EQ(status, 0) << output;
        // The edited "A" gives 660 and the untouched "B" 667, together 1327.
        EXPECT_EQ(output, "1327") << "the edited A and the B of the font";
    }
}

// Each value as the format allows it, checked as it is written; what the format forbids is left to the writer, which
// prints its own value where a new save has one, and no entry where it has none.
TEST_F(DrawingSavesTest, EveryHintValueIsWrittenAsTheFormatAllowsIt)
{
    // Builds an ascending list with a blank before each number, the form the writer prints:
    // numbers(3) is " 0 10 20".
    const auto numbers = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += " " + std::to_string(10 * i);
        return list;
    };
    const auto privateText = [](const std::wstring& file) {
        const std::string text = Decrypt(ReadPfbParts(FileText(file)).encrypted, 55665);
        // Entries from /MinFeature on are cut away, so a key that appears only after it counts as
        // absent.
        return text.substr(0, text.find("/MinFeature"));
    };
    // The line break before the key and the blank after it keep "/OtherBlues" from matching inside
    // "/FamilyOtherBlues". The result includes its closing line break, because the length is
    // counted from the break before the line; it is empty if there is no such line.
    const auto lineOf = [](const std::string& text, const std::string& key) {
        const std::size_t start = text.find("\n" + key + " ");
        return start == std::string::npos ? "" : text.substr(start + 1, text.find('\n', start + 1) - start);
    };

    // The writer's own font, then each case with one definition in place of the writer's, or beside its procedures.
    const std::string kProcedures = "/NP{noaccess put}executeonly def\n";
    LoadSample();
    // Marks the untouched sample as modified so that the writer prints it anew; its text is the
    // base for every case and the source of the writer's own values.
    m_drawing.SetModified(true);
    const std::string own = FileText(Save(L"own.pfb"));
    const std::string ownPrivate = privateText(m_folder / L"own.pfb");
    // A marker, not font text: it stands for whatever line the writer printed for that key in
    // own.pfb.
    constexpr const char* kTheWritersOwn = "as the writer's own";
    // The cases sit on both sides of each limit: 14 values for BlueValues and FamilyBlues, 10 for
    // the other blues, 12 for the snap arrays, one for a standard width, and even counts for
    // blues. A scale of 8 + 247 = 255 characters is still read, while a number of 303 is not.
    // 3.4028234e38 just fits a float and 3.5e38 does not.
    const struct
    {
        std::string definition;
        std::string key;
        std::string written;
    } cases[] = {
        {"/BlueFuzz -1 def", "/BlueFuzz", ""},
        {"/BlueFuzz 0 def", "/BlueFuzz", "/BlueFuzz 0 def\n"},
        {"/BlueShift -1 def", "/BlueShift", ""},
        {"/BlueShift 0 def", "/BlueShift", "/BlueShift 0 def\n"},
        {"/BlueScale 0.039625" + std::string(70000, '0') + " def", "/BlueScale", ""},
        {"/BlueScale 0.039625" + std::string(247, '0') + " def", "/BlueScale", "/BlueScale 0.039625 def\n"},
        {"/BlueScale 3.4028234e38 def", "/BlueScale", "/BlueScale 3.4028234e+38 def\n"},
        {"/BlueScale 3.5e38 def", "/BlueScale", ""},
        {"/BlueValues [" + numbers(14) + " ] def", "/BlueValues", "/BlueValues [" + numbers(14) + " ] def\n"},
        {"/BlueValues [" + numbers(16) + " ] def", "/BlueValues", kTheWritersOwn},
        {"/BlueValues [" + numbers(3) + " ] def", "/BlueValues", kTheWritersOwn},
        {"/OtherBlues [" + numbers(10) + " ] def", "/OtherBlues", "/OtherBlues [" + numbers(10) + " ] def\n"},
        {"/OtherBlues [" + numbers(12) + " ] def", "/OtherBlues", kTheWritersOwn},
        {"/FamilyBlues [" + numbers(14) + " ] def", "/FamilyBlues", "/FamilyBlues [" + numbers(14) + " ] def\n"},
        {"/FamilyBlues [" + numbers(16) + " ] def", "/FamilyBlues", ""},
        {"/FamilyOtherBlues [" + numbers(10) + " ] def", "/FamilyOtherBlues",
         "/FamilyOtherBlues [" + numbers(10) + " ] def\n"},
        {"/FamilyOtherBlues [" + numbers(11) + " ] def", "/FamilyOtherBlues", ""},
        {"/StdHW [ 50 ] def", "/StdHW", "/StdHW [ 50 ] def\n"},
        {"/StdHW [ 50 60 ] def", "/StdHW", kTheWritersOwn},
        {"/StdVW [ +9.0e1 ] def", "/StdVW", "/StdVW [ 90 ] def\n"},
        {"/StdVW [ 1e39 ] def", "/StdVW", kTheWritersOwn},
        {"/StemSnapH [" + numbers(12) + " ] def", "/StemSnapH", "/StemSnapH [" + numbers(12) + " ] def\n"},
        {"/StemSnapH [" + numbers(13) + " ] def", "/StemSnapH", kTheWritersOwn},
        {"/StemSnapV [ 90 0.5" + std::string(300, '0') + " ] def", "/StemSnapV", kTheWritersOwn},
        {"/OtherSubrs [ {} {} {} {} ] def (MARK) print", "/OtherSubrs", ""},
    };
    for (const auto& [definition, key, written] : cases)
    {
        // One definition runs to more than 70,000 characters, so the trace shows its beginning
        // only.
        SCOPED_TRACE(definition.substr(0, 60));
        const std::wstring loaded =
            m_folder.Write(L"loaded.pfb", TamperedPfb(own, [&](std::string text) {
                               // A key that the writer has already printed is replaced in place,
                               // so that it is not defined twice; a key it leaves out is added
                               // right after the procedures.
                               const std::string ownLine = lineOf(text, key);
                               return ownLine.empty() ? Replaced(text, kProcedures, kProcedures + definition + "\n")
                                                      : Replaced(text, ownLine, definition + "\n");
                           }));
        // Ghostscript must print MARK for the one definition that contains it and for no other.
        // This shows that the definition really runs in the loaded font, so its absence from the
        // saved one means something.
        ASSERT_EQ(definition.find("MARK") != std::string::npos,
                  RunGhostscript(m_folder, "(loaded.pfb) (r) file .loadfont").output.find("MARK") != std::string::npos)
            << "the loaded font is read by the oracle as it was made";

        Load(m_drawing, loaded);
        m_drawing.SetModified(true);
        EXPECT_EQ(lineOf(privateText(Save(L"saved.pfb")), key),
                  written == kTheWritersOwn ? lineOf(ownPrivate, key) : written);
        Save(L"saved.pfa");
        // 1300 is 600 for "A" plus 700 for "B". A print carried over into the saved program would
        // add to this output and fail the comparison.
        const auto [status, output] = RunSafeGhostscript(
            m_folder, {L"saved.pfa"}, "/Sample-Type1 1000 selectfont 0 0 moveto (AB) show currentpoint pop =only");
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output, "1300.0");
    }
}

// The font's values are in its units, and those of the program are others: a scale within the limits may not be once
// it is written.
TEST_F(DrawingSavesTest, HintValuesAreCheckedInTheUnitsOfTheProgram)
{
    // The writer turns an em of 2,000 units into one of 1,000, which halves lengths and doubles
    // BlueScale. 1.7e38 becomes 3.4e38 and still fits a float; 1.8e38 would become 3.6e38, so the
    // entry is left out although the loaded value was in range.
    for (const auto& [scale, written] : {std::pair{"1.7e38", "\nBlueScale 3.4e+38\n"}, std::pair{"1.8e38", ""}})
    {
        HandMadeType1 source = SampleType1Font();
        source.tamperWithPrivateText = [&](std::string text) {
            return Replaced(std::move(text), "/BlueValues [] def\n", std::string("/BlueScale ") + scale + " def\n");
        };
        std::string font = source.Pfa();
        const std::string_view matrix = "0.001 0 0 0.001";
        // The new matrix is two characters longer. That is harmless in a PFA, whereas the segments
        // of a PFB state their length.
        font.replace(font.find(matrix), matrix.size(), "0.0005 0 0 0.0005");
        LoadSample(font);
        // The font is loaded as a PFA, so without the flag the save to out.pfa would copy it and
        // skip the conversion to 1,000 units.
        m_drawing.SetModified(true);

        const std::string hints = PrivateHintsOf(m_folder, Save(L"out.pfb"));
        if (*written)
            EXPECT_THAT(hints, HasSubstr(written));
        else
            EXPECT_THAT(hints, Not(HasSubstr("BlueScale")));
        Save(L"out.pfa");
        const auto [status, output] = RunSafeGhostscript(
            m_folder, {L"out.pfa"}, "/Sample-Type1 1000 selectfont 0 0 moveto (AB) show currentpoint pop =only");
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output, "650.0") << "the glyphs of 2,000 units to the em";
    }
}

TEST_F(DrawingSavesTest, AnUnmodifiedFontIsConvertedOnlyToChangeItsForm)
{
    const std::string pfa = SampleType1Font().Pfa();
    LoadSample(pfa);
    // The form stays the same and nothing has changed, so the file is expected back byte for byte.
    EXPECT_EQ(FileText(Save(L"same.pfa")), pfa);

    BPFBDrawing other;
    // A name without a known extension asks for PFB. The unmodified PFA therefore has to be
    // converted, and the values of its header must survive that.
    Load(other, Save(L"other.font"));
    EXPECT_FALSE(other.IsPFA());
    EXPECT_EQ(other.GetHeader().encoding, m_drawing.GetHeader().encoding);
    EXPECT_EQ(other.GetItalicAngle(), m_drawing.GetItalicAngle());
    EXPECT_EQ(other.GetUniqueID(), m_drawing.GetUniqueID());
    EXPECT_EQ(other.IsFixedPitch(), m_drawing.IsFixedPitch());
}

TEST_F(DrawingSavesTest, GroupsOfThreeStemsSurvive)
{
    HandMadeType1 font = SampleType1Font();
    // Vertical stems count from the left side bearing, here 10: "0 80", "300 80" and "600 80"
    // become 10 to 90, 310 to 390 and 610 to 690. Horizontal stems are position and height: "200
    // 30" is 200 to 230.
    font.glyphs.emplace_back("m", "10 800 hsbw 0 20 200 30 410 20 hstem3 0 80 300 80 600 80 vstem3 "
                                  "0 0 rmoveto 680 hlineto 430 vlineto closepath endchar");
    LoadSample(font.Pfb());

    BPFBDrawing saved;
    Load(saved, Save(L"out.pfa"));
    EXPECT_THAT(StemsOf(saved, "m"), ElementsAre(0, 20, 200, 230, 410, 430, 10, 90, 310, 390, 610, 690));
}

TEST_F(DrawingSavesTest, StemsAreScaledWithTheOutlinesOfAnotherEm)
{
    HandMadeType1 source = SampleType1Font();
    source.tamperWithPrivateText = [](std::string text) {
        // Values for an em of 2,000 units. Halved, they give -10, 0, 700 and 710.5, which is
        // written as 711; BlueShift 14 becomes 7 and StdHW 100 becomes 50, while BlueScale doubles
        // from 0.02 to 0.04.
        return Replaced(std::move(text), "/BlueValues [] def\n",
                        "/BlueValues [-20 0 1400 1421] def\n/BlueScale 0.02 def\n/BlueShift 14 def\n"
                        "/StdHW [100] def\n");
    };
    std::string font = source.Pfa();
    const std::string_view matrix = "0.001 0 0 0.001";
    font.replace(font.find(matrix), matrix.size(), "0.0005 0 0 0.0005");
    LoadSample(font);

    BPFBDrawing saved;
    Load(saved, Save(L"out.pfb"));
    // The stems must follow the outline: the vertical one runs from 50 to 250, the same sides as
    // the box expected of the shape below.
    EXPECT_THAT(StemsOf(saved, "A"), ElementsAre(0, 50, 50, 250));
    EXPECT_LT(Distance(ShapeOf(OracleFace(m_folder / L"out.pfb"), "A"), ShapeOf("50,0 250,0 250,50 50,50")), 0.01);
    EXPECT_THAT(PrivateHintsOf(m_folder, m_folder / L"out.pfb"),
                HasSubstr("BlueValues [-10, 0, 700, 711]\nOtherBlues []\nBlueScale 0.04\nBlueShift 7\nStdHW [50]\n"));
}

TEST_F(DrawingSavesTest, AnExportHasTheGivenEncoding)
{
    LoadSample();
    const auto encodingOf = [&](const std::vector<int>& codes, const std::vector<std::string>& names) {
        EXPECT_TRUE(m_drawing.ExportPFB(codes, names, (m_folder / L"out.pfb").c_str(), m_error));
        BPFBDrawing saved;
        Load(saved, m_folder / L"out.pfb");
        // An encoding does not choose glyphs: all four stay in the file even when fewer of them
        // have a code.
        EXPECT_EQ(saved.GetGlyphs(), 4);
        return saved.GetHeader().encoding;
    };
    // Codes and names are paired by position. Code 7 comes twice and the later name wins, so it
    // ends as "C"; code 9 has no name beside it and is dropped.
    EXPECT_THAT(encodingOf({7, 200, 7, 9}, {"A", "B", "C"}), ElementsAre(Pair(7, "C"), Pair(200, "B")));
    EXPECT_THAT(encodingOf({7}, {}), ElementsAre(Pair(65, "A"), Pair(66, "B"), Pair(67, "C")));
    // With no codes at all there is nothing to change, and the export equals the loaded font byte
    // for byte.
    encodingOf({}, {"A"});
    EXPECT_EQ(FileText(m_folder / L"out.pfb"), SampleType1Font().Pfb());
}

TEST_F(DrawingSavesTest, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    const std::wstring old = m_folder.Write(L"old.pfb", "old");
    // An empty and a null path both fail without a message. The second call does run, because ||
    // goes on after a false first operand.
    EXPECT_FALSE(m_drawing.Save(L"", m_error) || m_drawing.ExportPFB({1}, {"A"}, nullptr, m_error));
    EXPECT_STREQ(m_error, L"untouched");
    EXPECT_FALSE(m_drawing.Save(old.c_str(), m_error));
    EXPECT_THAT(m_error, HasSubstr(L"no Type 1 font"));
    // This loader was never loaded, so the set is refused before the existing file is touched.
    EXPECT_FALSE(BOutlineChsLoader(L"none").SavePFBFoca(&m_drawing, old.c_str(), m_error));
    EXPECT_THAT(m_error, HasSubstr(L"not loaded"));
    EXPECT_EQ(FileText(old), "old");

    LoadSample();
    // The folder "none" does not exist. The sample is a PFB, so the first path fails while copying
    // and the second while converting, and both must give the same message.
    for (const std::wstring& path : {m_folder / L"none\\copied.pfb", m_folder / L"none\\converted.pfa"})
    {
        EXPECT_FALSE(m_drawing.Save(path.c_str(), m_error));
        EXPECT_EQ(m_error, L"Open font file '" + path + L"' failed");
    }
}

// Prepares a character set with an embedded font: the set is made from a real font, patched,
// written again and loaded, and its embedded font is then opened in m_drawing. Tests edit the
// drawing and the loader side by side.
class SavePFBFocaTest : public DrawingSavesTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SaveType1Font(true, nullptr, NimbusSansPfbFile().c_str(), 0, L"Face", L"sans.pfb", m_file.c_str(),
                                  true, 0x40, {"LA020000", "LB020000", "LC020000", "LD020000", "LG010000"},
                                  {'A', 'B', 'C', 'D', 'g'}, nullptr, m_error));
        m_before = afp::ReadFields(m_file);
        // Puts recognisable values into two fields, so that a save that rebuilt them instead of
        // carrying them over would show.
        afp::Patch(m_before, afp::kFND, 76, afp::Hex("02B9 0900"));
        afp::Patch(m_before, afp::kFNO, 8, afp::Hex("0123"));
        m_folder.Write(L"CZFACE", afp::JoinFields(m_before));

        // The loader has to read the file after the patched fields are written, or it would hold
        // the values from before.
        ASSERT_TRUE(m_loader.Load(m_error));
        int length = 0;
        const unsigned char* font = m_loader.GetOlFileData(length);
        ASSERT_TRUE(m_drawing.LoadData("", font, length, 0, 12, 96));
    }

    // Must stay ahead of m_loader, whose initialiser uses this path; members are initialised in
    // the order of declaration.
    const std::wstring m_file = m_folder / L"CZFACE";
    BOutlineChsLoader m_loader{m_file.c_str()};
    // The set as it was loaded, patches included. It is what the backup must contain after a save,
    // and the file itself after a refused one.
    afp::Fields m_before;
};

TEST_F(SavePFBFocaTest, AnEditedSetLoadsAgain)
{
    Edit("A");
    // The name is changed on both sides, since a character of the set finds its glyph by name.
    ASSERT_TRUE(m_drawing.RenameGlyph("B", "Bee") && m_loader.RenameChar(L"LB020000", L"BEE", "Bee"));
    // The two sides are made to differ on purpose: "C" leaves the set but stays in the font, "D"
    // leaves the font but stays in the set, and "E" gets a character for a glyph that the font
    // already has.
    ASSERT_TRUE(m_loader.RemoveChar("LC020000") && m_drawing.RemoveGlyph("D") && m_loader.InsertChar(L"LE020000", "E"));
    ASSERT_TRUE(m_loader.SavePFBFoca(&m_drawing, m_file.c_str(), m_error)) << m_error;
    // Saving does not clear the loader's modified state.
    EXPECT_TRUE(m_loader.IsModified());
    EXPECT_EQ(FileContent(m_folder / L"CZFACE.bak"), afp::JoinFields(m_before));

    const afp::Fields after = afp::ReadFields(m_file);
    EXPECT_EQ(Only(after, afp::kFND).data, Only(m_before, afp::kFND).data);
    EXPECT_EQ(Only(after, afp::kFNC).U8(3), 0x40);
    EXPECT_EQ(Only(after, afp::kFNO).U16(8), 0x123);

    BOutlineChsLoader saved(m_file.c_str());
    ASSERT_TRUE(saved.Load(m_error));
    EXPECT_EQ(saved.GetPFBDesc(), L"sans.pfb");
    int length = 0;
    const unsigned char* font = saved.GetOlFileData(length);
    const OracleFace face(afp::Data(font, font + length));

    BStrArray gcgids;
    saved.GetGCGIDs(gcgids);
    std::vector<std::pair<std::string, std::string>> names;
    for (const BString& gcgid : gcgids)
    {
        const TOutlineCharPat& character = *saved.FindCharPattern(gcgid.cx_str());
        names.emplace_back(character.gcgid, character.name);
        EXPECT_EQ(character.metrics[0].increment, face.NamedAdvance(character.name));
    }
    // "BEE" is padded with blanks to eight characters. LD020000 keeps its place but now points to
    // .notdef, because its glyph was removed from the drawing.
    ASSERT_THAT(names, ElementsAre(Pair("BEE     ", "Bee"), Pair("LA020000", "A"), Pair("LD020000", ".notdef"),
                                   Pair("LE020000", "E"), Pair("LG010000", "g")));
    // Follows from the triangle: advance 660, top 700, 200 below the baseline, left edge 30, width
    // 630 - 30 = 600, and 660 - 630 = 30 left over on the right.
    EXPECT_THAT(Values(saved.FindCharPattern("LA020000")->metrics[0]), ElementsAre(660, 700, 200, 30, 600, 30, 700));
    EXPECT_EQ(Values(saved.FindCharPattern("LG010000")->metrics[0]),
              Values(m_loader.FindCharPattern("LG010000")->metrics[0]));
    EXPECT_LT(Distance(ShapeOf(face, "A"), ShapeOf(kTriangle)), 0.01);
    EXPECT_LE(Distance(ShapeOf(face, "Bee"), ShapeOf(OracleFace(NimbusSansPfbFile()), "B")), 1);
}

TEST_F(SavePFBFocaTest, NothingIsReplacedWithoutAFont)
{
    BPFBDrawing empty;
    // A null drawing counts as success with nothing to do, unlike an empty one; the checks at the
    // end show that the file did not change.
    EXPECT_TRUE(m_loader.SavePFBFoca(nullptr, m_file.c_str(), m_error));
    EXPECT_FALSE(m_loader.SavePFBFoca(&empty, m_file.c_str(), m_error));
    EXPECT_FALSE(m_loader.SavePFBFoca(&m_drawing, (m_folder / L"none\\CZ").c_str(), m_error));
    EXPECT_EQ(m_error, L"Create the character set file '" + (m_folder / L"none\\CZ") + L"' failed.");

    // Under an ordinary name the missing glyph can be removed like the rest, which leaves the
    // drawing with no glyphs.
    ASSERT_TRUE(m_drawing.RenameGlyph(".notdef", "removable"));
    // Walks over a copy of the names, because removing glyphs changes the drawing's own list.
    for (const std::string& name : std::vector(m_drawing.GetGlyphNames()))
        m_drawing.RemoveGlyph(name.c_str());
    EXPECT_FALSE(m_loader.SavePFBFoca(&m_drawing, m_file.c_str(), m_error));
    EXPECT_STREQ(m_error, L"The drawing has no glyphs.");
    // A refused save must leave neither a backup nor a half-written file behind.
    EXPECT_THAT(m_folder.Names(), ElementsAre(L"CZFACE"));
    EXPECT_EQ(FileContent(m_file), afp::JoinFields(m_before));
}

TEST_F(DrawingSavesTest, AReSavedSetOnlyEverWidensItsFontWideMetrics)
{
    // The missing glyph reaches highest, "B" lowest, and "C" is the widest.
    const std::wstring font = m_folder.Write(L"sample.pfb", SampleType1Font().Pfb());
    const std::wstring file = m_folder / L"CZSMALL";
    ASSERT_TRUE(SaveType1Font(true, nullptr, font.c_str(), 0, L"Small", L"sample.pfb", file.c_str(), true, 0,
                              {"LA020000", "LB020000", "LC020000"}, {'A', 'B', 'C'}, nullptr, m_error))
        << m_error;
    const afp::FontWideFields loaded = afp::FontWideOf(afp::ReadFields(file));
    // Reads the first group of 26 bytes, whose values are pinned next so that the sample's
    // extremes are known before anything is saved.
    const afp::Field upright = afp::Only(afp::ReadFields(file), afp::kFNO).Group(0, 26);
    ASSERT_THAT((std::vector{upright.S16(4), upright.U16(6), upright.U16(10), upright.S16(24)}),
                ElementsAre(700, 800, 750, 0));

    BOutlineChsLoader set(file.c_str());
    ASSERT_TRUE(set.Load(m_error)) << m_error;
    int length = 0;
    const unsigned char* data = set.GetOlFileData(length);
    ASSERT_TRUE(m_drawing.LoadData("", data, length, 0, 12, 96));
    const std::wstring saved = m_folder / L"CZSAVED";
    const auto save = [&] {
        EXPECT_TRUE(set.SavePFBFoca(&m_drawing, saved.c_str(), m_error)) << m_error;
        return afp::FontWideOf(afp::ReadFields(saved));
    };
    EXPECT_EQ(save(), loaded);

    ASSERT_TRUE(m_drawing.RemoveGlyph("B") && m_drawing.RemoveGlyph("C"));
    ASSERT_TRUE(set.RemoveChar("LB020000") && set.RemoveChar("LC020000"));
    // The lowest and the widest glyph are gone, yet the font-wide values stay as loaded: a save
    // does not shrink them.
    EXPECT_EQ(save(), loaded);

    ASSERT_TRUE(m_drawing.UpdContours(m_drawing.GetGlyphIndexFromName("A"), Contours("100,-300 400,900 700,-300"), 800,
                                      {}, {}));
    m_drawing.SetModified(true);
    // The new outline reaches up to 900 and down to -300, beyond the loaded values, so those two
    // limits move outward.
    EXPECT_EQ(save(), afp::ReachingFurther(loaded, 900, 300));
}
} // namespace

// The clear text is read as an interpreter reads it, whatever white space and comments stand between the tokens; a
// value that is not what its key takes refuses every save but the unchanged one, and names its line.
TEST_F(DrawingSavesTest, TheClearTextIsReadAsAnInterpreterReadsIt)
{
    // One replacement in the clear text and what must come of it. The expected readings hold for
    // Ghostscript in every case; a case with a refusal is one that an interpreter can read but the
    // drawing cannot.
    struct Case
    {
        std::string from;
        std::string to;
        std::string code65; ///< Ghostscript's reading of the fixture: the glyph of code 65, the font's name, its notice
        std::string fontName;
        std::string notice;
        std::string refusal; ///< the entry that a save names, or empty where it keeps the values
    };
    const std::string kEntries = "dup 65 /A put\ndup 66 /B put\n";
    const std::string kFontName = "/FontName /Sample-Type1 def";
    const std::string kNotice = "/Notice (Made (by) hand) readonly def";
    // A comment or a string must not be mistaken for an entry, so one case hides an encoding entry
    // behind % and another a /FontName inside the notice. The length 25 is needed because the text
    // contains a null character, which PostScript treats as white space. In the last two cases the
    // value is computed: -25 2 div is -12.5 and 60 5 add is 65.
    const std::vector<Case> cases = {
        {kEntries, "dup\n65 % an entry over lines\n/C\nput\ndup 66 /B put\n", "C", "Sample-Type1", "Made (by) hand",
         ""},
        {kEntries, "dup 65 /C put dup 66 /B put % dup 65 /A put\n", "C", "Sample-Type1", "Made (by) hand", ""},
        {kEntries, "dup\f65\f/B\fput\ndup 66 /B put\n", "B", "Sample-Type1", "Made (by) hand", ""},
        {kFontName, std::string("/FontName\0/Sample-Nul def", 25), "A", "Sample-Nul", "Made (by) hand", ""},
        {kFontName, "/FontName\n/Sample-Lines % named\ndef", "A", "Sample-Lines", "Made (by) hand", ""},
        {kNotice, "/Notice (50% off\n/FontName /Fake def) readonly def", "A", "Sample-Type1",
         "50% off\n/FontName /Fake def", ""},
        {"/ItalicAngle -12.5 def", "/ItalicAngle -25 2 div def", "A", "Sample-Type1", "Made (by) hand",
         "line 11: /ItalicAngle -25"},
        {"dup 67 /C put", "dup 60 5 add /C put", "C", "Sample-Type1", "Made (by) hand", "line 23: /Encoding dup 60 5"},
    };
    // Prints the three values one per line. A failed run gives an empty text, which matches no
    // expectation.
    const auto oracleReading = [&](const std::wstring& file, const std::string& fontName) {
        const auto [status, output] = RunSafeGhostscript(
            m_folder, {file},
            "/" + fontName + " findfont dup /Encoding get 65 get = dup /FontName get = /FontInfo get /Notice get =");
        return status == 0 ? output : "";
    };

    for (const Case& change : cases)
    {
        SCOPED_TRACE(change.to);
        HandMadeType1 font = SampleType1Font();
        font.tamperWithClearText = [&](std::string text) { return Replaced(std::move(text), change.from, change.to); };
        const std::wstring loaded = m_folder.Write(L"in.pfa", font.Pfa());
        const std::string expected = change.code65 + "\n" + change.fontName + "\n" + change.notice + "\n";
        ASSERT_EQ(oracleReading(L"in.pfa", change.fontName), expected) << "the fixture is what it was made to be";

        Load(m_drawing, loaded);
        // Sends the save through the writer; an unchanged PFA would be copied and would prove
        // nothing about how it was read.
        m_drawing.SetModified(true);
        const std::wstring saved = m_folder / L"saved.pfa";
        const std::wstring exported = m_folder / L"exported.pfa";
        if (change.refusal.empty())
        {
            EXPECT_EQ(m_drawing.GetFontName().View(), change.fontName);
            EXPECT_EQ(m_drawing.GetNotice().View(), change.notice);
            EXPECT_EQ(m_drawing.GetGlyphFromHexCode(65).View(), change.code65);
            EXPECT_TRUE(m_drawing.Save(saved.c_str(), m_error)) << m_error;
            // Loads the font again so that the export is judged from the loaded state and not from
            // what the save left.
            Load(m_drawing, loaded);
            EXPECT_TRUE(m_drawing.ExportPFB({65}, {change.code65}, exported.c_str(), m_error)) << m_error;
            // The writer prints texts in a form of its own, so only the code and the name are compared.
            const std::string kept = change.code65 + "\n" + change.fontName + "\n";
            EXPECT_EQ(oracleReading(L"saved.pfa", change.fontName).substr(0, kept.size()), kept);
            EXPECT_EQ(oracleReading(L"exported.pfa", change.fontName).substr(0, kept.size()), kept);
            // Cleared away because a refusing case later requires in.pfa to be the only file in
            // the folder.
            DeleteFileW(saved.c_str());
            DeleteFileW(exported.c_str());
            continue;
        }
        EXPECT_FALSE(m_drawing.Save(saved.c_str(), m_error));
        EXPECT_THAT(m_error, HasSubstr(std::wstring(BString(change.refusal.c_str()).View())));
        EXPECT_FALSE(m_drawing.ExportPFB({65}, {"A"}, exported.c_str(), m_error));
        EXPECT_THAT(m_error, HasSubstr(std::wstring(BString(change.refusal.c_str()).View())));
        EXPECT_THAT(m_folder.Names(), ElementsAre(L"in.pfa")) << "nothing is written";

        // Without changes no value has to be understood, so the same font that was just refused
        // can be saved byte for byte.
        m_drawing.SetModified(false);
        EXPECT_TRUE(m_drawing.Save(saved.c_str(), m_error)) << "an unchanged font is written as it was loaded";
        EXPECT_EQ(FileText(saved), FileText(loaded));
        DeleteFileW(saved.c_str());
    }
}
