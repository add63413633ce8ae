/*
 * Takes Type 1 and CID-keyed drawings through loading, font information, glyph edits, hints and
 * painting, mostly with small hand-made fonts. Each fixture loads a sample font into its drawing
 * before a test starts, and tests that need another font load it over the first. Glyphs are read
 * back as contours, advance and stems, copied as outlines to feed edits, or painted on a canvas
 * whose inked box is measured. A glyph's place in the list and its index or CID part ways once
 * glyphs are inserted or removed, and the edit tests follow both. FreeType faces and Ghostscript
 * serve as independent judges.
 */
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "tests/support/Canvas.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/HandMadeFonts.h"
#include "tests/support/OracleFace.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Names = std::vector<std::string>;
using Stems = std::vector<TDoubleInt>;

struct Glyph
{
    Glyph(BOlDrawing& drawing, int index) : hinted(drawing.GetContours(index, contours, advance, horizontal, vertical))
    {
    }

    BOlContours contours;
    int advance = 0;
    // Both lists start with a stem that no test expects, so GetContours has to replace what it
    // finds. If it only appended, or left the list of a glyph without stems alone, the comparisons
    // would fail.
    Stems horizontal{{1, 2}};
    Stems vertical{{3, 4}};
    // Has to stay the last field: its initializer calls GetContours, which writes to the fields
    // above by reference, and fields are initialized in the order of their declaration.
    bool hinted;
};

/// At this size a pixel is ten font units.
bool LoadInto(BOlDrawing& drawing, const std::string& font)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(font.data());
    // 100 points at 72 dots per inch make 100 pixels an em. BeginPrint is not reached when loading
    // fails, so the error text that a test reads afterwards stems from LoadData.
    return drawing.LoadData(nullptr, bytes, static_cast<int>(font.size()), 0, 100, 72) && drawing.BeginPrint(100, 72);
}

std::unique_ptr<TOlOutline> OutlineOf(const BOlDrawing& drawing, int glyph)
{
    // The caller owns the outline. Tests pass on only the bare pointer, often from a temporary
    // that is freed at the end of the statement, before the edited glyph is painted.
    return std::unique_ptr<TOlOutline>(drawing.GetNewOutlineInfo(glyph));
}

/// Paints in a cell of 100 by 100 with its baseline at 80, and expects a box of ink there, to within a pixel.
template <typename Paint>
void ExpectInk(BRect expected, Paint paint)
{
    const Canvas canvas(100, 100);
    paint(canvas.Dc());
    const BRect ink = canvas.InkBounds();
    EXPECT_NEAR(ink.x, expected.x, 1);
    EXPECT_NEAR(ink.y, expected.y, 1);
    EXPECT_NEAR(ink.width, expected.width, 1);
    EXPECT_NEAR(ink.height, expected.height, 1);
}

// Glyphs 0 to 2 are the same boxes in both sample fonts.
const BRectD kCell{0, 0, 100, 100};
// The box ends at 10 + 70 = 80, the baseline, so the glyph is 400 units wide and 700 high.
const BRect kInkOfGlyph0{30, 10, 40, 70};
// Ten pixels above the baseline and 40 across, which agrees with the stems 0 to 100 and 100 to 500
// that the CID font gives for this glyph.
const BRect kInkOfGlyph1{30, 70, 40, 10};
// Reaches from 5 pixels below the baseline to 55 above it, the stem -50 to 550 in units. It is the
// ink that is centred and not the advance: (100 - 30) / 2 = 35.
const BRect kInkOfGlyph2{35, 25, 30, 60};

class PFBDrawing : public EngineTest
{
protected:
    // A fatal failure in SetUp keeps the test body from running on a drawing without a font.
    void SetUp() override { ASSERT_TRUE(LoadInto(drawing, SampleType1Font().Pfb())); }

