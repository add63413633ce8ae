/*
 * Draws anti-aliased figures on small canvases and checks them in three ways: against exact pixel
 * colours, against a second canvas on which the same figure is put together from simpler calls,
 * and against a densely sampled ideal curve. The fixture holds a pair of canvases with a pen for
 * each. Ink adds up on both until a canvas is cleared, so within a test the calls on one side have
 * to keep step with those on the other.
 */
#include "corelane/drawing/BAntiDC.h"
#include "corelane/geometry/BBezierCurve.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr COLORREF kInk = Canvas::kBlack;

/// Two canvases, so that a figure can be compared with the parts that it should be made of.
class AntiDCTest : public testing::Test
{
protected:
    void ExpectSamePixels() const
    {
        // Two blank canvases would also be equal.
        EXPECT_GT(m_canvas.InkCount(), 0);
        EXPECT_TRUE(m_canvas.Pixels() == m_reference.Pixels());
    }

    bool HasInkNear(const BPointD& p, double distance) const
    {
        return std::ranges::any_of(m_canvas.Ink(),
                                   [&](const BPoint& ink) { return std::hypot(ink.x - p.x, ink.y - p.y) <= distance; });
    }

    /// The ink follows the whole of the densely sampled curve, and strays nowhere else.
    void ExpectInkAlong(const BPointDArray& curve, double distance) const
    {
        // ASSERT_TRUE leaves only this helper, at the first gap; the calling test runs on.
        for (const BPointD& p : curve)
            ASSERT_TRUE(HasInkNear(p, distance)) << "gap at " << testing::PrintToString(p);
        // The other direction: without it, a canvas that is black all over would pass.
        for (const BPoint& ink : m_canvas.Ink())
        {
            const auto isNear = [&](const BPointD& p) { return std::hypot(ink.x - p.x, ink.y - p.y) <= distance; };
            ASSERT_TRUE(std::ranges::any_of(curve, isNear)) << "stray ink at " << testing::PrintToString(ink);
        }
    }

    /// Of the ellipse in the box (5, 10, 55, 40).
    static BPointDArray IdealArc(int start, int end)
    {
        // Angles start at the right and run clockwise, because y grows downwards: 0 is (55, 25)
        // and 90 is (30, 40). Both ends are included.
        BPointDArray arc;
        for (int degrees = start; degrees <= end; ++degrees)
        {
            const double angle = degrees * std::numbers::pi / 180;
            arc.push_back({30 + 25 * std::cos(angle), 25 + 15 * std::sin(angle)});
        }
        return arc;
    }

    Canvas m_canvas{60, 50};
    Canvas m_reference{60, 50};
    // The pens take their contexts from the canvases, which therefore have to be declared first.
    BAntiDC m_pen{m_canvas.Dc()};
    BAntiDC m_referencePen{m_reference.Dc()};
};

TEST(AntiDCLine, SharesTheColourBetweenTwoPixels)
{
    constexpr COLORREF kPaper = RGB(255, 100, 0);
    constexpr COLORREF kColor = RGB(10, 200, 255);
    // Each share is cut to a whole number before the two are added: three quarters of red give 63
    // + 7 = 70, although the exact sum is 71.25.
    constexpr COLORREF kQuarter = RGB(191 + 2, 75 + 50, 63);
    constexpr COLORREF kHalf = RGB(127 + 5, 50 + 100, 127);
    constexpr COLORREF kThreeQuarters = RGB(63 + 7, 25 + 150, 191);

    Canvas flat(5, 2, kPaper);
    // Column x meets the line at x / 4, so in column 1 the upper pixel gets three quarters of the
    // colour and the lower one a quarter. This line is drawn from right to left, the steep one
    // forwards.
    BAntiDC(flat.Dc()).DrawLine(4, 1, 0, 0, kColor);
    EXPECT_EQ(flat.Pixels(), (std::vector{kColor, kThreeQuarters, kHalf, kQuarter, kPaper, //
                                          kPaper, kQuarter, kHalf, kThreeQuarters, kColor}));

    Canvas steep(2, 5, kPaper);
    BAntiDC(steep.Dc()).DrawLine({0, 0}, {1, 4}, kColor);
    for (int along = 0; along < 5; ++along)
    {
        EXPECT_EQ(steep.Pixel(0, along), flat.Pixel(along, 0));
        EXPECT_EQ(steep.Pixel(1, along), flat.Pixel(along, 1));
    }
}

