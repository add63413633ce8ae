#pragma once

#include "corelane/Export.h"
#include "corelane/geometry/GeometryTypes.h"

#include <windows.h>

/// A corner of one of the pieces into which a self-crossing polygon falls.
template <typename Real>
struct TSplitVertex
{
    static constexpr int kCrossing = -1;

    BBasicPoint<Real> point;
    int source = kCrossing; ///< The corner's index in the whole polygon, or kCrossing where a cut made it.
};

/// The polygon measures of BGeometryF and BGeometryD. A polygon is closed: its last point is joined to its first.
template <typename Real>
class BPolygonGeometry
{
    using Point = BBasicPoint<Real>;
    using Rect = BBasicRect<Real>;
    using Points = BBasicPointArray<Real>;

public:
    using Ring = std::vector<TSplitVertex<Real>>;

    /// All zero for no points. Otherwise width and height are never 0, so that a caller can divide by them.
    static Rect GetBounds(const Points& points);

    /// The same for GDI points, but all zero for fewer than two.
    static Rect GetBounds(const POINT* points, int count);

    /// With y pointing up. A polygon without area counts as clockwise, an empty one does not.
    static bool PolygonIsClockwise(const Points& polygon);

    /// Replaces `crossings` by the points where the segment meets the polygon's edges, in edge order; a corner is
    /// reported once for each of its edges. True when there are any.
    static bool GetCrossPoints(const Points& polygon, const Point& a, const Point& b, Points& crossings);

    /// Cuts the polygon wherever it crosses or touches itself and appends the pieces, that of its first point first.
    /// A cut through a corner repeats that corner and can leave a piece without area.
    static void SplitPolyon(const Points& polygon, BBasicPolygons<Real>& pieces);

    /// The pieces of SplitPolyon, with the origin of each corner; one ring when there is nothing to cut, none for an
    /// empty polygon. An edge that spans at most `minEdge` on both axes does not cut others.
    static std::vector<Ring> SplitIntoRings(const Points& polygon, Real minEdge);
};

extern template class CORELANE_API BPolygonGeometry<float>;
extern template class CORELANE_API BPolygonGeometry<double>;
