#include "tests/corelane/geometry/BothPrecisions.h"
#include "tests/support/GeometryPrinters.h"

#include <numbers>

namespace
{

enum class Hit
{
    None,
    AreaOnly,
    OutlineOnly,
    Both
};

template <typename Real>
struct Probe
{
    BBasicPoint<Real> point;
    Hit hit;
};

template <typename Real, typename Test>
void ExpectHits(Test isHit, std::initializer_list<Probe<Real>> probes)
{
    for (const auto& [point, hit] : probes)
    {
        SCOPED_TRACE(testing::PrintToString(point));
        EXPECT_EQ(isHit(point, true), hit == Hit::AreaOnly || hit == Hit::Both);
        EXPECT_EQ(isHit(point, false), hit == Hit::OutlineOnly || hit == Hit::Both);
    }
}

template <typename Real>
class HitTest : public testing::Test
{
};
TYPED_TEST_SUITE(HitTest, BothPrecisions);

TYPED_TEST(HitTest, AnglesAreBroughtIntoOneTurn)
{
    using G = Geometry<TypeParam>;
    EXPECT_EQ(G::NormalizeAngle(-30), 330);
    EXPECT_EQ(G::NormalizeAngle(720), 0);
    EXPECT_EQ(G::NormalizeAngle(359.5), 359.5);
    EXPECT_EQ(G::NormalizeAngle(-1e-30f), 0);
    EXPECT_LT(G::NormalizeAngle(1e30f), 360);
    EXPECT_NEAR(G::NormalizeRad(-std::numbers::pi_v<TypeParam> / 2), 1.5 * std::numbers::pi, 1e-6);

    EXPECT_EQ(G::AngleQuadrant(89.5), 0);
    EXPECT_EQ(G::AngleQuadrant(90), 1);
    EXPECT_EQ(G::AngleQuadrant(540), 2);
    EXPECT_EQ(G::AngleQuadrant(-90), 3);
}

TYPED_TEST(HitTest, AngleRangesIncludeTheirEndsAndMayWrap)
{
    using G = Geometry<TypeParam>;
    EXPECT_TRUE(G::AngleBetween(20, 10, 20));
    EXPECT_FALSE(G::AngleBetween(21, 10, 20));
    EXPECT_TRUE(G::AngleBetween(10, 350, 20));
    EXPECT_FALSE(G::AngleBetween(180, 350, 20));
    EXPECT_TRUE(G::AngleBetween(180, 90, 90));
}

TYPED_TEST(HitTest, OnlyASlopedSegmentIsExtended)
{
    struct Case
    {
        BBasicPoint<TypeParam> point, end;
        TypeParam tolerance;
        bool onSegment, onExtended;
    };
    const Case cases[] = {
        {{1, 5}, {0, 10}, 1, true, true},      {{1, 5}, {0, 10}, 0.99f, false, false},
        {{0, 12}, {0, 10}, 1, false, false},   {{-11, 1}, {-10, 0}, 1, true, true},
        {{-12, 0}, {-10, 0}, 1, false, false}, {{20, 20}, {10, 10}, 1, false, true},
        {{4, 6}, {10, 10}, 1.42f, true, true}, {{4, 6}, {10, 10}, 1.41f, false, false},
        {{1, -1}, {0, 0}, 1, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(Geometry<TypeParam>::PtOnLine(c.point, {0, 0}, c.end, c.tolerance), c.onSegment);
        EXPECT_EQ(Geometry<TypeParam>::PtOnLineExt(c.point, {0, 0}, c.end, c.tolerance), c.onExtended);
    }
}

TYPED_TEST(HitTest, APolygonIsClosedAndAPolylineIsNot)
{
    using G = Geometry<TypeParam>;
    const BBasicPointArray<TypeParam> corners{{0, 0}, {10, 0}, {10, 10}};
    EXPECT_TRUE(G::PtOnPolyline({10, 5}, corners, 0));
    EXPECT_FALSE(G::PtOnPolyline({5, 5}, corners, 0));
    EXPECT_TRUE(G::PtInPolygon({5, 5}, corners, false, 0));

    EXPECT_FALSE(G::PtOnPolyline({0, 0}, {{0, 0}}, 1));
    EXPECT_FALSE(G::PtInPolygon({0, 0}, {{0, 0}, {1, 0}}, false, 1));
}

TYPED_TEST(HitTest, Polygon)
{
    // A square with a notch in its top, whose tip is at (10, 10).
    const BBasicPointArray<TypeParam> polygon{{0, 0}, {20, 0}, {20, 20}, {10, 10}, {0, 20}};
    ExpectHits<TypeParam>([&](auto p, bool filled) { return Geometry<TypeParam>::PtInPolygon(p, polygon, filled, 1); },
                          {{{10, 5}, Hit::AreaOnly},
                           {{10, 15}, Hit::None},
                           {{4, 10}, Hit::AreaOnly},
                           {{-5, 10}, Hit::None},
                           {{-5, 20}, Hit::None},
                           {{10, -1}, Hit::Both},
                           {{5.5, 15}, Hit::Both},
                           {{20.5, 10}, Hit::OutlineOnly}});
}

TYPED_TEST(HitTest, Rectangle)
{
    const BBasicRect<TypeParam> rect{10, 20, 30, 10};
    ExpectHits<TypeParam>([&](auto p, bool filled) { return Geometry<TypeParam>::PtInRect(p, rect, filled, 1); },
                          {{{25, 25}, Hit::AreaOnly},
                           {{9.5, 25}, Hit::Both},
                           {{25, 30.5}, Hit::Both},
                           {{9, 25}, Hit::None},
                           {{10, 32}, Hit::None},
                           {{42, 30}, Hit::None}});
}

TYPED_TEST(HitTest, EllipseOfARectangleIsCentredOnTheOrigin)
{
    const BBasicRect<TypeParam> rect{100, 100, 20, 10};
    ExpectHits<TypeParam>([&](auto p, bool filled) { return Geometry<TypeParam>::PtInEllipse(p, rect, filled, 1); },
                          {{{0, 0}, Hit::AreaOnly},
                           {{110, 105}, Hit::None},
                           {{-10, 0}, Hit::Both},
                           {{12, 0}, Hit::None},
                           {{10, 5}, Hit::None}});
}

TYPED_TEST(HitTest, RotatedEllipse)
{
    ExpectHits<TypeParam>(
        [](auto p, bool filled) {
            return Geometry<TypeParam>::PtInEllipse(p, {50, 50}, {14, 4}, 45, filled, 1);
        },
        {{{55, 55}, Hit::AreaOnly}, {{60, 60}, Hit::Both}, {{47, 53}, Hit::Both}, {{55, 45}, Hit::None}});
}

TYPED_TEST(HitTest, Circle)
{
    ExpectHits<TypeParam>(
        [](auto p, bool filled) {
            return Geometry<TypeParam>::PtInCircle(p, {10, 20}, 4, filled, 1);
        },
        {{{12, 22}, Hit::AreaOnly}, {{10, 23}, Hit::Both}, {{13, 24}, Hit::Both}, {{14, 24}, Hit::None}});
}

TYPED_TEST(HitTest, PieAcrossAngleZero)
{
    ExpectHits<TypeParam>(
        [](auto p, bool filled) {
            return Geometry<TypeParam>::PtInPie(p, {50, 50}, 10, -45, 135, filled, 1);
        },
        {{{55, 50}, Hit::AreaOnly},
         {{60, 50}, Hit::Both},
         {{62, 50}, Hit::None},
         {{40, 50}, Hit::None},
         {{54.5, 46}, Hit::Both},
         {{49.5, 55}, Hit::OutlineOnly}});
}

TYPED_TEST(HitTest, PartialEllipseEndsAtEccentricAngles)
{
    // Unrotated, the eccentric angle 45 points at (14.1, 7.1); the quarter turn carries (x, y) to (-y, x).
    ExpectHits<TypeParam>(
        [](auto p, bool filled) {
            return Geometry<TypeParam>::PtInPartialEllipse(p, {50, 50}, {20, 10}, 90, 0, 45, filled, 0.5);
        },
        {{{48, 60}, Hit::AreaOnly},
         {{43, 60}, Hit::None},
         {{44.75, 60}, Hit::OutlineOnly},
         {{48, 69.5}, Hit::Both},
         {{48, 72}, Hit::None}});
}

} // namespace