    /// Whether the modified flag was set; clears it.
    bool TakeModified()
    {
        // Reading and clearing go together so that each edit in a chain has to set the flag anew,
        // and can't pass on the flag of the edit before it.
        const bool modified = drawing.IsModified();
        drawing.SetModified(false);
        return modified;
    }

    BPFBDrawing drawing;
};

TEST_F(PFBDrawing, ReadsTheFontInformation)
{
    EXPECT_EQ(drawing.GetType(), EOlDrawingType::Type1);
    EXPECT_FALSE(drawing.IsPFA());
    // The same drawing now loads the font in its text form, so the values below are read from that
    // load.
    ASSERT_TRUE(LoadInto(drawing, SampleType1Font().Pfa()));
    EXPECT_TRUE(drawing.IsPFA());

    EXPECT_EQ(drawing.GetFontName().View(), "Sample-Type1");
    EXPECT_EQ(drawing.GetFullName().View(), "Sample Type One");
    EXPECT_EQ(drawing.GetFamilyName().View(), "Sample");
    EXPECT_EQ(drawing.GetFontVersion().View(), "1.2");
    EXPECT_EQ(drawing.GetNotice().View(), "Made (by) hand");
    EXPECT_EQ(drawing.GetWeight().View(), "Bold");
    EXPECT_EQ(drawing.GetItalicAngle(), -12.5);
    EXPECT_TRUE(drawing.IsFixedPitch());
    EXPECT_EQ(drawing.GetUniqueID(), 4000123);

    // A null text counts as an empty one, and setting a text leaves the modified flag alone.
    drawing.SetNotice(nullptr);
    EXPECT_STREQ(drawing.GetNotice().GetString(), "");
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(PFBDrawing, ARealFontReplacesAllOfTheOneBefore)
{
    int position = -1;
    // Leaves an edit behind in the sample font. If loading did not clear the edits, "extra" would
    // still be found below.
    drawing.InsertGlyph(position, "extra", nullptr);
    ASSERT_TRUE(drawing.LoadFile(NimbusSansPfbFile().c_str(), 0, 12, 96));

    EXPECT_EQ(drawing.GetFontName().View(), "NimbusSans-Regular");
    // The sample font has the ID 4000123, so 0 shows that the old number did not stay behind.
    EXPECT_EQ(drawing.GetUniqueID(), 0);
    EXPECT_EQ(drawing.GetEncodingName().View(), L"StandardEncoding");
    EXPECT_TRUE(drawing.IsStandardEncoding());
    EXPECT_FALSE(drawing.CanHexCodes());
    EXPECT_EQ(drawing.GetGlyphIndexFromName("extra"), -1);
    EXPECT_EQ(drawing.GetGlyphs(), OracleFace(NimbusSansPfbFile())->num_glyphs);
}

TEST_F(PFBDrawing, StandardEncodingAgreesWithTheEngines)
{
    ASSERT_TRUE(drawing.LoadFile(NimbusSansPfbFile().c_str(), 0, 12, 96));
    const OracleFace oracle(NimbusSansPfbFile());
    ASSERT_EQ(FT_Select_Charmap(oracle, FT_ENCODING_ADOBE_STANDARD), 0);

    const char* names[256];
    BPFBDrawing::GetStandardEncodingArray(names);
    for (int code = 0; code < 256; ++code)
    {
        const int glyph = static_cast<int>(FT_Get_Char_Index(oracle, code));
        // FreeType reports a missing character as glyph 0, the drawing as -1, so the one has to be
        // translated into the other.
        EXPECT_EQ(drawing.GetStdEncodingGlyph(code), glyph ? glyph : -1) << code;
        EXPECT_EQ(names[code] != nullptr, glyph != 0) << code;
    }
    EXPECT_EQ(drawing.GetStdEncodingGlyph(-1), -1);
    EXPECT_EQ(drawing.GetStdHexCodeCount(), 149);

    // "quoteright" gives the plain apostrophe 0x27. Names that aren't known, ".notdef" and null
    // give 0.
    for (const auto& [name, unicode] :
         {std::pair{"Lslash", 0x141u}, {"quoteright", 0x27}, {"uni0041", 0}, {".notdef", 0}, {nullptr, 0}})
        EXPECT_EQ(BPFBDrawing::GetUnicode(name), unicode);
}

TEST_F(PFBDrawing, TheStemsOfARealFontLieOnTheirGlyphs)
{
    ASSERT_TRUE(drawing.LoadFile(NimbusRomanPfbFile().c_str(), 0, 12, 96));
    const OracleFace oracle(NimbusRomanPfbFile());
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        // This index is used for the FreeType face as well, so the test also relies on both
        // numbering the glyphs alike.
        const int index = drawing.GetGlyphIndexFromName(std::string(1, letter).c_str());
        const FT_Outline& outline = oracle.Load(index)->outline;
        std::set<long> heights;
        for (const FT_Vector& point : std::span(outline.points, outline.n_points))
            heights.insert(point.y);

        const Glyph glyph(drawing, index);
        EXPECT_TRUE(glyph.hinted && !glyph.horizontal.empty()) << letter;
        // One edge on a point of the outline is enough. Hints that belonged to another letter
        // would tend to miss the heights of this one.
        for (const auto [lower, upper] : glyph.horizontal)
            EXPECT_TRUE(heights.contains(lower) || heights.contains(upper)) << letter << ' ' << lower;
    }
}

