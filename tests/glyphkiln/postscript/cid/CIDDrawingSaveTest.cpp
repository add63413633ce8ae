/*
 * Saves CID-keyed fonts, alone or inside an AFP character set, after loading and editing them, and
 * checks what was written. The first fixture saves a drawing by itself; the second builds a whole
 * set from fields and embedded objects, loads both the set and its drawing, and saves them
 * together. What comes out is judged by parsing the charstrings, by loading the glyphs with
 * FreeType, by running the font in Ghostscript and by loading it again. Tests change the embedded
 * objects first and write the set afterwards, since the file takes the objects as they are at that
 * moment.
 */
#include "corelane/strings/BStrArray.h"
#include "glyphkiln/afp/outline/BOutlineChsLoader.h"
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/readers/TCIDCMap.h"
#include "glyphkiln/SaveCIDFont.h"
#include "tests/glyphkiln/postscript/cid/CIDFiles.h"
#include "tests/support/ContourText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontWideFields.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/HandMadeFonts.h"
#include "tests/support/Messages.h"
#include "tests/support/Texts.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <climits>
#include <deque>

using afp::Ebcdic;
using afp::Hex;
using afp::Join;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
/// The advance and the box.
std::vector<long> SizeOf(const OracleFace& face, unsigned glyph)
{
    // FreeType measures the height downwards from the top, so the bottom is the top bearing less
    // the height. The order is advance, left, bottom, right, top.
    const FT_Glyph_Metrics& m = face.Load(glyph)->metrics;
    return {m.horiAdvance, m.horiBearingX, m.horiBearingY - m.height, m.horiBearingX + m.width, m.horiBearingY};
}

/// Makes the glyph a triangle of advance 555 in the box 10 -20 410 480, with one stem each way.
void Edit(BOlDrawing& drawing, int glyph)
{
    // A stem is given by its two edges, while the charstring holds an edge and a width: -20 to 30
    // becomes "-20 50 hstem" and 10 to 70 becomes "10 60 vstem". A failed assertion here leaves
    // only this function, so the test that called it goes on.
    ASSERT_TRUE(drawing.UpdContours(glyph, Contours("10,-20 200,480 410,-20"), 555, {{-20, 30}}, {{10, 70}}));
}

const std::vector<long> kEditedSize{555, 10, -20, 410, 480};

constexpr UINT kShiftJis = 932;

/// Every double-byte code of the Shift-JIS code page that stands for a character, with the character.
std::vector<std::pair<int, wchar_t>> ShiftJisCharacters()
{
    std::vector<std::pair<int, wchar_t>> characters;
    for (int lead = 0x81; lead <= 0xFC; ++lead)
    {
        if (!IsDBCSLeadByteEx(kShiftJis, static_cast<BYTE>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
        {
            const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
            wchar_t character = 0;
            // The flag makes the call fail for a code without a character instead of supplying a
            // substitute, and the buffer of one unit leaves out any code that needs two.
            if (MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, code, 2, &character, 1) == 1)
                characters.emplace_back(lead << 8 | trail, character);
        }
    }
    return characters;
}

/// The largest baseline offset in the first orientation of the Font Index.
int HighestIndexed(const afp::Fields& fields)
{
    // Stays at INT_MIN if the font has no Font Index.
    int highest = INT_MIN;
    for (const afp::Field& index : afp::All(fields, afp::kFNI))
    {
        // A record is 28 bytes: eight for the character's name and twenty of metrics, the last two
        // of which are the signed baseline offset.
        for (std::size_t at = 0; at < index.data.size(); at += 28)
            highest = std::max(highest, index.S16(at + 26));
        // One orientation may be spread over several fields, and a flag of 0 marks its last one.
        // The test comes after the loop, so that last field is still counted.
        if (index.flags == 0)
            break;
    }
    return highest;
}

// Each test has its own folder, target path and error buffer. The target does not exist until a
// save succeeds or a test writes it.
class CIDDrawingSaveTest : public EngineTest
{
protected:
    static void Load(BCIDDrawing& drawing, const std::string& font)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(font.data());
        ASSERT_TRUE(drawing.LoadData("", bytes, static_cast<int>(font.size()), 0, 12, 96));
    }

    std::string SaveModified(BCIDDrawing& drawing)
    {
        // An unmodified drawing is written back byte for byte, so the flag is what makes the
        // writer build the font anew. The text returned is the content of the file, not something
        // kept in memory.
        drawing.SetModified(true);
        EXPECT_TRUE(drawing.Save(saved.c_str(), error)) << error;
        return FileText(saved);
    }

    ScratchFolder folder;
    // Built from `folder`, which must stay declared before it.
    const std::wstring saved = folder / L"SAVED";
    wchar_t error[kLoadErrorCapacity] = {};
};

TEST_F(CIDDrawingSaveTest, AnUnmodifiedFontIsWrittenAsItWasLoaded)
{
    BCIDDrawing drawing;
    Load(drawing, SampleCIDFont());
    // The removal alone does not count as a modification, so the glyph is still in the saved
    // bytes.
    drawing.RemoveGlyph(2);
    ASSERT_TRUE(drawing.Save(saved.c_str(), error));
    EXPECT_EQ(FileText(saved), SampleCIDFont());
}

