/*
 * Evaluates cubic and quadratic Bezier curves and replaces them by polylines for drawing and
 * measuring. Both kinds go through Flatten, which differs between them only in the point count and
 * the evaluating function. The hit tests hand such a polyline to BGeometryD, while GetTValue walks
 * its points and keeps the nearest. No state is kept between calls.
 */
#include "corelane/geometry/BBezierCurve.h"

#include "corelane/geometry/BGeometry.h"
#include "corelane/geometry/PlaneMath.h"

#include <algorithm>
#include <array>
#include <climits>

namespace
{

constexpr int kMinSegments = 10;
constexpr int kHitTestSegments = 15;
constexpr int kSearchSegments = 50;

BPointD ConicPoint(const BPointD pts[3], double t)
{
    const double u = 1 - t;
    return u * u * pts[0] + 2 * t * u * pts[1] + t * t * pts[2];
}

/// Takes the points by value: they may lie in the very array that grows.
template <size_t N>
void Flatten(std::array<BPointD, N> pts, BPointD (*pointAt)(const BPointD*, double), int segments, BPointDArray& out)
{
    const double step = 1.0 / std::max(segments, kMinSegments);
    // The two ends are copied, not evaluated, so they match the control points exactly whatever
    // the running sum of steps does.
    out.push_back(pts.front());
    for (double t = step; t < 1; t += step)
        out.push_back(pointAt(pts.data(), t));
    out.push_back(pts.back());
}

} // namespace

BPointD BBezierCurve::GetDataPoint(const BPointD pts[4], double t)
{
    const double u = 1 - t;
    return u * u * u * pts[0] + 3 * t * u * u * pts[1] + 3 * t * t * u * pts[2] + t * t * t * pts[3];
}

void BBezierCurve::GetBezierPts(const BPointD pts[4], BPointDArray& out, int segments)
{
    Flatten(std::array{pts[0], pts[1], pts[2], pts[3]}, GetDataPoint, segments, out);
}

void BBezierCurve::GetConicBezierPts(const BPointD pts[3], BPointDArray& out, int segments)
{
    Flatten(std::array{pts[0], pts[1], pts[2]}, ConicPoint, segments, out);
}

bool BBezierCurve::PtOnBezier(const BPointD& p, const BPointD pts[4], double tolerance)
{
    BPointDArray polyline;
    GetBezierPts(pts, polyline, kHitTestSegments);
    return BGeometryD::PtOnPolyline(p, polyline, tolerance);
}

bool BBezierCurve::PtOnConicBezier(const BPointD& p, const BPointD pts[3], double tolerance)
{
    BPointDArray polyline;
    GetConicBezierPts(pts, polyline, kHitTestSegments);
    return BGeometryD::PtOnPolyline(p, polyline, tolerance);
}

double BBezierCurve::GetTValue(const BPointD pts[4], const BPointD& p)
{
    BPointDArray samples;
    GetBezierPts(pts, samples, kSearchSegments);

    double nearest = INT_MAX;
    double nearestT = 0;
    double t = 0;
    for (const BPointD& sample : samples)
    {
        // The strict comparison keeps the first of equally near samples: on a closed curve with
        // `p` at the joint, the result is 0, not 1.
        if (const double distance = SquaredLength(sample - p); distance < nearest)
        {
            nearest = distance;
            nearestT = t;
        }
        // Repeats Flatten's running sum, so that `t` stays the parameter at which the sample was
        // computed. This holds only while kSearchSegments is not below kMinSegments; otherwise
        // Flatten would take smaller steps than this loop.
        t += 1.0 / kSearchSegments;
    }
    return nearestT;
}