TEST_F(PFBDrawing, EachGlyphHasItsOwnHintsWhereverTheMissingGlyphStands)
{
    // The advance doubles as the lower edge of a stem 10 units wide, so glyph("b", 5) has the stem
    // 5 to 15. Each glyph's hints thus tell which glyph they belong to.
    const auto glyph = [](const char* name, int advance) {
        const std::string number = std::to_string(advance);
        return std::pair<std::string, std::string>(name, "0 " + number + " hsbw " + number + " 10 hstem endchar");
    };
    HandMadeType1 font;
    font.glyphs = {glyph("a", 1), glyph("a", 2), glyph("a_1", 3), glyph(".notdef", 4), glyph("b", 5)};
    ASSERT_TRUE(LoadInto(drawing, font.Pfb()));
    // The missing glyph comes first although it stands fourth in the font. The later "a" in the
    // list becomes "a_2", because "a_1" is taken by a glyph of that name.
    EXPECT_EQ(drawing.GetGlyphNames(), (Names{".notdef", "a", "a_1", "a_2", "b"}));
    for (int index = 0; index < drawing.GetGlyphs(); ++index)
    {
        const Glyph loaded(drawing, index);
        EXPECT_EQ(loaded.horizontal, (Stems{{loaded.advance, loaded.advance + 10}})) << index;
        EXPECT_TRUE(loaded.vertical.empty());
    }

    font.glyphs = {glyph("a", 1), glyph("b", 2)};
    ASSERT_TRUE(LoadInto(drawing, font.Pfb()));
    // With no missing glyph in the font, glyph 0 has no hints to show, and "a" must still get its
    // own stem, 1 to 1 + 10 = 11.
    EXPECT_FALSE(Glyph(drawing, 0).hinted);
    EXPECT_EQ(Glyph(drawing, drawing.GetGlyphIndexFromName("a")).horizontal, (Stems{{1, 11}}));
}