TEST_F(CIDDrawingSaveTest, EveryGlyphKeepsItsDictionaryThroughEdits)
{
    BCIDDrawing drawing;
    Load(drawing, SampleCIDFont());
    drawing.SetFullName("Set (early)");
    Edit(drawing, 4);
    int position = 1;
    drawing.InsertGlyph(position, nullptr);
    drawing.RemoveGlyph(2);
    // The list starts as 0 1 2 3 4. The insertion at position 1 adds the next free CID, 5, and
    // moves CID 1 to position 2, where the removal takes it out.
    ASSERT_THAT(drawing.GetCIDs(), ElementsAre(0, 5, 2, 3, 4));
    const std::string font = SaveModified(drawing);

    const auto before = GlyphsOf(SampleCIDFont());
    const auto after = GlyphsOf(font);
    ASSERT_EQ(after.size(), 5u);
    // The save numbers the glyphs without gaps: the new glyph, CID 5 in the drawing, takes the
    // number 1 that was freed, and the others keep theirs.
    for (const int cid : {0, 2, 3})
        EXPECT_TRUE(after[cid] == before[cid]) << cid;
    EXPECT_EQ(after[1].fontDict, 0);
    EXPECT_EQ(after[4].fontDict, 1);
    // The edited glyph is encoded anew, with its stems ahead of its path, but it remains with the
    // second font dictionary.
    EXPECT_THAT(after[4].charString, testing::StartsWith(MakeCharString("0 555 hsbw -20 50 hstem 10 60 vstem", 4)));

    const OracleFace original = FaceOf(SampleCIDFont());
    const OracleFace written = FaceOf(font);
    // A glyph inserted without a source has the shape and advance of glyph 0.
    EXPECT_EQ(SizeOf(written, 1), SizeOf(original, 0));
    EXPECT_EQ(SizeOf(written, 2), SizeOf(original, 2)) << "drawn by a subroutine";
    EXPECT_EQ(SizeOf(written, 3), SizeOf(original, 3)) << "drawn by a subroutine of the other dictionary";
    EXPECT_EQ(SizeOf(written, 4), kEditedSize);

    // Values of the loaded font come back in the writer's own spacing. The parentheses of the full
    // name turn into underscores, because they would otherwise delimit the PostScript string.
    for (const char* line :
         {"%%Title: (Sample-CID Sample Boxes 3)", "%%CreationDate: Tue Jan 06 2004\r\n", "/CIDFontVersion 1.25 def",
          "/UIDBase 4000200 def", "/XUID [1 11 4000200] def", "/Notice (Made by hand) def",
          "/FullName (Set _early_) def", "/BlueValues [-12 0 700 712] def\r\n  /BlueScale 0.05 def",
          "/OtherSubrs\r\n  [ { } { } { }\r\n  {\r\n  systemdict /internaldict known not\r\n"})
        EXPECT_THAT(HeaderOf(font), HasSubstr(line));

    folder.Write(L"cmap", SampleCMap());
    // The code 0x0041 maps to CID 1, which is now the inserted glyph, so it prints 500 where the
    // sample font prints 600. 0x8141 maps to CID 4 and prints the edited advance.
    EXPECT_EQ(RunGhostscript(folder, "(SAVED) run (cmap) run " +
                                         PrintWidths("Sample-CID", "Sample-H", "<0041> <0042> <8140> <8141>"))
                  .output,
              "500\n700\n800\n555\n");

    // A font that this writer made must come through a second save without a changed byte, dates
    // and identifiers included.
    BCIDDrawing again;
    Load(again, font);
    EXPECT_EQ(SaveModified(again), font);
}

// The blue values are written as they were read, so they must be numbers.
TEST_F(CIDDrawingSaveTest, BlueValuesCannotChangeTheProgram)
{
    BCIDDrawing drawing;
    // The added tokens keep the brackets paired, so the line still looks like one array from its
    // first bracket to its last. The list counts as a whole: one word that is no number and none
    // of it is carried over.
    Load(drawing, Replaced(SampleCIDFont(), "712 ] def", "712 ] def ] (hidden) print [ ] def"));
    const std::string font = SaveModified(drawing);
    EXPECT_THAT(HeaderOf(font), testing::Not(HasSubstr("hidden")));

    folder.Write(L"cmap", SampleCMap());
    EXPECT_EQ(RunGhostscript(folder, "(SAVED) run (cmap) run " +
                                         PrintWidths("Sample-CID", "Sample-H", "<0041> <0042> <8140> <8141>"))
                  .output,
              "600\n700\n800\n1000\n");
}

// The limits are those of a Type 1 font's Private dictionary: interpreters refuse a font beyond them.
TEST_F(CIDDrawingSaveTest, HintValuesThatTheFormatForbidsAreTheWritersOwn)
{
    // Sixteen values, two more than the fourteen that BlueValues may hold.
    const std::string sixteenBlues = "/BlueValues [-12 0 700 712 720 730 740 750 760 770 780 790 800 810 820 830]";
    // The first is too large for a double, the other two only for a float.
    for (const char* scale : {"1e999", "1e39", "-1e39"})
    {
        BCIDDrawing drawing;
        // The innermost replacement overfills the BlueValues of the first dictionary. The
        // outermost gives the second one three values, an odd number, although they must come in
        // pairs. Neither list is written, so the header has no such key at all.
        const std::string loaded =
            Replaced(Replaced(Replaced(SampleCIDFont(), "/BlueValues [ -12 0 700 712 ]", sixteenBlues),
                              "/BlueScale 0.05", std::string("/BlueScale ") + scale),
                     "/BlueValues []", "/BlueValues [-12 0 700]");
        Load(drawing, loaded);
        const std::string header = HeaderOf(SaveModified(drawing));
        EXPECT_THAT(header, testing::Not(HasSubstr("/BlueValues"))) << scale;
        // StdHW is still 40, the loaded value: a forbidden value costs the font only its own
        // entry, not the rest of the dictionary.
        EXPECT_THAT(header, HasSubstr("/BlueScale 0.039625 def\r\n  /BlueFuzz 1 def\r\n  /BlueShift 7 def\r\n"
                                      "  /StdHW [40] def"))
            << scale;

        folder.Write(L"cmap", SampleCMap());
        const std::string widths = PrintWidths("Sample-CID", "Sample-H", "<0041> <0042> <8140> <8141>");
        EXPECT_EQ(RunGhostscript(folder, "(SAVED) run (cmap) run " + widths).output, "600\n700\n800\n1000\n");
        folder.Write(L"loaded", loaded);
        // Proves that the input really goes beyond a limit, for otherwise the runs above would
        // show nothing.
        EXPECT_THAT(RunGhostscript(folder, "(loaded) run (cmap) run " + widths).output, HasSubstr("limitcheck"))
            << "what the oracle makes of the loaded font";
    }
}

