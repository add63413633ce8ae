/*
 * Tests a single contour, written as text in which each node is "front<point>back" and either
 * control may be absent. Most cases parse such a text, apply one operation and compare the text
 * that results. They cover copying, limits, direction, curve raising, transforms, boxes and the
 * splitting of polygons that cross themselves. Boxes are given as x, y, width and height.
 */
#include "tests/support/ContourText.h"
#include "tests/support/GeometryPrinters.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace
{

TEST(OlContour, OnlyTheNodeConstructorClamps)
{
    BOlContour contour;
    contour.AddNode({40000, -40000}).SetBack(BPoint{50000, 0});
    EXPECT_EQ(TextOf(contour), "32000,-32000>50000,0");

    // Offsetting may leave the range that AddNode enforces, 32000 + 10000 = 42000, and the copy
    // must keep such values.
    contour.Offset(10000, -1);
    EXPECT_EQ(TextOf(BOlContour(contour)), "42000,-32001>60000,-1");

    // 42000 + INT_MAX would overflow, so the sum has to stop at INT_MAX.
    contour.Offset(INT_MAX, 0);
    EXPECT_EQ(contour[0]->x, INT_MAX);
}

TEST(OlContour, CopiesShareNothingAndCompareByValue)
{
    BOlContour copy;
    {
        // The source is changed and then destroyed at the end of this block, so the copy passes
        // only if it owns its nodes and controls.
        BOlContour source = Contour("1,2<3,4>5,6 7,8");
        copy = source;
        EXPECT_TRUE(copy.Equals(source));
        source[0]->front->x = 99;
    }
    copy.Assign(copy);
    EXPECT_EQ(TextOf(copy), "1,2<3,4>5,6 7,8");

    // These differ from the copy by a missing front, a missing back, a back value, a node value
    // and the node count.
    for (const char* other : {"3,4>5,6 7,8", "1,2<3,4 7,8", "1,2<3,4>5,0 7,8", "1,2<3,4>5,6 7,0", "1,2<3,4>5,6"})
        EXPECT_FALSE(copy.Equals(Contour(other))) << other;
}

TEST(OlContour, UnfilledPlacesAreCopiedMeasuredAndClearedSafely)
{
    // Place 0 stays null. The control of the last node leads towards that empty place, so no curve
    // is measured there and the box spans only the two nodes: 15 - 5 = 10 by 26 - 6 = 20.
    BOlContour contour(3);
    contour[1] = new TOlNode(5, 6);
    contour[2] = new TOlNode(15, 26);
    contour[2]->SetBack(BPoint{100, 100});
    EXPECT_EQ(BOlContour(contour).GetBBox(), (BRect{5, 6, 10, 20}));
    contour.Clear();
    EXPECT_EQ(contour.Count(), 0);
}

TEST(OlContour, ReverseKeepsTheStartAndSetStartMovesIt)
{
    BOlContour contour = Contour("1,1<0,0>2,2 10,0>3,3 20,0 4,4<30,0");
    // Each node's front and back change places as well, because the curve that left a node now
    // arrives at it.
    contour.Reverse();
    EXPECT_EQ(TextOf(contour), "2,2<0,0>1,1 30,0>4,4 20,0 3,3<10,0");

    // It has the coordinates of contour[2] but another address, and SetStart looks for the
    // address.
    const TOlNode lookalike(20, 0);
    EXPECT_FALSE(contour.SetStart(&lookalike));
    EXPECT_TRUE(contour.SetStart(contour[2]));
    EXPECT_EQ(TextOf(contour), "20,0 3,3<10,0 2,2<0,0>1,1 30,0>4,4");
}

TEST(OlContour, Direction)
{
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"0,0 10,0 10,10 0,10", false},
        {"0,0 0,10 10,10 10,0", true},
        {"0,0>50,-50 10,10", true},
        {"0,0 50000,0 50000,50000 0,50000", false}, // The products exceed 32 bits.
    };
    for (const auto& [text, clockwise] : cases)
        EXPECT_EQ(Contour(text).IsClockwise(), clockwise) << text;
}

