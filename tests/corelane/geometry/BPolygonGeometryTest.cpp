/*
 * Checks bounds, orientation, edge crossings and splitting of polygons, in float and double
 * through one typed suite, and SplitIntoRings in double alone. Splitting is tested first on small
 * shapes worked out by hand, then on random polygons whose signed area and corner count must
 * survive the cuts. The last two tests watch the running time on a long polygon and the source
 * index that each ring corner carries.
 */
#include "tests/corelane/geometry/BothPrecisions.h"
#include "tests/corelane/geometry/PointMatchers.h"

#include <cfloat>
#include <ctime>
#include <limits>
#include <random>

namespace
{

using testing::ElementsAre;

// Shoelace formula. The square (0,0), (2,0), (2,2), (0,2) sums to 8 and gives 4; the reverse order
// gives -4. Loops of opposite direction cancel, so the area of a self-crossing polygon equals the
// sum over its pieces.
template <typename Real>
double SignedArea(const BBasicPointArray<Real>& polygon)
{
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        // The modulo pairs the last corner with the first and so closes the polygon.
        const auto& next = polygon[(i + 1) % polygon.size()];
        sum += polygon[i].x * next.y - polygon[i].y * next.x;
    }
    return sum / 2;
}

template <typename Real>
class PolygonTest : public testing::Test
{
};
TYPED_TEST_SUITE(PolygonTest, BothPrecisions);

TYPED_TEST(PolygonTest, BoundsOfPointsAreNeverFlat)
{
    using G = Geometry<TypeParam>;
    using Rect = BBasicRect<TypeParam>;
    constexpr TypeParam epsilon = std::numeric_limits<TypeParam>::epsilon();
    // The rectangle reads x, y, width, height: x runs from -4 to 5, hence 9, and y from 1 to 9,
    // hence 8.
    EXPECT_EQ(G::GetBounds({{2, 3}, {-4, 9}, {5, 1}}), (Rect{-4, 1, 9, 8}));
    EXPECT_EQ(G::GetBounds({{2, 3}}), (Rect{2, 3, 2 * epsilon, epsilon}));
    EXPECT_EQ(G::GetBounds({}), Rect{});

    const POINT pixels[] = {{7, 3}, {2, 3}};
    // Both pixels have y = 3, so epsilon stands in for a height of 0. A single pixel gives an
    // empty rectangle, unlike a single point above.
    EXPECT_EQ(G::GetBounds(pixels, 2), (Rect{2, 3, 5, epsilon}));
    EXPECT_EQ(G::GetBounds(pixels, 1), Rect{});
    EXPECT_EQ(G::GetBounds(nullptr, 2), Rect{});
}

TYPED_TEST(PolygonTest, Orientation)
{
    using G = Geometry<TypeParam>;
    // Clockwise with y pointing up; SignedArea would give -1 here. Two points enclose nothing and
    // still count as clockwise, no points do not.
    EXPECT_TRUE(G::PolygonIsClockwise({{5, 5}, {5, 6}, {6, 6}, {6, 5}}));
    EXPECT_FALSE(G::PolygonIsClockwise({{6, 5}, {6, 6}, {5, 6}, {5, 5}}));
    EXPECT_TRUE(G::PolygonIsClockwise({{1, 2}, {3, 4}}));
    EXPECT_FALSE(G::PolygonIsClockwise({}));
}

TYPED_TEST(PolygonTest, CrossingsComeInEdgeOrder)
{
    struct Case
    {
        BBasicPoint<TypeParam> from, to;
        BPointDArray crossings;
    };
    // The edges run bottom, right, top, left, so the first line reports x = 4 before x = 0
    // although it starts on the left. A line through the corner (4, 4) meets two edges and reports
    // it twice.
    const Case cases[] = {
        {{-2, 1}, {6, 3}, {{4, 2.5}, {0, 1.5}}},
        {{3, 6}, {1, -2}, {{1.5, 0}, {2.5, 4}}},
        {{2, 2}, {4, 2}, {{4, 2}}},
        {{2, 2}, {6, 6}, {{4, 4}, {4, 4}}},
        {{1, 1}, {3, 2}, {}},
        {{4, 2}, {4, 2}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        // The left-over point must vanish, even when there is no crossing.
        BBasicPointArray<TypeParam> found{{9, 9}};
        EXPECT_EQ(Geometry<TypeParam>::GetCrossPoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, c.from, c.to, found),
                  !c.crossings.empty());
        EXPECT_THAT(found, ArePoints(c.crossings));
    }
}

