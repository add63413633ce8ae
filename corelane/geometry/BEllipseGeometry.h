#pragma once

#include "corelane/Export.h"
#include "corelane/geometry/GeometryTypes.h"

/// The ellipses of BGeometryF and BGeometryD.
///
/// `radii` holds the two semi-axes. The point at the eccentric angle a is (rx cos a, ry sin a), before the ellipse is
/// turned by `rotation` and moved to `center`.
template <typename Real>
class BEllipseGeometry
{
    using Point = BBasicPoint<Real>;
    using Size = BBasicSize<Real>;
    using Rect = BBasicRect<Real>;
    using Points = BBasicPointArray<Real>;

public:
    /// The point at an eccentric angle; (0, 0) when a radius is zero.
    static Point EllipseCoord(const Size& radii, Real angle);
    static Point GetEllipseCoord(const Size& radii, Real angle);

    /// The direction of that point from the centre, in [0, 360); `angle` itself when a radius is zero.
    static Real EllipseEccAngleToReal(const Size& radii, Real angle);

    /// Appends a polygon of `segments` sides that starts one side after angle 0; nothing for fewer than one side.
    /// BGeometryD repeats the first point at the end, BGeometryF does not.
    static void MakeEllipse(Points& out, const Point& center, const Size& radii, Real rotation, int segments);

    /// Appends a pie: the centre, then the arc in at least ten steps. The sweep is taken modulo a full turn, so that
    /// 360 leaves no arc in BGeometryF; in BGeometryD it falls just short of the turn and gives the whole ellipse.
    static void MakePartialEllipse(Points& out, const Point& center, const Size& radii, Real rotation, Real start,
                                   Real sweep, int pointsPerTurn);

    /// Exact without a rotation; with one, the bounds of MakeEllipse's polygon.
    static Rect GetEllipseBounds(const Point& center, const Size& radii, Real rotation, int segments);
};

extern template class CORELANE_API BEllipseGeometry<float>;
extern template class CORELANE_API BEllipseGeometry<double>;