// Each value of the second dictionary as the format allows it; what it forbids gives way to what a new save writes.
// The procedures of OtherSubrs are always the writer's own, for a font's own are a program that interpreters run.
TEST_F(CIDDrawingSaveTest, EveryPrivateValueIsWrittenAsTheFormatAllowsIt)
{
    // Builds the list 0 10 20 and so on, so that a list's length is all that differs from case to
    // case.
    const auto numbers = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += (i ? " " : "") + std::to_string(10 * i);
        return list;
    };
    // The sample has two font dictionaries, and the search from the end finds the private part of
    // the second.
    const auto secondPrivate = [](const std::string& font) {
        const std::size_t start = font.rfind("%ADOBeginPrivateDict");
        return font.substr(start, font.find("%ADOEndPrivateDict", start) - start);
    };
    // Returns the whole line with its indent and line break, or an empty text if the key is
    // missing, so that a line can be compared or cut out as it stands.
    const auto lineOf = [](const std::string& text, const std::string& key) {
        const std::size_t start = text.find("  " + key);
        return start == std::string::npos ? "" : text.substr(start, text.find('\n', start) + 1 - start);
    };

    BCIDDrawing drawing;
    Load(drawing, SampleCIDFont());
    // The cases start from a font that the writer has already saved. Its lines have a known
    // layout, and a value that gives way can be compared with what the writer chose for the same
    // font.
    const std::string own = SaveModified(drawing);
    const std::string ownPrivate = secondPrivate(own);
    // Not a value to look for but a mark: a case that carries it expects the entire private part
    // to match the writer's.
    const std::string kTheWritersOwn = "the writer's own procedures";
    // A few limits come from the numbers themselves. 3.4028234e38 still fits a float and 3.5e38
    // does not. "0.05" with 251 zeros is a word of 255 characters and is read, while the one with
    // 70000 zeros is not. StdHW takes one value, so a pair yields the writer's 51. Twelve values
    // for StemSnapH are accepted and give 0, the first of them, whereas thirteen give 51.
    const struct
    {
        std::string key;
        std::string loaded;
        std::string written;
    } cases[] = {
        {"/BlueFuzz", "/BlueFuzz -1 def", "/BlueFuzz 1 def"},
        {"/BlueShift", "/BlueShift -1 def", "/BlueShift 7 def"},
        {"/BlueScale", "/BlueScale 0.05" + std::string(70000, '0') + " def", "/BlueScale 0.039625 def"},
        {"/BlueScale", "/BlueScale 0.05" + std::string(251, '0') + " def", "/BlueScale 0.05 def"},
        {"/BlueScale", "/BlueScale 3.4028234e38 def", "/BlueScale 3.4028234e+38 def"},
        {"/BlueScale", "/BlueScale 3.5e38 def", "/BlueScale 0.039625 def"},
        {"/BlueValues", "/BlueValues [" + numbers(14) + "] def", "/BlueValues [" + numbers(14) + "] def"},
        {"/BlueValues", "/BlueValues [-1.2e1 +0 7e2 712.0] def", "/BlueValues [-12 0 700 712] def"},
        {"/BlueValues", "/BlueValues [" + numbers(15) + "] def", ""},
        {"/StdHW", "/StdHW [1e2] def", "/StdHW [100] def"},
        {"/StdHW", "/StdHW [40 50] def", "/StdHW [51] def"},
        {"/StdVW", "/StdVW [1e999] def", "/StdVW [81] def"},
        {"/StemSnapH", "/StemSnapH [" + numbers(12) + "] def", "/StemSnapH [0] def"},
        {"/StemSnapH", "/StemSnapH [" + numbers(13) + "] def", "/StemSnapH [51] def"},
        {"/OtherSubrs", "/OtherSubrs\r\n  [ (]) (MARK) print ([)\r\n  ] def", kTheWritersOwn},
        {"/OtherSubrs", "/OtherSubrs [ {} {} {} {} ] pop (MARK) print [ ] def", kTheWritersOwn},
    };
    folder.Write(L"cmap", SampleCMap());
    const std::string widths = PrintWidths("Sample-CID", "Sample-H", "<0041> <0042> <8140> <8141>");
    for (const auto& [key, loaded, written] : cases)
    {
        // Cut short because one of the values has 70000 digits.
        SCOPED_TRACE(loaded.substr(0, 60));
        std::string font = own;
        const std::size_t privateAt = font.rfind("%ADOBeginPrivateDict");
        const std::size_t lineAt = font.find("  " + key, privateAt);
        // A plain value ends with its line, but the procedures of OtherSubrs cover several lines
        // and end at "] def", whose five characters are part of what is replaced.
        const std::size_t lineEnd = key == "/OtherSubrs" ? font.find("] def", lineAt) + 5 : font.find("\r\n", lineAt);
        // Leaves the two spaces of the indent and the line break in place, so that the new value
        // sits in the same layout as its neighbours.
        font.replace(lineAt + 2, lineEnd - lineAt - 2, loaded);
        folder.Write(L"font", font);
        const std::string loadedRun = RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output;
        // The loaded font prints the word exactly when the case contains it. This shows that those
        // procedures do run in the input, and that their absence later is the writer's doing.
        EXPECT_EQ(loaded.find("MARK") != std::string::npos, loadedRun.find("MARK") != std::string::npos) << loadedRun;

        Load(drawing, font);
        // Hides the fixture's path of the same name: from here to the end of the loop body,
        // `saved` is the text of the font.
        const std::string saved = SaveModified(drawing);
        if (written == kTheWritersOwn)
        {
            EXPECT_EQ(secondPrivate(saved), ownPrivate);
        }
        else
        {
            EXPECT_EQ(lineOf(secondPrivate(saved), key), written.empty() ? "" : "  " + written + "\r\n");
            // With the line of the tested key cut from both sides, the rest must agree, so a
            // refused value may not disturb another entry.
            EXPECT_EQ(Replaced(secondPrivate(saved), lineOf(secondPrivate(saved), key), ""),
                      Replaced(ownPrivate, lineOf(ownPrivate, key), ""))
                << "the other values";
        }
        folder.Write(L"font", saved);
        EXPECT_EQ(RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output, "600\n700\n800\n1000\n");
    }
}

TEST_F(CIDDrawingSaveTest, ADictionaryWithoutLenIVHasTheDefaultOfTheFormat)
{
    BCIDDrawing drawing;
    // Without the key the format's default of 4 leading bytes applies. The sample used 4 as well,
    // so the charstrings themselves are still right and only a reader or writer with another
    // default would garble the glyphs.
    Load(drawing, Replaced(SampleCIDFont(), "/lenIV 4 def\n", ""));
    Edit(drawing, 4);
    const OracleFace written = FaceOf(SaveModified(drawing));
    EXPECT_THAT(SizeOf(written, 2), ElementsAre(700, 20, -50, 320, 550));
    EXPECT_EQ(SizeOf(written, 4), kEditedSize);
}

TEST_F(CIDDrawingSaveTest, AFailureLeavesTheEarlierFont)
{
    // Stands at the target throughout the test; the check at the end covers all the failed saves
    // into it.
    folder.Write(L"SAVED", "earlier");
    BCIDDrawing drawing;
    // Nothing has been loaded, so there is neither a font to copy nor one to build.
    EXPECT_FALSE(drawing.Save(saved.c_str(), error));
    EXPECT_STREQ(error, L"The drawing has no CID font to save.");

    // The engine does not need the comment; the search for the charstrings does.
    Load(drawing, Replaced(SampleCIDFont(), "%%BeginData:", "%%Other:"));
    // Makes the save build the font from its charstrings, which were not found.
    drawing.SetModified(true);
    EXPECT_FALSE(drawing.Save(saved.c_str(), error));
    EXPECT_STREQ(error, L"The glyph data of the CID font could not be read.");

    Load(drawing, SampleCIDFont());
    const std::wstring nowhere = folder / L"absent\\font";
    // Copying the loaded bytes and building a new font must both report the path that cannot be
    // opened.
    for (const bool modified : {false, true})
    {
        drawing.SetModified(modified);
        EXPECT_FALSE(drawing.Save(nowhere.c_str(), error));
        EXPECT_EQ(error, L"Open font file '" + nowhere + L"' failed.");
    }

    drawing.EnsureLoadGlyphData();
    // Ends at 251 entries, one more than the save accepts. The drawing still counts as modified
    // from the last round of the loop above, so the limit is reached.
    while (drawing.GetSubFonts().size() <= 250)
        drawing.GetSubFonts().Emplace();
    EXPECT_FALSE(drawing.Save(saved.c_str(), error));
    EXPECT_STREQ(error, L"The CID font includes too many subset fonts.");
    EXPECT_EQ(FileText(saved), "earlier");
}