TYPED_TEST(PolygonTest, SplitAppendsThePieces)
{
    using G = Geometry<TypeParam>;
    const BPointDArray square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    BBasicPolygons<TypeParam> pieces;
    G::SplitPolyon({}, pieces);
    G::SplitPolyon({{1, 2}}, pieces);
    G::SplitPolyon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, pieces);
    G::SplitPolyon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, pieces);
    EXPECT_THAT(pieces, ElementsAre(ArePoints({{1, 2}}), ArePoints(square), ArePoints({{0, 0}, {1, 1}, {0, 2}}),
                                    ArePoints({{1, 1}, {2, 2}, {2, 0}})));
}

// On so small a grid nearly every polygon has repeated corners, corners on edges and edges that overlap.
TYPED_TEST(PolygonTest, SplitEndsAndLosesNothingWhereEdgesTouchOrOverlap)
{
    // The fixed seed repeats the same polygons on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round)
    {
        BBasicPointArray<TypeParam> polygon(4 + random() % 9);
        for (auto& corner : polygon)
            corner = {static_cast<TypeParam>(random() % 4), static_cast<TypeParam>(random() % 4)};

        BBasicPolygons<TypeParam> pieces;
        Geometry<TypeParam>::SplitPolyon(polygon, pieces);

        double area = 0;
        size_t corners = 0;
        for (const auto& piece : pieces)
        {
            area += SignedArea(piece);
            corners += piece.size();
        }
        ASSERT_NEAR(area, SignedArea(polygon), 1e-3) << testing::PrintToString(polygon);
        // A cut turns one ring into two and puts the cut point in both, adding two corners. The
        // bow tie above has 4 corners, its two triangles 6.
        ASSERT_EQ(corners, polygon.size() + 2 * (pieces.size() - 1)) << testing::PrintToString(polygon);
        ASSERT_EQ(pieces.front().front(), polygon.front());
    }
}

TEST(SplitIntoRings, DoesNotStartOverAfterEachCut)
{
    // A long saw without crossings, and on the way back as many small loops. Starting over would take minutes.
    constexpr int kTeeth = 1500;
    BPointDArray polygon;
    for (int i = 0; i < kTeeth; ++i)
        polygon.push_back({10.0 * i, -100.0 - i % 2});
    // The first and third edge of each group cross at (x - 4, 8/3) and cut off one small loop, so
    // kTeeth loops and the remaining outline make kTeeth + 1 rings.
    for (double x = 10.0 * kTeeth; x > 0; x -= 10)
        polygon.insert(polygon.end(), {{x, 0}, {x - 6, 4}, {x - 2, 4}, {x - 8, 0}});

    const std::clock_t start = std::clock();
    EXPECT_EQ(BGeometryD::SplitIntoRings(polygon, FLT_EPSILON).size(), kTeeth + 1u);
    EXPECT_LT(std::clock() - start, 30 * CLOCKS_PER_SEC);
}

TEST(SplitIntoRings, TellsWhereEachCornerCameFrom)
{
    // A ribbon with two twists.
    const BPointDArray ribbon{{0, 0}, {2, 2}, {4, 0}, {4, 2}, {2, 0}, {0, 2}};
    std::vector<std::vector<int>> sources;
    for (const auto& ring : BGeometryD::SplitIntoRings(ribbon, FLT_EPSILON))
    {
        sources.emplace_back();
        for (const auto& vertex : ring)
            sources.back().push_back(vertex.source);
    }
    constexpr int kCut = TSplitVertex<double>::kCrossing;
    // Edges 0-1 and 4-5 cross at (1, 1), edges 1-2 and 3-4 at (3, 1). The middle ring touches both
    // cuts and therefore holds the marker twice.
    EXPECT_THAT(sources, ElementsAre(ElementsAre(0, kCut, 5), ElementsAre(kCut, 1, kCut, 4), ElementsAre(kCut, 2, 3)));
}

} // namespace
