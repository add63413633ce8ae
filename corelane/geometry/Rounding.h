#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

/// Cuts toward zero. Unlike a cast it is defined for every value: it stops at the ends of int, and NaN gives 0.
inline int TruncateToInt(double value)
{
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

/// Rounds half away from zero, to a whole number of any size. Adding a half first would not do: the sum may round, and
/// 0.49999999999999994 would become 1. The fraction that is compared instead is exact.
inline double RoundHalfAway(double value)
{
    const double whole = std::trunc(value);
    return std::fabs(value - whole) >= 0.5 ? whole + std::copysign(1.0, value) : whole;
}

/// Rounds half away from zero, within the limits of TruncateToInt.
inline int RoundToInt(double value)
{
    return TruncateToInt(RoundHalfAway(value));
}
