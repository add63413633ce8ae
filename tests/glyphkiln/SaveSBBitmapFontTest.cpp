/*
 * Saves single-byte bitmap fonts into a scratch folder and checks the fields of the written files,
 * with FreeType's own rendering as the reference for pixels and metrics. A test fills the
 * fixture's sizes, file names, characters and parameters, then calls Save, which hands them all to
 * SaveSBBitmapFont, or Saved, which also demands success and reads the first character set back.
 * Three tests put earlier files in place and check that a failed save leaves them unchanged and
 * adds no others. The last two call SaveCodedFont directly.
 */
#include "corelane/system/Application.h"
#include "glyphkiln/afp/gcgid/BGCGIDHelper.h"
#include "tests/support/Charmaps.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/RasterSaveFixture.h"

#include <cmath>
#include <cstring>
#include <filesystem>

using afp::Ebcdic;
using afp::Hex;
using afp::Join;
using testing::_;
using testing::ElementsAre;
using testing::StartsWith;

namespace
{

class SaveSBBitmapFontTest : public RasterSaveFixture
{
protected:
    SaveSBBitmapFontTest() : RasterSaveFixture(DejaVuSansFile())
    {
        std::strcpy(codePage.name, "t1v10500");
        AddSize(10, L"x0one.cft", L"c0one.fnt");
    }

    bool Save()
    {
        // sizes, codedFonts and charSets run in parallel: entry i of each belongs to the same
        // size. A failure comes back as false with its text in error, but a missing file name
        // throws std::out_of_range.
        return SaveSBBitmapFont(font.c_str(), param.faceIndex, param.flags, codePage, param.typeface, param.resolution,
                                param.relativeMetrics, param.italic, param.designFlag40, param.weightClass,
                                param.widthClass, param.fontUseFlags, sizes, codedFonts, charSets, characters, error);
    }

