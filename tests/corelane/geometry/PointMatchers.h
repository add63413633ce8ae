#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "tests/support/GeometryPrinters.h"

#include <gmock/gmock.h>

#include <cmath>

MATCHER_P3(IsNear, x, y, margin, "")
{
    return std::hypot(arg.x - x, arg.y - y) <= margin;
}

MATCHER_P(NearEachOther, margin, "")
{
    const auto& [a, b] = arg;
    return std::hypot(a.x - b.x, a.y - b.y) <= margin;
}

/// The same points in the same order, give or take rounding.
inline auto ArePoints(const BPointDArray& expected, double margin = 1e-5)
{
    return testing::Pointwise(NearEachOther(margin), expected);
}
