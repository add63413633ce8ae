/*
 * Tests a list of contours from its sources to its output: filled from FreeType outlines, glyph
 * indices or XML, altered by slanting and emboldening, and painted on a device context. FreeType's
 * own measurements serve as the reference for real glyphs, while small hand-written contours pin
 * down the exact results. Painted results are checked as pixels on a canvas, by picture or by the
 * amount of ink.
 */
#include "corelane/xml/BXmlDocument.h"
#include "tests/support/Canvas.h"
#include "tests/support/ContourText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Fonts.h"
#include "tests/support/OracleFace.h"

#include FT_BBOX_H

namespace
{

using OlContours = EngineTest;

/// Converts points (0,0), (11,-11), (22,-22)... tagged 'o' (on the curve), 'q' (conic), 'c' (cubic) or '?'.
/// A blank ends a contour.
std::string Converted(std::string_view tagText)
{
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> ends;
    // The added blank closes the last contour.
    for (const char tag : std::string(tagText) + ' ')
    {
        const auto count = static_cast<short>(points.size());
        if (tag == ' ')
        {
            // FreeType stores the index of a contour's last point, so a blank at the very start
            // gives -1.
            ends.push_back(count - 1);
            continue;
        }
        points.push_back({11 * count, -11 * count});
        // The position in "qoc?" is the tag's low two bits: 0 conic, 1 on the curve, 2 cubic, and
        // 3 for neither. The touch bit is set as well, so the conversion has to mask it out.
        tags.push_back(static_cast<char>(std::string_view("qoc?").find(tag) | FT_CURVE_TAG_TOUCH_X));
    }
    // The outline only points into the vectors, which must stay alive and unchanged until the
    // conversion is done.
    const FT_Outline outline{
        static_cast<short>(ends.size()), static_cast<short>(points.size()), points.data(), tags.data(), ends.data(), 0};
    BOlContours contours;
    contours.FromOutline(&outline);
    return TextOf(contours);
}

TEST_F(OlContours, FromOutlineFollowsTheTags)
{
    // Between two conics a node is put halfway, with fractions dropped: 11 and 22 give 16. A
    // contour that starts with a conic begins at its last point if that is on the curve, or else
    // halfway between last and first. After a bad tag the nodes so far are kept; a lone cubic
    // still lets the next contour through, but a contour starting with a cubic ends the
    // conversion.
    const std::pair<const char*, const char*> cases[] = {
        {"o oo", "11,-11 22,-22"},
        {"oqoq", "0,0>11,-11 22,-22>33,-33"},
        {"oqqo", "0,0>11,-11 16,-16>22,-22 33,-33"},
        {"qoo", "22,-22>0,0 11,-11"},
        {"qqq", "11,-11>0,0 5,-5>11,-11 16,-16>22,-22"},
        {"occocc", "55,-55<0,0>11,-11 22,-22<33,-33>44,-44"},
        {"ooco oo", "0,0 11,-11 | 44,-44 55,-55"},
        {"oo?o", "0,0 11,-11"},
        {"oo cco oo", "0,0 11,-11"},
        {" oo", ""},
    };
    for (const auto& [tags, expected] : cases)
        EXPECT_EQ(Converted(tags), expected) << tags;
}

TEST_F(OlContours, RealGlyphsHaveTheBoxesThatTheEngineMeasures)
{
    for (const std::wstring& file : {DejaVuSansFile(), NimbusSansOtfFile()})
    {
        const OracleFace face(file);
        BOlContours contours;
        for (const char character : std::string("S&g8@"))
        {
            const unsigned glyph = FT_Get_Char_Index(face, character);
            int left = 0;
            const int width = contours.FromGlyphIndex(static_cast<FT_Face>(face), glyph, left);

            FT_Outline& outline = face.Load(glyph)->outline;
            FT_BBox box;
            FT_Outline_Get_CBox(&outline, &box);
            EXPECT_EQ(contours.Count(), outline.n_contours);
            EXPECT_EQ(contours.GetCBox(), (BRect{left, box.yMin, width, box.yMax - box.yMin}));
            EXPECT_EQ(left, box.xMin);
            FT_Outline_Get_BBox(&outline, &box);
            // The tolerance leaves room for rounding to whole units, such as that of nodes put
            // between conics.
            EXPECT_NEAR(contours.GetBBox().height, box.yMax - box.yMin, 2);
        }
    }
}

TEST_F(OlContours, FlatContoursAddNothingToTheBox)
{
    EXPECT_EQ(Contours("").GetCBox(), BRect{});
    EXPECT_EQ(Contours("5,0 5,90").GetCBox(), (BRect{5, 0, 0, 90}));
    // A flat contour has a box of its own when alone, but in a list of several it is passed over,
    // so two flat ones give an empty box.
    EXPECT_EQ(Contours("5,0 5,90 | 0,7 9,7").GetCBox(), BRect{});
    EXPECT_EQ(Contours("5,0 5,90 | 10,10 20,30 | -4,12 11,40").GetBBox(), (BRect{-4, 10, 24, 30}));
}

TEST_F(OlContours, AddsCopiesAndFindsNodesByIdentity)
{
    BOlContours contours = Contours("0,0 1,1 2,2");
    // The list is both source and target, so it must not go on copying what it has just added.
    contours.Add(contours);
    // A contour of one node is not taken over; the one with two nodes is.
    contours.Union(Contour("5,5"));
    contours.Union(Contour("5,5 6,6"));
    EXPECT_TRUE(contours.Equals(Contours("0,0 1,1 2,2 | 0,0 1,1 2,2 | 5,5 6,6")));
    EXPECT_FALSE(contours.Equals(Contours("0,0 1,1 2,2 | 0,0 1,1 2,2")));

    BPoint place;
    // The same coordinates also occur in contour 0, so the answer 1,2 shows that the address is
    // compared. The copied list below holds equal nodes at other addresses and gives -1,-1.
    contours.GetNodeIndex(contours[1]->at(2), place.x, place.y);
    EXPECT_EQ(place, (BPoint{1, 2}));
    BOlContours(contours).GetNodeIndex(contours[1]->at(2), place.x, place.y);
    EXPECT_EQ(place, (BPoint{-1, -1}));
}

TEST_F(OlContours, NotDefIsSlantedAndEmboldened)
{
    BOlContours contours = Contours("1,1 2,2");
    // The old content is replaced. The two boxes run in opposite directions, so filling by winding
    // leaves the inner one blank.
    contours.CreateNotDef(500);
    EXPECT_EQ(TextOf(contours), "20,0 480,0 480,625 20,625 | 40,20 40,600 460,600 460,20");

    BOlContours slanted = contours;
    // Each x grows by 0.2 times its y, as in 480 + 0.2 * 625 = 605, and y stays.
    slanted.Italic(0.2);
    EXPECT_EQ(TextOf(slanted), "20,0 480,0 605,625 145,625 | 44,20 160,600 580,600 464,20");

    // The outer box grows by 10 to the right and to the top only, while the hole loses 10 at its
    // left and bottom.
    contours.Bold(10);
    EXPECT_EQ(TextOf(contours), "20,0 490,0 490,635 20,635 | 50,30 50,600 460,600 460,30");
}

TEST_F(OlContours, BoldChangesNothingWhenAContourWouldBeLost)
{
    BOlContours contours = Contours("0,0 90,0 90,90 | 7,7");
    // It is all or nothing: because of the single node, the triangle is not emboldened either.
    contours.Bold(10);
    EXPECT_EQ(TextOf(contours), "0,0 90,0 90,90 | 7,7");
}

TEST_F(OlContours, PrintFillsByWindingInTheMiddleOfTheCell)
{
    Canvas canvas(12, 8);
    const HGDIOBJ brush = GetCurrentObject(canvas.Dc(), OBJ_BRUSH);
    const BOlContours contours = Contours("100,0 160,0 160,50 100,50 | 110,10 110,30 120,30 120,10 |"
                                          "140,-10 150,-10 150,30 140,30 | ");
    // At scale 0.1 the glyph is 6 pixels wide, so in a cell of 10 that starts at 2 it begins at 2
    // + (10 - 6) / 2 = 4. The baseline is at row 6, and the part below it fills one pixel of that
    // row.
    contours.PrintHCenter(canvas.Dc(), 0.1, 60, 100, 2, 10, 6);
    EXPECT_EQ(canvas.ToPicture(), (Canvas::Picture{
                                      "............",
                                      "....######..",
                                      "....######..",
                                      "....#.####..",
                                      "....#.####..",
                                      "....######..",
                                      "........#...",
                                      "............",
                                  }));
    // Painting by winding needs another fill mode and brush, and both must be put back for the
    // caller.
    EXPECT_EQ(GetPolyFillMode(canvas.Dc()), ALTERNATE);
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_BRUSH), brush);
}

