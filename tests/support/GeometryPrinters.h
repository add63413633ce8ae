/*
 * GoogleTest finds these PrintTo overloads through the argument's type; as templates they serve
 * every coordinate type.
 */
#pragma once

// So that a failed expectation prints numbers, not bytes.

#include "corelane/geometry/GeometryTypes.h"

#include <ostream>

template <typename T>
void PrintTo(const BBasicPoint<T>& p, std::ostream* out)
{
    *out << '(' << p.x << ", " << p.y << ')';
}

template <typename T>
void PrintTo(const BBasicSize<T>& size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

// Size comes first: x 1, y 2, width 30, height 40 prints "30 x 40 at (1, 2)".
template <typename T>
void PrintTo(const BBasicRect<T>& rect, std::ostream* out)
{
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ')';
}
