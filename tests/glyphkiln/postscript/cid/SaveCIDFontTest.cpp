/*
 * Runs SaveCIDFont on real fonts and checks what it writes from three sides: the fields of the
 * character set file, the embedded CID font as FreeType reads it, and the exported .CID and .CMP
 * files as Ghostscript prints them. A test fills the fixture with CMaps and codes, changes `param`
 * where needed and calls Save(), which fills in the CID of each record. The last tests cover
 * awkward names, failures that must leave earlier files alone, and cancelling from a second
 * thread.
 */
#include "glyphkiln/SaveCIDFont.h"
#include "tests/glyphkiln/postscript/cid/CIDFiles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/FontTools.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/SfntBuilder.h"
#include "tests/support/Shapes.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <deque>
#include <thread>

using afp::Ebcdic;
using afp::Hex;
using afp::Join;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace
{
// A PostScript string of two bytes, such as <00f0> for 0xF0; the zeros matter because the CMaps
// here take double-byte codes.
std::string Hex4(int code)
{
    char text[16];
    std::snprintf(text, sizeof text, "<%04x>", code);
    return text;
}

// AddCMap comes before Add, which works on the latest request. `param` points into the other
// members, so tests change those members and let Save() refresh the paths.
class SaveCIDFontTest : public EngineTest
{
protected:
    TCMapRequest& AddCMap(const wchar_t* name)
    {
        // The deques keep their elements in place as they grow, so the pointers stored here and
        // the references handed out stay valid.
        cmaps.push_back(&requests.emplace_back());
        requests.back().name = name;
        return requests.back();
    }

    /// Adds to the latest CMap. The GCGID is made from the Unicode value unless one is given.
    TCMapCode& Add(int code, int unicode, const char* gcgid = nullptr)
    {
        // -1 tells a record that the save never filled from one whose character the font lacks,
        // which gets 0.
        TCMapCode& record = codes.emplace_back(TCMapCode{.code = code, .unicode = unicode, .cid = -1});
        // The mask keeps the name at eight characters: 0x4E00 gives U0004E00.
        std::snprintf(record.gcgid, sizeof record.gcgid, "U%07X", unicode & 0xFFFFFF);
        if (gcgid)
            std::snprintf(record.gcgid, sizeof record.gcgid, "%s", gcgid);
        requests.back().codes.push_back(&record);
        return record;
    }

    void AddRange(int first, int last)
    {
        for (int code = first; code <= last; ++code)
            Add(code, code);
    }

    bool Save()
    {
        // Set anew for each call, because tests assign other strings to `font` and `setFile`, and
        // that can move their characters.
        param.fontFile = font.c_str();
        param.charSetFile = setFile.c_str();
        return SaveCIDFont(param, error);
    }

    afp::Fields Fields() const { return afp::ReadFields(setFile); }

    /// Has Ghostscript measure each code of the CMap, from the exported files.
    void ExpectPrintedWidths(const std::string& fontName, const std::string& cmap, const std::map<int, int>& unicodes)
    {
        const OracleFace source(font);
        std::string strings;
        std::string widths;
        // The map's order decides both the order of the strings and that of the expected lines, so
        // the two match line by line. The whole output is compared, and a message from Ghostscript
        // would fail it too.
        for (const auto& [code, unicode] : unicodes)
        {
            strings += Hex4(code);
            widths += std::to_string(source.Advance(FT_Get_Char_Index(source, unicode))) + '\n';
        }
        const auto result = RunGhostscript(folder, "(" + fontName + ".CID) run (" + cmap + ".CMP) run\n" +
                                                       PrintWidths(fontName, cmap, strings));
        EXPECT_EQ(result.output, widths) << cmap;
    }

    ScratchFolder folder;
    std::wstring font = DejaVuSansFile();
    // Needs `folder`, so it has to be declared after it.
    std::wstring setFile = folder / L"czdemo.oln";
    std::deque<TCMapRequest> requests;
    std::deque<TCMapCode> codes;
    std::vector<TCMapRequest*> cmaps;
    TSaveProgress progress;
    TSaveCIDParam param{.charSetText = L"Demo Face", .cmaps = &cmaps, .progress = &progress};
    // Not empty at the start, so a successful save must be seen to clear it.
    wchar_t error[256] = L"stale";
};

TEST_F(SaveCIDFontTest, FreeTypeFindsTheSourcesShapesAndAdvances)
{
    AddCMap(L"DEMO-H");
    AddRange(0x20, 0x7E);
    AddRange(0xC0, 0x17F);

    // The same records serve both fonts; the second save replaces the CIDs of the first.
    for (const std::wstring& file : {DejaVuSansFile(), NimbusSansOtfFile()})
    {
        font = file;
        ASSERT_TRUE(Save()) << error;
        EXPECT_STREQ(error, L"");
        EXPECT_EQ(progress.state, kSaveFinished);
        EXPECT_EQ(progress.percent, 100);

        const OracleFace source(font);
        // In the written font the CID is the glyph index, so no character map is needed.
        const OracleFace written = FaceOf(ObjectsOf(Fields()).at(0).content);
        for (const TCMapCode& code : codes)
        {
            const unsigned glyph = FT_Get_Char_Index(source, code.unicode);
            EXPECT_EQ(written.Advance(code.cid), source.Advance(glyph)) << code.unicode;
            if (code.unicode % 5 == 0)
            {
                EXPECT_LT(Distance(Shape(written, code.cid), Shape(source, glyph)), 2) << code.unicode;
            }
        }
        // Both kinds of source come out running the same way round.
        EXPECT_LT(Shape(written, codes['O' - 0x20].cid).Area(), 0);
    }
}

TEST_F(SaveCIDFontTest, WritesTheResourcesLineByLine)
{
    param.registry = "My Firm";
    // Forty characters, of which the resources below keep 33.
    param.ordering = "0123456789012345678901234567890123456789";
    param.supplement = "";
    AddCMap(L"DEMO-H");
    Add(0x10, 0x4E00); // The font lacks it.
    Add(0x20, ' ');
    Add(0x21, 'E');
    Add(0x22, 'F');
    Add(0x24, 'G');
    Add(0x400, 'E');
    ASSERT_TRUE(Save()) << error;

    std::vector<int> cids;
    for (const TCMapCode& code : codes)
        cids.push_back(code.cid);
    // The missing character gets 0, and both codes of 'E' share CID 4. Together with the CIDs
    // below 3 that makes the /CIDCount of 7 in the header.
    EXPECT_THAT(cids, ElementsAre(0, 3, 4, 5, 6, 4));

    const auto objects = ObjectsOf(Fields());
    ASSERT_EQ(objects.size(), 2u);
    const std::string system = "/CIDSystemInfo 3 dict dup begin\n  /Registry (My_Firm) def\n"
                               "  /Ordering (012345678901234567890123456789012) def\n  /Supplement 0 def\nend def\n\n";
    // Checked on the raw text, because Comparable turns the line ends into plain newlines as well
    // as replacing the date and the XUID numbers.
    EXPECT_THAT(objects[1].content, EndsWith("end\r\nend\r\n%%EndResource\r\n%%EOF\r\n"));
    // Code 0x10 has CID 0 and is left out, so the code space starts at 0020. Nobody asked for
    // 0x23, which splits the CID range in two though it still lies inside the code space range.
    EXPECT_EQ(Comparable(objects[1].content),
              "%!PS-Adobe-3.0 Resource-CMap\n%%DocumentNeededResources: ProcSet (CIDInit)\n"
              "%%IncludeResource: ProcSet (CIDInit)\n%%BeginResource: CMap (DEMO-H)\n"
              "%%Title: (DEMO-H My_Firm 012345678901234567890123456789012 0)\n%%CreationDate: DATE\n%%Version: 1\n"
              "%%EndComments\n\n/CIDInit /ProcSet findresource begin\n\n12 dict begin\n\nbegincmap\n\n" +
                  system +
                  "/CMapName /DEMO-H def\n/CMapVersion 1 def\n/CMapType 0 def\n\n/XUID [116 N N] def\n\n"
                  "/WMode 0 def\n\n2 begincodespacerange\n<0020> <0024>\n<0400> <0400>\nendcodespacerange\n\n"
                  "3 begincidrange\n<0020> <0022> 3\n<0024> <0024> 6\n<0400> <0400> 4\nendcidrange\n\n"
                  "endcmap\n\nCMapName currentdict /CMap defineresource pop\n\nend\nend\n%%EndResource\n%%EOF\n");

    const std::string& cidFont = objects[0].content;
    const std::string header = HeaderOf(cidFont);
    EXPECT_THAT(Comparable(header),
                testing::StartsWith(
                    "%!PS-Adobe-3.0 Resource-CIDFont\n%%DocumentNeededResources: ProcSet (CIDInit)\n"
                    "%%IncludeResource: ProcSet (CIDInit)\n%%BeginResource: CIDFont (DejaVuSans)\n"
                    "%%Title: (DejaVuSans My_Firm 012345678901234567890123456789012 0)\n%%CreationDate: DATE\n"
                    "%%Version: 2.37\n%%EndComments\n\n/CIDInit /ProcSet findresource begin\n\n20 dict begin\n\n"
                    "/CIDFontName /DejaVuSans def\n/CIDFontVersion 2.37 def\n/CIDFontType 0 def\n\n" +
                    system + "/FontBBox [-1021 -463 1793 1232] def\n\n/UIDBase 0 def\n/XUID [116 N N] def\n\n"));
    EXPECT_THAT(header, HasSubstr("  /FullName (DejaVu Sans) def\r\nend readonly def\r\n\r\n/CIDMapOffset  0 def\r\n"
                                  "/FDBytes  1  def\r\n/GDBytes  3  def\r\n/CIDCount 7 def\r\n\r\n/FDArray 2 array\r\n"
                                  "\r\ndup 0\n%ADOBeginFontDict\r\n14 dict begin\r\n"
                                  "  /FontName /DejaVuSans-Symbol-0 def\r\n"));

    const std::string tail = "%%EndData\r\n%%EndResource\r\n";
    const std::size_t length = cidFont.size() - header.size() - tail.size();
    // The byte count after %%BeginData includes this text as well as the binary data, so the text
    // has to be built before the count can be.
    const std::string start = "(Binary) " + std::to_string(length) + " StartData ";
    EXPECT_THAT(header, EndsWith("  /SubrMapOffset 35 def\n  /SDBytes 3 def\r\n  /SubrCount 0 def\r\n  end def\r\n"
                                 "%ADOEndPrivateDict\r\ncurrentdict\r\nend\r\n%ADOEndFontDict\r\nput\r\n\r\ndef\r\n"
                                 "%%BeginData: " +
                                 std::to_string(length + start.size()) + " Binary Bytes\r\n" + start));
    // The last charstring ends right before the closing comments, with no padding between them.
    EXPECT_THAT(cidFont, EndsWith(GlyphsOf(cidFont).back().charString + tail));
    // Without exportFiles the set is the only file left behind.
    EXPECT_THAT(folder.Names(), ElementsAre(L"czdemo.oln"));
}

TEST_F(SaveCIDFontTest, DescribesTheFontInTheFieldsOfTheSet)
{
    font = NimbusSansOtfFile();
    param.fontUseFlags = 0x48;
    TCMapRequest& first = AddCMap(L"ONE");
    first.descriptorKind = 2;
    // Wider than the 16 bits of its place in the descriptor, where only 0172 arrives.
    first.descriptorValue1 = 0x10172;
    first.descriptorValue2 = 300;
    Add(1, 'g', "LG010000");
    Add(2, '1', "ND010000");
    Add(3, ' ', "SP010000"); // As wide as the first glyph.
    Add(4, 0x4E00, "IK000001");
    // Has no codes and so gets no object: the one after ONE is TWO.
    AddCMap(L"NONE");
    AddCMap(L"TWO").descriptorKind = 9;
    // Takes a GCGID that the first CMap gave to 'g'. The index keeps the earlier one, as the
    // metrics below show.
    Add(1, 'W', "LG010000");
    Add(2, 'W', "lw020000");
    ASSERT_TRUE(Save()) << error;
    EXPECT_STREQ(error, L"");

    const afp::Fields fields = Fields();
    // The checks below go by these positions: 1 to 4 describe the font, 5 to 8 are the glyph index
    // in each of four orientations, 9 is the FNN and 10 to 12 carry the objects.
    EXPECT_THAT(afp::Ids(fields),
                ElementsAre(afp::kBFN, afp::kFND, afp::kFNC, afp::kFNO, afp::kFNP, afp::kFNI, afp::kFNI, afp::kFNI,
                            afp::kFNI, afp::kFNN, afp::kFNG, afp::kFNG, afp::kFNG, afp::kEFN));
    EXPECT_EQ(fields.front().data, Ebcdic("CZDEMO"));
    EXPECT_EQ(fields.back().data, Ebcdic("CZDEMO"));
    EXPECT_EQ(fields[1].data, Join({Ebcdic("Demo Face", 32), Hex("05 05"), afp::Data(46)}));
    // 03E8 is 1000 units to the em. 1A and 1C are 26 and 28, the lengths of the groups that are
    // read from the FNO and FNI fields below.
    EXPECT_EQ(fields[2].Slice(0, 28), Hex("011E0048 0202 03E803E8 00000000 1A1C 00000000 16 00000000000000"));
    EXPECT_EQ(fields[2].U32(28), afp::Joined(fields, afp::kFNG).data.size());
    EXPECT_EQ(fields[2].Slice(32, 10), Hex("000000 0C 00000002 0000"));
    EXPECT_EQ(fields[9].data, Hex("02 05"));

    const OracleFace source(font);
    int top = 0;
    int bottom = 0;
    // The glyphs in the set: the first four, present even when no character is asked for, and
    // those of the three characters. The highest and the deepest of them give the extents of the
    // whole font.
    for (const unsigned glyph : {0u, 1u, 2u, 3u, FT_Get_Char_Index(source, 'g'), FT_Get_Char_Index(source, '1'),
                                 FT_Get_Char_Index(source, 'W')})
    {
        const FT_Glyph_Metrics& box = source.Load(glyph)->metrics;
        top = std::max<int>(top, box.horiBearingY);
        bottom = std::max<int>(bottom, box.height - box.horiBearingY);
    }
    EXPECT_EQ(fields[3].S16(4), top);
    EXPECT_EQ(fields[3].S16(22), top + bottom);
    EXPECT_EQ(fields[3].Group(3, 26).S16(20), source.Advance(0));
    EXPECT_EQ(fields[4].S16(20), source->underline_position);

    // Three entries for six records. The missing character, the second LG010000 and the space,
    // which is as wide as glyph 0, are not listed. EBCDIC sorts small letters before capitals and
    // capitals before digits.
    ASSERT_EQ(fields[5].data.size(), 3 * 28u);
    EXPECT_EQ(Join({fields[5].Slice(0, 8), fields[5].Slice(28, 8), fields[5].Slice(56, 8)}),
              Join({Ebcdic("lw020000"), Ebcdic("LG010000"), Ebcdic("ND010000")}));
    // 'g' is the second entry of the sorted index, hence group 1. The values are the increment,
    // the extents above and below the baseline, and the space before, the width and the space
    // after.
    const auto indexOfG = [&](int orientation) {
        const afp::Field group = fields[5 + orientation].Group(1, 28);
        return std::vector{group.S16(8), group.S16(10), group.S16(12), group.S16(18), group.S16(20), group.S16(22)};
    };
    const FT_Glyph_Metrics g = source.Load(FT_Get_Char_Index(source, 'g'))->metrics;
    const int depth = g.height - g.horiBearingY;
    const int right = g.horiAdvance - g.horiBearingX - g.width;
    // Rounds down, so an odd width of 501 splits into 250 and 251; the fourth orientation has the
    // two the other way round.
    const int half = g.width / 2;
    const int above = top - g.horiBearingY;
    // In each orientation the last three values add up to the first. Upright that is the advance;
    // turned by a quarter it is top + bottom, since above + g.height + bottom - depth cancels to
    // that.
    EXPECT_THAT(indexOfG(0), ElementsAre(g.horiAdvance, g.horiBearingY, depth, g.horiBearingX, g.width, right));
    EXPECT_THAT(indexOfG(1), ElementsAre(top + bottom, half, g.width - half, above, g.height, bottom - depth));
    EXPECT_THAT(indexOfG(2), ElementsAre(g.horiAdvance, depth, g.horiBearingY, right, g.width, g.horiBearingX));
    EXPECT_THAT(indexOfG(3), ElementsAre(top + bottom, g.width - half, half, bottom - depth, g.height, above));

    const auto objects = ObjectsOf(fields);
    EXPECT_EQ(objects[0].name, "NimbusSans-Regular");
    EXPECT_EQ(objects[0].descriptor, Join({Hex("0008 05 00"), fields[3].Slice(4, 2), Hex("03E8")}));
    EXPECT_EQ(objects[1].name, "ONE");
    EXPECT_EQ(objects[1].descriptor, Hex("000A 01 00 01 02 0172 012C"));
    EXPECT_EQ(objects[2].name, "TWO");
    // The kind 9 is written as 3, while the 2 of the first CMap is kept.
    EXPECT_EQ(objects[2].descriptor, Hex("000A 01 00 01 03 0000 0000"));
}

TEST_F(SaveCIDFontTest, ASetWithoutCharactersListsTheSpace)
{
    // Both pointers may be null: the save then writes a set without CMaps and reports no progress.
    param.cmaps = nullptr;
    param.progress = nullptr;
    ASSERT_TRUE(Save()) << error;

    const afp::Field index = afp::All(Fields(), afp::kFNI).at(0);
    EXPECT_EQ(index.data.size(), 28u);
    // The space is listed here although nobody asked for it, so the index is not empty.
    EXPECT_EQ(index.Slice(0, 8), Ebcdic("SP010000"));
    EXPECT_EQ(FaceOf(ObjectsOf(Fields()).at(0).content)->num_glyphs, 4);
}

TEST_F(SaveCIDFontTest, GhostscriptComposesTheExportedFontWithEachCMap)
{
    param.exportFiles = true;
    // An earlier font is kept as .bak, while an earlier CMap is simply replaced, as the list of
    // names below shows.
    folder.Write(L"DejaVuSans.CID", "the earlier font");
    folder.Write(L"DEMO-H.CMP", "the earlier CMap");
    AddCMap(L"DEMO-H");
    AddRange(0xF0, 0x10F);
    AddCMap(L"EBCDIC-H");
    Add(0x42C1, 'A');
    Add(0x42C9, 'I');
    Add(0x42E6, 'W');
    // Lies beyond 0xFFFF, so a double-byte code can map to it but UNICODE-UCS2, whose codes are
    // the Unicode values, has to leave it out.
    Add(0x42FE, 0x1D538);
    Add(0xFFFF, 'W');
    ASSERT_TRUE(Save()) << error;

    EXPECT_THAT(folder.Names(), ElementsAre(L"DEMO-H.CMP", L"DejaVuSans.CID", L"DejaVuSans.bak", L"EBCDIC-H.CMP",
                                            L"UNICODE-UCS2.CMP", L"czdemo.oln"));
    EXPECT_EQ(FileText(folder / L"DejaVuSans.bak"), "the earlier font");
    const auto objects = ObjectsOf(Fields());
    EXPECT_EQ(FileText(folder / L"DejaVuSans.CID"), objects.at(0).content);
    EXPECT_EQ(FileText(folder / L"DEMO-H.CMP"), objects.at(1).content);
    EXPECT_THAT(objects[1].content, HasSubstr("2 begincidrange\r\n<00f0> <00ff> 7\r\n<0100> <010f> 23\r\n"));
    EXPECT_THAT(FileText(folder / L"UNICODE-UCS2.CMP"),
                AllOf(HasSubstr("%%IncludeResource: procset (CIDInit)"),
                      HasSubstr("1 begincodespacerange\r\n<0000> <01ff>\r\n"), Not(HasSubstr("1d538"))));

    ExpectPrintedWidths("DejaVuSans", "DEMO-H", {{0xF0, 0xF0}, {0xFF, 0xFF}, {0x100, 0x100}, {0x10F, 0x10F}});
    ExpectPrintedWidths("DejaVuSans", "EBCDIC-H",
                        {{0x42C1, 'A'}, {0x42C9, 'I'}, {0x42E6, 'W'}, {0x42FE, 0x1D538}, {0xFFFF, 'W'}});
    ExpectPrintedWidths("DejaVuSans", "UNICODE-UCS2", {{'I', 'I'}, {'W', 'W'}, {0xFF, 0xFF}, {0x102, 0x102}});
}

TEST_F(SaveCIDFontTest, GhostscriptSetsJapaneseAcrossAHighByte)
{
    // The half-width katakana, whose glyphs follow one another and are narrower than the missing glyph.
    font = NotoSansCjkFile();
    param.exportFiles = true;
    AddCMap(L"KANA-H");
    std::map<int, int> unicodes;
    // Code 0x41FF takes U+FF80 and 0x4200 takes U+FF81. The CIDs run on across that step, so only
    // the change of the high byte can split the range.
    for (int code = 0x41F0, unicode = 0xFF71; code <= 0x420F; ++code, ++unicode)
        unicodes[code] = Add(code, unicode).unicode;
    unicodes[0x4210] = Add(0x4210, 0x6F22).unicode;
    ASSERT_TRUE(Save()) << error;

    const OracleFace source(font);
    // U+FF81 is the first character after the step. If its code were lost, glyph 0 would be
    // printed, and the widths can show that only if they differ.
    ASSERT_NE(source.Advance(FT_Get_Char_Index(source, 0xFF81)), source.Advance(0));
    EXPECT_THAT(HeaderOf(FileText(folder / L"NotoSansCJKjp-Regular.CID")),
                AllOf(HasSubstr("%%Version: 2.004;hotconv_"), HasSubstr("/CIDFontVersion 2.004 def")));
    ExpectPrintedWidths("NotoSansCJKjp-Regular", "KANA-H", unicodes);
}

TEST_F(SaveCIDFontTest, AllGlyphsKeepTheirIndexAndFillSeveralFields)
{
    param.allGlyphs = param.exportFiles = true;
    const OracleFace source(font);
    AddCMap(L"WIDE-H");
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(source, &glyph); codes.size() < 2500;
         code = FT_Get_Next_Char(source, code, &glyph))
    {
        // The index leaves out characters as wide as glyph 0, like the space in the test of the
        // fields above. Passing over them makes 2500 records give 2500 entries.
        if (source.Advance(glyph) > 0 && source.Advance(glyph) != source.Advance(0))
            Add(code, code);
    }
    ASSERT_TRUE(Save()) << error;

    for (const TCMapCode& code : codes)
        ASSERT_EQ(code.cid, static_cast<int>(FT_Get_Char_Index(source, code.unicode)));
    const afp::Fields fields = Fields();
    const afp::Fields indexes = afp::All(fields, afp::kFNI);
    // Four orientations of three fields each: 1000, 1000 and 500 entries of 28 bytes. The flag
    // 0x20 marks a field that another one of the same orientation follows.
    ASSERT_EQ(indexes.size(), 12u);
    for (std::size_t i = 0; i < indexes.size(); ++i)
    {
        EXPECT_EQ(indexes[i].data.size(), i % 3 == 2 ? 500 * 28u : 1000 * 28u);
        EXPECT_EQ(indexes[i].flags, i % 3 == 2 ? 0 : 0x20);
    }
    EXPECT_EQ(afp::DataSizes(fields, afp::kFNG).front(), 11992u);
    EXPECT_EQ(FaceOf(ObjectsOf(fields).at(0).content)->num_glyphs, source->num_glyphs);

    // A CMap section takes at most 100 ranges, so a longer list has to be split.
    EXPECT_THAT(FileText(folder / L"UNICODE-UCS2.CMP"), HasSubstr("\n100 begincidrange\r\n"));
    ExpectPrintedWidths("DejaVuSans", "UNICODE-UCS2", {{'i', 'i'}, {0x416, 0x416}, {0x2030, 0x2030}, {0xFB01, 0xFB01}});
}