TEST_F(OlContours, PrintLeavesOutAGlyphWhoseEdgesCrossTooManyOfTheScanLinesShown)
{
    const auto ink = [](const std::string& contour, int copies, int canvasHeight) {
        BOlContours contours;
        while (copies-- > 0)
            contours.Add(Contour(contour));
        Canvas canvas(8, canvasHeight);
        contours.PrintHCenter(canvas.Dc(), 1, 8, 0, 0, 8, std::min(canvasHeight, 10'000));
        return canvas.InkCount();
    };
    // A box crosses 20,000 scan lines, all of them shown.
    EXPECT_EQ(ink("0,0 8,0 8,10000 0,10000", 40, 10'000), 80'000);
    // Forty boxes make 800,000 crossings and are painted, sixty make 1,200,000 and are left out.
    EXPECT_EQ(ink("0,0 8,0 8,10000 0,10000", 60, 10'000), 0);

    // Only the lower half of each canvas shows these; their lines beyond it are no work.
    EXPECT_EQ(ink("0,0 8,0 8,10000 0,10000", 60, 8), 64);
    EXPECT_EQ(ink("0,0 8,0 8,1000000 0,1000000", 60, 8), 64);
    // The two sides come to 4,000,000,000 lines, more than a 32-bit integer holds.
    EXPECT_EQ(ink("0,0 8,0 8,2000000000 0,2000000000", 1, 8), 64);
    EXPECT_EQ(ink("0,0>0,600000 8,600000<8,0", 1, 8), 64);
}

TEST_F(OlContours, PrintDrawsAQuadraticAsItsParabola)
{
    Canvas canvas(200, 200);
    Contours("0,0>90,300 180,0").PrintHCenter(canvas.Dc(), 1, 180, 0, 0, 200, 190);
    // The control at 300 puts the top of the curve at 150, and a parabola fills two thirds of its
    // surrounding box: 18,000 pixels.
    constexpr int kArea = 180 * 150 * 2 / 3;
    EXPECT_NEAR(canvas.InkCount(), kArea, kArea / 50);
}

TEST_F(OlContours, LoadXmlTakesWhatItCan)
{
    BXmlDocument document;
    BOlContours contours = Contours("1,1 2,2");
    contours.ToXML(document);
    // A failed load still empties the list.
    EXPECT_FALSE(contours.LoadXML(document));
    EXPECT_EQ(contours.Count(), 0);

    document.LoadStream(R"(<any><!-- note --><a><b point="12,-7" front-point="" back-point=" 1px, 2"/>text
        <b point="5"/><b point="1,2,3" front-point="x"/><b point="40000,-40000"/><b/></a>
        <a><b point="1,1"/></a></any>)");
    EXPECT_TRUE(contours.LoadXML(document));
    // An empty front-point gives no control, but an unreadable one gives 0,0. A point without
    // exactly two numbers, or none at all, also becomes 0,0, and 40000 is not clamped. The second
    // contour has one node and is dropped, yet the load succeeds.
    EXPECT_EQ(TextOf(contours), "12,-7>1,2 0,0 0,0<0,0 40000,-40000 0,0");
}

} // namespace
