/*
 * Computes single points, polygons, pies and bounds of ellipses from their centre, semi-axes and
 * rotation. Angles arrive in degrees and are turned into radians before any point is computed.
 * Points are first placed on an upright ellipse round the origin, then rotated and moved to the
 * centre. The bounds of a rotated ellipse are taken from the polygon that MakeEllipse builds.
 */
#include "corelane/geometry/BEllipseGeometry.h"

#include "corelane/geometry/BAngleGeometry.h"
#include "corelane/geometry/BPolygonGeometry.h"
#include "corelane/geometry/PlaneMath.h"
#include "corelane/geometry/Rounding.h"

#include <type_traits>

namespace
{

constexpr int kMinArcSteps = 10;

template <typename Real>
bool HasArea(const BBasicSize<Real>& radii)
{
    return radii.width > kEpsilon<Real> && radii.height > kEpsilon<Real>;
}

} // namespace

template <typename Real>
BBasicPoint<Real> BEllipseGeometry<Real>::EllipseCoord(const Size& radii, Real angle)
{
    return HasArea(radii) ? EllipsePoint(radii, BNumberUtil::Deg2Rad(angle)) : Point{};
}

template <typename Real>
BBasicPoint<Real> BEllipseGeometry<Real>::GetEllipseCoord(const Size& radii, Real angle)
{
    return EllipseCoord(radii, angle);
}

template <typename Real>
Real BEllipseGeometry<Real>::EllipseEccAngleToReal(const Size& radii, Real angle)
{
    // Without area EllipseCoord gives the origin, which has no direction, so the angle goes back
    // as it came, not normalised. With radii 2 and 1, 45 degrees gives the point (1.41, 0.71) and
    // so a direction of about 26.6.
    return HasArea(radii) ? BAngleGeometry<Real>::NormalizeAngle(Direction(EllipseCoord(radii, angle))) : angle;
}

template <typename Real>
void BEllipseGeometry<Real>::MakeEllipse(Points& out, const Point& center, const Size& radii, Real rotation,
                                         int segments)
{
    if (segments < 1)
        return;

    const Real step = kTwoPi<Real> / static_cast<Real>(segments);
    const Real tilt = BNumberUtil::Deg2Rad(rotation);
    Point direction{1, 0};
    const auto appendNext = [&] {
        // The turn happens on the unit circle and the radii are applied afterwards; turning a
        // scaled point would take it off the ellipse. Because the turn precedes the append, four
        // segments give 90, 180, 270 and 360 degrees.
        direction = Rotated(direction, step);
        out.push_back(center + Rotated<Real>({radii.width * direction.x, radii.height * direction.y}, tilt));
    };

    for (int i = 0; i < segments; ++i)
        appendNext();
    if constexpr (std::is_same_v<Real, double>)
        appendNext();
}

template <typename Real>
void BEllipseGeometry<Real>::MakePartialEllipse(Points& out, const Point& center, const Size& radii, Real rotation,
                                                Real start, Real sweep, int pointsPerTurn)
{
    const Real first = BAngleGeometry<Real>::NormalizeRad(BNumberUtil::Deg2Rad(start));
    const Real arc = BAngleGeometry<Real>::NormalizeRad(BNumberUtil::Deg2Rad(sweep));
    // Not normalised again: a start of 300 with a sweep of 90 has to run on to 390, since an end
    // of 30 would stop the loop at once.
    const Real last = first + arc;
    // With 90 points per turn a quarter gets 22 steps (22.5 cut off); with 36 it would get 9 and
    // is raised to 10.
    const int steps = std::max(kMinArcSteps, TruncateToInt(static_cast<Real>(pointsPerTurn) * arc / kTwoPi<Real>));
    const Real step = arc / static_cast<Real>(steps);
    const Real tilt = BNumberUtil::Deg2Rad(rotation);
    const auto append = [&](Real angle) { out.push_back(center + Rotated(EllipsePoint(radii, angle), tilt)); };

    out.push_back(center);
    for (Real angle = first; angle < last; angle += step)
    {
        append(angle);
        // A step that is lost in rounding would never reach the end.
        if (angle + step == angle)
            break;
    }
    // The end is added outside the loop, so it is exact despite the summed steps. With an empty
    // arc it is the only point after the centre.
    append(last);
}

template <typename Real>
BBasicRect<Real> BEllipseGeometry<Real>::GetEllipseBounds(const Point& center, const Size& radii, Real rotation,
                                                          int segments)
{
    rotation = BAngleGeometry<Real>::NormalizeAngle(rotation);
    if (IsZero(rotation))
        return {center.x - radii.width, center.y - radii.height, 2 * radii.width, 2 * radii.height};

    Points polygon;
    MakeEllipse(polygon, center, radii, rotation, segments);
    return BPolygonGeometry<Real>::GetBounds(polygon);
}

template class BEllipseGeometry<float>;
template class BEllipseGeometry<double>;
