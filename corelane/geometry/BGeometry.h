#pragma once

// Plane geometry in single and double precision. Angles are in degrees unless a name says otherwise, with 0 along +x
// and 90 along +y. A difference below the type's machine epsilon counts as zero.

#include "corelane/Export.h"
#include "corelane/geometry/BAngleGeometry.h"
#include "corelane/geometry/BEllipseGeometry.h"
#include "corelane/geometry/BHitTestGeometry.h"
#include "corelane/geometry/BPolygonGeometry.h"
#include "corelane/geometry/GeometryTypes.h"

class CORELANE_API BGeometryF : public BAngleGeometry<float>,
                                public BHitTestGeometry<float>,
                                public BPolygonGeometry<float>,
                                public BEllipseGeometry<float>
{
};

class CORELANE_API BGeometryD : public BAngleGeometry<double>,
                                public BHitTestGeometry<double>,
                                public BPolygonGeometry<double>,
                                public BEllipseGeometry<double>
{
public:
    /// Appends the 13 points of four cubic segments that follow the ellipse in `box`, from its left end over its top.
    static void EllipseToBezier(const BRectD& box, BPointDArray& out);

    /// Appends the arc's first point, then three points for each cubic segment of at most a quarter turn. The sweep
    /// may be negative and is limited to one turn.
    static void ArcToBeziers(const BRectD& box, double start, double sweep, BPointDArray& out);

    /// The largest rectangle with the proportions of `size` that fits in `box`, centred there.
    static BRectD CalcFitBounds(const BRectD& box, const BSizeD& size);
};