TEST(AntiDCLine, LooksTheSameAtNegativeCoordinates)
{
    Canvas plain(10, 10);
    Canvas shifted(10, 10);
    SetViewportOrgEx(shifted.Dc(), 20, 20, nullptr);
    BAntiDC(plain.Dc()).DrawLine(0, 1, 16, 7, kInk);
    // The moved origin brings (-20, -19) to (0, 1), so both lines cover the same pixels. Cutting
    // negative values towards zero instead of rounding them down would shift the shares.
    BAntiDC(shifted.Dc()).DrawLine(-20, -19, -4, -13, kInk);
    EXPECT_EQ(shifted.Pixels(), plain.Pixels());
}

TEST_F(AntiDCTest, APolygonIsAPolylineOfRoundedPointsAndOneMoreLine)
{
    m_pen.DrawPolygon(BPointFArray{{2.5f, 3.4f}, {40, 9.5f}, {20, 44}}, kInk);
    // A single point leaves no ink, and neither does an empty polyline.
    m_pen.DrawPolygon(BPointFArray{{50, 40}}, kInk);
    m_pen.DrawPolyline(BPointFArray{}, kInk);
    m_referencePen.DrawPolyline(BPointFArray{{3, 3}, {40, 10}, {20, 44}}, kInk);
    m_referencePen.DrawLine(3, 3, 20, 44, kInk);
    ExpectSamePixels();
}

TEST_F(AntiDCTest, AnEllipseFollowsItsCurveAndTouchesItsBox)
{
    m_pen.DrawEllipse({5, 10, 50, 30}, kInk);
    ExpectInkAlong(IdealArc(0, 360), 1.1);
    // The box is given by its size and both its edges get ink, hence 51 by 31 pixels.
    EXPECT_EQ(m_canvas.InkBounds(), (BRect{5, 10, 51, 31}));

    // Column 10 meets the curve 13.748 from the centre.
    EXPECT_EQ(m_canvas.Pixel(40, 25 + 13), RGB(190, 190, 190));
    // Pixel 14 gets 0.748 of the ink, which leaves 255 * 0.252 = 64 of the white; pixel 13 gets
    // the rest and keeps 190.
    EXPECT_EQ(m_canvas.Pixel(20, 25 - 14), RGB(64, 64, 64));
}

TEST_F(AntiDCTest, AFlatEllipseIsALine)
{
    m_pen.DrawEllipse(10, 5, 10, 25, kInk);
    // The second figure falls on pixels that are already fully black, so it changes nothing.
    m_pen.DrawArc(10, 5, 10, 25, 0, 360, kInk);
    m_referencePen.DrawLine(10, 5, 10, 25, kInk);
    ExpectSamePixels();
}

TEST_F(AntiDCTest, ArcsRunClockwiseAndStayBetweenTheirAngles)
{
    // The last pair runs past 360 and goes on from 0 to 60.
    for (const auto& [start, end] : {std::pair{0, 360}, {0, 90}, {90, 180}, {200, 340}, {30, 250}, {300, 420}})
    {
        SCOPED_TRACE(start);
        m_canvas.Clear();
        m_pen.DrawArc(5, 10, 55, 40, start, end, kInk);
        ExpectInkAlong(IdealArc(start, end), 1.8);
    }

    m_canvas.Clear();
    m_pen.DrawArc(5, 10, 55, 40, 0, 0, kInk);
    EXPECT_EQ(m_canvas.InkCount(), 0);

    // An endless sweep is cut to one full turn.
    m_pen.DrawArc(5, 10, 55, 40, 30, HUGE_VAL, kInk);
    ExpectInkAlong(IdealArc(0, 360), 1.8);
}

