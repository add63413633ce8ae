/*
 * Checks the passes that simplify an outline: splitting curves at extremes and zigzags, merging
 * lines and curves, fitting a curve to dots, and straightening curves that almost follow an axis.
 * Most tests hand ExpectPass a table of path strings, and it runs one pass on a fresh glyph for
 * each row and compares the printed path. Where exact coordinates would say too much, the tests
 * look at the entries of the glyph or at points on the curve instead.
 */
#include "glyphkiln/postscript/core/optimize/CurveFit.h"
#include "glyphkiln/postscript/core/optimize/OptimizePath.h"
#include "tests/glyphkiln/postscript/core/TestPaths.h"

#include <cmath>
#include <numbers>

namespace
{
struct PassCase
{
    const char* what;
    const char* given;
    const char* expected; ///< null when the path is to stay as it is
};

void ExpectPass(void (*pass)(TGlyph&), std::initializer_list<PassCase> cases)
{
    // The printed path is compared as text, so the strings in a table have to be spelled the way
    // PathText prints them. A null expectation stands for the given path, while an empty string
    // demands a glyph with nothing left in it.
    for (const auto& [what, given, expected] : cases)
    {
        TGlyph glyph = MakeGlyph(given);
        pass(glyph);
        EXPECT_EQ(PathText(glyph), expected ? expected : given) << what;
        EXPECT_TRUE(IsSoundPath(glyph)) << what;
    }
}

TEST(OptimizePath, SplitsCurvesAtExtremes)
{
    // The arch reaches its top halfway, at 3/4 of the handle height of 80, and is split there at
    // (40, 60). The handles at -1 and 101 go past the end points by one unit only, so they are
    // pulled back to 0 and 100 without a split. Behind a level tangent a handle at -3 is likewise
    // set to 0, whereas one at -80 takes the curve down to -20 and earns a split at (60, -20).
    ExpectPass(SplitCurvesAtExtremes,
               {
                   {"a quarter circle", "M 0 0 C 0 55 45 100 100 100 L 0 0 P", nullptr},
                   {"a step with level ends", "M 0 0 C 50 0 50 100 100 100 L 0 0 P", nullptr},
                   {"an arch that ends its contour", "M 80 0 L 0 0 C 0 80 80 80 80 0 P",
                    "M 80 0 L 0 0 C 0 40 20 60 40 60 C 60 60 80 40 80 0 P"},
                   {"two extremes, at a quarter and three quarters", "M 0 0 C 64 48 128 -32 192 16 L 0 0 P",
                    "M 0 0 C 16 12 32 16 48 16 C 80 16 112 0 144 0 C 160 0 176 4 192 16 L 0 0 P"},
                   {"extremes right beside the ends", "M 0 0 C -1 55 45 101 100 100 L 0 0 P",
                    "M 0 0 C 0 55 45 100 100 100 L 0 0 P"},
                   {"a slight dip behind a level tangent", "M 0 0 C 30 0 60 -3 90 100 L 0 0 P",
                    "M 0 0 C 30 0 60 0 90 100 L 0 0 P"},
                   {"a true bulge behind a level tangent", "M 0 0 C 40 0 80 -80 120 80 L 0 0 P",
                    "M 0 0 C 20 0 40 -20 60 -20 C 80 -20 100 0 120 80 L 0 0 P"},
               });
}

TEST(OptimizePath, HalvesZigzagCurves)
{
    // A zigzag has its handles on opposite sides of the line between its ends, as with (40, 0) and
    // (40, 80) around the diagonal to (80, 80). Halving it gives (40, 40) as the new point. The
    // bow has both handles on one side, and a handle of no length lies on the line itself, so
    // these two stay.
    ExpectPass(SplitZigzagCurves, {
                                      {"a bow", "M 0 0 C 0 55 45 100 100 100 L 0 0 P", nullptr},
                                      {"a handle of no length", "M 0 0 C 0 0 40 80 80 80 L 0 0 P", nullptr},
                                      {"level ends", "M 0 0 C 40 0 40 80 80 80 L 0 0 P",
                                       "M 0 0 C 20 0 30 20 40 40 C 50 60 60 80 80 80 L 0 0 P"},
                                      {"upright ends", "M 0 0 C 0 40 80 40 80 80 L 0 0 P",
                                       "M 0 0 C 0 20 20 30 40 40 C 60 50 80 60 80 80 L 0 0 P"},
                                  });
}

TEST(OptimizePath, MergesLines)
{
    // A point one unit off the new line may go, one that is two units off may not. In the last
    // case either of the points at height 2 could go alone, being one unit off the line between
    // its neighbours, but without both the line would miss them by two. In the second case the
    // dropped point is the start of the contour, which then begins at (300, 0).
    ExpectPass(MakeOutlineConcise,
               {
                   {"in line", "M 0 0 L 10 0 L 20 0 L 10 10 L 0 0 P", "M 0 0 L 20 0 L 10 10 L 0 0 P"},
                   {"across the start of the contour", "M 100 1 L 200 0 L 300 0 L 150 200 L 0 0 L 100 1 P",
                    "M 300 0 L 150 200 L 0 0 L 300 0 P"},
                   {"a bend of two units", "M 0 0 L 100 2 L 200 0 L 100 100 L 0 0 P", nullptr},
                   {"bends that only add up to too much", "M 0 0 L 100 2 L 200 2 L 300 0 L 100 100 L 0 0 P",
                    "M 0 0 L 200 2 L 300 0 L 100 100 L 0 0 P"},
               });
}

TEST(OptimizePath, MergesCurvesButKeepsCorners)
{
    // One curve in halves, which lie on both sides of the contour's start.
    TGlyph halves = MakeGlyph("M 200 800 C 350 950 600 1000 1000 1000 L 1000 0 L 0 0 C 0 400 50 650 200 800 P");
    MakeOutlineConcise(halves);
    EXPECT_TRUE(IsSoundPath(halves));
    // The last entry closes the contour, so the one before it is the last that draws. It has to
    // run from (0, 0) to (1000, 1000), across the old start at (200, 800).
    const TPathEntry& merged = *halves.lastEntry->prev;
    EXPECT_EQ(merged.Start(), (PathPoint{0, 0}));
    EXPECT_EQ(merged.End(), (PathPoint{1000, 1000}));
    EXPECT_EQ(merged.frame, nullptr);

    // The quadrants join smoothly, but at the top of the arch, and that extreme has to remain a
    // point. The bows meet in a corner: the first arrives level and the second leaves upright.
    ExpectPass(MakeOutlineConcise,
               {
                   {"two quadrants", "M 0 0 C 0 55 45 100 100 100 C 155 100 200 55 200 0 L 0 0 P", nullptr},
                   {"two bows", "M 0 0 C 0 55 45 100 100 100 C 100 155 145 200 200 200 L 200 0 L 0 0 P", nullptr},
                   {"a long line before a curve", "M 0 0 L 0 50 C 0 105 45 150 100 150 L 100 0 L 0 0 P", nullptr},
               });
}

TEST(OptimizePath, TurnsAFinePolygonIntoACurveForEachQuadrant)
{
    constexpr int kCorners = 120;
    constexpr double kRadius = 200;
    TGlyph glyph;
    PathMoveTo(glyph, kRadius, 0);
    for (int i = 1; i <= kCorners; ++i)
    {
        // The remainder makes the last angle exactly 0, so the contour ends on its start without a
        // rounding error. The corners are 3 degrees apart.
        const double angle = i % kCorners * 2 * std::numbers::pi / kCorners;
        PathLineTo(glyph, kRadius * std::cos(angle), kRadius * std::sin(angle));
    }
    PathClose(glyph);

    MakeOutlineConcise(glyph);
    int entries = 0;
    for (const TPathEntry* entry = glyph.entries->next; entry->IsDrawing(); entry = entry->next, ++entries)
    {
        ASSERT_TRUE(entry->IsCurve()) << PathText(glyph);
        // The middle of a curve between two points of the circle shows whether its handles have
        // the right length.
        const PathPoint middle = GetCurvePoint({entry->Start(), entry->points[0], entry->points[1], entry->End()}, 0.5);
        EXPECT_NEAR(std::hypot(middle.x, middle.y), kRadius, 1);
    }
    EXPECT_EQ(entries, 4) << PathText(glyph);
}

TEST(OptimizePath, FindsTheHandlesOfTheCurveThatTheDotsCameFrom)
{
    const auto fit = [](double front, double rear) {
        std::vector<PathPoint> dots;
        // Seven dots inside the curve, without its ends, which the curve to be fitted already has.
        for (int i = 1; i < 8; ++i)
            dots.push_back(GetCurvePoint({{{0, 0}, {0, front}, {rear, 400}, {400, 400}}}, i / 8.0));
        CubicCurve curve{{{0, 0}, {0, 400}, {0, 400}, {400, 400}}};
        FitRunOfEntries(curve, dots);
        EXPECT_LT(FitCurveToPoints(curve, dots).largest, 1);
        return curve;
    };

    // This one is on the first grid.
    EXPECT_EQ(fit(300, 300), (CubicCurve{{{0, 0}, {0, 300}, {300, 400}, {400, 400}}}));

    // 221 is about 0.5523 times 400, the handle length for a quarter circle, and 179 is 400 - 221.
    // The pair lies off the first grid, so it is only found to within 3 units.
    const CubicCurve circle = fit(221, 179);
    EXPECT_NEAR(circle[1].y, 221, 3);
    EXPECT_NEAR(circle[2].x, 179, 3);
}

TEST(OptimizePath, StraightensCurvesOntoTheAxes)
{
    // A drift of 2 over a length of 100 is evened out, and both ends move to the mean, x 1, taking
    // the neighbouring lines along. A drift of 3 is too much, and so is 2 over a length of 15. The
    // hairline turns into a line there and back, and the whole contour disappears.
    ExpectPass(StraightenCurves,
               {
                   {"the neighbours share the drift", "M 0 0 C 0 30 2 70 2 100 L 100 100 L 100 0 L 0 0 P",
                    "M 1 0 L 1 100 L 100 100 L 100 0 L 1 0 P"},
                   {"a horizontal one, with the next curve and the lines on both sides",
                    "M 50 0 C 60 1 90 0 100 0 C 110 1 140 0 150 0 L 200 0 L 100 100 L 0 0 L 50 0 P",
                    "M 200 0 L 100 100 L 0 0 L 200 0 P"},
                   {"too much drift", "M 0 0 C 0 30 3 70 3 100 L 100 100 L 0 0 P", nullptr},
                   {"too short for its drift", "M 0 0 C 0 5 2 10 2 15 L 100 100 L 0 0 P", nullptr},
                   {"a tangent across the axis", "M 0 0 C 0 30 1 100 2 100 L 100 100 L 0 0 P", nullptr},
                   {"a hairline that is a whole contour", "M 0 0 C 1 30 1 70 0 100 L 0 0 P", ""},
               });
}
} // namespace