// Adds the character set around the font. The first object is always the CID font, then come a
// CMap, a rearranged font that draws on the CID font and on a Type 1 font, and that Type 1 font.
// Tests address them by these positions.
class CIDSetSaveTest : public CIDDrawingSaveTest
{
protected:
    /// Two characters in the orientations 0 and 270 degrees, and the objects.
    std::wstring WriteHandMadeSet() const
    {
        // An orientation is stored as its degrees times 128, so 270 becomes 0x8700. Many of the
        // metrics are odd numbers that do not follow from the two characters, which shows later
        // whether a save has kept them or worked them out.
        afp::Fields fields{
            {afp::kBFN, Ebcdic("CZHAND")},
            {afp::kFND, Join({Ebcdic("Hand Made", 32), Hex("07 03 0001 0002 0003 0004 0005 0006"), afp::Data(18),
                              Hex("8000"), afp::Data(10), Hex("0172 D0A1")})},
            {afp::kFNC, Hex("011E0040 0202 03E803E8 03200384 1A1C 00000000 16 00000000000000 00000000 000000 0C "
                            "00000002 0000")},
            {afp::kFNO, Hex("0000 0000 0384 03E8 0111 03B6 00 00 0112 0000 0113 0114 0115 0000"
                            "0000 8700 0190 03B6 0121 0320 60 00 0122 0000 0123 0124 0125 0026")},
            {afp::kFNP, Hex("0000 0131 0132 0384 0032 0000000000 01 00 0033 00 FFB4"
                            "0000 0141 0142 0190 0190 0000000000 01 00 0043 00 0044")},
            {afp::kFNI, Join({Ebcdic("LA010000"), kUprightA, Ebcdic("LB010000"), kUprightB})},
            {afp::kFNI, Join({Ebcdic("LA010000"), kTurnedA, Ebcdic("LB010000"), kTurnedA})},
            {afp::kFNN, Hex("0205")}};
        // The objects go in as they are now, between the last index field and the end of the font.
        // A test must therefore change `objects` before this call, and each call replaces the file
        // of the call before.
        for (const EmbeddedObject& object : objects)
            fields.push_back(afp::ObjectField(object.name, object.descriptor, object.content));
        fields.push_back({afp::kEFN, Ebcdic("CZHAND")});
        return folder.Write(L"CZHAND", afp::JoinFields(fields));
    }

    void Open(BOutlineChsLoader& set, BCIDDrawing& drawing)
    {
        // The set must be loaded before it can hand out the font's bytes. The pointer belongs to
        // the set and is given back right after the drawing has read it, so it is not used again.
        ASSERT_TRUE(set.Load(error)) << error;
        int length = 0;
        const unsigned char* data = set.GetOlFileData(length);
        ASSERT_TRUE(drawing.LoadData("", data, length, 0, 12, 96));
        set.ReleaseOlFileData();
    }

    // These agree with the sample glyphs. A is 600 wide, made up of 100 before the character, 400
    // for its box and 100 after it; B is 700, made up of 20, 300 and 380, and reaches from 50
    // below the baseline to 550 above.
    const afp::Data kUprightA = Hex("0258 0064 0000 00000000 0064 0190 0064 0000 0064");
    const afp::Data kUprightB = Hex("02BC 0226 0032 00000000 0014 012C 017C 0000 0226");
    // Counts up from 1 to 7 and fits no real glyph, so finding these numbers after a save proves
    // that they were carried over.
    const afp::Data kTurnedA = Hex("0001 0002 0003 00000000 0004 0005 0006 0000 0007");

    std::vector<EmbeddedObject> objects{{"Object-Name", Hex("0008 05 00 0370 0320"), SampleCIDFont()},
                                        {"Sample-H", Hex("000A 01 01 01 02 0172 012C"), SampleCMap()},
                                        {"Sample-Mixed", Hex("000A 01 00 01 03 0001 0002"), SampleRearrangedFont()},
                                        {"Sample-Type1", Hex("0003 06"), SampleType1Font().Pfb()}};
};

TEST_F(CIDSetSaveTest, AConvertedSetIsEditedSavedAndLoadedAgain)
{
    TCMapCode codes[] = {{"LA020000", 0xC1, 'A'}, {"LI020000", 0xC9, 'I'}, {"LW020000", 0xE6, 'W'}};
    // Holds pointers to the three codes, which must outlive the conversion. The conversion also
    // writes into them: the CIDs used further down are set nowhere in this test.
    TCMapRequest request{L"DEMO-H", 1, 370, 500, {codes, codes + 1, codes + 2}};
    const std::vector requests{&request};
    const std::wstring font = DejaVuSansFile();
    const std::wstring original = folder / L"CZDEMO";
    TSaveCIDParam param{.fontFile = font.c_str(), .charSetFile = original.c_str(), .cmaps = &requests};
    ASSERT_TRUE(SaveCIDFont(param, error)) << error;
    const auto before = ObjectsOf(afp::ReadFields(original));

    BOutlineChsLoader set(original.c_str());
    BCIDDrawing drawing;
    Open(set, drawing);
    // Nothing has been edited yet, so both objects must come back with the same name, descriptor
    // and bytes.
    ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;
    const auto unchanged = ObjectsOf(afp::ReadFields(saved));
    ASSERT_EQ(unchanged.size(), 2u);
    for (std::size_t i = 0; i < unchanged.size(); ++i)
    {
        EXPECT_EQ(unchanged[i].name, before[i].name);
        EXPECT_EQ(unchanged[i].descriptor, before[i].descriptor);
        EXPECT_EQ(unchanged[i].content, before[i].content);
    }

    Edit(drawing, codes[1].cid);
    ASSERT_TRUE(set.RenameChar(L"LI020000", L"LJ020000", "5"));
    ASSERT_TRUE(set.RemoveChar("LA020000"));
    // The code 0xC1, which belonged to the removed 'A', now leads to the glyph of 'W'.
    ASSERT_TRUE(set.GetCMapArray().at(0)->SetCodeCID(0xC1, codes[2].cid));
    // Written over the very file that the set was loaded from. The list of names below shows that
    // no helper file is left behind.
    ASSERT_TRUE(set.SaveCIDFoca(&drawing, original.c_str(), error)) << error;
    EXPECT_THAT(folder.Names(), ElementsAre(L"CZDEMO", L"SAVED"));

    BOutlineChsLoader reloaded(original.c_str());
    ASSERT_TRUE(reloaded.Load(error)) << error;
    BStrArray gcgids;
    reloaded.GetGCGIDs(gcgids);
    ASSERT_EQ(gcgids.GetCount(), 2);
    EXPECT_STREQ(gcgids.GetAt(0), L"LJ020000");
    EXPECT_EQ(reloaded.FindCharPattern("LW020000")->metrics[0].increment, 989);

    const auto after = ObjectsOf(afp::ReadFields(original));
    auto glyphs = GlyphsOf(after.at(0).content);
    // Puts the old glyph back in the place of the edited one; if all glyphs are then equal, the
    // edit was the only change. The glyph of the removed character is thus still in the font.
    glyphs.at(codes[1].cid) = GlyphsOf(before[0].content).at(codes[1].cid);
    EXPECT_TRUE(glyphs == GlyphsOf(before[0].content));
    EXPECT_EQ(SizeOf(FaceOf(after[0].content), codes[1].cid), kEditedSize);

    folder.Write(L"font", after[0].content);
    folder.Write(L"cmap", after.at(1).content);
    // 0xC1 prints the advance of 'W', 989, and 0xC9 the edited 555.
    EXPECT_EQ(
        RunGhostscript(folder, "(font) run (cmap) run " + PrintWidths("DejaVuSans", "DEMO-H", "<00c1> <00c9>")).output,
        "989\n555\n");
}