TEST_F(SaveCIDFontTest, ConvertsAWholeCjkFont)
{
    font = NotoSansCjkFile();
    param.allGlyphs = true;
    AddCMap(L"HAN-H");
    AddRange(0x4E00, 0x9FA5);
    ASSERT_TRUE(Save()) << error;

    const std::string cidFont = ObjectsOf(Fields()).at(0).content;
    // Beyond 16 MiB an offset no longer fits into three bytes, hence the 4 for /GDBytes. The
    // subroutine offsets still take three.
    EXPECT_GT(cidFont.size(), 0x1000000u);
    EXPECT_THAT(HeaderOf(cidFont), AllOf(HasSubstr("/GDBytes  4  def"), HasSubstr("/SDBytes 3 def")));

    const OracleFace source(font);
    const OracleFace written = FaceOf(cidFont);
    ASSERT_EQ(written->num_glyphs, 65535);
    int drawn = 0;
    // Visits each of the last 34 CIDs, 65534 down to 65501, and then every 1999th from 65500 down
    // to 1532.
    for (int cid = 65534; cid > 0; cid -= cid > 65500 ? 1 : 1999)
    {
        const Shape shape(written, cid);
        drawn += !shape.IsEmpty();
        EXPECT_LT(Distance(shape, Shape(source, cid)), 2) << cid;
        EXPECT_EQ(written.Advance(cid), source.Advance(cid)) << cid;
    }
    // Two empty shapes would match as well, so enough of the sample must have an outline.
    EXPECT_GT(drawn, 30);
}

