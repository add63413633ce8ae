#pragma once

#include "corelane/Export.h"
#include "corelane/geometry/GeometryTypes.h"

/// The hit tests of BGeometryF and BGeometryD.
///
/// The tolerance widens a figure on every side. With `filled` its area counts, without it only its outline.
template <typename Real>
class BHitTestGeometry
{
    using Point = BBasicPoint<Real>;
    using Size = BBasicSize<Real>;
    using Rect = BBasicRect<Real>;
    using Points = BBasicPointArray<Real>;

public:
    /// The widened edge itself is outside, so an outline cannot be hit with a tolerance of 0.
    static bool PtInRect(Point p, const Rect& rect, bool filled, Real tolerance);

    static bool PtOnLine(const Point& p, const Point& a, const Point& b, Real tolerance);

    /// As PtOnLine, but a sloped segment stands for its whole line. A horizontal or vertical one keeps its ends.
    static bool PtOnLineExt(const Point& p, const Point& a, const Point& b, Real tolerance);

    /// The last point is not joined to the first.
    static bool PtOnPolyline(const Point& p, const Points& polyline, Real tolerance);

    /// Fills by the even-odd rule; the tolerance of a filled polygon does not reach past the right end of an edge
    /// that is not nearly horizontal. Fewer than three points are never hit.
    static bool PtInPolygon(const Point& p, const Points& polygon, bool filled, Real tolerance);

    /// `p` is relative to the ellipse's centre: only the size of `rect` counts.
    static bool PtInEllipse(const Point& p, const Rect& rect, bool filled, Real tolerance);

    static bool PtInEllipse(Point p, const Point& center, const Size& radii, Real rotation, bool filled,
                            Real tolerance);

    static bool PtInCircle(const Point& p, const Point& center, Real radius, bool filled, Real tolerance);

    /// The outline is the arc and both radii.
    static bool PtInPie(Point p, const Point& center, Real radius, Real start, Real sweep, bool filled, Real tolerance);

    /// An elliptical pie; `start` and `sweep` are eccentric angles.
    static bool PtInPartialEllipse(Point p, const Point& center, const Size& radii, Real rotation, Real start,
                                   Real sweep, bool filled, Real tolerance);
};

extern template class CORELANE_API BHitTestGeometry<float>;
extern template class CORELANE_API BHitTestGeometry<double>;