TEST_F(CIDSetSaveTest, ARearrangedFontAndItsComponentSurvive)
{
    BOutlineChsLoader set(WriteHandMadeSet().c_str());
    BCIDDrawing drawing;
    Open(set, drawing);
    // A reference into the set's own component, so the edit reaches the save without being handed
    // back.
    BPFBDrawing& component = *set.FindPFB("Sample-Type1")->drawing;
    Edit(component, component.GetGlyphIndexFromName("B"));
    // Entry 0 is the rearranged CMap, although Sample-H stands ahead of it in the file. The call
    // sends the code 0xFF to character 64 of component 1, which appears below as the range <00ff>
    // <00ff> 64 under "1 usefont".
    set.GetCMapArray().at(0)->SetCodeHex(0xFF, 1, 64);
    ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;

    const auto written = ObjectsOf(afp::ReadFields(saved));
    ASSERT_EQ(written.size(), 4u);
    // Each pair gives the position in the saved file and the position in the fixture's list, of
    // which the two CMaps change places.
    for (const auto& [to, from] : {std::pair{0, 0}, {1, 2}, {2, 1}, {3, 3}}) // The primary CMap comes first.
    {
        EXPECT_EQ(written[to].name, objects[from].name);
        EXPECT_EQ(written[to].descriptor, objects[from].descriptor);
    }
    EXPECT_TRUE(GlyphsOf(written[0].content) == GlyphsOf(SampleCIDFont()));

    const std::string banner = '%' + std::string(52, '-') + '\n';
    // Compared as a whole, because the rearranged font is composed anew. Component 0 is reached
    // through CIDs and therefore has cidrange entries, whereas the Type 1 component is reached
    // through character codes and has bfrange entries.
    EXPECT_EQ(Comparable(written[1].content),
              "%!PS-Adobe-3.0 Resource-Font\n%ADOResourceSubCategory: RearrangedFont\n"
              "%%DocumentNeededResources: ProcSet CIDInit\n%%+ font (Sample-CID)\n%%IncludeResource: ProcSet CIDInit\n"
              "%%CreationDate: DATE\n%%Version: 1\n%%EndComments\n\n/CIDInit /ProcSet findresource begin\n\n"
              "%ADOStartRearrangedFont\n/Sample-Mixed\n\n   [ /Sample-CID\n      /Sample-Type1\n"
              "   ] beginrearrangedfont\n\n   0 usefont\n   1 begincidrange\n     <0001> <0004> 1\n"
              "     endcidrange\n\n" +
                  banner + "%  Sample-Type1 (3 characters)\n" + banner +
                  "   1 usefont\n   2 beginbfrange\n     <00ff> <00ff> 64\n     <0100> <0102> 65\n     endbfrange\n"
                  "\n   endrearrangedfont\nend\n%%EndResource\n%%EOF\n");
    // The plain CMap keeps its own title, date, version and XUID; only the spelling changes, such
    // as <81FC> to lower case.
    for (const char* lines :
         {"%%Title: (Sample-H Sample Boxes 3)\n%%CreationDate: Wed Jan 07 2004\n%%Version: 2.5\n"
          "%%Copyright: Made by hand\n%%EndComments\n",
          "/CMapVersion 2.5 def\n/CMapType 1 def\n\n/XUID [1 10 25] def\n\n/WMode 0 def\n\n2 begincodespacerange\n"
          "<0000> <00ff>\n<8140> <81fc>\nendcodespacerange\n\n2 begincidrange\n<0041> <0042> 1\n<8140> <8141> 3\n"})
        EXPECT_THAT(Comparable(written[2].content), HasSubstr(lines));

    const OracleFace type1 = FaceOf(written[3].content);
    // The untouched glyph beside the edited one, which must keep its advance and its box.
    EXPECT_THAT(SizeOf(type1, FT_Get_Name_Index(type1, "A")), ElementsAre(600, 100, 0, 500, 100));
    EXPECT_EQ(SizeOf(type1, FT_Get_Name_Index(type1, "B")), kEditedSize);

    BOutlineChsLoader reloaded(saved.c_str());
    ASSERT_TRUE(reloaded.Load(error)) << error;
    // The loaded codes are compared with those in memory, which include the one added above.
    EXPECT_TRUE(reloaded.FindCMap("Sample-Mixed")->componentCodes == set.FindCMap("Sample-Mixed")->componentCodes);
    EXPECT_EQ(reloaded.FindCMap("Sample-H")->codeToCID, set.FindCMap("Sample-H")->codeToCID);
    EXPECT_EQ(reloaded.FindPFB("Sample-Type1")->drawing->GetHeader().encoding.at(67), "C");
}

TEST_F(CIDSetSaveTest, KeepsTheDescriptionAndTheSidewaysMetricsThatTheSetHas)
{
    const std::wstring original = WriteHandMadeSet();
    BOutlineChsLoader set(original.c_str());
    BCIDDrawing drawing;
    Open(set, drawing);
    ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;

    const afp::Fields before = afp::ReadFields(original);
    const afp::Fields after = afp::ReadFields(saved);
    // The set had only the orientations 0 and 270, but the save writes 0, 90, 180 and 270. The
    // fields after the description thus move: index 5 is the upright Font Index, 6 that of 90
    // degrees, and 8 that of 270, which was at 6 before.
    EXPECT_EQ(after[1].data, before[1].data);
    EXPECT_EQ(after[2].Slice(0, 28), before[2].Slice(0, 28));
    // The set's own extremes reach further than its two characters, and stay; the orientations that it lacks follow
    // from the characters.
    EXPECT_EQ(after[3].data, Hex("0000 0000 0384 03E8 0111 03B6 00 00 0112 0000 0113 0114 0115 0000"
                                 "0000 2D00 00C8 0258 03E8 0190 20 00 03E8 0000 03E8 0000 0258 0000"
                                 "0000 5A00 0032 02BC 03E8 0258 40 00 03E8 0000 03E8 0000 0258 0064"
                                 "0000 8700 0190 03B6 0121 0320 60 00 0122 0000 0123 0124 0125 0026"));
    // In the record of 0 degrees the second to last number of the first group stays 0x0384, or
    // 900, although the taller of the two characters reaches only 550. The middle two records
    // belong to the added orientations and hold measured values.
    EXPECT_EQ(after[4].data, Hex("0000 0131 0132 0384 0032 0000000000 01 00 0033 00 FFB4"
                                 "0000 0190 0258 00C8 00C8 0000000000 01 00 0032 00 004B"
                                 "0000 0190 0258 0032 0226 0000000000 01 00 0032 00 004B"
                                 "0000 0141 0142 0190 0190 0000000000 01 00 0043 00 0044"));
    EXPECT_EQ(after[5].data, before[5].data);
    // Skips the eight bytes of the character's name. These are metrics for 90 degrees, which had
    // to be worked out because the set had none.
    EXPECT_EQ(after[6].Slice(8, 20), Hex("0258 00C8 00C8 00000000 01C2 0064 0032 0000 00C8"));
    EXPECT_EQ(after[8].data, before[6].data);
}

