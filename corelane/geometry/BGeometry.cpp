/*
 * Converts ellipses and arcs to cubic Bezier segments and fits a size into a box. Arcs are worked
 * out on the unit circle and carried to the box's ellipse by FromUnitCircle, which keeps the
 * segments valid because Bezier curves follow scaling and shifting. ArcToBeziers cuts the sweep
 * into pieces, and AppendArcSegment continues from the last point already in the output.
 */
#include "corelane/geometry/BGeometry.h"

#include "corelane/geometry/PlaneMath.h"

#include <algorithm>

namespace
{

/// The length of a quarter circle's Bezier handles, as a part of the diameter.
constexpr double kQuarterArcHandle = 0.2761423749154;

BPointD UnitVector(double radians)
{
    // The cosine of this rounded value is tiny but not zero; the exact result keeps such a point
    // on the vertical axis.
    if (radians == std::numbers::pi / 2)
        return {0, 1};
    return {std::cos(radians), std::sin(radians)};
}

/// Carries a point from the unit circle's plane to that of the ellipse in `box`.
BPointD FromUnitCircle(const BRectD& box, const BPointD& p)
{
    return box.Center() + BPointD{box.width / 2 * p.x, box.height / 2 * p.y};
}

void AppendArcSegment(const BRectD& box, double start, double sweep, BPointDArray& out)
{
    const double first = BNumberUtil::Deg2Rad(start);
    const double arc = BNumberUtil::Deg2Rad(sweep);
    // The handle length on the unit circle; a quarter turn gives about 0.552. A negative sweep
    // makes it negative, which turns both tangents round. A sweep of 0 would give 0 / 0, so the
    // caller must not pass one.
    const double handle = 4 * (1 - std::cos(arc / 2)) / (3 * std::sin(arc / 2));
    const BPointD from = UnitVector(first);
    const BPointD to = UnitVector(first + arc);

    out.push_back(FromUnitCircle(box, from + handle * BPointD{-from.y, from.x}));
    out.push_back(FromUnitCircle(box, to - handle * BPointD{-to.y, to.x}));
    out.push_back(FromUnitCircle(box, to));
}

} // namespace

void BGeometryD::EllipseToBezier(const BRectD& box, BPointDArray& out)
{
    const double left = box.x;
    const double top = box.y;
    const double right = box.Right();
    const double bottom = box.Bottom();
    const auto [cx, cy] = box.Center();
    const double kx = box.width * kQuarterArcHandle;
    const double ky = box.height * kQuarterArcHandle;

    out.push_back({left, cy});
    out.insert(out.end(), {{left, cy - ky}, {cx - kx, top}, {cx, top}});
    out.insert(out.end(), {{cx + kx, top}, {right, cy - ky}, {right, cy}});
    out.insert(out.end(), {{right, cy + ky}, {cx + kx, bottom}, {cx, bottom}});
    out.insert(out.end(), {{cx - kx, bottom}, {left, cy + ky}, {left, cy}});
}

void BGeometryD::ArcToBeziers(const BRectD& box, double start, double sweep, BPointDArray& out)
{
    start = NormalizeAngle(start);
    sweep = std::clamp<double>(sweep, -kFullTurn, kFullTurn);

    out.push_back(FromUnitCircle(box, UnitVector(BNumberUtil::Deg2Rad(start))));
    // A sweep of 200 is cut into 90, 90 and 20, which makes ten points with the first. The
    // threshold also keeps a zero sweep away from AppendArcSegment, so that only the first point
    // is appended.
    while (std::abs(sweep) > kEpsilon<double>)
    {
        const double piece = std::clamp<double>(sweep, -kQuarterTurn, kQuarterTurn);
        AppendArcSegment(box, start, piece, out);
        start += piece;
        sweep -= piece;
    }
}

// The box's height limits the result when the box is relatively wider than `size`, otherwise its
// width does. In a box of 200 by 100, a size of 1 by 1 gives 100 by 100 shifted right by 50, and 4
// by 1 gives 200 by 50 shifted down by 25.
BRectD BGeometryD::CalcFitBounds(const BRectD& box, const BSizeD& size)
{
    const double aspect = size.width / size.height;
    BSizeD fitted;
    if (box.width / box.height > aspect)
        fitted = {aspect * box.height, box.height};
    else if (size.width != 0)
        fitted = {box.width, box.width * size.height / size.width};
    return {box.x + (box.width - fitted.width) / 2, box.y + (box.height - fitted.height) / 2, fitted.width,
            fitted.height};
}
