/*
 * Tests the contour tools on real fonts, traced bitmaps, hand-written contours and random ones.
 * Optimize is judged by comparing shape and node count before and after it, AutoHinting by
 * comparing its stems with black runs measured in glyphs that FreeType has rendered. One test
 * carries found stems through a saved PFB file and reads them back in two ways. Stems are pairs of
 * lower and upper edge throughout, which lets found, measured and declared ones be compared
 * directly.
 */
#include "glyphkiln/outline/drawings/BPFBDrawing.h"
#include "glyphkiln/outline/model/BOlContours.h"
#include "glyphkiln/outline/tracing/TTraceOption.h"
#include "tests/support/ContourShape.h"
#include "tests/support/ContourText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Files.h"
#include "tests/support/Fonts.h"
#include "tests/support/HandMadeFonts.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <sstream>

namespace
{
using Stems = std::vector<TDoubleInt>;
using ContourTools = EngineTest;

std::string StemsText(const Stems& stems)
{
    std::string text;
    for (const auto [lower, upper] : stems)
        text += std::to_string(lower) + ".." + std::to_string(upper) + ' ';
    return text;
}

// Runs AutoHinting on construction and keeps both stem lists. They start with a bogus stem, so a
// call that merely appends, or leaves a list untouched, shows up in the comparisons.
struct Hints
{
    Stems h{{-1, -1}};
    Stems v{{-1, -1}};

    explicit Hints(const BOlContours& contours) { EXPECT_TRUE(contours.AutoHinting(h, v)); }
};

/// In a 1000-unit em.
BOlContours ContoursOf(const OracleFace& face, unsigned character)
{
    BOlContours contours;
    contours.FromOutline(&face.Load(FT_Get_Char_Index(face, character))->outline);
    // A font with 2048 units per em is scaled by about 0.488, one with 1000 units stays as it is.
    const float scale = 1000.0f / face->units_per_EM;
    contours.Transform({scale, 0, 0, scale, 0, 0});
    return contours;
}

int CountNodes(const BOlContours& contours)
{
    int nodes = 0;
    for (const BOlContour* contour : contours)
        nodes += contour->Count();
    return nodes;
}

// Node counts summed over many glyphs, since the tests judge the saving for a whole set and not
// glyph by glyph.
struct Totals
{
    int before = 0;
    int after = 0;
};

// Takes the contours by value because Optimize works in place and the callers' object should stay
// as it was. Counts are added to the totals, so one Totals can serve a whole series of calls.
void ExpectShapeKept(BOlContours contours, Totals& totals)
{
    const Shape before = ShapeOf(contours);
    totals.before += CountNodes(contours);
    contours.Optimize();
    totals.after += CountNodes(contours);

    const Shape after = ShapeOf(contours);
    EXPECT_LE(Distance(before, after), 6);
    // The area may be negative, depending on the direction of the contours, hence the absolute
    // value in the tolerance of a twentieth.
    EXPECT_NEAR(after.Area(), before.Area(), std::abs(before.Area()) / 20);
}

Totals OptimizeLatinGlyphs(const OracleFace& face)
{
    Totals totals;
    // FT_Get_Char_Index returns 0 for characters that the font lacks, so glyph 0 stands in for
    // them and counts in the totals each time.
    for (unsigned character = '!'; character <= 0x24F; ++character)
    {
        SCOPED_TRACE(character);
        ExpectShapeKept(ContoursOf(face, character), totals);
    }
    return totals;
}

TEST_F(ContourTools, OptimizeKeepsTheShapesOfRealFonts)
{
    const Totals trueType = OptimizeLatinGlyphs(OracleFace(DejaVuSansFile()));
    // The quadratic outlines have to lose more than a fifth of their nodes, whereas the Type 1
    // font below may change by a tenth at most.
    EXPECT_LT(trueType.after, trueType.before * 0.8);

    const Totals type1 = OptimizeLatinGlyphs(OracleFace(NimbusRomanPfbFile()));
    EXPECT_NEAR(type1.after, type1.before, type1.before / 10);
}

TEST_F(ContourTools, OptimizeThinsOutTracedGlyphs)
{
    const OracleFace face(NimbusRomanPfbFile());
    FT_Set_Pixel_Sizes(face, 0, 500);
    Totals totals;
    // The std::string leaves out the terminating zero, which a loop over the bare literal would
    // visit as a character.
    for (const char character : std::string("abegkmsy238&@BGQRSW"))
    {
        SCOPED_TRACE(character);
        // The bitmap belongs to the glyph slot and is replaced by the next Load, so it has to be
        // traced within the same round.
        const FT_Bitmap& bitmap =
            face.Load(FT_Get_Char_Index(face, character), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)->bitmap;
        BOlContours traced;
        // A monochrome bitmap has eight pixels to a byte, so pitch * 8 is the full row width,
        // padding included.
        ASSERT_TRUE(traced.LoadFromBits({}, bitmap.buffer, bitmap.pitch * 8, bitmap.rows, 2));
        ExpectShapeKept(traced, totals);
    }
    EXPECT_LT(totals.after, totals.before);
}

TEST_F(ContourTools, OptimizeRebuildsTheNodes)
{
    // In the second case the contours with one node or two equal ones vanish, and 10,0 goes
    // because it lies on the line from 0,0 to 20,0. In the third the control 0,300 is split by the
    // two-thirds rule: from 300,300 it gives 100,300, and from 0,0 it gives 0,200.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"5,5 | 7,7 7,7 | 0,0 10,0 20,0 10,10", "0,0 20,0 10,10"},
        // A quadratic segment becomes cubic, and the closing one hands its control to the first node.
        {"0,0 300,0 300,300>0,300", "0,200<0,0 300,0 300,300>100,300"},
    };
    for (const auto& [given, expected] : cases)
    {
        BOlContours contours = Contours(given);
        contours.Optimize();
        EXPECT_EQ(TextOf(contours), expected);
    }
}

