#pragma once

// Fitting one cubic curve to points of the entries that it is to replace.

#include "glyphkiln/postscript/core/TPathEntry.h"

#include <array>
#include <span>

/// Start, two control points, end.
using CubicCurve = std::array<PathPoint, 4>;

PathPoint GetCurvePoint(const CubicCurve& curve, double t);

/// How far some dots are from a curve, in squared distances.
struct FitError
{
    double mean = 0; ///< evened out along the curve, so that a crowd of dots in one place does not decide alone
    double largest = 0;
};

FitError FitCurveToPoints(const CubicCurve& curve, std::span<const PathPoint> dots);

/// Draws each control point in towards its end of the curve, to where the curve follows the dots best. The ends and
/// their tangents stay. Good to a unit.
void FitRunOfEntries(CubicCurve& curve, std::span<const PathPoint> dots);