TEST_F(CIDSetSaveTest, TheFontWideMetricsOfTheCharactersLeftOutAreKept)
{
    // Most characters are as wide as the missing glyph, and are therefore not in the Font Index.
    TCMapRequest request;
    request.name = L"SJIS-H";
    // The request keeps a pointer to each record, and a deque does not move its elements when more
    // are added at the end; a vector would leave the pointers dangling.
    std::deque<TCMapCode> codes;
    for (const auto& [code, character] : ShiftJisCharacters())
    {
        TCMapCode& record = codes.emplace_back(TCMapCode{.code = code, .unicode = character});
        // Makes a unique name of eight characters from the code: 0x8140 becomes J8140000.
        std::snprintf(record.gcgid, sizeof record.gcgid, "J%04X000", code);
        request.codes.push_back(&record);
    }
    ASSERT_GT(codes.size(), 7000u);
    const std::vector requests{&request};
    const std::wstring font = IpaGothicFile();
    const std::wstring original = folder / L"CZIPA";
    TSaveCIDParam param{.fontFile = font.c_str(), .charSetFile = original.c_str(), .cmaps = &requests};
    ASSERT_TRUE(SaveCIDFont(param, error)) << error;
    const afp::Fields converted = afp::ReadFields(original);
    const afp::FontWideFields loaded = afp::FontWideOf(converted);
    // The first orientation's highest baseline offset and, below, its greatest depth, as the
    // conversion found them over all characters.
    const int top = afp::Only(converted, afp::kFNO).S16(4);
    const int depth = afp::Only(converted, afp::kFNP).S16(8);
    // A condition for the test to mean anything: the highest character is not in the Font Index,
    // so a save that looked only there would come out lower.
    ASSERT_LT(HighestIndexed(converted), top);

    BOutlineChsLoader set(original.c_str());
    BCIDDrawing drawing;
    Open(set, drawing);
    ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;
    EXPECT_EQ(afp::FontWideOf(afp::ReadFields(saved)), loaded);

    // On this road a character's metrics are those of its record, which the host replaces with its glyph.
    BStrArray gcgids;
    set.GetGCGIDs(gcgids);
    // A copy of the first character's record. It is handed over to the set by the insertion below
    // and is not deleted here.
    auto* taller = new TOutlineCharPat(*set.FindCharPattern(gcgids.GetAt(0)));
    taller->name = nullptr;
    // Higher by 100 and, on the next line, deeper by 30 than anything in the font, so that both
    // font-wide extremes have to move.
    taller->metrics[0].ascender = taller->metrics[0].baselineOffset = static_cast<short>(top + 100);
    taller->metrics[0].descender = static_cast<short>(depth + 30);
    // The old record goes first because the new one bears the same identifier; if the removal
    // fails, nothing is inserted.
    ASSERT_TRUE(set.RemoveChar(gcgids.GetAt(0)) && set.InsertChar(taller));
    ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;
    // Only what the taller character exceeds may change; the other font-wide values are still the
    // loaded ones.
    EXPECT_EQ(afp::FontWideOf(afp::ReadFields(saved)), afp::ReachingFurther(loaded, top + 100, depth + 30));
}

TEST_F(CIDSetSaveTest, AnXuidIsCarriedOnlyWhenItIsOne)
{
    std::string longXuid = "1";
    // Adds two characters at a time and stops at 1025, just past the length of 1023 that the loop
    // tests for.
    while (longXuid.size() <= 1023)
        longXuid += " 2";
    // Beside text that is no number, the table has a fraction, a nested array, an empty list and
    // 2147483648, which is one more than a signed 32-bit integer holds. Only the font's list in
    // the second case is a proper one.
    const struct
    {
        std::string font;
        std::string cmap;
    } cases[] = {
        {"1 (INJECTED) print 2", "1 (INJECTED) print 2"},
        {"1 11 4000200", "1 [2] 3"},
        {"1 1.5 2", longXuid},
        {"1 2147483648", ""},
    };
    const std::string widths = PrintWidths("Sample-CID", "Sample-H", "<0041> <0042> <8140> <8141>");
    // The form of an identifier that the save makes up itself: 116 followed by two numbers.
    const std::regex fresh(R"(/XUID \[116 \d+ \d+\] def)");
    for (const auto& [fontXuid, cmapXuid] : cases)
    {
        objects[0].content = Replaced(SampleCIDFont(), "1 11 4000200", fontXuid);
        objects[1].content = Replaced(SampleCMap(), "1 10 25", cmapXuid);
        folder.Write(L"font", objects[0].content);
        folder.Write(L"cmap", objects[1].content);
        // Runs the objects as they were loaded. The output matters at the end of the loop, where
        // it shows that the inserted text does print before the save.
        const std::string loadedRun = RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output;

        BOutlineChsLoader set(WriteHandMadeSet().c_str());
        BCIDDrawing drawing;
        Open(set, drawing);
        ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;
        const auto written = ObjectsOf(afp::ReadFields(saved));
        const std::string& font = written.at(0).content;
        // Index 2 and not 1, as in the fixture, because the save puts the rearranged CMap first.
        const std::string& cmap = written.at(2).content;
        ASSERT_EQ(written[2].name, "Sample-H");

        const bool fontKept = fontXuid == "1 11 4000200";
        // The loaded list is either kept whole or replaced by a fresh one. The next line checks
        // the opposite, so exactly one of the two is found.
        EXPECT_EQ(font.find("/XUID [1 11 4000200] def") != std::string::npos, fontKept) << fontXuid;
        EXPECT_EQ(std::regex_search(HeaderOf(font), fresh), !fontKept) << fontXuid;
        EXPECT_TRUE(std::regex_search(cmap, fresh)) << cmapXuid;

        folder.Write(L"font", font);
        folder.Write(L"cmap", cmap);
        // Whatever the identifier was, the saved pair must run, print the four widths and nothing
        // else.
        EXPECT_EQ(RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output, "600\n700\n800\n1000\n") << fontXuid;
        if ((fontXuid + cmapXuid).find("INJECTED") != std::string::npos)
        {
            EXPECT_THAT(loadedRun, HasSubstr("INJECTED")) << "what the loaded objects run";
        }
    }
}

