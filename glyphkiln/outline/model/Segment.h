#pragma once

#include "corelane/geometry/GeometryTypes.h"
#include "corelane/geometry/Rounding.h"
#include "glyphkiln/outline/model/BOlContour.h"

#include <array>

inline BPointD ToPointD(const BPoint& point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

inline BPoint RoundPoint(const BPointD& point)
{
    return {RoundToInt(point.x), RoundToInt(point.y)};
}

/// The piece of a contour between two neighbouring nodes.
struct Segment
{
    const TOlNode& from;
    const TOlNode& to;

    bool IsCurved() const { return from.back || to.front; }
    bool IsCubic() const { return from.back && to.front; }
    bool IsQuadratic() const { return IsCurved() && !IsCubic(); }

    /// The control points of a curved segment; for a quadratic one, those of the cubic with the same shape.
    std::array<BPointD, 2> CubicControls() const;

    /// Points along a curved segment, both ends included.
    BPointDArray Samples(int steps) const;
};

/// The segment that leaves the node at `index`.
inline Segment SegmentAfter(const BOlContour& contour, int index)
{
    return {*contour.at(index), contour.NodeAfter(index)};
}
