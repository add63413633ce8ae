/*
 * Plain value types for the geometry code: points, sizes and rectangles over a number type, with
 * vectors of points for polygons and vectors of those for groups of them. They check nothing and
 * compare member by member without tolerance, so two computed floating-point results may differ in
 * the last bit and be unequal.
 */
#pragma once

#include <vector>

template <typename T>
struct BBasicPoint
{
    T x{};
    T y{};

    friend bool operator==(const BBasicPoint&, const BBasicPoint&) = default;
    friend BBasicPoint operator+(const BBasicPoint& a, const BBasicPoint& b) { return {a.x + b.x, a.y + b.y}; }
    friend BBasicPoint operator-(const BBasicPoint& a, const BBasicPoint& b) { return {a.x - b.x, a.y - b.y}; }
    /* The factor is converted to the point's type first: 0.5 times a `BPoint` becomes 0 and gives
       the origin. */
    friend BBasicPoint operator*(T factor, const BBasicPoint& p) { return {factor * p.x, factor * p.y}; }
};

template <typename T>
struct BBasicSize
{
    T width{};
    T height{};

    friend bool operator==(const BBasicSize&, const BBasicSize&) = default;
};

template <typename T>
struct BBasicRect
{
    T x{};
    T y{};
    T width{};
    T height{};

    T Right() const { return x + width; }
    T Bottom() const { return y + height; }
    /* With whole numbers the half is cut: x 0 and width 5 give 2. */
    BBasicPoint<T> Center() const { return {x + width / 2, y + height / 2}; }

    friend bool operator==(const BBasicRect&, const BBasicRect&) = default;
};

template <typename T>
using BBasicPointArray = std::vector<BBasicPoint<T>>;

template <typename T>
using BBasicPolygons = std::vector<BBasicPointArray<T>>;

using BPoint = BBasicPoint<int>;
using BPointF = BBasicPoint<float>;
using BPointD = BBasicPoint<double>;

using BSize = BBasicSize<int>;
using BSizeF = BBasicSize<float>;
using BSizeD = BBasicSize<double>;

using BRect = BBasicRect<int>;
using BRectF = BBasicRect<float>;
using BRectD = BBasicRect<double>;

using BPointFArray = BBasicPointArray<float>;
using BPointDArray = BBasicPointArray<double>;

using BPolygonsF = BBasicPolygons<float>;
using BPolygonsD = BBasicPolygons<double>;