TEST_F(SaveCIDFontTest, NamesChangeNeitherTheProgramNorTheFolder)
{
    param.exportFiles = true;
    param.registry = "a) quit (";
    param.supplement = "2 quit\nquit";
    // The first name has path separators, a line end and a PostScript comment sign; the second is
    // a device name in Windows, which the export avoids with a leading underscore.
    for (const wchar_t* name : {L"..\\up/x def\nquit%", L"nul"})
    {
        AddCMap(name);
        Add('W', 'W');
    }
    ASSERT_TRUE(Save()) << error;

    EXPECT_THAT(folder.Names(), ElementsAre(L".._up_x def_quit%.CMP", L"DejaVuSans.CID", L"UNICODE-UCS2.CMP",
                                            L"_nul.CMP", L"czdemo.oln"));
    const EmbeddedObject cmap = ObjectsOf(Fields()).at(1);
    // The name inside the CMap is stricter than that of the file, which keeps the space and the
    // percent sign.
    EXPECT_EQ(cmap.name, ".._up_x_def_quit_");
    // ExpectPrintedWidths makes the file's name from the CMap's, so the content is stored once
    // more under that name.
    folder.Write(L".._up_x_def_quit_.CMP", cmap.content);
    ExpectPrintedWidths("DejaVuSans", cmap.name, {{'W', 'W'}});
}

