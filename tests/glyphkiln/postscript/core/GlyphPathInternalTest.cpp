/*
 * Tests glyph paths from the builders through the cleanup passes to the decomposition of FreeType
 * outlines. Paths are written and compared as text, and many checks also ask IsSoundPath whether
 * the links still agree. Cleanup works on floating coordinates until ConvertPathToInt changes the
 * entries to integers in place, and functions meant for one kind of entry fail on the other. A
 * random test finally sends thousands of odd paths through the whole cleanup.
 */
#include "glyphkiln/postscript/core/CurveDirection.h"
#include "glyphkiln/postscript/core/Decompose.h"
#include "glyphkiln/postscript/core/PathCleanup.h"
#include "tests/glyphkiln/postscript/core/TestPaths.h"
#include "tests/support/Failures.h"
#include "tests/support/OracleFace.h"

#include <gmock/gmock.h>

#include <random>

namespace
{
struct PathCase
{
    const char* given;
    const char* expected;
};

// Runs one pass on each given path and compares the resulting text. The soundness check comes on
// top because the text follows only the next pointers and would not reveal a wrong ring or prev
// link.
template <typename Pass>
void ExpectPass(Pass pass, std::initializer_list<PathCase> cases)
{
    for (const auto& [given, expected] : cases)
    {
        TGlyph glyph = MakeGlyph(given);
        pass(glyph);
        EXPECT_EQ(PathText(glyph), expected) << "from " << given;
        EXPECT_TRUE(IsSoundPath(glyph));
    }
}

TEST(GlyphPath, BuildersDropWhatDrawsNothing)
{
    // The pass does nothing, so the results show the builders alone. In the third case the first
    // move, the line of zero length and the last contour disappear. In the fourth the curve's
    // points all have x = 0, so it becomes a line to 0 5 although its controls overshoot.
    ExpectPass([](TGlyph&) {}, {
                                   {"L 1 1 C 1 2 3 4 5 6 P", ""},
                                   {"M 1 1 P", ""},
                                   {"M 1 1 M 0 0 L 0 0 L 5 5 L 0 0 P M 9 9 P", "M 0 0 L 5 5 L 0 0 P"},
                                   {"M 0 0 C 0 9 0 -3 0 5 C 1 5 2 5 3 5 L 0 0 P", "M 0 0 L 0 5 L 3 5 L 0 0 P"},
                                   {"M 0 0 C 90 0 0 90 0 0 P", ""},
                               });
}

TEST(GlyphPath, MoveInsideAContourOnlyWarns)
{
    testing::internal::CaptureStderr();
    // The second move is dropped and the contour goes on from 5 5.
    const TGlyph glyph = MakeGlyph("M 0 0 L 5 5 M 7 7 L 0 0 P");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Glyph test: MOVE in middle of path\n");
    EXPECT_EQ(PathText(glyph), "M 0 0 L 5 5 L 0 0 P");
}

TEST(GlyphPath, UnlinkingKeepsContoursClosedAndRemovesAnEmptyOne)
{
    TGlyph glyph = MakeGlyph("M 0 0 L 9 0 L 9 9 L 0 0 P M 1 1 L 2 2 L 1 1 P");
    // The first drawing entry's bkwd is the contour's last entry, the line back to 0 0. Without it
    // the contour ends at 9 9, so the move has to shift there as well.
    UnlinkPathEntry(glyph, glyph.entries->next->bkwd);
    EXPECT_EQ(PathText(glyph), "M 9 9 L 9 0 L 9 9 P M 1 1 L 2 2 L 1 1 P");
    UnlinkPathEntry(glyph, glyph.entries->next);
    EXPECT_EQ(PathText(glyph), "M 9 9 L 9 9 P M 1 1 L 2 2 L 1 1 P");
    // This is the contour's only drawing entry, so its move and close go too. The return value is
    // then the start of the next contour, now the first entry of the glyph.
    const TPathEntry* next = UnlinkPathEntry(glyph, glyph.entries->next);
    EXPECT_EQ(next, glyph.entries);
    EXPECT_EQ(PathText(glyph), "M 1 1 L 2 2 L 1 1 P");
    EXPECT_TRUE(IsSoundPath(glyph));
}

TEST(GlyphPath, MemoryPassesFromGlyphToGlyph)
{
    TGlyph first = MakeGlyph("M 0 0 L 9 0 L 0 0 P");
    const TPathEntry* memory = first.entries;
    TGlyph second;
    // Has to come before the drawing, as the new entries are meant to reuse what the first glyph
    // held. The address compared at the end proves that they do.
    PassPathMemory(first, second);
    DrawPath(second, "M 1 1 L 2 2 L 1 1 P");

    EXPECT_EQ(PathText(first), "");
    EXPECT_EQ(PathText(second), "M 1 1 L 2 2 L 1 1 P");
    EXPECT_EQ(second.entries, memory);
}

TEST(GlyphPath, DumpListsEveryEntry)
{
    testing::internal::CaptureStderr();
    DumpGlyphPath(MakeGlyph("M 0.5 0 C 1 2 3 4 5 6 P"));
    const std::string dump = testing::internal::GetCapturedStderr();
    // Only fixed pieces of the dump are compared; what stands between them is left open.
    EXPECT_THAT(dump, testing::StartsWith("Glyph test:\n M "));
    EXPECT_THAT(dump, testing::HasSubstr(" M float (0.5, 0)\n C "));
    EXPECT_THAT(dump, testing::HasSubstr(" C float (1, 2) (3, 4) (5, 6) \n P "));
}

TEST(PathCleanup, ClosesSmallGapsByStretchingAndOthersByALine)
{
    // The gap of 3 in the first case gets a line, while the gap of 1.5 in the second is shared,
    // each end moving by 0.75.
    ExpectPass(CloseOpenPaths, {
                                   {"M 0 0 L 100 0 L 100 100 L 3 0 P", "M 0 0 L 100 0 L 100 100 L 3 0 L 0 0 P"},
                                   // Both ends meet in the middle, and the two upright sides stay upright.
                                   {"M 0 0 L 0 50 L 99 50 L 99 -50 L 1.5 -50 L 1.5 0 P",
                                    "M 0.75 0 L 0.75 50 L 99 50 L 99 -50 L 0.75 -50 L 0.75 0 P"},
                                   // Nothing here is long enough to take up the gap.
                                   {"M 0 0 L 1 50 L 2 0 P", "M 0 0 L 1 50 L 2 0 L 0 0 P"},
                               });
}

TEST(PathCleanup, MergesAndRemovesSmallFragments)
{
    // With a limit of 1, a single short line between long ones shrinks to its midpoint, 50.5.
    // Several in a row become one curve from the start of the run to its end. In the case that
    // turns back, the controls sit at a tenth and nine tenths of the rise of 1.6, at 0.16 and
    // 1.44. A contour made up of nothing but fragments is removed.
    ExpectPass([](TGlyph& glyph) { RemoveSmallFragments(glyph, 1.0); },
               {
                   {"M 0 0 L 50 0 L 51 0 L 100 90 L 0 0 P", "M 0 0 L 50.5 0 L 100 90 L 0 0 P"},
                   {"M 0 0 L 50 0 L 51 0 L 51 1 L 0 0 P", "M 0 0 L 50 0 C 51 0 51 0 51 1 L 0 0 P"},
                   {"M 0 0 L 50 0 L 51 0 L 52 0 L 52 1 L 0 0 P", "M 0 0 L 50 0 C 51.5 0 51.5 0 52 1 L 0 0 P"},
                   // A run across the contour's start
                   {"M 1 0 L 1 1 L -50 50 L 0 0 L 1 0 P", "M 1 1 L -50 50 L 0 0 C 1 0 1 0 1 1 P"},
                   // A run that turns back along x
                   {"M 0 0 L 50 0 L 50.5 0.8 L 50 1.6 L 0 0 P", "M 0 0 L 50 0 C 50 0.16 50 1.44 50 1.6 L 0 0 P"},
                   {"M 0 0 L 0.5 0 L 0.5 0.5 L 0 0.5 L 0 0.2 L 0 0 P M 5 5 L 9 9 L 5 5 P", "M 5 5 L 9 9 L 5 5 P"},
               });
}

TEST(PathCleanup, RoundsAwayFromZeroAndRepairsCurves)
{
    // In the case of the chord (100, 101), the front tangent has a slope of about 1.001 against
    // the chord's 1.01, so it lies below. Rounded to (10, 11) it would rise to 1.1, hence the
    // expected 11 10. In the last case the steepness of the rear tangent goes from 3.74 to 3.93
    // and that of the chord from 3.82 to 3.83. They seem to change sides, but as they lean
    // opposite ways the curve must be rounded plainly.
    ExpectPass(ConvertPathToInt,
               {
                   {"M 2.5 -2.5 L 30 -0.4 L 2.5 -2.5 P", "M 3 -3 L 30 0 L 3 -3 P"},
                   {"M 0 0 C 0 0 20 20 20 20 L 0 0 P", "M 0 0 L 20 20 L 0 0 P"},
                   {"M 0 0 C 0 0 2 20 2 20 L 0 0 P", "M 0 0 C 2 20 0 0 2 20 L 0 0 P"},
                   // A control point on its end point, at the front and at the rear
                   {"M 0 0 C 0 0 80 0 80 80 L 0 0 P", "M 0 0 C 20 0 80 10 80 80 L 0 0 P"},
                   {"M 80 80 C 80 0 0 0 0 0 L 80 80 P", "M 80 80 C 80 10 20 0 0 0 L 80 80 P"},
                   // Rounding alone would make the front tangent (10, 11), on the other side of the chord (100, 101).
                   {"M 0 0 C 10.49 10.5 90 50 100 101 L 0 0 P", "M 0 0 C 11 10 90 50 100 101 L 0 0 P"},
                   {"M 100 101 C 90 50 10.49 10.5 0 0 L 100 101 P", "M 100 101 C 90 50 11 10 0 0 L 100 101 P"},
                   // A rear tangent that is as steep as the chord, but leans the other way
                   {"M 282.7 739.3 C 325 696 338.4 645 322.75 586.4 L 282.7 739.3 P",
                    "M 283 739 C 325 696 338 645 323 586 L 283 739 P"},
               });
}

TEST(PathCleanup, ReversesEveryContour)
{
    // Each contour keeps its starting point and its place in the glyph; only the direction
    // changes, which also swaps the two controls of a curve.
    ExpectPass([](TGlyph& glyph) { ReversePath(glyph.entries); },
               {
                   {"", ""},
                   {"M 0 0 L 10 0 L 0 10 L 0 0 P M 1 1 C 2 3 4 5 6 7 L 1 1 P",
                    "M 0 0 L 0 10 L 10 0 L 0 0 P M 1 1 L 6 7 C 4 5 2 3 1 1 P"},
               });
}

TEST(PathCleanup, ReportsBadPaths)
{
    TGlyph withoutMove = MakeGlyph("M 0 0 L 5 5 L 0 0 P L 7 7 P");
    EXPECT_EQ(FailureOf([&] { CloseOpenPaths(withoutMove); }), L"**! Glyph test got strange beginning of path\n");

    TGlyph glyph = MakeGlyph("M 0 0 C 9 0 20 9 20 20 L 0 0 P");
    // The reference stays usable across ConvertPathToInt because entries are converted in place.
    // The checks depend on that order: fixcvends refuses the curve while it is floating, fgetcvdir
    // once it is an integer one.
    TPathEntry& curve = *glyph.entries->next;
    EXPECT_THAT(FailureOf([&] { fixcvends(curve); }), testing::EndsWith(L") on floating entry, ABORT\n"));
    ConvertPathToInt(glyph);
    // The message goes on with an address that differs from run to run, so just its beginning is
    // compared.
    EXPECT_THAT(FailureOf([&] { fgetcvdir(curve); }), testing::StartsWith(L"**! fgetcvdir(0x"));
    EXPECT_EQ(FailureOf([&] { ConvertPathToInt(glyph); }),
              L"**! glyphs test has int entry, found in conversion to int\n");
}

TEST(PathCleanup, LeavesASoundPathWhateverItIsGiven)
{
    std::mt19937 random(5);
    for (int round = 0; round < 5000; ++round)
    {
        // Coordinates are multiples 0 to 4 of the grid, so points often coincide. The small grids
        // produce fragments, and the largest reaches 4e9, beyond a 32-bit int.
        const double grid = std::array{0.1, 0.4, 1.0, 30.0, 1e9}[round % 5];
        const auto any = [&] { return grid * static_cast<int>(random() % 5); };

        TGlyph glyph;
        // DrawPath would count the steps, but this test calls the builders directly and sets the
        // length itself.
        glyph.pathLength = 1;
        for (int contour = 0; contour < 3; ++contour)
        {
            PathMoveTo(glyph, any(), any());
            // Zero to eight steps, lines and curves in turn. Nothing leads back to the start on
            // purpose, so most contours arrive open.
            for (unsigned left = random() % 9; left > 0; --left)
                left % 2 ? PathLineTo(glyph, any(), any())
                         : PathCurveTo(glyph, any(), any(), any(), any(), any(), any());
            PathClose(glyph);
        }
        CleanUpPath(glyph);
        ASSERT_TRUE(IsSoundPath(glyph)) << "round " << round;
    }
}

TEST(Decompose, ScalesRaisesConicsAndReversesPostScriptOutlines)
{
    // Three contours: a triangle with a conic control, a lone point, which leaves no trace in the
    // result, and a plain triangle.
    FT_Vector points[] = {{0, 0}, {60, 180}, {180, 0}, {400, 400}, {500, 500}, {600, 500}, {500, 600}};
    char tags[] = {1, 0, 1, 1, 1, 1, 1};
    short ends[] = {2, 3, 6};
    FT_Outline outline{3, 7, points, tags, ends, 0};
    OutlineCore core;
    core.outputScale = 0.5;
    // Reads the outline anew on each call, so the changes to flags and tags below take effect.
    const auto decompose = [&] {
        TGlyph glyph = MakeGlyph("");
        DecomposeGlyphOutline(core, outline, glyph);
        EXPECT_TRUE(IsSoundPath(glyph));
        return PathText(glyph);
    };

    // Halved, the conic has its control at 30 90 and its end at 90 0. Two thirds of the way from
    // each end to that control lie 20 60 and 50 60.
    EXPECT_EQ(decompose(), "M 0 0 C 20 60 50 60 90 0 L 0 0 P M 250 250 L 300 250 L 250 300 L 250 250 P");
    outline.flags = FT_OUTLINE_REVERSE_FILL;
    EXPECT_EQ(decompose(), "M 0 0 L 90 0 C 50 60 20 60 0 0 P M 250 250 L 250 300 L 300 250 L 250 250 P");

    // A contour may not start with a cubic control, so FreeType stops at the third one. The first
    // contour is kept, and in its original direction although the reverse flag is still set: a
    // failed outline is not reversed.
    tags[4] = FT_CURVE_TAG_CUBIC;
    testing::internal::CaptureStderr();
    EXPECT_EQ(decompose(), "M 0 0 C 20 60 50 60 90 0 L 0 0 P");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't decompose outline of glyph test, skipped\n");
}
} // namespace