TEST_F(PFBDrawing, EditsShiftPositionsAndKeepIndices)
{
    const auto outline = OutlineOf(drawing, 2);
    // The sample's four glyphs have the indices 0 to 3, so the new ones get 4, 5 and 6 in the
    // order they are inserted. A wish of -1 appends, 0 becomes 1 because ".notdef" keeps the first
    // place, and 1000 is cut down to the end of the list, by then 6.
    for (const auto& [name, wish, expected] : {std::tuple{"last", -1, 4}, {"first", 0, 1}, {"far", 1000, 6}})
    {
        int position = wish;
        EXPECT_TRUE(drawing.InsertGlyph(position, name, wish < 0 ? nullptr : outline.get()) && TakeModified());
        EXPECT_EQ(position, expected);
    }
    // A glyph inserted without an outline gets an advance of 500. The next one has the 700 of
    // glyph 2, whose outline it was given.
    EXPECT_EQ(Glyph(drawing, 4).advance, 500);
    EXPECT_EQ(Glyph(drawing, 5).advance, 700);

    // A host may well pass a name of the drawing's own list.
    EXPECT_TRUE(drawing.RenameGlyph(drawing.GetGlyphNames()[2].c_str(), "Alpha") && TakeModified());
    // By now the list is .notdef, first, Alpha, B, C, last, far, so place 3 is "B".
    EXPECT_TRUE(drawing.RemoveGlyph(drawing.GetGlyphNames()[3].c_str()) && TakeModified());
    EXPECT_TRUE(drawing.RemoveGlyph("last") && TakeModified());
    EXPECT_FALSE(drawing.FindEditedOutline(4));

    int position = 1;
    // The first refusal returns false, so the second call runs too and both are tested. "C" is in
    // use already, and an empty name is no name.
    EXPECT_FALSE(drawing.InsertGlyph(position, "C", nullptr) || drawing.InsertGlyph(position, "", nullptr));
    // Refused are a new name equal to the old one, a name in use, a glyph that is no longer called
    // "A", and a null name.
    EXPECT_FALSE(drawing.RenameGlyph("C", "C") || drawing.RenameGlyph("C", "far") || drawing.RenameGlyph("A", "Z") ||
                 drawing.RenameGlyph("C", nullptr));
    EXPECT_FALSE(drawing.RemoveGlyph(".notdef") || drawing.RemoveGlyph("B") || drawing.RemoveGlyph(nullptr));
    EXPECT_FALSE(TakeModified());

    EXPECT_EQ(drawing.GetGlyphNames(), (Names{".notdef", "first", "Alpha", "C", "far"}));
    // "Alpha" stands at place 2 but keeps index 1, the one it had as "A".
    EXPECT_EQ(drawing.GetGlyphIndexFromName("Alpha"), 1);
    // GetGlyphName goes by index and GetGlyphNameFromMyIndex by place in the list. Index 2
    // belonged to the removed "B" and place 5 is past the end, so both give an empty name.
    EXPECT_EQ(drawing.GetGlyphName(3).View(), "C");
    EXPECT_EQ(drawing.GetGlyphNameFromMyIndex(4).View(), "far");
    EXPECT_TRUE(drawing.GetGlyphName(2).IsEmpty() && drawing.GetGlyphNameFromMyIndex(5).IsEmpty());
    // Of the names left, only "C" occurs in the standard encoding.
    EXPECT_EQ(drawing.GetStdHexCodeCount(), 1);
}

TEST_F(PFBDrawing, EditsItsEncoding)
{
    EXPECT_FALSE(drawing.IsStandardEncoding());
    // Refused are codes outside 0 to 255 and calls that would change nothing, such as emptying a
    // code that has no name.
    EXPECT_FALSE(drawing.RenameHexGlyph(256, "A") || drawing.RenameHexGlyph(-1, "A") ||
                 drawing.RenameHexGlyph(65, "A") || drawing.RenameHexGlyph(70, "") || TakeModified());
    // An empty name takes code 65 out of the encoding.
    for (const auto& [code, name] : {std::pair{65, ""}, {66, "C"}, {255, "A"}})
        EXPECT_TRUE(drawing.RenameHexGlyph(code, name) && TakeModified()) << code;

    // Codes 66 and 255, and one that the loop left alone.
    EXPECT_EQ(drawing.GetHexCodeCount(), 3);
    EXPECT_EQ(drawing.GetHexCode("C"), 66);
    EXPECT_EQ(drawing.GetHexCode("B"), -1);
    BString names[256];
    // Shows that the array is written for codes without a glyph too, and doesn't keep what the
    // caller had in it.
    names[65] = L"stale";
    drawing.BuildHexGlyphs(names);
    EXPECT_TRUE(names[65].IsEmpty());
    EXPECT_EQ(names[255].View(), L"A");
}