TEST(OlContour, NormalizeRaisesQuadraticsOnly)
{
    // Each new control lies two thirds of the way from its end to the old one: from 0,0 towards
    // 30,90 gives 20,60, and from 90,0 gives 50,60. The second case does this on the closing
    // segment. Cubics and a lone node stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"0,0>30,90 90,0", "0,0>20,60 50,60<90,0"},
        {"30,90<0,0 90,0", "20,60<0,0 90,0>50,60"},
        {"0,0>-1,1 0,0", "0,0>-1,1 -1,1<0,0"},
        {"0,0>1,2 3,4<90,0", "0,0>1,2 3,4<90,0"},
        {"0,0>30,90", "0,0>30,90"},
    };
    for (const auto& [before, after] : cases)
    {
        BOlContour contour = Contour(before);
        contour.Normalize();
        EXPECT_EQ(TextOf(contour), after);
    }
}

TEST(OlContour, TransformRoundsHalfAwayFromZero)
{
    BOlContour contour = Contour("1,10<5,-5>10,1");
    contour.Transform({0.5f, 0, 0, 0.5f, 0, 0});
    EXPECT_EQ(TextOf(contour), "1,5<3,-3>5,1");
    // The first node, 1,5, becomes x = 1*1 + 100*5 + 7 = 508 and y = 10*1 + 1000*5 + 8 = 5018.
    contour.Transform({1, 10, 100, 1000, 7, 8});
    EXPECT_EQ(TextOf(contour), "508,5018<-290,-2962>112,1058");
}

TEST(OlContour, Boxes)
{
    const struct
    {
        const char* text;
        BRect control;
        BRect outline;
    } cases[] = {
        {"", {}, {}},
        {"10,20 40,25 15,70", {10, 20, 30, 50}, {10, 20, 30, 50}},
        {"0,0>50,200 100,0", {0, 0, 100, 200}, {0, 0, 100, 99}},
        {"0,0>30,300 60,-300<90,0", {0, -300, 90, 600}, {0, -86, 90, 172}}, // One curve passes both sides.
        {"7,700>30,700 60,700<97,700", {7, 700, 90, 0}, {7, 700, 90, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Contour(c.text).GetCBox(), c.control) << c.text;
        EXPECT_EQ(Contour(c.text).GetBBox(), c.outline) << c.text;
    }
}

TEST(OlContour, SplitCutsAtCrossingsAndKeepsControlsWithTheirNodes)
{
    BOlContours out = Contours("1,1 2,2");
    // The first edge meets the line from 100,0 to 0,100 at 50,50, which becomes a node of both
    // pieces. Success replaces the old content of the list.
    EXPECT_TRUE(Contour("0,0 100,100>130,50 100,0 -30,50<0,100").SplitPolygon(out));
    EXPECT_EQ(TextOf(out), "0,0 50,50 -30,50<0,100 | 50,50 100,100>130,50 100,0");

    // A cut through a node does not leave that node twice, and the contour may be in the list that it replaces.
    out = Contours("0,0 100,100 100,0 50,50 0,100");
    EXPECT_TRUE(out[0]->SplitPolygon(out));
    EXPECT_EQ(TextOf(out), "0,0 50,50 0,100 | 50,50 100,100 100,0");
}

TEST(OlContour, SplitAppendsWhatItCannotCut)
{
    for (const std::string text : {"0,0 10,0 10,10 0,10", "0,0>5,5 10,0 5,0"})
    {
        BOlContours out = Contours("1,1 2,2");
        EXPECT_FALSE(Contour(text).SplitPolygon(out));
        EXPECT_EQ(TextOf(out), "1,1 2,2 | " + text);
    }
}

TEST(OlContour, SplitEndsOnPolygonsFullOfTouchesAndOverlaps)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    // With only 16 possible places, nodes often coincide and edges often overlap.
    const auto onGrid = [&] { return static_cast<int>(random() % 4) * 100; };
    for (int round = 0; round < 500; ++round)
    {
        BOlContour contour;
        for (int i = 0; i < 4 + round % 9; ++i)
            contour.AddNode({onGrid(), onGrid()});
        BOlContours pieces;
        // The result does not matter here, as an uncut contour is appended to the pieces too.
        contour.SplitPolygon(pieces);
        for (const BOlContour* piece : pieces)
        {
            const BRect box = piece->GetCBox();
            ASSERT_GE(piece->Count(), 2) << TextOf(contour);
            ASSERT_TRUE(box.x >= 0 && box.y >= 0 && box.Right() <= 300 && box.Bottom() <= 300) << TextOf(contour);
        }
    }
}

} // namespace