TEST_F(CIDSetSaveTest, CodesAreReadAsPostScriptReadsThem)
{
    // White space anywhere inside the brackets, and a last digit without its pair, which stands for the upper half of
    // a byte.
    objects[1].content = Replaced(Replaced(Replaced(SampleCMap(), "<8140> <81FC>", "< 81 4 > <81\r\nFC>"),
                                           "<0041> <0042> 1", "<00 41> <\t0042 > 1"),
                                  "<8140> <8141> 3", "<814> <8141> 3");
    const std::string widths = PrintWidths("Sample-CID", "Sample-H", "<0041> <0042> <8140> <8141>");
    folder.Write(L"font", SampleCIDFont());
    folder.Write(L"cmap", objects[1].content);
    // Ghostscript reads the respelled CMap first, which confirms that the input means the same as
    // the plain one before the loader is held to it.
    ASSERT_EQ(RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output, "600\n700\n800\n1000\n");

    BOutlineChsLoader set(WriteHandMadeSet().c_str());
    BCIDDrawing drawing;
    Open(set, drawing);
    // Both "< 81 4 >" and "<814>" come out as 0x8140, since the missing last digit counts as 0.
    const std::map<int, int> codes{{0x41, 1}, {0x42, 2}, {0x8140, 3}, {0x8141, 4}};
    EXPECT_EQ(set.FindCMap("Sample-H")->codeToCID, codes);
    ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;

    const std::string cmap = ObjectsOf(afp::ReadFields(saved)).at(2).content;
    // The save writes four digits for each code without inner spaces, so the unusual spelling does
    // not survive.
    EXPECT_THAT(Comparable(cmap), HasSubstr("2 begincodespacerange\n<0000> <00ff>\n<8140> <81fc>\nendcodespacerange\n\n"
                                            "2 begincidrange\n<0041> <0042> 1\n<8140> <8141> 3\nendcidrange\n"));
    folder.Write(L"cmap", cmap);
    EXPECT_EQ(RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output, "600\n700\n800\n1000\n");
}

TEST_F(CIDSetSaveTest, AnObjectThatCannotBeCarriedFailsTheSave)
{
    // The object is an index into the fixture's list, and the message is how the error must begin;
    // the first one ends in a colon because the Type 1 writer's own reason follows. "Four" differs
    // from "Wide": its values stay within 0xFFFF, but they are written with four bytes and are
    // refused for their length. In "Beyond" the range starts at CID 65535, so its second code
    // would need 65536.
    const struct
    {
        std::size_t object;
        std::string name;
        std::string content;
        const wchar_t* message;
    } cases[] = {
        {3, "Sample-Type1", "no font", L"Save the Type 1 font 'Sample-Type1' failed: "},
        {3, "", SampleType1Font().Pfb(), L"A Type 1 font of the character set has no name."},
        {1, "", SampleCMap(), L"A cmap of the character set has no name."},
        {1, "Huge", Replaced(SampleCMap(), "<8141> 3", "<7fffffff> 3"), L"The cmap 'Huge' has too many codes"},
        {1, "Wide", Replaced(SampleCMap(), "<8140> <8141>", "<01fff0> <01fff1>"),
         L"The cmap 'Wide' has the code 0x1FFF1, outside 0x0000 to 0xFFFF."},
        {1, "Long", Replaced(SampleCMap(), "<0041> <0042>", "<ffffffff> <ffffffff>"),
         L"The cmap 'Long' has the code 0xFFFFFFFF, outside 0x0000 to 0xFFFF."},
        {2, "Mixed", Replaced(SampleRearrangedFont(), "<0100> <0102>", "<010100> <010102>"),
         L"The cmap 'Mixed' has the code 0x10102, outside 0x0000 to 0xFFFF."},
        {1, "Four",
         Replaced(Replaced(SampleCMap(), "2 begincodespacerange\r\n<0000> <00ff>\r\n<8140> <81FC>",
                           "1 begincodespacerange\r\n<00000000> <FFFFFFFF>"),
                  "2 begincidrange\r\n<0041> <0042> 1\r\n<8140> <8141> 3",
                  "1 begincidrange\r\n<00000000> <0000FFFF> 1"),
         L"The cmap 'Four' has codes of more than two bytes, which cannot be saved: <00000000> <FFFFFFFF>; "
         L"<00000000> <0000FFFF> 1."},
        {1, "Vertical", Replaced(SampleCMap(), "/WMode 0", "/WMode 99999999999"),
         L"The cmap 'Vertical' holds what cannot be read, at line 19: /WMode 99999999999 def."},
        {1, "Injected", Replaced(SampleCMap(), "1 10 25", "1 2] (INJECTED) print [3"),
         L"The cmap 'Injected' holds what cannot be read, at line 18: /XUID [ 1 2 ] (INJECTED)."},
        {1, "Sideways", Replaced(SampleCMap(), "/WMode 0", "/WMode 2"),
         L"The cmap 'Sideways' has a writing mode other than 0 (horizontal) and 1 (vertical)."},
        {1, "Beyond", Replaced(SampleCMap(), "<8140> <8141> 3", "<8140> <8141> 65535"),
         L"The cmap 'Beyond' maps the code 0x8141 to the CID 65536, beyond 65535."},
    };
    folder.Write(L"SAVED", "earlier");
    // Each round starts from this copy, so that a case spoils just one object.
    const auto sound = objects;
    for (const auto& [object, name, content, message] : cases)
    {
        objects = sound;
        objects[object].name = name;
        objects[object].content = content;
        BOutlineChsLoader set(WriteHandMadeSet().c_str());
        BCIDDrawing drawing;
        // Called before the set is loaded, which is refused whatever the objects hold.
        EXPECT_FALSE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << "not loaded yet";
        // Opening an unreadable object may report messages; they are collected here and do not
        // matter to this test.
        MessagesOf([&] { Open(set, drawing); });

        // Without a drawing there is no font to save. This call comes before the next one, so that
        // the error checked below is the one about the object.
        EXPECT_FALSE(set.SaveCIDFoca(nullptr, saved.c_str(), error));
        EXPECT_FALSE(set.SaveCIDFoca(&drawing, saved.c_str(), error));
        EXPECT_THAT(error, testing::StartsWith(message));
        EXPECT_EQ(FileText(saved), "earlier");
        // Not even a temporary file may remain beside the set and the earlier target.
        EXPECT_THAT(folder.Names(), ElementsAre(L"CZHAND", L"SAVED"));
    }
}
} // namespace

namespace
{
/// The line of the text on which `key` first stands, counted from 1.
int LineOf(const std::string& text, std::string_view key)
{
    // The key must occur in the text, for the position is used without a check. The line breaks
    // ahead of it are counted, so a key on the first line gives 1.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(text.find(key)), '\n'));
}
} // namespace

