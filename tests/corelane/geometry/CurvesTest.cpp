/*
 * Checks rounding to int, the flattening and hit-testing of Bezier curves, and the building and
 * fitting of B-splines. Most expected values follow from two small point sets, kArch and kZigzag.
 * The B-spline tests lean on the Bezier ones: a single cubic span must give the same points as
 * BBezierCurve.
 */
#include "corelane/geometry/BBezierCurve.h"
#include "corelane/geometry/BBSplineCurve.h"
#include "corelane/geometry/Rounding.h"
#include "tests/corelane/geometry/PointMatchers.h"

namespace
{

using testing::Contains;
using testing::SizeIs;

const BPointDArray kArch{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
const BPointDArray kZigzag{{0, 0}, {10, 30}, {25, -5}, {40, 12}, {41, 50}, {70, 0}};

TEST(Rounding, GoesAwayFromZeroAndStopsAtTheEndsOfInt)
{
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(-2.4), -2);
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    // Values beyond the range of int stop at its ends, and NaN becomes 0.
    EXPECT_EQ(RoundToInt(1e300), INT_MAX);
    EXPECT_EQ(RoundToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(RoundToInt(NAN), 0);
}

TEST(BezierCurve, FlatteningAppendsBothEndsAndARunningSumOfSteps)
{
    // Twelve segments give 13 points, as expected. Adding 0.1 ten times ends just below 1 in
    // double, so 10 segments give one point more, 12 in all. Asking for 3 gives as many points as
    // asking for 10.
    for (const auto& [segments, count] : {std::pair{3, 12u}, {10, 12u}, {12, 13u}, {15, 17u}, {50, 51u}})
    {
        BPointDArray points;
        BBezierCurve::GetBezierPts(kArch.data(), points, segments);
        EXPECT_THAT(points, SizeIs(count)) << segments;
        EXPECT_EQ(points.front(), kArch.front());
        EXPECT_EQ(points.back(), kArch.back());
    }

    BPointDArray points(kArch.begin(), kArch.begin() + 3);
    // The control points lie in the array that is appended to, so its growth may move them while
    // the curve is being computed.
    BBezierCurve::GetConicBezierPts(points.data(), points, 12);
    ASSERT_THAT(points, SizeIs(3 + 13));
    // Behind the three control points, index 3 is t = 3/12: x = 0.0625 * 100 and y = 0.375 * 100 +
    // 0.0625 * 100.
    EXPECT_THAT(points[3 + 3], IsNear(6.25, 43.75, 1e-9));
    EXPECT_EQ(points.back(), kArch[2]);
}

TEST(BezierCurve, FindsPointsOnTheCurve)
{
    EXPECT_EQ(BBezierCurve::GetDataPoint(kArch.data(), 0.25), (BPointD{15.625, 56.25}));

    // At t = 0.5 the cubic passes through (50, 75). The conic uses just the first three points and
    // passes through (25, 75).
    EXPECT_TRUE(BBezierCurve::PtOnBezier({50, 75}, kArch.data(), 0.5));
    EXPECT_FALSE(BBezierCurve::PtOnBezier({25, 75}, kArch.data(), 0.5));
    EXPECT_TRUE(BBezierCurve::PtOnConicBezier({25, 75}, kArch.data(), 0.5));
    EXPECT_FALSE(BBezierCurve::PtOnConicBezier({50, 75}, kArch.data(), 0.5));

    EXPECT_EQ(BBezierCurve::GetTValue(kArch.data(), {0, 0}), 0);
    EXPECT_NEAR(BBezierCurve::GetTValue(kArch.data(), {50, 90}), 0.5, 1e-12);
    EXPECT_NEAR(BBezierCurve::GetTValue(kArch.data(), {100, 0}), 1, 1e-12);
    // A point far from the curve yields 0, although the end at t = 1 is nearer.
    EXPECT_EQ(BBezierCurve::GetTValue(kArch.data(), {50000, 0}), 0);
}

TEST(BSplineCurve, ASingleSpanIsABezierCurve)
{
    BPointDArray bezier;
    for (int i = 0; i <= 10; ++i)
        bezier.push_back(BBezierCurve::GetDataPoint(kArch.data(), i / 10.0));
    EXPECT_THAT(BBSplineCurve::BuildCurve(kArch, 4, 10), ArePoints(bezier));
}

TEST(BSplineCurve, QuadraticSpansMeetHalfwayBetweenControlPoints)
{
    // The two spans meet at (50, 100), midway between the inner control points. Each span
    // contributes both its ends, so that point appears twice.
    EXPECT_THAT(BSplineUtil::FromVertex(kArch, 3, 1), ArePoints({{0, 0}, {50, 100}, {50, 100}, {100, 0}}));
}

TEST(BSplineCurve, AFitPassesThroughItsPoints)
{
    for (int order = 2; order <= 6; ++order)
    {
        const BPointDArray controls = BBSplineCurve::FitCtrlPts(kZigzag, order);
        // The integer division adds no control points for order 2, two for orders 3 and 4, and
        // four for orders 5 and 6.
        EXPECT_THAT(controls, SizeIs(kZigzag.size() + (order - 1) / 2 * 2));
        const BPointDArray curve = BBSplineCurve::BuildCurve(controls, order, 2);
        for (const BPointD& p : kZigzag)
            EXPECT_THAT(curve, Contains(IsNear(p.x, p.y, 1e-9))) << "order " << order;
    }
}

TEST(BSplineCurve, TheOneStepFitsHaveFixedOrders)
{
    // The last two arguments go to BuildCurve as order and steps; the fit itself stays at order 3
    // here and at order 4 in BSplineUtil::Fit.
    EXPECT_EQ(BBSplineCurve::BSplineFit(kZigzag, 2, 3),
              BBSplineCurve::BuildCurve(BBSplineCurve::FitCtrlPts(kZigzag, 3), 2, 3));

    const BPointDArray cubicFit = BBSplineCurve::BuildCurve(BBSplineCurve::FitCtrlPts(kZigzag, 4), 2, 3);
    EXPECT_THAT(BSplineUtil::Fit(kZigzag, 2, 3), ArePoints(cubicFit));
    const BPointFArray zigzag{{0, 0}, {10, 30}, {25, -5}, {40, 12}, {41, 50}, {70, 0}};
    EXPECT_THAT(BSplineUtil::Fit(zigzag, 2, 3), ArePoints(cubicFit, 1e-4));
}

TEST(BSplineCurve, WhatCannotMakeASplineComesBackUnchanged)
{
    EXPECT_THAT(BBSplineCurve::FitCtrlPts({{1, 2}}, 3), ArePoints({{1, 2}}));
    EXPECT_THAT(BBSplineCurve::FitCtrlPts({{1, 2}, {3, 4}}, 3), ArePoints({{1, 2}, {1, 2}, {3, 4}, {3, 4}}));
    EXPECT_EQ(BBSplineCurve::FitCtrlPts(kArch, 1), kArch);
    // Four control points cannot carry order 5; order 0 and zero steps are turned down in the same
    // way.
    EXPECT_EQ(BBSplineCurve::BuildCurve(kArch, 5, 10), kArch);
    EXPECT_EQ(BBSplineCurve::BuildCurve(kArch, 0, 10), kArch);
    EXPECT_EQ(BBSplineCurve::BuildCurve(kArch, 3, 0), kArch);
}

} // namespace
