#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

/// Cuts toward zero. Unlike a cast it is defined for every value: it stops at the ends of int, and NaN gives 0.
inline int TruncateToInt(double value)
{
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

/// Rounds half away from zero, within the limits of TruncateToInt.
inline int RoundToInt(double value)
{
    return TruncateToInt(value >= 0 ? value + 0.5 : value - 0.5);
}
