#include "corelane/geometry/BPolygonGeometry.h"

#include "corelane/geometry/PlaneMath.h"

#include <algorithm>
#include <optional>

namespace
{

template <typename Real>
bool Coincide(const BBasicPoint<Real>& a, const BBasicPoint<Real>& b, Real margin)
{
    return std::abs(b.x - a.x) <= margin && std::abs(b.y - a.y) <= margin;
}

/// A segment of some length, ready to be crossed with many edges. A steep one works with x and y exchanged, so that
/// its slope never exceeds 1.
template <typename Real>
class Secant
{
    using Point = BBasicPoint<Real>;

public:
    Secant(Point a, Point b) : m_steep(std::abs(b.y - a.y) > std::abs(b.x - a.x))
    {
        a = Levelled(a);
        b = Levelled(b);
        m_fall = (b.y - a.y) / (a.x - b.x);
        m_intercept = Intercept(a);
        m_left = std::min(a.x, b.x);
        m_right = std::max(a.x, b.x);
    }

    /// Where the edge meets the segment; the ends of both count.
    std::optional<Point> Cross(Point from, Point to) const
    {
        from = Levelled(from);
        to = Levelled(to);
        const Real fromIntercept = Intercept(from);
        Real toIntercept = Intercept(to);
        if (std::max(fromIntercept, toIntercept) < m_intercept || std::min(fromIntercept, toIntercept) > m_intercept)
            return {};
        if (std::max(from.x, to.x) < m_left || std::min(from.x, to.x) > m_right)
            return {};

        // An edge along the segment meets it at its start. Far from the origin this nudge is lost in rounding; x is
        // then NaN and the edge is passed over.
        if (std::abs(toIntercept - fromIntercept) < kEpsilon<double>)
            toIntercept += static_cast<Real>(kEpsilon<double>);

        const Real x = from.x + (m_intercept - fromIntercept) / (toIntercept - fromIntercept) * (to.x - from.x);
        if (x >= m_left && x <= m_right)
            return Levelled({x, m_intercept - m_fall * x});
        return {};
    }

private:
    Point Levelled(const Point& p) const { return m_steep ? Transposed(p) : p; }

    /// Where the parallel through `p` meets the y axis.
    Real Intercept(const Point& p) const { return p.y + m_fall * p.x; }

    bool m_steep;
    Real m_fall = 0;
    Real m_intercept = 0;
    Real m_left = 0;
    Real m_right = 0;
};

/// Two edges that are not neighbours, each named by the index of its first corner, and the point where they meet.
template <typename Real>
struct SelfCrossing
{
    size_t earlierEdge;
    size_t laterEdge;
    BBasicPoint<Real> point;
};

template <typename Real>
std::optional<SelfCrossing<Real>> FindSelfCrossing(const std::vector<TSplitVertex<Real>>& ring, size_t firstEdge,
                                                   Real minEdge)
{
    const auto corner = [&](size_t index) { return ring[index % ring.size()].point; };
    for (size_t edge = firstEdge; edge < ring.size(); ++edge)
    {
        if (Coincide(corner(edge), corner(edge + 1), minEdge))
            continue;
        const Secant<Real> secant(corner(edge), corner(edge + 1));
        for (size_t ahead = 2; ahead + 1 < ring.size(); ++ahead)
        {
            const size_t other = (edge + ahead) % ring.size();
            if (const auto point = secant.Cross(corner(other), corner(other + 1)))
                return SelfCrossing<Real>{std::min(edge, other), std::max(edge, other), *point};
        }
    }
    return {};
}

/// Takes the loop between the two edges out of the ring. At least two corners lie on either side of the cut and each
/// side gains one, so both rings are shorter than the old one: cutting always comes to an end.
template <typename Real>
std::vector<TSplitVertex<Real>> CutLoop(std::vector<TSplitVertex<Real>>& ring, const SelfCrossing<Real>& crossing)
{
    const auto first = ring.begin() + crossing.earlierEdge + 1;
    const auto last = ring.begin() + crossing.laterEdge + 1;
    const TSplitVertex<Real> joint{crossing.point};

    std::vector<TSplitVertex<Real>> loop{joint};
    loop.insert(loop.end(), first, last);
    *first = joint;
    ring.erase(first + 1, last);
    return loop;
}

template <typename Real>
BBasicRect<Real> NonEmptyBounds(const BBasicPointArray<Real>& points)
{
    const auto [left, right] = std::ranges::minmax(points, {}, &BBasicPoint<Real>::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &BBasicPoint<Real>::y);
    const Real width = right.x - left.x;
    const Real height = bottom.y - top.y;
    return {left.x, top.y, IsZero(width) ? 2 * kEpsilon<Real> : width, IsZero(height) ? kEpsilon<Real> : height};
}

} // namespace

template <typename Real>
BBasicRect<Real> BPolygonGeometry<Real>::GetBounds(const Points& points)
{
    return points.empty() ? Rect{} : NonEmptyBounds(points);
}

template <typename Real>
BBasicRect<Real> BPolygonGeometry<Real>::GetBounds(const POINT* points, int count)
{
    if (!points || count < 2)
        return {};
    Points converted;
    for (int i = 0; i < count; ++i)
        converted.push_back({static_cast<Real>(points[i].x), static_cast<Real>(points[i].y)});
    return NonEmptyBounds(converted);
}

template <typename Real>
bool BPolygonGeometry<Real>::PolygonIsClockwise(const Points& polygon)
{
    Real counterclockwise = 0;
    Real clockwise = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& next = polygon[(i + 1) % polygon.size()];
        counterclockwise += polygon[i].x * next.y;
        clockwise += polygon[i].y * next.x;
    }
    return !polygon.empty() && counterclockwise <= clockwise;
}

template <typename Real>
bool BPolygonGeometry<Real>::GetCrossPoints(const Points& polygon, const Point& a, const Point& b, Points& crossings)
{
    Points found;
    if (polygon.size() >= 2 && !Coincide(a, b, kEpsilon<Real>))
    {
        const Secant<Real> secant(a, b);
        for (size_t i = 0; i < polygon.size(); ++i)
        {
            if (const auto point = secant.Cross(polygon[i], polygon[(i + 1) % polygon.size()]))
                found.push_back(*point);
        }
    }
    crossings = std::move(found);
    return !crossings.empty();
}

template <typename Real>
void BPolygonGeometry<Real>::SplitPolyon(const Points& polygon, BBasicPolygons<Real>& pieces)
{
    for (const Ring& ring : SplitIntoRings(polygon, kEpsilon<Real>))
    {
        Points& piece = pieces.emplace_back();
        for (const TSplitVertex<Real>& vertex : ring)
            piece.push_back(vertex.point);
    }
}

template <typename Real>
auto BPolygonGeometry<Real>::SplitIntoRings(const Points& polygon, Real minEdge) -> std::vector<Ring>
{
    if (polygon.empty())
        return {};

    std::vector<Ring> rings(1);
    for (size_t i = 0; i < polygon.size(); ++i)
        rings.front().push_back({polygon[i], static_cast<int>(i)});

    for (size_t i = 0; i < rings.size(); ++i)
    {
        // A cut only shortens edges, so those before it, which crossed nothing, need no second look.
        size_t firstEdge = 0;
        while (const auto crossing = FindSelfCrossing(rings[i], firstEdge, minEdge))
        {
            rings.push_back(CutLoop(rings[i], *crossing));
            firstEdge = crossing->earlierEdge;
        }
    }
    return rings;
}

template class BPolygonGeometry<float>;
template class BPolygonGeometry<double>;