TEST_F(PFBDrawing, ChecksGlyphNames)
{
    EXPECT_TRUE(BPFBDrawing::CheckGlyphName("!a.z"));
    // The empty name, a blank, PostScript's delimiters, the backslash and a byte beyond ASCII.
    for (const char* name : {"", "a b", "a/b", "a\\b", "a{", "\xE9"})
        EXPECT_FALSE(BPFBDrawing::CheckGlyphName(name)) << name;
}

TEST_F(PFBDrawing, DrawsAndPrintsAGlyphAsRenamedAndEdited)
{
    drawing.RenameGlyph("A", "Alpha");
    const auto draw = [this](HDC dc) { drawing.HCenterGlyph(dc, 0, 100, 80, "Alpha"); };
    // The baseline is given as a share of the cell's height: 0.8 * 100 = 80, the same place as in
    // draw, so both must fill the same box.
    const auto print = [this](HDC dc) { drawing.PrintHCenter(dc, kCell, 0.8, "Alpha"); };
    ExpectInk(kInkOfGlyph1, draw);
    ExpectInk(kInkOfGlyph1, print);
    // Once renamed, the old name finds nothing, and the missing glyph is drawn in its place.
    ExpectInk(kInkOfGlyph0, [this](HDC dc) { drawing.HCenterGlyph(dc, 0, 100, 80, "A"); });

    drawing.UpdateOutline(1, OutlineOf(drawing, 2).get());
    ExpectInk(kInkOfGlyph2, draw);
    ExpectInk(kInkOfGlyph2, print);
}

TEST_F(PFBDrawing, ARefusedFontLeavesItEmpty)
{
    EXPECT_FALSE(LoadInto(drawing, ""));
    EXPECT_STREQ(drawing.GetLastError(), L"Norvale text engine was not initialized");
    EXPECT_FALSE(LoadInto(drawing, "no font"));
    EXPECT_STREQ(drawing.GetLastError(), L"Norvale text engine initialized the font face failed");

    int position = 0;
    // The sample font was loaded in SetUp, so this also shows that a refused load takes the
    // earlier glyphs away and leaves nothing to insert into.
    EXPECT_FALSE(drawing.InsertGlyph(position, "A", nullptr));
    EXPECT_EQ(drawing.GetGlyphs(), 0);
}

class CIDDrawing : public EngineTest
{
protected:
    void SetUp() override { ASSERT_TRUE(LoadInto(drawing, SampleCIDFont())); }

    BCIDDrawing drawing;
};

// If a separate PostScript interpreter accepts the hand-made fonts, a failure elsewhere is less
// likely to come from a malformed sample. It needs no text engine, hence no fixture.
TEST(HandMadeFonts, GhostscriptTakesThem)
{
    const ScratchFolder folder;
    folder.Write(L"cid", SampleCIDFont());
    folder.Write(L"cmap", SampleCMap());
    folder.Write(L"type1", SampleType1Font().Pfa());
    // At a size of 1000 a width on the page equals the width in font units. Width drops the
    // vertical part and prints a whole number with a line end.
    const GhostscriptResult result =
        RunGhostscript(folder, "(cid) run (cmap) run (type1) run /Width { stringwidth pop round cvi = } def\n"
                               "/F /Sample-H [/Sample-CID] composefont 1000 scalefont setfont <00428141> Width\n"
                               "/Sample-Type1 1000 selectfont (AC) Width");
    EXPECT_EQ(result.output, "1700\n1400\n");
}