// The variants move values to other lines, separate them with form feeds, tabs or null bytes, and
// place decoys such as "/CIDMapOffset 0 def" in comments and inside a string. A reader that
// searches for the key as mere text would take a decoy for the value. The literals with a null
// byte need the `s` suffix, or they would end there.
TEST_F(CIDSetSaveTest, AFontIsReadAsPostScriptReadsIt)
{
    using namespace std::string_literals;
    // Each keeps every value of the sound font; a wrong CIDMap or lenIV would give other widths.
    const std::pair<std::string_view, std::string> variants[] = {
        {"/CIDMapOffset 12 def", "/CIDMapOffset\r\n12\r\ndef"},
        {"/CIDMapOffset 12 def", "/CIDMapOffset % where the map starts\n12 def"},
        {"/CIDMapOffset 12 def", "/CIDMapOffset 12 def % /CIDMapOffset 0 def\n% /CIDCount 1 def"},
        {"/FDBytes 1 def\n/GDBytes  2  def\n/CIDCount 5 def", "/FDBytes 1 def /GDBytes 2 def /CIDCount 5 def"},
        {"/lenIV 4 def", "/lenIV\n4\ndef"},
        {"/lenIV 4 def", "/lenIV\f4\0def"s},
        {"/SubrMapOffset 4 def", "/SubrMapOffset %\n\t4 def"},
        {"/SDBytes 2 def\n/SubrCount 3 def", "/SDBytes\0"
                                             "2 def /SubrCount\r3\rdef"s},
        {"/Notice (Made by hand) def", "/Notice (100% made (by) hand /CIDMapOffset 0 def) def"},
    };
    const std::string widths = PrintWidths("Sample-CID", "Sample-H", "<0041> <0042> <8140> <8141>");
    for (const auto& [from, to] : variants)
    {
        const std::string font = Replaced(SampleCIDFont(), from, to);
        // A replacement that matched nothing would leave the sound font, and the case would pass
        // without testing anything.
        ASSERT_NE(font, SampleCIDFont()) << to;
        objects[0].content = font;
        folder.Write(L"font", font);
        folder.Write(L"cmap", SampleCMap());
        // Asserted before the project's own reader is asked, so each variant is known to be a font
        // that PostScript accepts.
        ASSERT_EQ(RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output, "600\n700\n800\n1000\n") << to;

        BOutlineChsLoader set(WriteHandMadeSet().c_str());
        BCIDDrawing drawing;
        Open(set, drawing);
        ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;
        const auto written = ObjectsOf(afp::ReadFields(saved));
        folder.Write(L"font", written.at(0).content);
        folder.Write(L"cmap", written.at(2).content);
        EXPECT_EQ(RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output, "600\n700\n800\n1000\n") << to;
        if (from.starts_with("/Notice"))
        {
            // The inner parentheses belong to the string and do not end it, and the percent sign
            // inside it starts no comment.
            EXPECT_EQ(drawing.GetNotice().View(), "100% made (by) hand /CIDMapOffset 0 def");
        }
    }
}

// The engine draws such a font, as an interpreter reads it; but its own charstrings cannot be found, or a new save
// would write other values, so it is saved again only byte for byte.
TEST_F(CIDSetSaveTest, AValueThatIsNotTheKeysRefusesTheResave)
{
    const struct
    {
        std::string_view from;
        std::string to;
        // Decides which of two refusals is expected: without charstrings the glyph data cannot be
        // read, and with them the save would have to give up a value.
        bool findsGlyphs; ///< else no charstring is read
    } cases[] = {
        {"/CIDMapOffset 12 def", "/CIDMapOffset 6 2 mul def", false},
        {"/CIDCount 5 def", "/CIDCount 5 cvi def", false},
        {"/lenIV 4 def", "/lenIV 2 2 add def", false},
        {"/SubrCount 3 def", "/SubrCount\n3 0 add def", false},
        {"/CIDFontName /Sample-CID def", "/CIDFontName (Sample-CID) cvn def", true},
        {"/BlueScale 0.05 def", "/BlueScale\n1 20 div def", true},
    };
    const std::string widths = PrintWidths("Sample-CID", "Sample-H", "<0041> <0042> <8140> <8141>");
    // Each replacement is a calculation or a conversion with the same result as the plain value,
    // which an interpreter works out but the reader does not.
    for (const auto& [from, to, findsGlyphs] : cases)
    {
        const std::string font = Replaced(SampleCIDFont(), from, to);
        ASSERT_NE(font, SampleCIDFont()) << to;
        // Cuts the text at the first space or line break, which leaves the key alone, as in
        // "/SubrCount" for the case whose value stands on the next line.
        const std::string key(to.substr(0, to.find_first_of(" \n")));
        const std::string narrow = "line " + std::to_string(LineOf(font, to)) + ": " + key;
        // Widened character by character, which is enough because the text is plain ASCII.
        const std::wstring place(narrow.begin(), narrow.end());

        folder.Write(L"font", font);
        folder.Write(L"cmap", SampleCMap());
        EXPECT_EQ(RunSafeGhostscript(folder, {L"font", L"cmap"}, widths).output, "600\n700\n800\n1000\n") << to;

        objects[0].content = font;
        BOutlineChsLoader set(WriteHandMadeSet().c_str());
        ASSERT_TRUE(set.Load(error)) << error;
        int length = 0;
        const unsigned char* data = set.GetOlFileData(length);
        BCIDDrawing drawing;
        // The drawing accepts the font even so; the refusal belongs to the save and not to the
        // load.
        ASSERT_TRUE(drawing.LoadData("", data, length, 0, 12, 96)) << to;
        set.ReleaseOlFileData();
        // Has to come before the charstrings are looked at, so that an empty list means that none
        // were found and not that none were asked for yet.
        drawing.EnsureLoadGlyphData();
        EXPECT_EQ(drawing.GetCharStrings().empty(), !findsGlyphs) << to;

        // Clears what an earlier test step could have left at the target, so the check for a
        // missing file proves that the refused save made none.
        DeleteFileW(saved.c_str());
        EXPECT_FALSE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << to;
        EXPECT_THAT(std::wstring(error), HasSubstr(findsGlyphs ? L"a save cannot keep" : L"cannot be read")) << to;
        EXPECT_THAT(std::wstring(error), HasSubstr(place)) << to;
        EXPECT_EQ(GetFileAttributesW(saved.c_str()), INVALID_FILE_ATTRIBUTES) << to;

        // The same font saved by itself, as a modified drawing, must be refused as well and must
        // name the same line and key.
        drawing.SetModified(true);
        EXPECT_FALSE(drawing.Save(saved.c_str(), error)) << to;
        EXPECT_THAT(std::wstring(error), HasSubstr(place)) << to;
        EXPECT_EQ(GetFileAttributesW(saved.c_str()), INVALID_FILE_ATTRIBUTES) << to;
    }
}
