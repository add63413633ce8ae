#pragma once

// What the geometry sources share. Not for hosts.

#include "corelane/geometry/GeometryTypes.h"
#include "corelane/strings/BNumberUtil.h"

#include <cmath>
#include <limits>
#include <numbers>

template <typename Real>
constexpr Real kEpsilon = std::numeric_limits<Real>::epsilon();

template <typename Real>
constexpr Real kTwoPi = 2 * std::numbers::pi_v<Real>;

constexpr int kFullTurn = 360;
constexpr int kQuarterTurn = 90;

template <typename Real>
bool IsZero(Real value)
{
    return std::abs(value) < kEpsilon<Real>;
}

template <typename Real>
Real Square(Real value)
{
    return value * value;
}

template <typename Real>
Real SquaredLength(const BBasicPoint<Real>& vector)
{
    return Square(vector.x) + Square(vector.y);
}

template <typename T>
BBasicPoint<T> Transposed(const BBasicPoint<T>& p)
{
    return {p.y, p.x};
}

/// Turns a point about the origin.
template <typename Real>
BBasicPoint<Real> Rotated(const BBasicPoint<Real>& p, Real radians)
{
    if (IsZero(radians))
        return p;
    const Real cosine = std::cos(radians);
    const Real sine = std::sin(radians);
    return {p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
}

/// The point at an eccentric angle on an upright ellipse round the origin.
template <typename Real>
BBasicPoint<Real> EllipsePoint(const BBasicSize<Real>& radii, Real radians)
{
    return {radii.width * std::cos(radians), radii.height * std::sin(radians)};
}

/// The direction of a vector in degrees, from -180 to 180.
template <typename Real>
Real Direction(const BBasicPoint<Real>& vector)
{
    return BNumberUtil::Rad2Deg(std::atan2(vector.y, vector.x));
}