TEST_F(CIDDrawing, ReadsHeaderAndSubFontsOnFirstNeed)
{
    EXPECT_EQ(drawing.GetType(), EOlDrawingType::CIDKeyed);
    // Loading alone doesn't fill the list of sub fonts. EnsureLoadGlyphData does, so it must come
    // before the checks below.
    EXPECT_TRUE(drawing.GetSubFonts().empty());
    drawing.EnsureLoadGlyphData();

    EXPECT_EQ(drawing.GetFontName().View(), "Sample-CID");
    EXPECT_EQ(drawing.GetFullName().View(), "Sample CID");
    EXPECT_EQ(drawing.GetNotice().View(), "Made by hand");
    EXPECT_EQ(drawing.GetFontVersion().View(), "1.25");
    EXPECT_STREQ(drawing.GetRegistry(), "Sample");
    EXPECT_STREQ(drawing.GetOrdering(), "Boxes");
    EXPECT_STREQ(drawing.GetSupplement(), "3");
    EXPECT_EQ(drawing.GetHeader().creationDate.View(), "Tue Jan 06 2004");
    EXPECT_EQ(drawing.GetHeader().uidBase, 4000200);
    EXPECT_EQ(drawing.GetHeader().xuid.View(), "1 11 4000200");

    ASSERT_EQ(drawing.GetSubFonts().size(), 2u);
    const auto numbers = [](const TOlSubFont& font) {
        return std::tuple(font.lenIV, font.BlueScale, font.StdHW, font.StdVW, font.StemSnapH, font.StemSnapV,
                          font.SubrCount);
    };
    EXPECT_EQ(numbers(*drawing.GetSubFonts()[0]), std::tuple(1, 0.039625, 51, 81, 51, 81, 1));

    const TOlSubFont copy = *drawing.GetSubFonts()[1];
    // Removing the originals before the copy is read shows that the copy, its texts and its
    // subroutines included, stands on its own.
    drawing.GetSubFonts().RemoveAll();
    EXPECT_EQ(numbers(copy), std::tuple(4, 0.05, 40, 90, 41, 91, 3));
    EXPECT_EQ(copy.FontName.View(), "Sample-CID-Hinted");
    EXPECT_EQ(copy.BlueValues.View(), "-12 0 700 712");
    EXPECT_EQ(copy.OtherSubrs.View(), "{} {} {} {[1] pop pop 3}");
    const auto subroutine = copy.subroutines.at(1)->View();
    EXPECT_EQ(std::string(subroutine.begin(), subroutine.end()), MakeCharString("0 300 vstem return"));
}