    // Reads entry 0 of charSets only, so a test with more sizes opens the others itself. The
    // checks are EXPECT because gtest's fatal ASSERT needs a function that returns void.
    RasterSet Saved()
    {
        EXPECT_TRUE(Save()) << error;
        EXPECT_STREQ(error, "");
        return RasterSet(charSets.GetAt(0).cx_str());
    }
};

TEST_F(SaveSBBitmapFontTest, EveryPatternIsTheEnginesOwnRendering)
{
    // Added from 0xFF down but read back below at unicode - 0x20, so the writer has to sort the
    // characters.
    for (unsigned unicode = 0xFF; unicode >= 0x20; --unicode)
        AddNumbered(unicode);

    for (const std::wstring& file : {DejaVuSansFile(), NimbusSansOtfFile()})
    {
        font = file;
        const RasterSet set = Saved();
        const OracleFace face = Oracle(file);
        for (unsigned unicode = 0x20; unicode <= 0xFF; ++unicode)
        {
            const auto [increment, ascender, descender, a, b, c, offset] = set.Metrics(unicode - 0x20);
            // EngineInk has to run before the checks on face->glyph, since FreeType keeps only the
            // last loaded glyph there.
            const Ink ink = EngineInk(face, unicode);
            ASSERT_EQ(set.InkAt(unicode - 0x20), ink) << unicode;
            // linearHoriAdvance is a 16.16 fixed-point number, so the shift drops the fraction:
            // 12.9 pels count as 12.
            EXPECT_EQ(increment, face->glyph->linearHoriAdvance >> 16);
            EXPECT_EQ(a + b + c, increment);
            // Ink is ordered by column first, so its first and last points give the outer columns:
            // 2 to 22 make a width of 21. A blank character has no points and a width of 0.
            EXPECT_EQ(b, ink.empty() ? 0 : ink.rbegin()->first - ink.begin()->first + 1);
        }
        // The three bytes at offset 17 hold the length of all the patterns together, while the
        // patterns themselves are cut into fields of 8000 bytes.
        EXPECT_EQ(set.Only(afp::kFNC).U24(17), static_cast<int>(set.patterns.data.size()));
        EXPECT_EQ(afp::DataSizes(set.fields, afp::kFNG).at(0), 8000u);
    }
}

TEST_F(SaveSBBitmapFontTest, WritesACodedFontAndACharacterSetPerSize)
{
    // 7.25 points are 72.5 tenths, which the descriptor below must show rounded up, as 0049 or 73.
    AddSize(7.25, L"xz\u5B57", L"c0second\u5B57");
    AddChar("LA020000", 'A');
    AddChar("LA010000", 'a');
    param.italic = param.designFlag40 = true;
    ASSERT_TRUE(Save());
    EXPECT_THAT(folder.Names(), ElementsAre(L"c0one.fnt", L"c0second\u5B57", L"x0one.cft", L"xz\u5B57"));

    EXPECT_EQ(FileContent(folder / L"x0one.cft"),
              afp::JoinFields({{afp::kBCF, Ebcdic("X0ONE")},
                               {afp::kCFC, Hex("19 01")},
                               {afp::kCFI, Join({Ebcdic("C0ONE"), Ebcdic("T1V10500"), afp::Data(9)})},
                               {afp::kECF, Ebcdic("X0ONE")}}));
    // Offset 16 follows the two eight-byte names. It is zero for this file name, while "xz12.cft"
    // gets 00C8 there in the SaveCodedFont test.
    EXPECT_EQ(afp::Only(afp::ReadFields(folder / L"xz\u5B57"), afp::kCFI).U16(16), 0);

    const RasterSet set(folder / L"c0second\u5B57");
    // The kFNI field comes four times, once for each orientation. The characters were added in
    // reverse, and the checks below find them sorted in the first and the last of these.
    EXPECT_THAT(afp::Ids(set.fields), ElementsAre(afp::kBFN, afp::kFND, afp::kFNC, afp::kFNM, afp::kFNO, afp::kFNP,
                                                  afp::kFNI, afp::kFNI, afp::kFNI, afp::kFNI, afp::kFNG, afp::kEFN));
    // The resource name is cut to eight characters, which drops the ideograph that the file name
    // keeps.
    EXPECT_EQ(set.Only(afp::kBFN).data, Ebcdic("C0SECOND"));
    EXPECT_EQ(set.Only(afp::kEFN).data, Ebcdic("C0SECOND"));
    EXPECT_EQ(set.Only(afp::kFND).data, Join({Ebcdic("Sample Face", 32), Hex("07 03 0049 0049 0049"), afp::Data(24),
                                              Hex("C000"), afp::Data(14)}));
    EXPECT_EQ(set.Index(0).Slice(0, 8), Ebcdic("LA010000"));
    EXPECT_EQ(set.Index(1, 3).Slice(0, 8), Ebcdic("LA020000"));
    // Offset 12 holds the greatest pattern height less one, so it must be smaller at 7.25 points
    // than at 10.
    EXPECT_LT(set.Only(afp::kFNC).U16(12), RasterSet(folder / L"c0one.fnt").Only(afp::kFNC).U16(12));
}

// What FreeType renders at this size: 'J' has 10 x 39 pels at (-2, 31) and an advance of 12, 'o' 21 x 24 at (2, 24) and
// 25. 'M' is 31 high and advances 35, 'x' is 23 high, the space advances 13 and '1' 26; '_' is 3 high at -7.
TEST_F(SaveSBBitmapFontTest, AbsoluteMetricsInAllOrientations)
{
    AddChar("A", 'J');
    AddChar("B", 'o');
    param.fontUseFlags = 0x80;
    const RasterSet set = Saved();

    // Box sizes are stored less one: 0014 is 21 - 1 and 0026 is 39 - 1. Rows are padded to whole
    // bytes, so 'J' takes 2 x 39 = 78 bytes and 'o' 3 x 24 = 72, together 150 or 000096. 0BB8 is
    // 300 dpi times ten.
    EXPECT_EQ(set.Only(afp::kFNC).data, Hex("01 05 00 80 00 00 0BB8 0BB8 0014 0026 1A 1C 00 000096 16 08"));
    // An entry ends with the offset of its pattern: 'o' starts behind the 78 bytes of 'J', at 4E.
    EXPECT_EQ(set.Only(afp::kFNM).data, Hex("0009 0026 00000000  0014 0017 0000004E"));
    // One group of 26 bytes per orientation. The extremes come from different characters: in the
    // first group 001F and FFFE from 'J', the increment 0019 from 'o'. 000D, 0023 and 001A are the
    // advances of the space, 'M' and '1', which are measured although the set does not contain
    // them.
    EXPECT_EQ(set.Only(afp::kFNO).data, Hex("0000 0000 001F 0019 000D 0027 08 00 0023 0000 001A 0000 0027 FFFE"
                                            "0000 2D00 000B 0027 000D 0015 20 00 0023 0000 001A 0000 0027 0000"
                                            "0000 5A00 0008 0019 000D 0027 48 00 0023 0000 001A 0000 0027 0002"
                                            "0000 8700 000A 0027 000D 0015 60 00 0023 0000 001A 0000 0027 0000"));
    // 0017 and 001F are the heights of 'x' and 'M'. The underscore reaches from -7 down to -10,
    // hence the width 0003 and the position 000A. The two values behind the heights are the
    // greatest ascender and descender, which turn with the orientation: 31 and 8 upright, 8 and 31
    // upside down.
    EXPECT_EQ(set.Only(afp::kFNP).data, Hex("0000 0017 001F 001F 0008 0000000000 01 00 0003 00 000A"
                                            "0000 0017 001F 000B 000A 0000000000 01 00 0003 00 000A"
                                            "0000 0017 001F 0008 001F 0000000000 01 00 0003 00 000A"
                                            "0000 0017 001F 000A 000B 0000000000 01 00 0003 00 000A"));

    EXPECT_EQ(set.Index(1).data, Join({Ebcdic("B"), Hex("0019 0018 0000 0000 0001 0002 0015 0002 0000 0018")}));
    // Sideways, the increment is the full extent of 31 + 8 = 39 pels, and the character straddles
    // the baseline with half its width on each side: 21 gives 11 and 10, swapped in the opposite
    // orientation. The A, B and C spaces still add up: 8 + 24 + 7 = 39.
    EXPECT_THAT(set.Metrics(1, 1), ElementsAre(39, 11, 10, 8, 24, 7, 11));
    EXPECT_THAT(set.Metrics(1, 3), ElementsAre(39, 10, 11, 7, 24, 8, 10));
    EXPECT_THAT(set.Metrics(0, 0), ElementsAre(12, 31, 8, -2, 10, 4, 31));
    EXPECT_THAT(set.Metrics(0, 2), ElementsAre(12, 8, 31, 4, 10, -2, 8));
}

TEST_F(SaveSBBitmapFontTest, RelativeMetricsAreInThousandthsOfAnEm)
{
    AddChar("A", ' ');
    AddChar("B", 'J');
    sizes[0] = 11;
    // Both saves write the same file, so the pels have to be read before the second save replaces
    // them.
    const RasterSet pels = Saved();
    param.relativeMetrics = true;
    const RasterSet set = Saved();

    const afp::Field control = set.Only(afp::kFNC);
    EXPECT_EQ(control.Slice(4, 6), Hex("02 02 03E8 03E8"));
    // The resolution, which absolute metrics keep at offset 4, moves to the end of the field,
    // behind twelve bytes that stay the same.
    EXPECT_EQ(control.Slice(10, 18), Join({pels.Only(afp::kFNC).Slice(10, 12), Hex("00 00 0BB8 0BB8")}));
    EXPECT_EQ(set.patterns.data, pels.patterns.data);

    // Of 2048 units the space has 651, the J 604 and the figures 1303; the underline is 90 thick around -85.
    const double unitsPerPel = 720000.0 / (300 * 110);
    // An em of 11 points at 300 dpi is 300 x 11 / 72 = 45.83 pels, so one pel is 1000 / 45.83 =
    // 21.82 units.
    const auto rounded = [&](double value) { return static_cast<int>(std::lround(value * unitsPerPel)); };
    const auto [increment, ascender, descender, a, b, c, offset] = pels.Metrics(1);
    // The whole height is truncated and the rounded ascender taken off, which can differ by one
    // from rounding the descender itself. For 31 pels above and 8 below it gives 850 - 676 = 174,
    // not 175.
    const int depth = static_cast<int>((ascender + descender) * unitsPerPel - rounded(ascender));
    // 651 of 2048 units are 317.9 thousandths, so 318. The blank pel takes 22 of them and leaves
    // 296 for the C space.
    EXPECT_THAT(set.Metrics(0), ElementsAre(318, _, _, 0, 22, 296, _)) << "the one blank pel counts";
    // The C space is what A and B leave of the advance, so the three add up to 295 despite the
    // rounding.
    EXPECT_THAT(set.Metrics(1), ElementsAre(295, rounded(ascender), depth, rounded(a), rounded(b),
                                            295 - rounded(a) - rounded(b), rounded(ascender)));
    // Half the width is scaled before any rounding to pels: 21 pels would give 10.5 x 21.82 = 229,
    // not 11 x 21.82 = 240.
    EXPECT_EQ(set.Metrics(1, 1)[1], rounded(b / 2.0));

    const afp::Field orientation = set.Only(afp::kFNO);
    // The em space is a full 1000 here, where absolute metrics take the advance of 'M'. The
    // figures' 1303 units make 636.
    EXPECT_THAT((std::array{orientation.U16(8), orientation.U16(14), orientation.U16(18)}),
                ElementsAre(318, 1000, 636));
    const afp::Field position = set.Only(afp::kFNP);
    // This height is truncated, unlike the rounded values above.
    EXPECT_EQ(position.U16(4), static_cast<int>(pels.Only(afp::kFNP).U16(4) * unitsPerPel));
    EXPECT_EQ(position.U16(17), 44);
    EXPECT_EQ(position.S16(20), 42);
}

TEST_F(SaveSBBitmapFontTest, AMissingCharacterIsSoughtByItsOtherValuesAndThenByName)
{
    constexpr unsigned kMissing = 0x4E00;
    // The font has 'X' too, but the expected substitute is 'Q', the first value behind the missing
    // one.
    BGCGIDHelper::m_mapGid2Unicodes[L"ALT"] = {'X', kMissing, 'Q', 'R'};
    for (const char* gcgid : {"ALT", "NOWHERE0", "question"})
        AddChar(gcgid, kMissing);
    const RasterSet set = Saved();
    // The map is static and outlives this test, so the entry must not stay for others to find.
    BGCGIDHelper::m_mapGid2Unicodes.erase(L"ALT");

    const OracleFace face = Oracle(font);
    // Lower case sorts before upper case in EBCDIC, so "question" comes first, then ALT and
    // NOWHERE0. "question" is found as a glyph name; NOWHERE0 finds nothing and gets the glyph
    // that stands for a missing character.
    EXPECT_EQ(set.InkAt(0), EngineInk(face, '?'));
    EXPECT_EQ(set.InkAt(1), EngineInk(face, 'Q'));
    EXPECT_EQ(set.InkAt(2), EngineInk(face, kMissing));
    EXPECT_EQ(set.Index(1).Slice(0, 8), Ebcdic("ALT"));
}

TEST_F(SaveSBBitmapFontTest, ASymbolFontNeedsTheRetryFlag)
{
    const OracleFace face = Oracle(font);
    // The index is taken from the unchanged font, because the copy made below reaches this glyph
    // only through 0xF041.
    const int glyph = static_cast<int>(FT_Get_Char_Index(face, 0x3A9));
    // Platform 3 with encoding 0 is the Microsoft symbol charmap, whose codes usually lie at
    // 0xF000 plus the character: 'A', 0x41, sits at 0xF041.
    font = folder.Write(L"symbol", WithCharmaps(FileContent(font), {{3, 0, 0xF041, glyph}}));
    AddChar("A", 'A');

    EXPECT_EQ(Saved().InkAt(0), EngineInk(face, 0x4E00));
    param.flags = kRetryAsSymbol;
    const RasterSet set = Saved();
    EXPECT_EQ(set.InkAt(0), EngineInk(face, 0x3A9));
    // An underline 90 units thick around 85 makes 1.83 and 1.73 pels at an em of 41.67 pels, and
    // both round to 2.
    EXPECT_EQ(set.Only(afp::kFNP).Slice(17, 5), Hex("0002 00 0002")) << "without an underscore, the font's underline";
}

// A coded font names its character set: a size whose character set fails leaves neither, nor spoils an earlier one.
TEST_F(SaveSBBitmapFontTest, AFailureKeepsTheEarlierCharacterSetAndLeavesNoCodedFont)
{
    constexpr unsigned kFullBlock = 0x2588;
    // A folder of their own keeps these fonts out of the listing of the output folder that ends
    // each case.
    const ScratchFolder fonts;
    const std::wstring shiftJis = fonts.Write(L"f", WithCharmaps(FileContent(font), {{3, 2}}));
    const std::wstring macintosh = MacintoshOnlyDejaVuSans(fonts);
    const std::string tooLarge = "Write the file " + Quoted(L"c0one.fnt") + " failed: ";
    // Two cases sit right at a limit. 2341 index entries of 28 bytes make 65548 bytes, over the
    // 65527 that a field can hold, while 2340 would fit. 6554 dpi times ten is 65540, over the
    // 65535 of a two-byte value.
    const struct
    {
        // A copy, since the loop overwrites the fixture's font while later cases still need its
        // path.
        std::wstring font;
        double points;
        int resolution;
        int characterCount;
        std::string message;
    } cases[] = {
        {fonts / L"missing", 10, 300, 1, "Internal text engine initializes the font face failed"},
        {shiftJis, 10, 300, 1, "This version does not support 'ShiftJIS' encoding font"},
        {macintosh, 10, 300, 1, "This version does not support the font encoding"},
        {font, 100000, 300, 1, "Internal text engine initializes the font size failed"},
        {font, 2400, 300, 1, "Character ID 'SF610000' pattern is too big."},
        {font, 4000, 720, 1, "Character ID 'SF610000' pattern is too big."},
        {font, 1200, 300, 6, tooLarge + "the patterns"},
        {font, 1, 300, 2341, tooLarge + "a structured field"},
        {font, 1, 6554, 1, tooLarge + "the value 65540"},
    };
    folder.Write(L"c0one.fnt", "earlier");
    for (const auto& [file, points, resolution, characterCount, message] : cases)
    {
        font = file;
        sizes[0] = points;
        param.resolution = resolution;
        characters.clear();
        for (int i = 0; i < characterCount; ++i)
            AddChar("SF610000", kFullBlock);

        EXPECT_FALSE(Save()) << message;
        EXPECT_THAT(error, StartsWith(message));
        EXPECT_EQ(FileText(folder / L"c0one.fnt"), "earlier");
        EXPECT_THAT(folder.Names(), ElementsAre(L"c0one.fnt"));
    }
}

// A viewer or a print server may hold a file open without sharing its deletion. Then the save fails, and every earlier
// file stays as it was: above all, no coded font of its own may name the earlier character set.
TEST_F(SaveSBBitmapFontTest, AFileHeldOpenFailsTheSaveAndKeepsItsEarlierFiles)
{
    AddChar("LA010000", 'a');
    // Another code page and size make these files differ from those of the later saves; otherwise
    // the comparisons could not tell old from new.
    std::strcpy(codePage.name, "t1v10600");
    sizes[0] = 12;
    ASSERT_TRUE(Save()) << error;
    const auto earlierCharSet = FileContent(folder / L"c0one.fnt");
    const auto earlierCodedFont = FileContent(folder / L"x0one.cft");

    std::strcpy(codePage.name, "t1v10500");
    sizes[0] = 10;
    // Without FILE_SHARE_DELETE, Windows refuses to rename or delete the open file. In the last
    // case only the coded font is held, so a character set that could be replaced must keep its
    // earlier bytes all the same.
    const struct
    {
        const wchar_t* held;
        DWORD share;
        bool hadCodedFont;
    } cases[] = {
        {L"c0one.fnt", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {L"c0one.fnt", 0, true},
        {L"x0one.cft", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
    };
    for (const auto& [held, share, hadCodedFont] : cases)
    {
        // Each case sets up for itself whether a coded font is there, whatever the case before it
        // left.
        if (!hadCodedFont)
            std::filesystem::remove(folder / L"x0one.cft");
        else if (!std::filesystem::exists(folder / L"x0one.cft"))
            folder.Write(L"x0one.cft", earlierCodedFont);
        {
            // The block closes the handle before the files are read again; with a share of 0 that
            // read would be refused.
            const UniqueHandle holder = HoldOpen(folder / held, share);
            EXPECT_FALSE(Save()) << held;
            EXPECT_THAT(error, StartsWith("Write the file " + Quoted(held) + " failed: ")) << held;
            EXPECT_GT(std::strlen(error), ("Write the file " + Quoted(held) + " failed: ").size()) << "a reason";
        }
        EXPECT_EQ(FileContent(folder / L"c0one.fnt"), earlierCharSet) << held;
        if (hadCodedFont)
        {
            EXPECT_EQ(FileContent(folder / L"x0one.cft"), earlierCodedFont) << held;
            EXPECT_THAT(folder.Names(), ElementsAre(L"c0one.fnt", L"x0one.cft")) << held;
        }
        else
        {
            EXPECT_THAT(folder.Names(), ElementsAre(L"c0one.fnt")) << held << " leaves no coded font";
        }
    }

    // A holder that shares deletion lets its file be moved aside, and the save lands while it still reads the earlier
    // bytes.
    {
        const UniqueHandle holder =
            HoldOpen(folder / L"c0one.fnt", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_TRUE(Save()) << error;
        char first[4] = {};
        DWORD read = 0;
        ASSERT_TRUE(ReadFile(holder.get(), first, sizeof first, &read, nullptr));
        EXPECT_EQ(std::vector<std::uint8_t>(first, first + read),
                  std::vector<std::uint8_t>(earlierCharSet.begin(), earlierCharSet.begin() + read));
    }
    EXPECT_NE(FileContent(folder / L"c0one.fnt"), earlierCharSet);
    EXPECT_NE(FileContent(folder / L"x0one.cft"), earlierCodedFont);
    // Checked after the holder is closed, since on Windows a deleted file can keep its name until
    // its last handle closes.
    EXPECT_THAT(folder.Names(), ElementsAre(L"c0one.fnt", L"x0one.cft"));
}

// All the sizes of a save take their names together: a size that fails leaves the files of the sizes before it too.
TEST_F(SaveSBBitmapFontTest, ASizeThatFailsEndsTheSaveAndKeepsTheEarlierFiles)
{
    AddChar("A", 'A');
    ASSERT_TRUE(Save()) << error;
    const auto first = FileContent(folder / L"c0one.fnt");
    // At 11 points c0one.fnt would change, so finding its old bytes below proves that the first
    // size was held back too.
    sizes[0] = 11;
    // There is no folder "nowhere", so the second size cannot open its file. The third is in
    // order, yet must not appear.
    AddSize(12, L"x0two", L"nowhere\\c0two");
    AddSize(14, L"x0three", L"c0three");
    EXPECT_FALSE(Save());
    EXPECT_EQ(error, "Open the character set file " + Quoted(L"nowhere\\c0two") + " failed.");
    EXPECT_THAT(folder.Names(), ElementsAre(L"c0one.fnt", L"x0one.cft"));
    EXPECT_EQ(FileContent(folder / L"c0one.fnt"), first);

    // A size that the engine cannot render fails after its files are begun, and leaves neither too.
    charSets.SetAt(1, (folder / L"c0two").c_str());
    sizes[1] = 100000;
    EXPECT_FALSE(Save());
    EXPECT_STREQ(error, "Internal text engine initializes the font size failed");
    EXPECT_THAT(folder.Names(), ElementsAre(L"c0one.fnt", L"x0one.cft"));
    EXPECT_EQ(FileContent(folder / L"c0one.fnt"), first);

    // The first size now fails on its coded font, before the bad second size is reported. The name
    // alone has 400 characters, and the message is cut to 255.
    codedFonts.SetAt(0, (folder / (L"nowhere\\" + std::wstring(400, L'x'))).c_str());
    EXPECT_FALSE(Save());
    EXPECT_THAT(error, StartsWith("Open the coded font file '"));
    EXPECT_EQ(std::strlen(error), 255u);
}

TEST_F(SaveSBBitmapFontTest, WritesNothingWithoutSizesOrWithTooFewFiles)
{
    sizes = {};
    EXPECT_TRUE(Save());
    // Two sizes now face one name of each kind. Even the first size, which has both its names,
    // must leave no file behind.
    sizes = {10, 12};
    EXPECT_THAT([this] { Save(); },
                testing::ThrowsMessage<std::out_of_range>(testing::StrEq("invalid vector<T> subscript")));
    codedFonts.Add(L"x0two");
    EXPECT_THROW(Save(), std::out_of_range) << "the character sets are one short too";
    EXPECT_TRUE(folder.Names().empty());
}

TEST(SaveCodedFont, ListsTheEntriesInTheirOrder)
{
    const ScratchFolder folder;
    TSectionIndex first = {0x45, "c0abcdef9", "t1a.cp"};
    TSectionIndex second = {0x41, "C0B", "T1B"};
    // The entries keep the order given, 45 before 41. Names lose their extension, are cut to eight
    // characters and put in upper case. The two-byte value behind them depends on the name of the
    // coded font file.
    for (const auto& [name, size] : {std::pair{L"xz12.cft", "00C8"}, std::pair{L"X012", "0000"}})
    {
        SaveCodedFont((folder / name).c_str(), {&first, &second});
        EXPECT_EQ(afp::Only(afp::ReadFields(folder / name), afp::kCFI).data,
                  Join({Ebcdic("C0ABCDEF"), Ebcdic("T1A"), Hex(size), Hex("0000 00000000 45"), Ebcdic("C0B"),
                        Ebcdic("T1B"), Hex(size), Hex("0000 00000000 41")}));
    }
}

TEST(SaveCodedFont, ShowsAFailureAsPlainText)
{
    const bool wasConsole = BxIsAppConsole();
    // In console mode the message goes to the standard output, where it can be captured. The mode
    // is global, so it is put back at the end.
    BxSetAppConsole(true);
    testing::internal::CaptureStdout();
    // The %s and %n must come out literally: the path is text to show, not a printf format.
    SaveCodedFont(L"nowhere\\%s%n", {});
    EXPECT_THAT(testing::internal::GetCapturedStdout(), StartsWith("Open the coded font file 'nowhere\\%s%n' failed."));
    BxSetAppConsole(wasConsole);
}

} // namespace