TEST_F(AntiDCTest, AShortArcLeavesNoInkInAnotherQuadrant)
{
    for (int start = 10; start < 80; ++start)
        m_pen.DrawArc(5, 10, 55, 40, start, start + 1, kInk);
    EXPECT_GT(m_canvas.InkBounds().x, 30);
    EXPECT_GT(m_canvas.InkBounds().y, 25);
}

TEST_F(AntiDCTest, PieAndChordCloseTheArc)
{
    m_pen.DrawPie(5, 10, 55, 40, 0, 135, kInk);
    m_referencePen.DrawArc(5, 10, 55, 40, 0, 135, kInk);
    m_referencePen.DrawLine(30, 25, 55, 25, kInk);
    // The radius ends on a pixel of the arc: 17 columns from the centre the curve is 15 * sqrt(1 -
    // 289 / 625) = 11 rows away. Rounding the exact point (12.3, 35.6) would give column 12.
    m_referencePen.DrawLine(30, 25, 13, 36, kInk);
    ExpectSamePixels();

    m_pen.DrawChord(5, 10, 55, 40, 180, 315, kInk);
    m_referencePen.DrawArc(5, 10, 55, 40, 180, 315, kInk);
    m_referencePen.DrawLine(5, 25, 47, 14, kInk);
    ExpectSamePixels();
}

TEST_F(AntiDCTest, ARoundedRectangleHasStraightSidesAndNoCorners)
{
    m_pen.DrawRoundRect(5, 10, 55, 40, 20, 12, kInk);
    EXPECT_EQ(m_canvas.InkBounds(), (BRect{5, 10, 51, 31}));
    // The corners have radii of 10 and 6, so these are the points where straight sides end.
    for (const BPoint side : {BPoint{15, 10}, {45, 40}, {5, 16}, {55, 34}})
        EXPECT_EQ(m_canvas.Pixel(side.x, side.y), kInk);
    for (const BPointD corner : {BPointD{5, 10}, {55, 10}, {5, 40}, {55, 40}})
    {
        // The curve passes about 3 pixels from the corner of the box.
        EXPECT_FALSE(HasInkNear(corner, 2));
        EXPECT_TRUE(HasInkNear(corner, 4));
    }

    // Opposite corners may be given in either order.
    m_referencePen.DrawRoundRect(55, 40, 5, 10, 20, 12, kInk);
    ExpectSamePixels();
}

TEST_F(AntiDCTest, OversizedCornersMakeAnEllipse)
{
    // Only the height of 32 exceeds the box, which is 30 high; that is enough.
    m_pen.DrawRoundRect(5, 10, 55, 40, 20, 32, kInk);
    m_referencePen.DrawEllipse(5, 10, 55, 40, kInk);
    ExpectSamePixels();
}

TEST_F(AntiDCTest, BezierSegmentsAreFollowedAndSparePointsIgnored)
{
    // An S, an arch with level handles and a straight stretch; then a spare point.
    const POINT points[] = {{3, 45},  {25, 40}, {0, 15},  {20, 20}, {25, 2}, {40, 2},
                            {45, 20}, {48, 20}, {52, 20}, {57, 20}, {0, 0}};
    m_pen.DrawBezier(points, 3, kInk);
    EXPECT_EQ(m_canvas.InkCount(), 0);

    BPointDArray controls;
    for (const POINT& p : points)
        controls.push_back(BPointD(p.x, p.y));
    BPointDArray curve;
    // Each segment begins at the last point of the one before, so ten points make three. The
    // samples of all three gather in `curve`.
    for (int first = 0; first < 9; first += 3)
        BBezierCurve::GetBezierPts(&controls[first], curve, 60);
    m_pen.DrawBezier(points, 11, kInk);
    ExpectInkAlong(curve, 2.5);
}

} // namespace