TEST_F(CIDDrawing, TextsSetBeforeTheHeaderIsReadSurviveIt)
{
    drawing.SetFontName("Mine");
    drawing.SetNotice("");
    drawing.SetSysInfo("R", "O", "9");
    // Hands the drawing its own texts back, swapped. If the registry were overwritten before the
    // ordering had been read from it, the ordering would come out as "O" and not "R".
    drawing.SetSysInfo(drawing.GetOrdering(), drawing.GetRegistry(), drawing.GetSupplement());
    drawing.EnsureLoadGlyphData();

    EXPECT_EQ(drawing.GetFontName().View(), "Mine");
    // An empty notice that was set on purpose counts as set, and the header's "Made by hand" does
    // not replace it.
    EXPECT_EQ(drawing.GetNotice().View(), "");
    EXPECT_STREQ(drawing.GetOrdering(), "R");
    EXPECT_EQ(drawing.GetFullName().View(), "Sample CID");
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(CIDDrawing, HintsComeThroughEachGlyphsOwnDictionary)
{
    const std::pair<Stems, Stems> expected[] = {
        {}, {{{0, 100}}, {{100, 500}}}, {{{-50, 550}}, {{20, 320}}}, {{{200, 300}}, {}}, {{}, {{300, 700}}}};
    for (int cid = 0; cid < 5; ++cid)
    {
        const Glyph glyph(drawing, cid);
        // Glyph 0 has no stems at all and still counts as hinted, so an empty list does not mean
        // that reading the hints failed.
        EXPECT_TRUE(glyph.hinted && glyph.contours.Count() == 1) << cid;
        EXPECT_EQ(std::pair(glyph.horizontal, glyph.vertical), expected[cid]) << cid;
    }

    // The hints are read by way of the sub fonts, so without them the glyph reports none.
    drawing.GetSubFonts().RemoveAll();
    EXPECT_FALSE(Glyph(drawing, 1).hinted);
}

TEST_F(CIDDrawing, DecryptsAsAnInterpreterDoesWhereLenIVIsOmitted)
{
    std::string font = SampleCIDFont();
    // Cuts out the 8 characters of the entry and the 4 that follow it. The entry found is that of
    // the second dictionary, since the first one has the value 1.
    ASSERT_TRUE(LoadInto(drawing, font.erase(font.find("/lenIV 4"), 12)));
    EXPECT_EQ(Glyph(drawing, 2).vertical, (Stems{{20, 320}}));
    EXPECT_EQ(drawing.GetSubFonts().at(1)->lenIV, 1);
}

TEST_F(CIDDrawing, EditsShiftPositionsAndKeepCIDs)
{
    int position = -1;
    EXPECT_TRUE(drawing.InsertGlyph(position, nullptr));
    // The five glyphs 0 to 4 are followed by CID 5, which has the advance 500 for want of an
    // outline.
    EXPECT_EQ(position, 5);
    EXPECT_EQ(Glyph(drawing, 5).advance, 500);
    EXPECT_TRUE(drawing.RemoveGlyph(5));
    EXPECT_FALSE(drawing.FindEditedOutline(5));

    position = 0;
    EXPECT_TRUE(drawing.InsertGlyph(position, OutlineOf(drawing, 4).get()));
    EXPECT_EQ(position, 1);
    // The new glyph is CID 6 although 5 was removed, so a CID is not given out twice. Its advance
    // is that of CID 4.
    EXPECT_EQ(Glyph(drawing, 6).advance, 1000);
    // The argument is a place in the list, which reads 0, 6, 1, 2, 3, 4, so this removes CID 2.
    EXPECT_TRUE(drawing.RemoveGlyph(3));
    // The first place can't be removed, and with five glyphs left place 5 is past the end.
    EXPECT_FALSE(drawing.RemoveGlyph(0) || drawing.RemoveGlyph(5));

    EXPECT_EQ(drawing.GetCIDs(), (std::vector{0, 6, 1, 3, 4}));
    EXPECT_EQ(drawing.GetIndexFromCID(1), 2);
    EXPECT_EQ(drawing.GetIndexFromCID(2), -1);
    EXPECT_EQ(drawing.GetCIDFromIndex(1), 6);
    EXPECT_EQ(drawing.GetCIDFromIndex(5), -1);
    // Unlike the Type 1 drawing, this one does not set its modified flag for such edits.
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(CIDDrawing, DrawsAndPrintsAGlyphAsEdited)
{
    drawing.UpdateOutline(1, OutlineOf(drawing, 2).get());
    ExpectInk(kInkOfGlyph2, [this](HDC dc) { drawing.HCenterGlyph(dc, 0, 100, 80, 1); });
    ExpectInk(kInkOfGlyph2, [this](HDC dc) { drawing.PrintHCenter(dc, kCell, 0.8, 1); });
    ExpectInk(kInkOfGlyph0, [this](HDC dc) { drawing.PrintHCenter(dc, kCell, 0.8, 0); });
    // The overload that takes whole numbers still shows glyph 1 as the font has it, without the
    // edit, unlike the overload that takes a cell.
    ExpectInk(kInkOfGlyph1, [this](HDC dc) { drawing.PrintHCenter(dc, 0, 100, 80, 1); });
}

// Stands outside the EngineTest fixtures, so the text engine has not been started and loading must
// fail with its own message.
TEST(CIDDrawingWithoutEngine, RefusesToLoad)
{
    BCIDDrawing drawing;
    EXPECT_FALSE(LoadInto(drawing, SampleCIDFont()));
    EXPECT_STREQ(drawing.GetLastError(), L"Text engine was not initialized");
}
} // namespace
