/*
 * Decides whether a point hits a segment, polyline, polygon, rectangle, ellipse, circle or pie.
 * Segments, polylines and polygon outlines come down to PtOnLineExt, while filled polygons count
 * the edges that a ray crosses. Round figures compare squared quantities, so they need no roots.
 * Pies combine a test of the whole round figure with one of the direction from the centre, and for
 * outlines they test the two straight sides first. The tests keep no state.
 */
#include "corelane/geometry/BHitTestGeometry.h"

#include "corelane/geometry/BAngleGeometry.h"
#include "corelane/geometry/BEllipseGeometry.h"
#include "corelane/geometry/PlaneMath.h"

#include <algorithm>

namespace
{

/// Whether `value` lies between `a` and `b`, in either order, give or take the tolerance.
template <typename Real>
bool InRange(Real value, Real a, Real b, Real tolerance)
{
    return value >= std::min(a, b) - tolerance && value <= std::max(a, b) + tolerance;
}

// Takes the segment to be level at the height of `a`; the height of `b` is ignored, so callers
// check first that the two are close. The area that counts is a box that reaches past both ends by
// the tolerance.
template <typename Real>
bool NearHorizontalSegment(BBasicPoint<Real> p, BBasicPoint<Real> a, BBasicPoint<Real> b, Real tolerance)
{
    return std::abs(p.y - a.y) <= tolerance && InRange(p.x, a.x, b.x, tolerance);
}

template <typename Real>
bool IsSloped(const BBasicPoint<Real>& vector)
{
    return !IsZero(vector.x) && !IsZero(vector.y);
}

// What an edge does to the search in PtInPolygon: a miss changes nothing, a crossing flips inside
// and outside, and a start on the edge settles the answer as a hit.
enum class RayMeeting
{
    Misses,
    Crosses,
    StartsOnEdge
};

/// How a ray from `p` towards +x meets the edge. Only the lower end belongs to an edge, so that a corner counts once.
template <typename Real>
RayMeeting CastRay(BBasicPoint<Real> p, BBasicPoint<Real> a, BBasicPoint<Real> b, Real tolerance)
{
    if (std::abs(a.y - b.y) <= tolerance && NearHorizontalSegment(p, a, b, tolerance))
        return RayMeeting::StartsOnEdge;

    const BBasicPoint<Real> lower = a.y < b.y ? a : b;
    // The height range includes the lower end and excludes the upper one, so an exactly horizontal
    // edge is left with an empty range. It is rejected here at the latest, which keeps the
    // division below from dividing by zero.
    if (p.x > std::max(a.x, b.x) || p.y < lower.y || p.y >= std::max(a.y, b.y))
        return RayMeeting::Misses;

    const Real offset = p.x - lower.x;
    // How far the edge has moved sideways from its lower end at the height of `p`. On the edge
    // from (0, 0) to (10, 10), the point (3, 5) has offset 3 against 5 and crosses. With a
    // tolerance of 1, (5.5, 5) starts on the edge and (8, 5) misses.
    const Real edgeOffset = (b.x - a.x) * (p.y - lower.y) / (b.y - a.y);
    if (p.x < std::min(a.x, b.x) || offset < edgeOffset)
        return RayMeeting::Crosses;
    return std::abs(offset - edgeOffset) <= tolerance ? RayMeeting::StartsOnEdge : RayMeeting::Misses;
}

template <typename Real>
BBasicSize<Real> Grown(const BBasicSize<Real>& radii, Real margin)
{
    return {radii.width + margin, radii.height + margin};
}

// Has to accompany the comparison of EllipseForm with EllipseLevel, which says too little when a
// radius is zero. With radii 0 and 5 both are 0 at (0, 100), and only the box rejects that point.
template <typename Real>
bool InBoxOfEllipse(const BBasicPoint<Real>& p, const BBasicSize<Real>& radii)
{
    return std::abs(p.x) <= radii.width && std::abs(p.y) <= radii.height;
}

/// The left side of the ellipse's equation, multiplied out so that a zero radius divides nothing.
template <typename Real>
Real EllipseForm(const BBasicPoint<Real>& p, const BBasicSize<Real>& radii)
{
    return Square(p.x) * Square(radii.height) + Square(p.y) * Square(radii.width);
}

/// What EllipseForm gives on the ellipse itself.
template <typename Real>
Real EllipseLevel(const BBasicSize<Real>& radii)
{
    return Square(radii.width) * Square(radii.height);
}

/// `p` in the frame of an ellipse: from its centre, along its axes.
template <typename Real>
BBasicPoint<Real> ToEllipseFrame(const BBasicPoint<Real>& p, const BBasicPoint<Real>& center, Real rotation)
{
    return Rotated(p - center, -BNumberUtil::Deg2Rad(rotation));
}

/// Whether `p` is on one of the two straight sides of a pie round the origin.
template <typename Real>
bool OnPieSides(const BBasicPoint<Real>& p, const BBasicPoint<Real>& arcStart, const BBasicPoint<Real>& arcEnd,
                Real tolerance)
{
    return BHitTestGeometry<Real>::PtOnPolyline(p, {arcStart, {}, arcEnd}, tolerance);
}

// Looks at the direction alone, not at the distance from the origin, so callers pair it with a
// test of the round figure.
template <typename Real>
bool PointsBetween(const BBasicPoint<Real>& vector, Real start, Real end)
{
    return BAngleGeometry<Real>::AngleBetween(BAngleGeometry<Real>::NormalizeAngle(Direction(vector)), start, end);
}

} // namespace