/// The black runs that a line through the glyph crosses, as FreeType fills it at one pixel a unit.
Stems MeasureRuns(const OracleFace& face, char character, bool horizontalLine, int place)
{
    // With 1000 pixels to the em a pixel equals a unit of ContoursOf, so the runs need no
    // conversion.
    FT_Set_Pixel_Sizes(face, 0, 1000);
    const FT_GlyphSlot slot = face.Load(FT_Get_Char_Index(face, character), FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
    const auto isBlack = [&](int at) {
        // Both values are unsigned so that a place left of or above the bitmap wraps to a huge
        // number and fails the bounds check in the return line.
        const unsigned column = (horizontalLine ? at : place) - slot->bitmap_left;
        // Rows count downwards from bitmap_top while y counts upwards. With a top of 700, the unit
        // from 699 to 700 is row 0.
        const unsigned row = slot->bitmap_top - 1 - (horizontalLine ? place : at);
        const FT_Bitmap& bitmap = slot->bitmap;
        return column < bitmap.width && row < bitmap.rows && bitmap.buffer[row * bitmap.pitch + column] >= 128;
    };

    Stems runs;
    // A run opens at its first black unit and its end grows with every black one, so the upper
    // edge is exclusive: black units 80 to 169 give 80..170, the same edges that a stem has.
    for (int at = -300; at < 1200; ++at)
    {
        if (isBlack(at) && !isBlack(at - 1))
            runs.push_back({at, at});
        if (isBlack(at))
            ++runs.back().second;
    }
    return runs;
}

void ExpectNear(const Stems& found, const Stems& measured, int tolerance)
{
    const auto isClose = [&](TDoubleInt a, TDoubleInt b) {
        return std::abs(a.first - b.first) <= tolerance && std::abs(a.second - b.second) <= tolerance;
    };
    // The lists must agree in length and order too, as std::ranges::equal fails on a different
    // count.
    EXPECT_TRUE(std::ranges::equal(found, measured, isClose)) << StemsText(found) << " for " << StemsText(measured);
}

// The two fonts draw their outer contours opposite ways round.
TEST_F(ContourTools, AutoHintingFindsTheStemsThatOneMeasures)
{
    for (const std::wstring& file : {DejaVuSansFile(), NimbusSansPfbFile()})
    {
        const OracleFace face(file);
        const auto across = [&](char character, int y) { return MeasureRuns(face, character, true, y); };
        const auto upwards = [&](char character, int x) { return MeasureRuns(face, character, false, x); };

        const Hints h(ContoursOf(face, 'H'));
        const int capHeight = upwards('H', 130).at(0).second;
        // The bar can be measured, but the ends of the legs cannot: the black run there is the
        // whole leg. AutoHinting is expected to report a 20-unit stem at the foot and another
        // below the cap height.
        ExpectNear(h.h, {{0, 20}, upwards('H', 370).at(0), {capHeight - 20, capHeight}}, 1);
        ExpectNear(h.v, across('H', 100), 1);

        const Hints e(ContoursOf(face, 'E'));
        ExpectNear(e.h, upwards('E', 370), 1);
        ExpectNear(e.v, across('E', 200), 1);

        // A round glyph has its stems where the curves reach their extremes, so the measuring
        // lines go through the centre of the bounding box.
        const BOlContours ring = ContoursOf(face, 'o');
        const Hints o(ring);
        ExpectNear(o.h, upwards('o', ring.GetBBox().Center().x), 1);
        ExpectNear(o.v, across('o', ring.GetBBox().Center().y), 1);

        // A leg may be thinner where the arch leaves it, and the narrower stem wins.
        ExpectNear(Hints(ContoursOf(face, 'm')).v, across('m', 100), 7);
    }
}

/// The stems that a charstring program declares, each as its lower and upper edge.
struct DeclaredStems
{
    Stems h;
    Stems v;

    explicit DeclaredStems(const std::string& program)
    {
        std::istringstream words(program);
        std::vector<int> operands;
        int sideBearing = 0;
        for (std::string word; words >> word;)
        {
            if (std::isdigit(static_cast<unsigned char>(word.back())))
            {
                operands.push_back(std::stoi(word));
                continue;
            }
            if (word == "hsbw" && !operands.empty())
                sideBearing = operands.front();
            const bool triple = word.ends_with("stem3");
            if (word.starts_with("hstem") || word.starts_with("vstem"))
            {
                Stems& stems = word.front() == 'h' ? h : v;
                // Vertical stems are relative to the left side bearing, the first operand of hsbw.
                // With a bearing of 80, "0 90 vstem" means 80..170. Horizontal stems count from
                // the baseline.
                const int origin = word.front() == 'h' ? 0 : sideBearing;
                for (std::size_t i = 0; i + 1 < operands.size() && (triple || i == 0); i += 2)
                    stems.push_back({origin + operands[i], origin + operands[i] + operands[i + 1]});
            }
            // Operands belong to the command just read; left in place, they would be taken for the
            // next one's.
            operands.clear();
        }
    }
};

TEST_F(ContourTools, FoundStemsReachTheSavedFont)
{
    BPFBDrawing drawing;
    ASSERT_TRUE(drawing.LoadFile(NimbusSansPfbFile().c_str(), 0, 12, 96));

    // Moved, so that the font's own hints cannot be mistaken for them.
    std::map<std::string, Hints> found;
    BOlContours contours;
    int advance = 0;
    Stems h;
    Stems v;
    for (const char* name : {"H", "E", "o", "m"})
    {
        const int glyph = drawing.GetGlyphIndexFromName(name);
        // Fills h and v with the font's own hints. They are not used further in this loop, which
        // passes on the stems found after the move.
        drawing.GetContours(glyph, contours, advance, h, v);
        contours.Offset(7, 5);
        const Hints& hints = found.emplace(name, contours).first->second;
        // Empty lists would match after the round trip without proving anything.
        ASSERT_FALSE(hints.h.empty() || hints.v.empty());
        ASSERT_TRUE(drawing.UpdContours(glyph, contours, advance, hints.h, hints.v));
    }

    const ScratchFolder folder;
    wchar_t error[256]{};
    ASSERT_TRUE(drawing.Save((folder / L"hinted.pfb").c_str(), error)) << error;

    BPFBDrawing saved;
    ASSERT_TRUE(saved.LoadFile((folder / L"hinted.pfb").c_str(), 0, 12, 96));
    // The second way to check: the programs are taken from the file itself, so an error that
    // saving and loading share cannot hide.
    const auto programs = ReadPfbCharStrings(FileText(folder / L"hinted.pfb"));
    for (const auto& [name, hints] : found)
    {
        // Cleared for each glyph, so stems left from the one before cannot pass for loaded ones.
        h = v = {};
        ASSERT_TRUE(saved.GetContours(saved.GetGlyphIndexFromName(name.c_str()), contours, advance, h, v));
        EXPECT_EQ(h, hints.h) << name;
        EXPECT_EQ(v, hints.v) << name;

        ASSERT_TRUE(programs.contains(name));
        const DeclaredStems declared(programs.at(name));
        EXPECT_EQ(declared.h, hints.h) << programs.at(name);
        EXPECT_EQ(declared.v, hints.v) << programs.at(name);
    }
}

TEST_F(ContourTools, AutoHintingLeavesOutWhatIsNoStem)
{
    // The last rectangle is just 100 units high, yet because it reaches x = 40000 not even 0..100
    // may be reported.
    for (const char* text : {"", "5,5", "0,3000 0,3001 1,3001 1,3000", "0,0 0,100 40000,100 40000,0"})
    {
        const Hints hints(Contours(text));
        EXPECT_EQ(hints.h, Stems()) << text;
        EXPECT_EQ(hints.v, Stems()) << text;
    }
}

/// Contours that no font has: nodes and controls on top of each other, in line, crossing, or as far apart as can be.
class WildContours
{
public:
    explicit WildContours(unsigned seed) : m_random(seed) {}

    BOlContours Make(int maxNodes)
    {
        // The step sizes hold for all contours of one call. They range from single units, where
        // nodes pile up, to INT_MAX, where differences of coordinates no longer fit an int.
        m_step = Pick({1, 2, 4, 12, 60, 700, 32000, INT_MAX});
        m_controlStep = Below(4) ? m_step : Pick({1, 30, 5000, INT_MAX});
        // Compared with Below(4) for each control: 0 gives straight lines only, 4 gives every node
        // both controls, and values between leave segments with a single control.
        m_curvedShare = Below(5);
        m_drifting = Below(3) == 0;

        BOlContours contours;
        for (int count = 1 + Below(3); count > 0; --count)
        {
            BOlContour& contour = contours.Emplace();
            BPoint pen;
            // May be zero, so empty contours occur as well.
            for (int nodes = Below(maxNodes + 1); nodes > 0; --nodes)
            {
                // One node in twelve or so returns to an earlier point of its contour, which makes
                // loops and doubled nodes. Drifting contours are exempt, as going back would break
                // their direction.
                pen = Below(12) == 0 && !contour.empty() && !m_drifting ? contour[Below(contour.Count())]->Point()
                                                                        : Near(pen, m_step);
                TOlNode& node = contour.AddNode({0, 0});
                node.x = pen.x;
                node.y = pen.y;
                if (Below(4) < m_curvedShare)
                    node.SetFront(Near(pen, -m_controlStep));
                if (Below(4) < m_curvedShare)
                    node.SetBack(Near(pen, m_controlStep));
            }
        }
        return contours;
    }

private:
    // Uses the plain remainder, because the output of mt19937 is fixed by the standard while that
    // of the library's distributions is not. A seed that fails can thus be repeated elsewhere.
    int Below(int limit) { return static_cast<int>(m_random() % limit); }
    int Pick(std::initializer_list<int> values) { return values.begin()[Below(static_cast<int>(values.size()))]; }

    int Near(int value, int step)
    {
        // One time in five the coordinate stays put, which yields nodes in line or on top of each
        // other. Otherwise it moves by up to a full step, forwards only when drifting.
        const double share = Below(5) == 0 ? 0 : (m_drifting ? Below(1001) : Below(2001) - 1000) / 1000.0;
        // The sum is formed in double and clamped before the cast, since steps near INT_MAX would
        // overflow an int.
        return static_cast<int>(std::clamp<double>(value + std::round(share * step), INT_MIN, INT_MAX));
    }

    // The braces fix the order of evaluation, x before y, which keeps the sequence of random
    // numbers the same everywhere.
    BPoint Near(BPoint point, int step) { return {Near(point.x, step), Near(point.y, step)}; }

    std::mt19937 m_random;
    int m_step = 0;
    int m_controlStep = 0;
    int m_curvedShare = 0;
    bool m_drifting = false; ///< keeps to one quadrant, which makes for the longest runs
};

// Random contours have no known result, so this checks only what must hold for any input: a
// bounded number of stems, no contour with fewer than two nodes, and segments that are either
// lines or cubics.
void ExpectSurvived(BOlContours contours)
{
    const Hints hints(contours);
    EXPECT_LT(hints.h.size() + hints.v.size(), 128u);

    contours.Optimize();
    for (const BOlContour* contour : contours)
    {
        ASSERT_GE(contour->Count(), 2);
        // The segment from node i has its controls in the back of i and the front of the next
        // node. Having one without the other would be a quadratic segment, which Optimize has to
        // convert.
        for (int i = 0; i < contour->Count(); ++i)
            ASSERT_EQ(contour->at(i)->back != nullptr, contour->NodeAfter(i).front != nullptr);
    }
}

TEST_F(ContourTools, AnyContoursComeToAnEnd)
{
    for (unsigned seed = 0; seed < 500; ++seed)
    {
        SCOPED_TRACE(seed);
        // Seeds 0, 100, 200, 300 and 400 allow up to 3000 nodes a contour, to expose running times
        // that explode. The others stay between 3 and 32.
        ExpectSurvived(WildContours(seed).Make(seed % 100 == 0 ? 3000 : 3 + seed % 30));
    }
}

// All of its short lines point into one quadrant and may be joined, yet no curve fits more than a few.
TEST_F(ContourTools, OptimizeGetsThroughALongWavyLine)
{
    BOlContours contours;
    BOlContour& wave = contours.Emplace();
    for (int i = 0; i < 1000; ++i)
    {
        // The swing changes by at most 3 from one node to the next, so x still grows by at least 7
        // - 3 - 1 = 3 and y by at least 4.
        const int swing = static_cast<int>(std::lround(12 * std::sin(i / 4.0)));
        wave.AddNode({7 * i + swing + i % 2, 7 * i - swing});
    }
    // Closes the wave into a large triangle, which gives the area check something to measure.
    wave.AddNode({7000, 0});

    Totals totals;
    ExpectShapeKept(contours, totals);
    EXPECT_LT(totals.after, totals.before / 2);
}
} // namespace