TEST_F(SaveCIDFontTest, ExportsAFontWithoutNamesUnderTheNameOfItsFile)
{
    font = CopyWithoutNames(folder, DejaVuSansFile(), L"Nameless (copy).ttf");
    param.exportFiles = true;
    AddCMap(L"DEMO-H");
    AddRange('A', 'Z');
    ASSERT_TRUE(Save()) << error;

    // The space and both brackets each become an underscore in the font's name, which also names
    // the .CID file.
    EXPECT_THAT(folder.Names(), ElementsAre(L"DEMO-H.CMP", L"Nameless (copy).ttf", L"Nameless__copy_.CID",
                                            L"UNICODE-UCS2.CMP", L"czdemo.oln"));
    EXPECT_EQ(ObjectsOf(Fields()).at(0).name, "Nameless__copy_");
    ExpectPrintedWidths("Nameless__copy_", "DEMO-H", {{'A', 'A'}, {'W', 'W'}, {'Z', 'Z'}});
}

TEST_F(SaveCIDFontTest, AFailureLeavesTheEarlierFiles)
{
    param.exportFiles = true;
    AddCMap(L"DEMO-H");
    Add('A', 'A');
    folder.Write(L"czdemo.oln", "the earlier set");
    // `entries` counts everything in the folder, the earlier set included, so a half-written
    // export or a stray backup fails the check. The earlier set is read by its fixed name because
    // `setFile` changes below.
    const auto expectFailure = [&](const std::wstring& message, std::size_t entries) {
        EXPECT_FALSE(Save());
        EXPECT_THAT(error, testing::StartsWith(message));
        EXPECT_EQ(progress.state, kSaveFailed);
        EXPECT_STREQ(progress.message, error);
        EXPECT_EQ(FileText(folder / L"czdemo.oln"), "the earlier set");
        EXPECT_EQ(folder.Names().size(), entries) << message;
    };

    for (const wchar_t* name : {L"DEMO-H.CMP", L"DejaVuSans.CID", L"UNICODE-UCS2.CMP"})
    {
        const std::wstring blocked = folder / name;
        // A folder of the same name keeps the file from being created. It counts as the second
        // entry until it is removed.
        CreateDirectoryW(blocked.c_str(), nullptr);
        expectFailure((*name == L'U' ? L"Could not open the Unicode CMap file '" : L"Write the file '") + blocked, 2);
        RemoveDirectoryW(blocked.c_str());
    }

    // Negative codes are refused too, and the message shows them as unsigned 32-bit numbers: -1 as
    // 0xFFFFFFFF.
    for (const auto& [code, shown] : {std::pair{0x10000, L"0x10000"}, {-1, L"0xFFFFFFFF"}, {INT_MIN, L"0x80000000"}})
    {
        Add(code, 'B');
        expectFailure(L"The cmap 'DEMO-H' has the code " + std::wstring(shown) + L", outside 0x0000 to 0xFFFF.", 1);
        requests.front().codes.pop_back();
    }

    // From here on most causes stay in place, and each new one has to be reported ahead of them.
    // The order of the cases matters: the missing folder is met before the empty name, the
    // temporary file before both.
    requests.front().name = L"";
    expectFailure(L"A cmap of the character set has no name.", 1);

    setFile = folder / L"absent\\czdemo.oln";
    expectFailure(L"Create the character set file '" + setFile + L"' failed.", 1);

    const std::wstring temporaries = _wgetenv(L"TMP");
    _wputenv_s(L"TMP", (folder / L"absent").c_str());
    expectFailure(L"Could not open a temporary file for the CID Font", 1);
    // Put back so that the later cases, and other tests in the process, can create temporary files
    // again.
    _wputenv_s(L"TMP", temporaries.c_str());

    SfntBuilder empty(FileContent(font));
    // Bytes 4 and 5 of maxp hold the number of glyphs.
    empty.tables["maxp"].replace(4, 2, Words({0}));
    // A folder of its own, so the damaged font does not count among the entries of `folder`.
    const ScratchFolder sources;
    font = sources.Write(L"empty.ttf", empty.Build());
    param.allGlyphs = true;
    expectFailure(L"The font file '" + font + L"' has no glyphs.", 1);

    font = folder / L"absent.ttf";
    expectFailure(L"Font file '" + font + L"' does not exists", 1);
}