template <typename Real>
bool BHitTestGeometry<Real>::PtInRect(Point p, const Rect& rect, bool filled, Real tolerance)
{
    // Measuring absolute distances from the centre folds the four corners into one, so each pair
    // of opposite sides needs a single comparison. With a half width of 5 and a tolerance of 1,
    // distances between 4 and 6 are on the left or right side.
    const Point offset = p - rect.Center();
    const Point distance{std::abs(offset.x), std::abs(offset.y)};
    const Size half{rect.width / 2, rect.height / 2};
    const bool withinWidth = distance.x < half.width + tolerance;
    const bool withinHeight = distance.y < half.height + tolerance;
    if (filled)
        return withinWidth && withinHeight;
    return (withinHeight && std::abs(distance.x - half.width) < tolerance) ||
           (withinWidth && std::abs(distance.y - half.height) < tolerance);
}

template <typename Real>
bool BHitTestGeometry<Real>::PtOnLine(const Point& p, const Point& a, const Point& b, Real tolerance)
{
    // PtOnLineExt treats a sloped segment as an endless line, so its ends are enforced here.
    // Horizontal and vertical segments are left out because NearHorizontalSegment already limits
    // them.
    if (IsSloped(b - a) && !(InRange(p.x, a.x, b.x, tolerance) && InRange(p.y, a.y, b.y, tolerance)))
        return false;
    return PtOnLineExt(p, a, b, tolerance);
}

template <typename Real>
bool BHitTestGeometry<Real>::PtOnLineExt(const Point& p, const Point& a, const Point& b, Real tolerance)
{
    if (IsZero(b.y - a.y))
        return NearHorizontalSegment(p, a, b, tolerance);
    // Swapping x and y turns a vertical segment into a horizontal one, so a single helper serves
    // both. A segment of zero length has already been taken by the branch above. What remains has
    // a usable slope.
    if (IsZero(b.x - a.x))
        return NearHorizontalSegment(Transposed(p), Transposed(a), Transposed(b), tolerance);

    const Real slope = (b.y - a.y) / (b.x - a.x);
    const Real rise = a.y + slope * (p.x - a.x) - p.y;
    // `rise` is the vertical gap to the line; dividing its square by slope² + 1 gives the squared
    // perpendicular distance. With slope 1 and a gap of 2 that is 4 / 2 = 2, a distance of about
    // 1.41.
    return Square(rise) / (Square(slope) + 1) <= Square(tolerance);
}

template <typename Real>
bool BHitTestGeometry<Real>::PtOnPolyline(const Point& p, const Points& polyline, Real tolerance)
{
    const auto isHit = [&](const Point& a, const Point& b) { return PtOnLine(p, a, b, tolerance); };
    // The predicate tests for a hit, not for equality, so this finds the first pair of neighbours
    // whose segment is hit. Fewer than two points form no pair and give false.
    return std::ranges::adjacent_find(polyline, isHit) != polyline.end();
}

