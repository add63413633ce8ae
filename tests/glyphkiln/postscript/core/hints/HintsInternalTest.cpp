/*
 * Checks how stem hints are derived from outlines, from single edges up to the zones and stem
 * widths of a whole font. Outlines are written as path strings, which AddPath draws into a core
 * and cleans up; Hinted then builds the hints against given blue zones and hands the glyph back.
 * StemsText and GroupsText turn the result into short strings, so that an expectation reads as a
 * list of ranges. The tests for edges and main stems call the inner steps directly, and the last
 * two work on a whole core.
 */
#include "glyphkiln/postscript/core/hints/BlueZones.h"
#include "glyphkiln/postscript/core/hints/Hints.h"
#include "glyphkiln/postscript/core/hints/HintSubstitution.h"
#include "glyphkiln/postscript/core/hints/MainStems.h"
#include "glyphkiln/postscript/core/hints/StemEdges.h"
#include "glyphkiln/postscript/core/PathCleanup.h"
#include "tests/glyphkiln/postscript/core/TestPaths.h"

namespace
{
constexpr int kEnd = TStem::kEnd;
constexpr int kFlat = TStem::kFlat;
constexpr int kUp = TStem::kUp;
constexpr int kBlue = TStem::kBlue;

/// Clockwise.
std::string Box(int left, int bottom, int right, int top)
{
    // The side from the last corner back to the first is left to P. The finished glyph has it as a
    // line all the same: the stem ids in SubstitutesStemsThatConflict show four digits for each
    // box.
    std::ostringstream out;
    out << "M " << left << ' ' << bottom << " L " << left << ' ' << top << " L " << right << ' ' << top << " L "
        << right << ' ' << bottom << " P ";
    return out.str();
}

TGlyph& AddPath(OutlineCore& core, const std::string& steps)
{
    TGlyph& glyph = AddGlyph(core, 0, "test");
    DrawPath(glyph, steps);
    CleanUpPath(glyph);
    return glyph;
}

TGlyph Hinted(const std::string& steps, std::vector<int> blueValues = {}, std::vector<int> otherBlues = {})
{
    OutlineCore core;
    core.blueValues = std::move(blueValues);
    core.otherBlues = std::move(otherBlues);
    // The zones have to be in the core by now, because the hints of the glyph depend on them.
    BuildGlyphHints(core, AddPath(core, steps));
    // The core dies with this function, so the glyph is moved out of it instead of being returned
    // by reference.
    return std::move(core.glyphList.front());
}

/// "0..20 50..90", with a star before a group of three.
std::string StemsText(const std::vector<TStem>& edges)
{
    // Stems lie in the vector as pairs of edges, the lower value at an even index and its mate
    // right after it. The star belongs to one edge, and the expectations show it on the first edge
    // of a triple only.
    std::string text;
    for (std::size_t i = 0; i < edges.size(); ++i)
    {
        text += i % 2 ? ".." : i > 0 ? " " : "";
        text += (edges[i].flags & TStem::kStem3 ? "*" : "") + std::to_string(edges[i].value);
    }
    return text;
}

/// "v0..20 h50..90 | v10..30".
std::string GroupsText(const TGlyph& glyph)
{
    std::string text;
    for (int group = 0; group < std::ssize(glyph.nsbs); ++group)
    {
        text += group > 0 ? " |" : "";
        for (const TStemBounds& stem : GetHintGroup(glyph, group))
            text += (stem.isvert ? " v" : " h") + std::to_string(stem.low) + ".." + std::to_string(stem.high);
    }
    // Each piece begins with a space, so the first character is cut off. A glyph without groups
    // leaves the text empty, and substr(1) would throw on that.
    return text.empty() ? text : text.substr(1);
}

TEST(Hints, ReadsEdgesOffLinesTangentsAndCorners)
{
    const auto describe = [](std::vector<TStem> edges) {
        SortStems(edges);
        std::string text;
        for (const TStem& edge : edges)
        {
            text += std::to_string(edge.value) + (edge.IsUp() ? " up" : "") + (edge.IsEnd() ? " end" : "") +
                    (edge.flags & kFlat ? " flat " : " ") + std::to_string(edge.from) + ".." + std::to_string(edge.to) +
                    "; ";
        }
        return text;
    };

    OutlineCore core;
    const GlyphEdges edges = CollectEdges(AddPath(core, "M 0 0 L 0 50 C 0 80 20 100 60 100 L 90 40 L 70 0 P"));
    // The closing side from x 70 to 0 counts as an edge too. The curve gives one edge for each of
    // its axis-parallel tangents, ending one unit short of the handle: 21..60 for the handle at x
    // 20 here, and 50..79 below for the handle at y 80.
    EXPECT_EQ(describe(edges.horizontal), "0 up end 0..0; 0 up flat 0..70; 100 flat 21..60; ");
    EXPECT_EQ(describe(edges.vertical), "0 up end 0..0; 0 up flat 0..50; 0 up flat 50..79; 70 end 0..0; 90 40..40; ");
}

TEST(Hints, ChoosesMainStemsByPriorityThenWidth)
{
    struct Edge
    {
        int value, flags;
        // The stretch that the edge covers along the other axis. Two edges can only pair where
        // their stretches overlap, and the default lets a case ignore this.
        std::int16_t from = 0, to = 100;
    };
    // The last two cases differ in how many narrow stems lie inside 0..90. One, 10..40, gives way
    // to the blue top. Of three, 10..20 stays, and the stem of the blue top starts at 21, one unit
    // above it.
    const struct
    {
        const char* what;
        std::vector<Edge> edges;
        const char* expected;
    } cases[] = {
        {"no overlap", {{0, kUp | kFlat, 0, 49}, {50, kFlat, 50, 100}}, ""},
        {"the narrower", {{0, kUp | kFlat}, {10, kUp | kFlat}, {50, kFlat}, {60, kFlat}}, "10..50"},
        {"flat before narrow", {{0, kUp | kFlat}, {30, kUp | kEnd}, {50, kEnd}, {90, kFlat}}, "0..90"},
        {"corners before ends", {{0, kUp}, {20, kEnd}, {50, 0}}, "0..50"},
        {"flat before corners", {{0, kUp}, {20, 0}, {50, kFlat}}, "0..50"},
        {"corners give way to two weak stems",
         {{0, kUp}, {10, kEnd}, {20, kUp | kEnd}, {30, kEnd}, {90, 0}},
         "0..10 20..30"},
        {"a flat stem does not", {{0, kUp}, {10, kEnd}, {20, kUp | kEnd}, {30, kEnd}, {90, kFlat}}, "0..90"},
        {"a blue bottom skips a weak mate", {{0, kUp | kFlat | kBlue}, {30, kEnd}, {60, kFlat}, {70, kFlat}}, "0..60"},
        {"a blue top pushes a stem aside",
         {{0, kUp | kFlat}, {10, kUp | kFlat, 0, 20}, {40, kFlat, 0, 20}, {90, kFlat | kBlue, 50, 100}},
         "0..90"},
        {"but not three",
         {{0, kUp | kFlat},
          {10, kUp | kFlat, 0, 20},
          {20, kFlat, 0, 20},
          {30, kUp | kFlat, 0, 20},
          {40, kFlat, 0, 20},
          {50, kUp | kFlat, 0, 20},
          {60, kFlat, 0, 20},
          {90, kFlat | kBlue, 50, 100}},
         "10..20 21..90"},
    };
    for (const auto& c : cases)
    {
        std::vector<TStem> edges;
        for (const Edge& edge : c.edges)
        {
            // MakeEdge takes one end of the stretch, so the other is set afterwards. The cases
            // list their edges in rising order, as nothing sorts them here.
            edges.push_back(MakeEdge(edge.value, edge.from, edge.flags));
            edges.back().to = edge.to;
        }
        EXPECT_EQ(StemsText(JoinMainStems(edges, nullptr)), c.expected) << c.what;
    }
}

TEST(Hints, GivesBlueEdgesGhostStems)
{
    // Two zones, one from -10 to 0 and one from 700 to 710. A box from 0 to 700 has an edge in
    // each, and both get a ghost of 20 units in place of one stem 700 high.
    const std::vector<int> zones{-10, 0, 700, 710};
    EXPECT_EQ(StemsText(Hinted(Box(0, 0, 80, 700), zones).hstems), "0..20 680..700");
    EXPECT_EQ(StemsText(Hinted(Box(0, -200, 80, 700), zones, {-210, -200}).hstems), "-200..-180 680..700");
    // The bar starts at 15, inside the ghost 0..20, so the ghost shrinks to end two units below
    // it. The next case is its mirror image: the bar ends at 690 and the ghost starts at 692.
    EXPECT_EQ(StemsText(Hinted(Box(0, 0, 80, 700) + Box(200, 15, 300, 60), zones).hstems), "0..13 15..60 680..700");
    EXPECT_EQ(StemsText(Hinted(Box(0, 0, 80, 700) + Box(200, 600, 300, 690), zones).hstems), "0..20 600..690 692..700");

    // A blue edge seeks no mate beyond a zone of the other kind, and a stem across both kinds is split.
    EXPECT_EQ(StemsText(Hinted(Box(0, -100, 80, 700), zones).hstems), "680..700");
    // Neither -100 nor 715 lies in a zone, but the stem between them passes through both zones, so
    // each end keeps a piece of 20 units.
    EXPECT_EQ(StemsText(Hinted(Box(0, -100, 80, 715), zones).hstems), "-100..-80 695..715");
}

TEST(Hints, MakesNearlySymmetricTriplesExact)
{
    // Three upright bars whose centres are evenly spaced at 40, 340 and 640 when middle is 300 and
    // lastWidth is 80.
    const auto bars = [](int middle, int lastWidth) {
        const std::string path = Box(0, 0, 80, 9) + Box(middle, 0, middle + 80, 9) + Box(600, 0, 600 + lastWidth, 9);
        return StemsText(Hinted(path).vstems);
    };
    EXPECT_EQ(bars(300, 80), "*0..80 300..380 600..680");
    EXPECT_EQ(bars(300, 84), "*0..80 300..380 600..680");
    // The centre of the middle bar is 342 instead of 340. Moving its right edge from 382 to 378
    // corrects that; starting at 304 it would take a move of 8, and the stems stay as they are.
    EXPECT_EQ(bars(302, 80), "*0..80 302..378 600..680");
    EXPECT_EQ(bars(304, 80), "0..80 304..384 600..680");
    EXPECT_EQ(bars(300, 90), "0..80 300..380 600..690");

    // Here the top edge would have to move.
    const std::string rungs = Box(0, 0, 9, 80) + Box(0, 300, 9, 380) + Box(0, 600, 9, 684);
    // The widths are those of bars(300, 84), where 684 became 680. Here 684 is a blue zone, so the
    // edge stays and no triple is marked.
    EXPECT_EQ(StemsText(Hinted(rungs, {0, 0, 684, 684}).hstems), "0..80 300..380 600..684");
}

TEST(Hints, SubstitutesStemsThatConflict)
{
    EXPECT_EQ(GroupsText(Hinted(Box(0, 0, 50, 100) + Box(100, 0, 150, 100))), "");

    // The middle box covers 50..200 in height, which overlaps 0..100, so its stems need a group of
    // their own. The third box shares its height with the first and goes back to group 0.
    const TGlyph glyph = Hinted(Box(0, 0, 50, 100) + Box(100, 50, 150, 200) + Box(200, 0, 250, 100));
    EXPECT_EQ(GroupsText(glyph), "v0..50 h0..100 v200..250 | v100..150 h50..200");
    std::string ids;
    for (const TPathEntry* entry = glyph.entries; entry; entry = entry->next)
        ids += entry->stemid < 0 ? '-' : static_cast<char>('0' + entry->stemid);
    EXPECT_EQ(ids, "-0000--1111--0000-");

    // A stem from zone to zone is cut back to a ghost at each end, and the two do not conflict.
    EXPECT_EQ(GroupsText(Hinted(Box(0, 0, 50, 700) + Box(100, 10, 150, 690), {-5, 5, 695, 705})),
              "v0..50 h0..20 h680..700 | v100..150 h10..690");
}

TEST(Hints, DropsWhatAnInterpreterCannotHold)
{
    // Each lens has one stem, and all of these overlap.
    const auto lenses = [](int count) {
        std::ostringstream path;
        for (int i = 0; i < count; ++i)
        {
            const int x = 100 * i;
            // The tips at the heights i and 200 + i make the horizontal stem, 0..200 for the first
            // lens and 50..250 for the 51st. The side corners lie at the different heights 100 and
            // 110 and give no vertical stem.
            path << "M " << x + 25 << ' ' << i << " L " << x << ' ' << 100 << " L " << x + 25 << ' ' << 200 + i << " L "
                 << x + 50 << ' ' << 110 << " P ";
        }
        return Hinted(path.str());
    };
    EXPECT_EQ(lenses(50).nsbs.size(), 50u);
    // One group too many drops the substitution altogether, and a single stem, held as two edges,
    // is left.
    EXPECT_EQ(lenses(51).nsbs.size(), 0u);
    EXPECT_EQ(lenses(51).hstems.size(), 2u);

    const auto comb = [](int teeth) {
        std::string path;
        for (int i = 0; i < teeth; ++i)
            path += Box(30 * i, 0, 30 * i + 10, 100);
        const TGlyph glyph = Hinted(path);
        return (glyph.hstems.size() + glyph.vstems.size()) / 2;
    };
    // Each tooth adds a vertical stem and all share the horizontal 0..100, so 126 teeth make 127
    // stems. One more tooth would make 128, and then no stem is kept.
    EXPECT_EQ(comb(126), 127u);
    EXPECT_EQ(comb(127), 0u);
    EXPECT_EQ(comb(1000), 0u);
}

TEST(Hints, FindsTheZonesAndStemWidthsOfAFont)
{
    OutlineCore core;
    core.optAutoHint = true;
    FindHints(core);
    // With no glyphs the box stays inside out, its minima above its maxima, so that the first
    // glyph would replace all four values.
    EXPECT_EQ(core.fontBBox, (std::array{5000, 5000, -5000, -5000}));
    EXPECT_TRUE(core.blueValues.empty());

    const auto add = [&](int count, const std::string& path) {
        for (int i = 0; i < count; ++i)
            AddPath(core, path);
    };
    add(20, Box(0, 0, 79, 700));
    add(10, Box(0, -12, 79, 712));
    add(16, Box(0, 0, 49, 500));
    add(4, Box(0, -200, 119, 500));
    add(1, Box(0, 10, 79, 900)); // too rare to widen the baseline zone, or to have a top zone
    add(1, "M 0 0 L 100 700 L 300 700 L 200 0 P");
    // This glyph is larger than all the others, yet the box expected below shows no trace of it,
    // because its flags are cleared.
    AddPath(core, Box(-900, -400, 900, 1200)).flags = 0;
    core.fontItalicAngle = 0;
    FindHints(core);

    EXPECT_EQ(core.fontBBox, (std::array{0, -200, 300, 900}));
    EXPECT_EQ(core.blueValues, (std::vector{-12, 0, 700, 712, 500, 500}));
    EXPECT_EQ(core.otherBlues, (std::vector{-200, -200}));
    EXPECT_EQ(core.stdVW, 80);
    // Widths of 79 and 49 units are entered as 80 and 50. The width 119 occurs only four times and
    // is missing; the other ten places stay zero.
    EXPECT_EQ(core.stemSnapV, (std::array<int, 12>{50, 80}));
}

TEST(Hints, GuessesTheItalicAngleUnlessItIsKnown)
{
    OutlineCore core;
    AddPath(core, "M 0 0 L 150 700 L 250 700 L 100 0 P");
    FindBlueZones(core);
    // The sides move 150 to the right over a height of 700, which is an angle of about 12.1
    // degrees. It is rounded to whole degrees, and a lean to the right is negative.
    EXPECT_DOUBLE_EQ(core.fontItalicAngle, -12);

    core.fontItalicAngle = -9;
    FindBlueZones(core);
    EXPECT_EQ(core.fontItalicAngle, -9);
}
} // namespace
