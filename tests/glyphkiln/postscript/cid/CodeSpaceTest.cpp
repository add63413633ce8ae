/*
 * Checks that the code space ranges of a written CMap hold every mapped code and reach no further.
 * The helpers parse the CMap's text back into ranges, expand the CID ranges into a map from code
 * to CID, and compare it with the CIDs that SaveCIDFont left in the request's records. The tests
 * take a CMap as saved directly, as loaded and saved again, and from a request in mixed order. In
 * between, Ghostscript measures the exported files against FreeType's view of the source font.
 */
#include "glyphkiln/afp/outline/BOutlineChsLoader.h"
#include "glyphkiln/outline/drawings/BCIDDrawing.h"
#include "glyphkiln/SaveCIDFont.h"
#include "tests/glyphkiln/postscript/cid/CIDFiles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/Ghostscript.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <deque>
#include <random>
#include <sstream>

namespace
{
using Code = std::vector<int>; ///< its bytes, the first first

// The bounds apply byte by byte, so this is a box and not an interval: from 81 40 to 9F FC, the
// code 82 30 is outside although 0x8230 lies between the two numbers. Both codes need the same
// length, since the checks below index them together.
struct CodeRange
{
    Code low;
    Code high;
};

// `cid` belongs to `low`, and the codes after it count up from there: <0020> <0022> 3 gives the
// CIDs 3, 4 and 5.
struct CIDRange
{
    Code low;
    Code high;
    int cid;
};

/// The parts of a CMap's text that say which codes it takes and maps.
struct CMapText
{
    std::vector<CodeRange> codeSpace;
    std::vector<CIDRange> cidRanges;
};

// Turns "<81c8>" into {0x81, 0xC8}. Anything else in its place throws, so a misread CMap ends the
// test and is not taken for an odd range.
Code BytesOf(const std::string& token)
{
    // Four characters are the least, one byte in its brackets, so the result is never empty;
    // MappedCodes relies on that when it steps back from the end.
    if (token.size() < 4 || token.front() != '<' || token.back() != '>' || token.size() % 2 != 0)
        throw std::runtime_error("not a code of whole bytes: " + token);
    Code bytes;
    // The bound stops before the closing bracket: "<81c8>" has six characters, so i takes 1 and 3.
    for (std::size_t i = 1; i + 1 < token.size(); i += 2)
        bytes.push_back(std::stoi(token.substr(i, 2), nullptr, 16));
    return bytes;
}

// Goes by white space alone and skips each token outside the two kinds of section, the count
// before a section's keyword among them. Several sections of one kind add to the same list.
CMapText ReadCMapText(const std::string& text)
{
    CMapText cmap;
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token)
    {
        if (token == "begincodespacerange")
        {
            // `low` is tested before `high` is read, so the closing keyword ends the loop without
            // swallowing the token after it.
            for (std::string low, high; tokens >> low && low != "endcodespacerange" && tokens >> high;)
                cmap.codeSpace.push_back({BytesOf(low), BytesOf(high)});
        }
        else if (token == "begincidrange")
        {
            std::string low, high;
            for (int cid = 0; tokens >> low && low != "endcidrange" && tokens >> high >> cid;)
                cmap.cidRanges.push_back({BytesOf(low), BytesOf(high), cid});
        }
    }
    return cmap;
}

/// A CMap's code space range holds a code when each of its bytes lies between the range's bytes there.
bool Holds(const CodeRange& range, const Code& code)
{
    // The length is part of the match, and comparing it first keeps the indexing below within all
    // three codes.
    if (code.size() != range.low.size() || code.size() != range.high.size())
        return false;
    for (std::size_t i = 0; i < code.size(); ++i)
    {
        if (code[i] < range.low[i] || code[i] > range.high[i])
            return false;
    }
    return true;
}

// Two boxes meet only if their spans meet at every byte; one byte apart is enough to keep them
// separate. 81 40 to 9F FC and E0 40 to FC FC do not overlap, as 9F is less than E0.
bool Overlap(const CodeRange& a, const CodeRange& b)
{
    if (a.low.size() != b.low.size())
        return false;
    for (std::size_t i = 0; i < a.low.size(); ++i)
    {
        if (a.high[i] < b.low[i] || b.high[i] < a.low[i])
            return false;
    }
    return true;
}

// Puts the first byte highest, so {0x81, 0xC8} becomes 0x81C8. The length is lost: {0x20} and
// {0x00, 0x20} give the same number.
int Number(const Code& code)
{
    int number = 0;
    for (const int byte : code)
        number = number << 8 | byte;
    return number;
}