template <typename Real>
bool BHitTestGeometry<Real>::PtInPolygon(const Point& p, const Points& polygon, bool filled, Real tolerance)
{
    if (polygon.size() < 3)
        return false;
    if (!filled)
        return PtOnPolyline(p, polygon, tolerance) || PtOnLine(p, polygon.back(), polygon.front(), tolerance);

    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        // The modulo joins the last point to the first. In the outline case above, PtOnPolyline
        // leaves that edge out, so it is tested separately.
        const RayMeeting meeting = CastRay(p, polygon[i], polygon[(i + 1) % polygon.size()], tolerance);
        if (meeting == RayMeeting::StartsOnEdge)
            return true;
        if (meeting == RayMeeting::Crosses)
            inside = !inside;
    }
    return inside;
}

template <typename Real>
bool BHitTestGeometry<Real>::PtInEllipse(const Point& p, const Rect& rect, bool filled, Real tolerance)
{
    const Size radii{rect.width / 2, rect.height / 2};
    const Size outer = Grown(radii, tolerance);
    const Real form = EllipseForm(p, radii);
    return InBoxOfEllipse(p, outer) && form <= EllipseLevel(outer) &&
           (filled || form >= EllipseLevel(Grown(radii, -tolerance)));
}

template <typename Real>
bool BHitTestGeometry<Real>::PtInEllipse(Point p, const Point& center, const Size& radii, Real rotation, bool filled,
                                         Real tolerance)
{
    p = ToEllipseFrame(p, center, rotation);
    const Size outer = Grown(radii, tolerance);
    const Size inner = Grown(radii, -tolerance);
    // The outline is the ring between two ellipses: radii 10 and 5 with a tolerance of 1 give 11
    // by 6 outside and 9 by 4 inside. Each form is compared with the level of the same radii, as
    // the two scale together.
    return InBoxOfEllipse(p, outer) && EllipseForm(p, outer) <= EllipseLevel(outer) &&
           (filled || EllipseForm(p, inner) >= EllipseLevel(inner));
}

template <typename Real>
bool BHitTestGeometry<Real>::PtInCircle(const Point& p, const Point& center, Real radius, bool filled, Real tolerance)
{
    const Real squaredDistance = SquaredLength(p - center);
    return squaredDistance <= Square(radius + tolerance) && (filled || squaredDistance >= Square(radius - tolerance));
}

template <typename Real>
bool BHitTestGeometry<Real>::PtInPie(Point p, const Point& center, Real radius, Real start, Real sweep, bool filled,
                                     Real tolerance)
{
    p = p - center;
    const Real from = BAngleGeometry<Real>::NormalizeAngle(start);
    const Real to = BAngleGeometry<Real>::NormalizeAngle(from + sweep);
    const auto arcPoint = [=](Real angle) { return EllipsePoint<Real>({radius, radius}, BNumberUtil::Deg2Rad(angle)); };
    // The sides come first because most of their length lies well inside the circle, where the
    // test of the arc's ring below would reject it.
    if (!filled && OnPieSides(p, arcPoint(from), arcPoint(to), tolerance))
        return true;
    return PtInCircle(p, {}, radius, filled, tolerance) && PointsBetween(p, from, to);
}

template <typename Real>
bool BHitTestGeometry<Real>::PtInPartialEllipse(Point p, const Point& center, const Size& radii, Real rotation,
                                                Real start, Real sweep, bool filled, Real tolerance)
{
    using Ellipses = BEllipseGeometry<Real>;

    // From here on `p` is relative to an upright ellipse round the origin, which is why the calls
    // below pass an empty centre and a rotation of 0.
    p = ToEllipseFrame(p, center, rotation);
    if (!InBoxOfEllipse(p, Grown(radii, tolerance)))
        return false;

    const Real end = start + sweep;
    if (!filled && OnPieSides(p, Ellipses::EllipseCoord(radii, start), Ellipses::EllipseCoord(radii, end), tolerance))
        return true;
    // PointsBetween compares true directions, so the eccentric limits are converted first. With
    // radii 10 and 5, a limit of 60 degrees lies in the direction of about 40.9.
    return PtInEllipse(p, {}, radii, 0, filled, tolerance) &&
           PointsBetween(p, Ellipses::EllipseEccAngleToReal(radii, start), Ellipses::EllipseEccAngleToReal(radii, end));
}

// The templates are defined in this source file and declared extern in the header, so other
// sources link against these two instantiations; another number type would need its own line here.
template class BHitTestGeometry<float>;
template class BHitTestGeometry<double>;
