#pragma once

// B-splines over a clamped uniform knot vector. The order is the degree plus one. Points that are too few for an
// operation come back unchanged. The order should be at least 2 and the sample count at least 1.

#include "corelane/Export.h"
#include "corelane/geometry/GeometryTypes.h"

class CORELANE_API BBSplineCurve
{
public:
    /// The control points of a spline that passes through `points`.
    static BPointDArray FitCtrlPts(const BPointDArray& points, int order);

    /// `samplesPerSpan` + 1 points for each span, so the point where two spans meet comes twice.
    static BPointDArray BuildCurve(const BPointDArray& controls, int order, int samplesPerSpan);

    /// Fits with order 3 and samples with `order`: only with 3 does the result pass through `points`.
    static BPointDArray BSplineFit(const BPointDArray& points, int order, int samplesPerSpan);
};

/// The same for both point types; the arithmetic is in double precision either way.
class CORELANE_API BSplineUtil
{
public:
    static BPointFArray FitCtrlPts(const BPointFArray& points, int order);
    static BPointDArray FitCtrlPts(const BPointDArray& points, int order);

    /// As BBSplineCurve::BuildCurve.
    static BPointFArray FromVertex(const BPointFArray& controls, int order, int samplesPerSpan);
    static BPointDArray FromVertex(const BPointDArray& controls, int order, int samplesPerSpan);

    /// Fits with order 4 and samples with `order`.
    static BPointFArray Fit(const BPointFArray& points, int order, int samplesPerSpan);
    static BPointDArray Fit(const BPointDArray& points, int order, int samplesPerSpan);
};