TEST_F(SaveCIDFontTest, ProgressOnlyRisesAndACancellationLeavesNothing)
{
    font = IpaGothicFile();
    param.allGlyphs = param.exportFiles = true;
    AddCMap(L"DEMO-H");
    AddRange(0x4E00, 0x5FFF);

    // Saves on this thread while a second one polls the progress, notes each new percentage and
    // asks for the cancellation once `cancelAt` is reached. Every run starts from a cleared flag
    // and 0 percent.
    const auto saveWatched = [&](double cancelAt) {
        progress.cancel = 0;
        progress.percent = 0;
        std::atomic<bool> done = false;
        std::vector<double> seen{0};
        std::thread watcher([&] {
            while (!done)
            {
                // The save updates this plain member at the same time, hence the atomic access.
                const double percent = std::atomic_ref(progress.percent).load();
                if (percent >= cancelAt)
                    std::atomic_ref(progress.cancel).store(1);
                if (percent != seen.back())
                    seen.push_back(percent);
            }
        });
        const bool saved = Save();
        // The watcher loops until this is set, so it must come before join(); `seen` is read only
        // after that.
        done = true;
        watcher.join();
        EXPECT_GT(seen.size(), 1u);
        EXPECT_TRUE(std::ranges::is_sorted(seen));
        // A cancelled save counts as finished and leaves no message; only the return value tells
        // it from a complete one.
        EXPECT_EQ(progress.state, kSaveFinished);
        EXPECT_STREQ(error, L"");
        return saved;
    };

    EXPECT_FALSE(saveWatched(5));
    EXPECT_LT(progress.percent, 100);
    // Called directly, so `cancel` is still 1 from the run before.
    EXPECT_FALSE(Save()) << "cancelled from the start";
    EXPECT_THAT(folder.Names(), IsEmpty());
    // The percentage ends at 100, so 101 is never reached and the save runs to its end.
    EXPECT_TRUE(saveWatched(101));
}
} // namespace
