// The passes that cut curves into pieces of a simple shape.

#include "glyphkiln/postscript/core/CurveDirection.h"
#include "glyphkiln/postscript/core/GlyphPath.h"
#include "glyphkiln/postscript/core/optimize/OptimizePath.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
/// Coefficients below this are zero, and roots that are closer are one.
constexpr double kRootEpsilon = 1e-6;

/// An extreme outside these values of the parameter would only split off a sliver.
constexpr double kFirstSplit = 0.03;
constexpr double kLastSplit = 0.97;

/// A control point that moves by this much takes its curve along by at most 3 units.
constexpr double kMaxUnseenControlShift = 6.75;

/// The roots of a t^2 + b t + c from 0 to 1, both included.
std::vector<double> SolveUnitQuadratic(double a, double b, double c)
{
    std::vector<double> roots;
    const auto add = [&](double t) {
        if (t >= 0 && t <= 1 && (roots.empty() || std::abs(t - roots.front()) >= kRootEpsilon))
            roots.push_back(t);
    };

    if (std::abs(a) < kRootEpsilon)
    {
        if (std::abs(b) >= kRootEpsilon)
            add(-c / b);
    }
    else if (const double discriminant = b * b - 4 * a * c; discriminant >= 0)
    {
        add((-b + std::sqrt(discriminant)) / (2 * a));
        add((-b - std::sqrt(discriminant)) / (2 * a));
    }
    return roots;
}

/// Gets rid of an extreme that lies `distance` of the parameter from `end`, by bringing a control point level with the
/// point before it. All coordinates are along the extreme's axis. False when there is nothing to move.
bool LevelControls(double end, double& nearControl, double& farControl, double otherEnd, double distance)
{
    if (nearControl != end)
    {
        nearControl = end;
        return true;
    }
    if (SignOf(farControl - nearControl) * SignOf(otherEnd - farControl) >= 0)
        return false;

    // A level tangent is a root by itself, however far away the curve really turns back. A true bulge must stay.
    if (distance < kRootEpsilon && std::abs(farControl - nearControl) > kMaxUnseenControlShift)
        return false;
    farControl = nearControl;
    return true;
}

/// The parameters of the curve's extremes, unsorted. None when it had to be changed and must be looked at again; that
/// ends, since each change makes two more coordinates equal for good.
std::optional<std::vector<double>> FindSplitPoints(TPathEntry& curve)
{
    std::vector<double> splits;
    for (const int axis : kAxes)
    {
        const double p0 = curve.Start()[axis];
        double& p1 = curve.points[0][axis];
        double& p2 = curve.points[1][axis];
        const double p3 = curve.End()[axis];
        for (const double t :
             SolveUnitQuadratic(3 * (-p0 + 3 * p1 - 3 * p2 + p3), 6 * (p0 - 2 * p1 + p2), 3 * (p1 - p0)))
        {
            if (t >= kFirstSplit && t <= kLastSplit)
                splits.push_back(t);
            else if (t < kFirstSplit ? LevelControls(p0, p1, p2, p3, t) : LevelControls(p3, p2, p1, p0, 1 - t))
                return std::nullopt;
        }
    }
    return splits;
}

/// De Casteljau's construction. Returns the second piece.
TPathEntry* SplitCurve(TGlyph& glyph, TPathEntry* curve, double t)
{
    const auto between = [t](PathPoint from, PathPoint to) { return from + (to - from) * t; };
    const auto [p1, p2, p3] = curve->points;
    const PathPoint front = between(curve->Start(), p1);
    const PathPoint middle = between(p1, p2);
    const PathPoint rear = between(p2, p3);
    const PathPoint before = between(front, middle);
    const PathPoint after = between(middle, rear);

    TPathEntry* second = glyph.pool.New(PathEntryType::Curve);
    second->points = {after, rear, p3};
    curve->points = {front, before, between(before, after)};
    InsertPathEntry(second, curve);
    return second;
}

/// Returns the last piece.
TPathEntry* SplitAtExtremes(TGlyph& glyph, TPathEntry* curve)
{
    std::optional<std::vector<double>> splits;
    while (!splits)
        splits = FindSplitPoints(*curve);
    std::ranges::sort(*splits);

    double done = 0;
    for (const double t : *splits)
    {
        curve = SplitCurve(glyph, curve, (t - done) / (1 - done));
        done = t;
    }
    return curve;
}

/// Whether the control polygon turns one way and then the other.
bool IsZigzagCurve(const TPathEntry& curve)
{
    const auto& [p1, p2, p3] = curve.points;
    const std::array legs{p1 - curve.Start(), p2 - p1, p3 - p2};
    if (std::ranges::any_of(legs, IsNullVector))
        return false;

    const double middle = GetTangentRatio(legs[1]);
    const double front = GetTangentRatio(legs[0]) - middle;
    const double rear = GetTangentRatio(legs[2]) - middle;
    return std::min(front, rear) > kRatioTolerance || std::max(front, rear) < -kRatioTolerance;
}
} // namespace

void SplitCurvesAtExtremes(TGlyph& glyph)
{
    for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        if (entry->IsCurve() && entry->IsFloat())
            entry = SplitAtExtremes(glyph, entry);
    }
}

void SplitZigzagCurves(TGlyph& glyph)
{
    for (TPathEntry* entry = glyph.entries; entry; entry = entry->next)
    {
        if (entry->IsCurve() && IsZigzagCurve(*entry))
            entry = SplitCurve(glyph, entry, 0.5);
    }
}
