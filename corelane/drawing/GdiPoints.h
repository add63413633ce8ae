#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "corelane/geometry/Rounding.h"

#include <windows.h>

#include <vector>

/// The nearest pixel, halves rounded away from zero.
template <typename T>
POINT ToGdiPoint(const BBasicPoint<T>& p)
{
    return {RoundToInt(p.x), RoundToInt(p.y)};
}

template <typename T>
std::vector<POINT> ToGdiPoints(const BBasicPointArray<T>& points)
{
    std::vector<POINT> rounded;
    for (const BBasicPoint<T>& p : points)
        rounded.push_back(ToGdiPoint(p));
    return rounded;
}