/// Each code of a CID range, with its CID. A range differs from its first code only in the last byte, and no code
/// lies in two ranges.
std::map<int, int> MappedCodes(const CMapText& cmap)
{
    std::map<int, int> cids;
    for (const auto& [low, high, cid] : cmap.cidRanges)
    {
        // Only with equal leading bytes does counting from one number to the other visit just the
        // codes of the range. These checks are EXPECT and not ASSERT because the function returns
        // a value.
        EXPECT_TRUE(std::equal(low.begin(), low.end() - 1, high.begin(), high.end() - 1)) << Number(low);
        // emplace refuses a code that is already there, so a second mapping is reported and the
        // first CID stays.
        for (int code = Number(low); code <= Number(high); ++code)
            EXPECT_TRUE(cids.emplace(code, cid + code - Number(low)).second) << "mapped twice: " << std::hex << code;
    }
    return cids;
}

/// Every code is held by one range, and each range reaches, at each byte, no further than the codes that it holds.
void ExpectTightCodeSpace(const CMapText& cmap)
{
    ASSERT_FALSE(cmap.codeSpace.empty());
    for (std::size_t i = 0; i < cmap.codeSpace.size(); ++i)
    {
        for (std::size_t j = i + 1; j < cmap.codeSpace.size(); ++j)
            EXPECT_FALSE(Overlap(cmap.codeSpace[i], cmap.codeSpace[j])) << i << ' ' << j;
    }

    // The box that the mapped codes really fill, one for each code space range and at the same
    // index; it stays empty until a code falls into its range.
    std::vector<CodeRange> reached(cmap.codeSpace.size());
    int outside = 0;
    for (const auto& [number, cid] : MappedCodes(cmap))
    {
        // Every code is split into two bytes, so 0x20 is looked up as 00 20, the form in which a
        // double-byte CMap writes it.
        const Code code{number >> 8, number & 0xFF};
        const auto range = std::ranges::find_if(cmap.codeSpace, [&](const CodeRange& r) { return Holds(r, code); });
        if (range == cmap.codeSpace.end())
        {
            // Prints the first five only; the full number is checked after the loop.
            if (++outside <= 5)
                ADD_FAILURE() << "outside every code space range: " << std::hex << number;
            continue;
        }
        CodeRange& seen = reached[range - cmap.codeSpace.begin()];
        // The first code becomes both ends, which gives min and max something to start from.
        if (seen.low.empty())
            seen = {code, code};
        // Each byte widens on its own, so a corner need not be a code itself: 81 FC and 9F 40
        // together give 81 40 to 9F FC.
        for (std::size_t k = 0; k < code.size(); ++k)
        {
            seen.low[k] = std::min(seen.low[k], code[k]);
            seen.high[k] = std::max(seen.high[k], code[k]);
        }
    }
    EXPECT_EQ(outside, 0) << "of " << MappedCodes(cmap).size();
    // A range without any code still has an empty box here and so fails as well.
    for (std::size_t i = 0; i < reached.size(); ++i)
    {
        EXPECT_EQ(reached[i].low, cmap.codeSpace[i].low) << i;
        EXPECT_EQ(reached[i].high, cmap.codeSpace[i].high) << i;
    }
}

class CodeSpaceTest : public EngineTest
{
protected:
    /// Every double-byte code of the Japanese code page, with the Unicode value that it stands for.
    static std::map<int, int> ShiftJisCodes()
    {
        std::map<int, int> unicodes;
        for (int code = 0x8100; code <= 0xFCFF; ++code)
        {
            const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code)};
            wchar_t unicode[2] = {};
            // One character as the result means that both bytes form one code. A lead that is a
            // character by itself, as in 0xB141, gives two, for which the buffer has room, and an
            // invalid pair gives 0 because of the flag.
            if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, 2, unicode, 2) == 1)
                unicodes[code] = unicode[0];
        }
        return unicodes;
    }

    /// A record for each code, in ascending order.
    static std::deque<TCMapCode> Records(const std::map<int, int>& unicodes)
    {
        std::deque<TCMapCode> codes;
        for (const auto& [code, unicode] : unicodes)
        {
            TCMapCode& record = codes.emplace_back(TCMapCode{.code = code, .unicode = unicode});
            std::snprintf(record.gcgid, sizeof record.gcgid, "U%07X", unicode);
        }
        return codes;
    }

    /// Saves IPAGothic into `file` with one CMap "SJIS-H" of the codes, in their order.
    bool Save(std::deque<TCMapCode>& codes, const std::wstring& file, bool exportFiles = false)
    {
        TCMapRequest request;
        request.name = L"SJIS-H";
        for (TCMapCode& code : codes)
            request.codes.push_back(&code);
        const std::vector requests{&request};
        // The parameters hold bare pointers, so the path needs a name that lives until SaveCIDFont
        // returns.
        const std::wstring font = IpaGothicFile();
        TSaveCIDParam param{.fontFile = font.c_str(),
                            .charSetFile = file.c_str(),
                            .exportFiles = exportFiles,
                            .cmaps = &requests,
                            .progress = &progress};
        // The save writes the CIDs back into the caller's records, which is why `codes` is not
        // const.
        return SaveCIDFont(param, reason);
    }

    ScratchFolder folder;
    TSaveProgress progress;
    wchar_t reason[8192] = {};
};

