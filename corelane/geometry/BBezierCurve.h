#pragma once

#include "corelane/Export.h"
#include "corelane/geometry/GeometryTypes.h"

/// Cubic Bezier curves of four points, and quadratic ("conic") ones of three.
class CORELANE_API BBezierCurve
{
public:
    static BPointD GetDataPoint(const BPointD pts[4], double t);

    /// Appends the curve as a polyline of at least ten segments, both ends included. The parameter is a running sum,
    /// so some counts (10 and 15 among them) give one more point, right beside the end.
    static void GetBezierPts(const BPointD pts[4], BPointDArray& out, int segments);
    static void GetConicBezierPts(const BPointD pts[3], BPointDArray& out, int segments);

    /// Measures against a polyline of 15 segments.
    static bool PtOnBezier(const BPointD& p, const BPointD pts[4], double tolerance);
    static bool PtOnConicBezier(const BPointD& p, const BPointD pts[3], double tolerance);

    /// The parameter, in steps of 0.02, at which the curve is nearest to `p`; 0 when it stays over 46,340 units away.
    static double GetTValue(const BPointD pts[4], const BPointD& p);
};
