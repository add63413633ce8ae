#include "tests/corelane/geometry/BothPrecisions.h"
#include "tests/corelane/geometry/PointMatchers.h"

#include "corelane/geometry/BBezierCurve.h"

namespace
{

using testing::SizeIs;

template <typename Real>
BBasicPointArray<Real> Pie(Real start, Real sweep, int pointsPerTurn)
{
    BBasicPointArray<Real> pie;
    Geometry<Real>::MakePartialEllipse(pie, {10, 20}, {2, 1}, 90, start, sweep, pointsPerTurn);
    return pie;
}

template <typename Real>
class EllipseTest : public testing::Test
{
};
TYPED_TEST_SUITE(EllipseTest, BothPrecisions);

TYPED_TEST(EllipseTest, EccentricAngles)
{
    using G = Geometry<TypeParam>;
    EXPECT_THAT(G::EllipseCoord({2, 4}, 60), IsNear(1, std::sqrt(12), 1e-6));
    EXPECT_THAT(G::GetEllipseCoord({0, 1}, 90), IsNear(0, 0, 0));
    EXPECT_NEAR(G::EllipseEccAngleToReal({2, 1}, 45), 26.565, 1e-3);
    EXPECT_NEAR(G::EllipseEccAngleToReal({1, 1}, -90), 270, 1e-3);
    EXPECT_EQ(G::EllipseEccAngleToReal({0, 1}, -90), -90);
}

TYPED_TEST(EllipseTest, OnlyDoublePrecisionClosesThePolygon)
{
    BBasicPointArray<TypeParam> points{{7, 7}};
    Geometry<TypeParam>::MakeEllipse(points, {10, 20}, {2, 1}, 90, 4);
    Geometry<TypeParam>::MakeEllipse(points, {10, 20}, {2, 1}, 90, 0);

    BPointDArray expected{{7, 7}, {9, 20}, {10, 18}, {11, 20}, {10, 22}};
    if (std::is_same_v<TypeParam, double>)
        expected.push_back({9, 20});
    EXPECT_THAT(points, ArePoints(expected));
}

TYPED_TEST(EllipseTest, APieIsItsCentreAndItsArc)
{
    const auto pie = Pie<TypeParam>(-90, 180, 8);
    ASSERT_GE(pie.size(), 12u);
    EXPECT_THAT(pie[0], IsNear(10, 20, 0));
    EXPECT_THAT(pie[1], IsNear(11, 20, 1e-5));
    EXPECT_THAT(pie[6], IsNear(10, 22, 1e-5));
    EXPECT_THAT(pie.back(), IsNear(9, 20, 1e-5));
    EXPECT_THAT(Pie<TypeParam>(0, 0, 8), ArePoints({{10, 20}, {10, 22}}));
}

TEST(PartialEllipse, StepCountsFollowTheRoundingOfEachPrecision)
{
    EXPECT_THAT(Pie<double>(0, 90, 100), SizeIs(26));
    EXPECT_THAT(Pie<float>(0, 90, 100), SizeIs(27));
    EXPECT_GE(Pie<double>(0, 360, 100).size(), 101u);
    EXPECT_THAT(Pie<float>(0, 360, 100), SizeIs(2));
}

TEST(PartialEllipse, EndsWhenTheStepIsLostInRounding)
{
    EXPECT_THAT(Pie<float>(350, 0.00005f, 100), SizeIs(3));
}

TYPED_TEST(EllipseTest, Bounds)
{
    using G = Geometry<TypeParam>;
    EXPECT_EQ(G::GetEllipseBounds({5, 5}, {2, 1}, 360, 3), (BBasicRect<TypeParam>{3, 4, 4, 2}));

    const auto tilted = G::GetEllipseBounds({5, 5}, {2, 1}, 30, 360);
    EXPECT_THAT(tilted.Center(), IsNear(5, 5, 1e-3));
    EXPECT_NEAR(tilted.width, std::sqrt(13), 1e-3);
    EXPECT_NEAR(tilted.height, std::sqrt(7), 1e-3);
}

constexpr BRectD kBox{10, 20, 100, 50};

void ExpectCubicsOnEllipse(const BPointDArray& points)
{
    for (size_t first = 0; first + 3 < points.size(); first += 3)
    {
        for (const double t : {0.0, 0.2, 0.5, 0.8, 1.0})
        {
            const BPointD p = BBezierCurve::GetDataPoint(&points[first], t) - kBox.Center();
            EXPECT_NEAR(std::hypot(p.x / 50, p.y / 25), 1, 3e-4) << first << ", t = " << t;
        }
    }
}

TEST(EllipseBeziers, WholeEllipseStartsLeftAndRunsOverTheTop)
{
    BPointDArray points;
    BGeometryD::EllipseToBezier(kBox, points);
    ASSERT_THAT(points, SizeIs(13));
    EXPECT_THAT(points[1], IsNear(10, 45 - 13.80711874577, 1e-12));
    EXPECT_EQ(points[3], (BPointD{60, 20}));
    EXPECT_EQ(points[12], points[0]);
    ExpectCubicsOnEllipse(points);
}

TEST(EllipseBeziers, ArcsAreCutIntoQuarterTurns)
{
    struct Case
    {
        double start, sweep;
        size_t count;
        BPointD end;
    };
    const Case cases[] = {
        {0, 0, 1, {110, 45}},    {0, 180, 7, {10, 45}},   {-30, 120, 7, {60, 70}},
        {30, -120, 7, {60, 20}}, {90, 400, 13, {60, 70}}, {90, -400, 13, {60, 70}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        BPointDArray points;
        BGeometryD::ArcToBeziers(kBox, c.start, c.sweep, points);
        ASSERT_THAT(points, SizeIs(c.count));
        EXPECT_THAT(points.back(), IsNear(c.end.x, c.end.y, 1e-9));
        ExpectCubicsOnEllipse(points);
    }
}

TEST(FitBounds, KeepsTheProportionsAndCentres)
{
    EXPECT_EQ(BGeometryD::CalcFitBounds(kBox, {1, 1}), (BRectD{35, 20, 50, 50}));
    EXPECT_EQ(BGeometryD::CalcFitBounds(kBox, {10, 1}), (BRectD{10, 40, 100, 10}));
    EXPECT_EQ(BGeometryD::CalcFitBounds(kBox, {0, 0}), (BRectD{60, 45, 0, 0}));
}

} // namespace