// The first road is SaveCIDFont, the second loads that set and saves it again through SaveCIDFoca.
// Both have to give the same mapping and a tight code space.
TEST_F(CodeSpaceTest, EveryShiftJisCodeLiesInACodeSpaceRangeOnBothRoads)
{
    const std::map<int, int> unicodes = ShiftJisCodes();
    // A deque, because the request keeps the address of each record while more are added at the
    // end.
    std::deque<TCMapCode> codes;
    TCMapRequest request;
    request.name = L"SJIS-H";
    for (const auto& [code, unicode] : unicodes)
    {
        TCMapCode& record = codes.emplace_back(TCMapCode{.code = code, .unicode = unicode});
        std::snprintf(record.gcgid, sizeof record.gcgid, "U%07X", unicode);
        request.codes.push_back(&record);
    }
    const std::vector requests{&request};
    const std::wstring font = IpaGothicFile();
    const std::wstring original = folder / L"CZSJIS";
    wchar_t error[kLoadErrorCapacity] = {};
    TSaveCIDParam param{
        .fontFile = font.c_str(), .charSetFile = original.c_str(), .exportFiles = true, .cmaps = &requests};
    ASSERT_TRUE(SaveCIDFont(param, error)) << error;

    const std::string cmapText = ObjectsOf(afp::ReadFields(original)).at(1).content;
    const CMapText cmap = ReadCMapText(cmapText);
    const std::map<int, int> mapped = MappedCodes(cmap);
    std::map<int, int> expected;
    for (const TCMapCode& code : codes)
    {
        // A character that the font lacks gets CID 0, and the CMap leaves its code out.
        if (code.cid > 0)
            expected[code.code] = code.cid;
    }
    EXPECT_EQ(unicodes.size(), 9604u);
    EXPECT_EQ(mapped.size(), 7723u);
    EXPECT_TRUE(mapped == expected);
    EXPECT_EQ(cmap.codeSpace.size(), 6u);
    ExpectTightCodeSpace(cmap);

    // The interpreter shows each of a sample, among them codes that ranges of first and last codes missed, with
    // the width and the box of its glyph in the source.
    const OracleFace source(font);
    std::string strings;
    std::vector<unsigned> glyphs;
    int taken = 0;
    for (const auto& [code, cid] : mapped)
    {
        // Every 97th of 7723 codes makes 80, and the two named codes make the 82 checked below.
        // The count comes first in the condition, so it advances for each code.
        if (taken++ % 97 == 0 || code == 0x81C8 || code == 0xE0FC)
        {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%04x>", code);
            strings += hex;
            glyphs.push_back(FT_Get_Char_Index(source, unicodes.at(code)));
        }
    }
    // Prints one line for each code: the advance, then left, bottom, right and top. At a size of
    // 1000 these are thousandths of the em. It runs the exported files, so the save above needs
    // exportFiles.
    const std::string program = "(IPAGothic.CID) run (SJIS-H.CMP) run\n"
                                "/Composed /SJIS-H [/IPAGothic] composefont 1000 scalefont setfont\n[" +
                                strings +
                                "] {dup stringwidth pop round cvi =only newpath 0 0 moveto false charpath pathbbox\n"
                                "4 array astore {( ) print round cvi =only} forall () =} forall\n";
    std::istringstream shown(RunGhostscript(folder, program).output);
    for (const unsigned glyph : glyphs)
    {
        int advance = 0;
        std::vector<int> box(4);
        ASSERT_TRUE(shown >> advance >> box[0] >> box[1] >> box[2] >> box[3]) << glyph;
        EXPECT_EQ(advance, source.Advance(glyph)) << glyph;
        const FT_GlyphSlot slot = source.Load(glyph);
        // Without points there is no box to compare, as for a space; the advance has been checked
        // already.
        if (slot->outline.n_points == 0)
            continue;
        const FT_Glyph_Metrics& m = slot->metrics;
        // FreeType gives the top and the height, so the bottom is their difference: a top of 700
        // and a height of 900 end at -200. The order is that of pathbbox.
        const std::vector<long> expected{m.horiBearingX, m.horiBearingY - m.height, m.horiBearingX + m.width,
                                         m.horiBearingY};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], source.ToEm(expected[i]), 1) << glyph << ' ' << i;
    }
    EXPECT_EQ(glyphs.size(), 82u);

    // A re-saved set groups the loaded codes anew.
    BOutlineChsLoader set(original.c_str());
    ASSERT_TRUE(set.Load(error)) << error;
    int length = 0;
    const unsigned char* data = set.GetOlFileData(length);
    BCIDDrawing drawing;
    ASSERT_TRUE(drawing.LoadData("", data, length, 0, 12, 96));
    set.ReleaseOlFileData();
    const std::wstring saved = folder / L"SAVED";
    ASSERT_TRUE(set.SaveCIDFoca(&drawing, saved.c_str(), error)) << error;
    const CMapText resaved = ReadCMapText(ObjectsOf(afp::ReadFields(saved)).at(1).content);
    // The same map as for the first save, so saving again may regroup the ranges but must keep
    // each CID.
    EXPECT_TRUE(MappedCodes(resaved) == expected);
    ExpectTightCodeSpace(resaved);
}

