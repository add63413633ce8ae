/*
 * Checks how a glyph becomes a charstring, how kerning pairs become AFM text, and how names are
 * made fit for PostScript. The tests share one pattern: glyphs go into an OutlineCore, its
 * settings or pairs are changed, and the text it gathers in charStringOut or afmOut is compared
 * whole or by its start. Names depend on each other, so they are assigned only after all glyphs
 * have been added.
 */
#include "glyphkiln/postscript/core/CharString.h"
#include "glyphkiln/postscript/core/Decompose.h"
#include "glyphkiln/postscript/core/Kerning.h"
#include "glyphkiln/postscript/core/PathCleanup.h"
#include "glyphkiln/postscript/core/PSNames.h"
#include "tests/glyphkiln/postscript/core/TestPaths.h"

#include <gmock/gmock.h>

namespace
{
OutlineCore MakeCore(std::initializer_list<const char*> names)
{
    OutlineCore core;
    for (const char* name : names)
        AddGlyph(core, 0, name);
    AssignPSNames(core);
    return core;
}

TEST(CharString, UsesTheShortestCommands)
{
    OutlineCore core = MakeCore({"A"});
    TGlyph& glyph = core.glyphList[0];
    glyph.scaledWidth = 10000;
    DrawPath(glyph, "M 0 0 L 0 50 C 10 50 30 80 30 120 C 30 130 50 160 90 160 C 95 150 99 120 100 90 L 9 90 L 0 0 P "
                    "M 7 0 L 7 9 L 7 0 P M 9 4 L 20 4 L 9 4 P");
    CleanUpPath(glyph);
    // The flag set on the first stem makes one hstem3 of the first three, written as position and
    // thickness: 50..62 becomes "50 12". The fourth, -20..-5, follows as a plain hstem.
    SetGlyphStems({{0, 10}, {50, 62}, {100, 110}, {-20, -5}}, {{3, 8}}, glyph);
    glyph.hstems[0].flags = TStem::kStem3;

    WriteGlyphCharString(core, 0);
    EXPECT_EQ(core.charStringOut, "/A { \n0 10000 hsbw\n0 10 50 12 100 10 hstem3\n-20 15 hstem\n3 5 vstem\n"
                                  "0 vmoveto\n50 vlineto\n10 20 30 40 hvcurveto\n10 20 30 40 vhcurveto\n"
                                  "5 -10 4 -30 1 -30 rrcurveto\n-91 hlineto\n-9 -90 rlineto\nclosepath\n"
                                  "7 hmoveto\n9 vlineto\n-9 vlineto\nclosepath\n"
                                  "2 4 rmoveto\n11 hlineto\n-11 hlineto\nclosepath\nendchar } ND\n");
}

TEST(CharString, CodesFlatCurvesAsLinesAndCapsTheWidth)
{
    Bytes plain;
    CharStringCoder coder(plain);
    WriteCurveTo(coder, {0, 10}, {0, 10}, {0, 10});
    WriteCurveTo(coder, {5, 0}, {-9, 0}, {4, 0});
    WriteCurveTo(coder, {0, 0}, {1, 2}, {0, 0});
    TGlyph wide;
    // One more than the width that the test above gets back unchanged, so the two tests pin the
    // cap from both sides.
    wide.scaledWidth = 10001;
    WalkCharString(wide, coder);

    EXPECT_EQ(plain, (Bytes{169, 7, 139, 140, 141, 139, 31, 139, 250, 124, 13, 14}));
}

TEST(Kerning, KeepsTheFirstOfEachPairOfUsedGlyphs)
{
    OutlineCore core = MakeCore({"A", "V", "unused"});
    // At this scale -3 and 3 become -1.5 and 1.5, which have to come out as -2 and 2.
    core.outputScale = 0.5;
    core.glyphList[2].flags = 0;
    PrintKerning(core);
    EXPECT_EQ(core.afmOut, "");

    // Only the first two survive. The others repeat a pair, kern by 0, name the glyph whose flags
    // were cleared, or use the indices 3 and -1, which are outside the list.
    const int pairs[][3] = {{0, 1, -3}, {1, 0, 3}, {0, 1, 50}, {0, 0, 0}, {0, 2, 8}, {2, 0, 8}, {0, 3, 8}, {-1, 0, 8}};
    for (const auto& [first, second, amount] : pairs)
        AddKernPair(core, first, second, amount);
    PrintKerning(core);
    EXPECT_EQ(core.afmOut, "StartKernData\nStartKernPairs 2\nKPX A V -2\nKPX V A 2\nEndKernPairs\nEndKernData\n");
}

TEST(Kerning, CountsPairsBeyondSixteenBits)
{
    OutlineCore core;
    core.glyphList.resize(300);
    // Division and remainder by 300 give each ordered pair once, so no pair is lost as a
    // duplicate.
    for (unsigned pair = 0; pair < 90000; ++pair)
        AddKernPair(core, pair / 300, pair % 300, 1);
    PrintKerning(core);
    EXPECT_EQ(core.afmOut.substr(0, 35), "StartKernData\nStartKernPairs 90000\n");
}

TEST(PSNames, ChangeOnlyWhatIsUnsafe)
{
    const struct
    {
        std::string given, name, string, comment;
    } cases[] = {
        {"Sans-Bold.\xE9", "Sans-Bold.\xE9", "Sans-Bold.\xE9", "Sans-Bold.\xE9"},
        {"a b%()[]<>\\/{}", "a_b___________", "a b%__________", "a b%()[]<>\\/{}"},
        {"a\r\nb", "a__b", "a  b", "a  b"},
        {"currentfile eexec", "c_rrentfile_e_xec", "c_rrentfile e_xec", "c_rrentfile e_xec"},
        {"/lenIV 0", "_lenIV_0", "_lenIV 0", "/_enIV 0"},
    };
    // The comment form keeps the slash, so /lenIV loses its l; the name forms have already turned
    // that slash into an underscore and leave the word whole.
    for (const auto& test : cases)
    {
        std::string name = test.given, string = test.given, comment = test.given;
        MakePSName(name);
        MakePSNameKeepSpace(string);
        MakePSComment(comment);
        EXPECT_EQ(name, test.name);
        EXPECT_EQ(string, test.string);
        EXPECT_EQ(comment, test.comment);
    }
}

TEST(PSNames, AreUniqueAndASoundNameStaysWithItsFirstOwner)
{
    OutlineCore core = MakeCore({"a b", "a_b", "A", "A", "A", "A.1", "", "end", "endash"});
    std::vector<std::string> names;
    for (const TGlyph& glyph : core.glyphList)
        names.push_back(glyph.psName);
    // "a b" turns into a_b, which the second glyph already owns, so the first one takes the
    // suffix. The second A skips A.1 for the same reason and becomes A.2.
    EXPECT_THAT(names, testing::ElementsAre("a_b.1", "a_b", "A", "A.2", "A.3", "A.1", "_", "_end", "endash"));

    EXPECT_EQ(FindGlyphByName(core, "A"), &core.glyphList[2]);
    EXPECT_EQ(FindGlyphByName(core, ""), nullptr);
}
} // namespace