TEST_F(CodeSpaceTest, ARequestInAnyOrderWritesTheCMapOfTheAscendingOne)
{
    const std::map<int, int> unicodes = ShiftJisCodes();
    std::deque<TCMapCode> ascending = Records(unicodes);
    ASSERT_TRUE(Save(ascending, folder / L"ASCENDING")) << reason;

    std::deque<TCMapCode> shuffled = ascending;
    // The fixed seed gives the same order on every run.
    std::ranges::shuffle(shuffled, std::mt19937(1932));
    // The second entry of a code names another character, which would take the code if it won.
    TCMapCode again = *std::ranges::find(ascending, 0x82A2, &TCMapCode::code);
    again.code = 0x82A0;
    // Added after the shuffle, so it stands behind the real entry for 0x82A0, and the first entry
    // has to win.
    shuffled.push_back(again);
    ASSERT_TRUE(Save(shuffled, folder / L"SHUFFLED")) << reason;

    const auto first = ObjectsOf(afp::ReadFields(folder / L"ASCENDING"));
    const auto second = ObjectsOf(afp::ReadFields(folder / L"SHUFFLED"));
    EXPECT_EQ(Comparable(second.at(1).content), Comparable(first.at(1).content));
    EXPECT_TRUE(GlyphsOf(second.at(0).content) == GlyphsOf(first.at(0).content));

    // Read on its own, the CMap takes every code once and no other.
    const CMapText cmap = ReadCMapText(second[1].content);
    std::map<int, int> expected;
    std::map<int, int> cidOfUnicode;
    for (const TCMapCode& code : ascending)
    {
        // The code page gives some characters two codes; they share one entry here, so the check
        // below also needs their CIDs to be equal.
        cidOfUnicode[code.unicode] = code.cid;
        if (code.cid > 0)
            expected[code.code] = code.cid;
    }
    EXPECT_TRUE(MappedCodes(cmap) == expected);
    ExpectTightCodeSpace(cmap);

    // Every entry learns the CID of its own character, the one left out as well.
    for (const TCMapCode& code : shuffled)
        ASSERT_EQ(code.cid, cidOfUnicode.at(code.unicode)) << std::hex << code.code;
    EXPECT_NE(shuffled.back().cid, expected.at(0x82A0));

    // A code of three bytes fails the save, wherever it stands, and leaves the earlier files as they were.
    folder.Write(L"REFUSED", "the earlier set");
    folder.Write(L"SJIS-H.CMP", "the earlier CMap");
    shuffled.insert(shuffled.begin() + 4000, TCMapCode{"LA010000", 0x1FFF0, 'A', -1});
    // Taken once the two earlier files are in place, so a new file, a lost one or a backup would
    // all show after the refused save.
    const std::vector names = folder.Names();
    EXPECT_FALSE(Save(shuffled, folder / L"REFUSED", /*exportFiles*/ true));
    EXPECT_STREQ(reason, L"The cmap 'SJIS-H' has the code 0x1FFF0, outside 0x0000 to 0xFFFF.");
    EXPECT_EQ(progress.state, kSaveFailed);
    EXPECT_EQ(folder.Names(), names);
    EXPECT_EQ(FileText(folder / L"REFUSED"), "the earlier set");
    EXPECT_EQ(FileText(folder / L"SJIS-H.CMP"), "the earlier CMap");
    EXPECT_THAT(TemporaryFiles(), testing::IsEmpty());
}
} // namespace
